/*
 * Turns mouse events on one note into edit steps reported to the grid, and paints the note. A
 * press picks a zone that fixes the drag kind; each drag step gathers bounds, mouse position and
 * zoom, lets noteButtonLogic compute the result, then updates the button's own note and bounds and
 * tells the grid through callbacks. The release reports the end and clears the drag state. A
 * callback may destroy the button, so handlers consult a BailOutChecker before going on. Painting
 * runs from paintButton to getPicture, which on a cache miss tries paintWithStamps and falls back
 * to paintNote.
 */
#include "pianoroll/NoteButton.h"

#include "core/ConfigMidi.h"
#include "core/GridLayout.h"
#include "pianoroll/GridKeyboardFocus.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteButtonLogic.h"
#include "pianoroll/NoteButtonTextCache.h"
#include "pianoroll/NoteNameStamps.h"
#include "pianoroll/NotePictureCache.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace
{
/** Pixels per clip length at horizontal zoom 1: q = tickScale / this. */
constexpr auto pixelsPerClip = static_cast<float> (config::gridLayout::pixelsPerClip);

// The fills keep an alpha of FF. paintWithStamps() writes them as raw RGB pixels without blending,
// so a translucent value would make its picture differ from the one paintNote() draws.
constexpr juce::uint32 filteredOutFill = 0xFF9E9E9E;
constexpr juce::uint32 selectedFill = 0xFF7FFF00;
constexpr juce::uint32 selectedMutedFill = 0xFFDCDCDC;
constexpr juce::uint32 mutedFill = 0xFF8E8E8E;
constexpr juce::uint32 curveMarkerColour = 0xFFFFA500;

/** Velocity text needs this much room. */
constexpr int velocityTextMinHeight = 11;
// Both size limits must hold for the velocity text. A note 24 to 30 pixels wide shows the velocity
// without the channel; from 31 pixels the channel is added.
constexpr int velocityTextMinWidth = 24;
constexpr int channelTextMinWidth = 31;

/** The note name shows from this height; small notes get the small font. */
constexpr int nameMinHeight = 6;
// The full-size name font needs both limits: a note 12 pixels high but 8 wide still gets the small
// font.
constexpr int nameFullMinHeight = 10;
constexpr int nameFullMinWidth = 10;

/** Share of the width the curve marker's triangle spans. */
constexpr float curveMarkerFraction = 0.3f;

using pianoroll::toPixelBox;
using pianoroll::toRectangle;

/** True when both images hold the same pixels, so the ghost need not repaint. */
bool haveSamePixels (const juce::Image& a, const juce::Image& b)
{
    // A ghost that has no image yet fails here, so its first thumbnail is always set. Equal size
    // and format are also what allow one row length to serve both bitmaps below.
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    // Counts pixel bytes only, not the line stride: padding at the end of a row may differ between
    // two equal pictures.
    const auto rowBytes = static_cast<size_t> (da.width * da.pixelStride);

    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), rowBytes) != 0)
            return false;

    return true;
}

/** Writes `colour` (opaque) into `area` of an RGB bitmap: the pixels
    juce::Graphics::fillRect leaves there. */
static_assert (sizeof (juce::PixelRGB) == 3, "RGB images hold packed three-byte pixels");

void fillOpaque (juce::Image::BitmapData& bitmap, juce::Rectangle<int> area, juce::Colour colour)
{
    // Clipping keeps the raw writes inside the bitmap. An inner area can be empty: a note 2 pixels
    // high reduced by 1 on each side has height 0, so just its outline colour remains.
    area = area.getIntersection ({ bitmap.width, bitmap.height });

    if (area.isEmpty())
        return;

    const auto pixel = colour.getPixelARGB();
    // The cast is valid for an RGB bitmap alone; paintWithStamps() checks the picture's format
    // before it gets here.
    auto* firstRow = reinterpret_cast<juce::PixelRGB*> (bitmap.getPixelPointer (area.getX(), area.getY()));

    for (int x = 0; x < area.getWidth(); ++x)
        firstRow[x].set (pixel);

    const auto rowBytes = (size_t) area.getWidth() * sizeof (juce::PixelRGB);

    // Only the first row is set pixel by pixel; the rows below are copies of it, so the loop
    // starts one row down.
    for (int y = area.getY() + 1; y < area.getBottom(); ++y)
        std::memcpy (bitmap.getPixelPointer (area.getX(), y), firstRow, rowBytes);
}

/** Copies `area` of an RGB bitmap from `source` (RGB), whose column `sourceX` and top row
    go to the area's top left. */
void copyPixels (juce::Image::BitmapData& dest, juce::Rectangle<int> area, const juce::Image& source, int sourceX)
{
    // Empty when a name has no column left of the right border. Otherwise nothing is clipped here,
    // unlike in fillOpaque: the caller must keep the area inside the destination and the columns
    // from sourceX on inside the source.
    if (area.isEmpty())
        return;

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const auto rowBytes = (size_t) area.getWidth() * (size_t) from.pixelStride;

    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (dest.getPixelPointer (area.getX(), area.getY() + y), from.getPixelPointer (sourceX, y), rowBytes);
}

// Tells whether a curve has any height change: y values 40, 40, 25 give true, while 40, 40, 40
// give false. An empty list never enters the loop, so its first element is not read, and a single
// point counts as flat.
bool isShaped (const juce::Array<juce::Point<int>>& points)
{
    for (const auto& p : points)
        if (p.y != points.getReference (0).y)
            return true;

    return false;
}

/** The grid, the button's parent, handles the keys; the note never takes the focus. */
void keepKeysOnGrid (juce::Component& button, bool isPress)
{
    if (auto* grid = button.getParentComponent())
        pianoroll::keepKeysOnGrid (*grid, isPress);
}
} // namespace

//==============================================================================
NoteButton::NoteButton (int /*unusedId*/, const ltMidi::ltMidiNote& sourceNote, const juce::Rectangle<int>& rect)
    : juce::TextButton (NoteButtonTextCache::noteName (sourceNote.nKey)),
      noteId (sourceNote.id),
      noteRect (rect),
      note (sourceNote),
      velocity (sourceNote.nVelocity),
      ghostKey (sourceNote.nKey)
{
    // The grid handles the keys; a click on a note must not take its focus away.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    // A grid holds thousands of buttons. Clipped painting makes JUCE walk every later
    // sibling for each button it paints; paintButton never draws outside the bounds, so
    // the clip is not needed.
    setPaintingIsUnclipped (true);
}

NoteButton::~NoteButton()
{
    // The cache looks pictures up by this button's address, so the entry must go before another
    // button can be created at that address. Asking without creating avoids building a cache
    // merely to forget nothing.
    if (auto* pictures = NotePictureCache::getInstanceWithoutCreating())
        pictures->forget (this);

    if (dragGhost != nullptr)
        if (auto* ghostParent = dragGhost->getParentComponent())
            ghostParent->removeChildComponent (dragGhost.get());
}

juce::ImageComponent& NoteButton::ghost()
{
    if (dragGhost == nullptr)
    {
        dragGhost = std::make_unique<juce::ImageComponent>();
        dragGhost->setImagePlacement (juce::RectanglePlacement::centred);
        dragGhost->setBounds (getBounds());
    }

    return *dragGhost;
}

juce::Image NoteButton::getButtonThumbnail (float scaleX, float scaleY)
{
    const auto imageWidth = static_cast<int> (std::floor (static_cast<float> (getWidth()) * scaleX));
    const auto imageHeight = static_cast<int> (std::floor (static_cast<float> (getHeight()) * scaleY));

    if (imageWidth <= 0 || imageHeight <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scaleX, scaleY));
    // The transform reaches paintButton() through the graphics context: at scale 1 the stored
    // picture is copied, while another uniform scale makes the note draw itself at that
    // resolution.
    paintEntireComponent (g, false);
    return image;
}

//==============================================================================
juce::Point<int> NoteButton::toGridPoint (const juce::MouseEvent& e) const
{
    // The button is a direct child of the grid, so its position is in grid pixels.
    return getPosition() + e.getPosition();
}

juce::Rectangle<int> NoteButton::gridBounds() const
{
    return { 0, 0, getParentWidth(), getParentHeight() };
}

float NoteButton::horizontalZoom() const
{
    // The grid's current zoom wins; the zoom inherited from WorldCoordinate serves only while no
    // callback is bound.
    return getGridZoom ? getGridZoom (true) : zoomX;
}

float NoteButton::verticalZoom() const
{
    return getGridZoom ? getGridZoom (false) : zoomY;
}

//==============================================================================
void NoteButton::mouseMove (const juce::MouseEvent& e)
{
    keepKeysOnGrid (*this, false);

    // During a move the cursor stays as it was at the press. The flag is cleared by
    // resetGesture(), after which hovering picks zones again.
    if (isFilteredOut || isMoveDrag)
        return;

    const auto zone = noteButtonLogic::zoneAt (e.x, e.y, getWidth(), getHeight(), velocity);
    const auto newHoverZone = noteButtonLogic::hoverZoneForZone (zone);

    if (newHoverZone == hoverZone)
        return;

    hoverZone = newHoverZone;

    if (hoverZone == 1)
        setMouseCursor (juce::MouseCursor::LeftEdgeResizeCursor);
    else if (hoverZone == 0)
        setMouseCursor (juce::MouseCursor::BottomEdgeResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void NoteButton::mouseExit (const juce::MouseEvent&)
{
    if (! isFilteredOut)
        resetGesture();
}

void NoteButton::mouseDown (const juce::MouseEvent& e)
{
    keepKeysOnGrid (*this, true);

    if (isFilteredOut)
        return;

    // A context click changes neither the selection nor the drag flags. It goes to the grid in
    // grid coordinates, and mouseUp() forwards the matching release the same way unless Alt is
    // held.
    if (e.mods.isPopupMenu())
    {
        if (auto* grid = getParentComponent())
            grid->mouseDown (e.getEventRelativeTo (grid));

        return;
    }

    const juce::Component::BailOutChecker checker (this);
    // The first copy-drag step measures its key change from here, so the ghost has to start on the
    // note's own key.
    ghostKey = note.nKey;

    if (getLocalBounds().contains (e.getPosition()))
    {
        isSelected = true;
        note.isSelected = true;

        if (! e.mods.isShiftDown())
        {
            // A click on a member of a multiple selection keeps it, so the group can be dragged.
            const bool keepsSelection = callIfBound (hasMultipleSelection) && callIfBound (isButtonSelected, this);

            if (! keepsSelection)
            {
                // Two calls, because the selection list and the buttons' selected looks are
                // separate state: the first empties the list, the second resets the looks. Leaving
                // one out would let them disagree.
                callIfBound (clearSelection);
                callIfBound (deselectOthers, noteId);
            }
        }

        // Has to follow clearSelection, which would otherwise take this button out of the list
        // again. With Shift held the clearing is skipped, so the note joins the existing
        // selection.
        callIfBound (addToSelection, this);

        if (checker.shouldBailOut())
            return;

        repaint();

        // These two slots are read from the grid's own event model, not from the record this
        // button inherits. The call comes after the selection is settled, so the curve editor
        // opens with the clicked note already in it.
        if (auto* gridModel = dynamic_cast<NoteGridEventModel*> (getParentComponent()))
            if (callIfBound (gridModel->isCcCurveEditorVisible))
                callIfBound (gridModel->openCcCurveEditor);

        if (checker.shouldBailOut())
            return;
    }

    const auto zone = noteButtonLogic::zoneAt (e.x, e.y, getWidth(), getHeight(), velocity);
    dragMode = noteButtonLogic::dragModeForZone (zone);
    // The flags exclude each other: the velocity zone and both edges count as an edit, the rest of
    // the note as a move. One of them is set even if the mouse never moves before the release.
    isEditDrag = zone != noteButtonLogic::Zone::move;
    isMoveDrag = ! isEditDrag;
    // Kept in grid pixels because the button itself moves during a drag; a point local to the
    // button would shift along with it and falsify the next difference.
    lastDragPoint = toGridPoint (e);
}

void NoteButton::mouseDrag (const juce::MouseEvent& e)
{
    if (isFilteredOut)
        return;

    const auto p = toGridPoint (e);
    currentDragPoint = p;
    // Previous minus current, so a drag from x = 100 to x = 104 gives dx = -4. The group edits and
    // the auto-scroll step use the same sign, negative for right or down.
    const int dx = lastDragPoint.x - p.x;
    const int dy = lastDragPoint.y - p.y;
    lastDragPoint = p;
    // Holds for zoom 1; the zoom is handed to the calculations separately. With a tickScale of
    // 1920 and 240 pixels per clip this is 8 ticks per pixel, and with a tickScale of 0 it is 0.
    const double ticksPerPixel = static_cast<double> (static_cast<float> (tickScale) / pixelsPerClip);
    isSelected = true;

    if (isMoveDrag)
    {
        // Read afresh at each step, so pressing or releasing the key in mid-drag switches between
        // copying and moving. isCopyDragged stays set once a copy step has run, and the release
        // then still reports the drop.
        if (e.mods.isCommandDown())
            copyDragStep (e, p, dx, dy);
        else
            moveStep (e, p, dx, dy, ticksPerPixel);
    }
    else if (isEditDrag)
    {
        editStep (e, p, dx, ticksPerPixel);
    }
}

void NoteButton::mouseUp (const juce::MouseEvent& e)
{
    if (isFilteredOut)
        return;

    if (e.mods.isPopupMenu())
    {
        // Alt+right-click deletes the note; the grid defers destroying this button until
        // this handler has returned, so nothing may touch the button after the call.
        if (e.mods.isAltDown())
            callIfBound (deleteButton, this);
        else if (auto* grid = getParentComponent())
            grid->mouseUp (e.getEventRelativeTo (grid));

        return;
    }

    const juce::Component::BailOutChecker checker (this);

    // Sent for every release that is not a context click, before the copy drop, so the grid hears
    // the end of the drag steps first.
    callIfBound (onGroupEdit, noteId, 8, 0.0);

    if (checker.shouldBailOut())
        return;

    if (isCopyDragged)
    {
        callIfBound (onGroupEdit, noteId, 9, 0.0);

        if (checker.shouldBailOut())
            return;
    }

    if (isMoveDrag || isEditDrag)
    {
        // Comes after the copy drop so that the undo snapshot includes what the drop did. Since
        // mouseDown() sets one of the flags, a plain click gets here too.
        callIfBound (onEditFinished);

        if (checker.shouldBailOut())
            return;
    }

    // Must stay last: the checks above read the flags that this call clears.
    resetGesture();
}

void NoteButton::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isFilteredOut)
        return;

    // The grid may split (and so replace) this note; nothing follows the call.
    if (auto* grid = getParentComponent())
        grid->mouseDoubleClick (e.getEventRelativeTo (grid));
}

void NoteButton::resized()
{
    // JUCE calls resized() for a change of size, not for a plain move; after a move it is
    // resetGesture() that brings the ghost back onto the note.
    if (dragGhost != nullptr)
        dragGhost->setBounds (getBounds());
}

void NoteButton::resetGesture()
{
    isEditDrag = false;
    isMoveDrag = false;
    ghostKey = note.nKey;
    isCopyDragged = false;

    if (dragGhost != nullptr)
    {
        dragGhost->setVisible (false);
        dragGhost->setBounds (getBounds());
    }
}

//==============================================================================
void NoteButton::moveStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, int dy, double ticksPerPixel)
{
    const juce::Component::BailOutChecker checker (this);
    callIfBound (requestAutoScroll, p, noteButtonLogic::autoScrollStep (dx), noteButtonLogic::autoScrollStep (dy));

    if (checker.shouldBailOut())
        return;

    const auto grid = gridBounds();

    noteButtonLogic::MoveInput in;
    in.bounds = toPixelBox (getBounds());
    in.gridWidth = grid.getWidth();
    in.gridHeight = grid.getHeight();
    in.mouseX = p.x;
    in.mouseY = p.y;
    in.dx = dx;
    in.dy = dy;
    in.shiftHeld = e.mods.isShiftDown();
    in.zoomX = horizontalZoom();
    in.zoomY = verticalZoom();
    in.ticksPerPixel = ticksPerPixel;
    in.key = note.nKey;
    in.startTick = note.dStartTime;
    in.endTick = note.dEndTime;

    // Works from the button's present bounds and times, so each step builds on the one before it
    // rather than on the press position.
    const auto result = noteButtonLogic::computeMove (in);

    // The key goes first: the overlap search compares keys.
    note.nKey = result.key;
    resolveOverlap (toRectangle (result.bounds), ticksPerPixel, false);

    if (checker.shouldBailOut())
        return;

    note.dStartTime = result.startTick;
    note.dEndTime = result.endTick;

    if (result.keyStep != 0)
        callIfBound (onNoteButtonChanged, noteId, note.nKey);

    if (checker.shouldBailOut())
        return;

    // Despite its name this slot carries the note's new start and end ticks at every step. The
    // grid treats a span of zero length as a deletion, so the button may be gone afterwards.
    callIfBound (onNoteButtonDeleted, noteId, note.dStartTime, note.dEndTime);

    if (checker.shouldBailOut())
        return;

    // The button is placed only once the grid has accepted the times and the button is known to
    // exist. Passing false to toFront raises it without taking the keyboard focus.
    setBounds (toRectangle (result.bounds));
    toFront (false);

    if (result.keyStep != 0)
        callIfBound (onGroupEdit, noteId, 1, static_cast<double> (result.keyStep));

    if (checker.shouldBailOut())
        return;

    // Passes on the raw mouse difference, not the distance this note really moved, so the grid
    // applies the step to the other notes by itself. Dragging 4 pixels to the right sends -4.
    if (result.reportsMove)
        callIfBound (onGroupEdit, noteId, 4, static_cast<double> (dx));
}

void NoteButton::copyDragStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, int dy)
{
    zoomY = verticalZoom();
    isCopyDragged = true;

    if (getWidth() <= 0)
        return;

    const auto thumbnail = getButtonThumbnail (1.0f, 1.0f);

    if (! thumbnail.isValid())
        return;

    auto& picture = ghost();

    if (! haveSamePixels (picture.getImage(), thumbnail))
        picture.setImage (thumbnail);

    // The ghost is a child of the grid because a child of the button could not show outside the
    // note's bounds. Adding it again at later steps has no effect while the grid is already its
    // parent.
    if (auto* grid = getParentComponent())
        grid->addAndMakeVisible (picture);
    else
        picture.setVisible (true);

    noteButtonLogic::CopyDragInput in;
    in.buttonBounds = toPixelBox (getBounds());
    in.ghostBounds = toPixelBox (picture.getBounds());
    in.mouseY = p.y;
    // Measured from the press, not from the previous step, and positive to the right, the opposite
    // of dx. A press at x = 100 with the mouse now at 130 gives 30, which is also what the grid
    // receives as kind 7.
    in.distanceFromPressX = e.getDistanceFromDragStartX();
    in.altHeld = e.mods.isAltDown();
    in.zoomY = zoomY;
    in.ghostKey = ghostKey;

    const auto result = noteButtonLogic::computeCopyDrag (in);
    // The ghost's key and bounds are fed back into the next step, while the note itself keeps its
    // key, times and place throughout the copy-drag.
    ghostKey = result.ghostKey;
    picture.setBounds (toRectangle (result.ghostBounds));
    picture.toFront (false);

    const juce::Component::BailOutChecker checker (this);
    // Sent at every step, even with a key step of 0, whereas moveStep() reports a key step only
    // when there is one.
    callIfBound (onGroupEdit, noteId, 6, static_cast<double> (result.keyStep));

    if (checker.shouldBailOut())
        return;

    if (result.reportsOffset)
        callIfBound (onGroupEdit, noteId, 7, static_cast<double> (in.distanceFromPressX));

    if (checker.shouldBailOut())
        return;

    callIfBound (requestAutoScroll, currentDragPoint,
                 noteButtonLogic::autoScrollStep (dx), noteButtonLogic::autoScrollStep (dy));
}

void NoteButton::editStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, double ticksPerPixel)
{
    const juce::Component::BailOutChecker checker (this);

    // A modifier key or a multiple selection leaves the selection alone, so the grid can repeat
    // the step on the group. Otherwise this note is made the only selected one before any step is
    // reported.
    if (! (e.mods.isCommandDown() || e.mods.isShiftDown() || callIfBound (hasMultipleSelection)))
    {
        callIfBound (clearSelection);
        callIfBound (deselectOthers, noteId);
        callIfBound (addToSelection, this);

        if (checker.shouldBailOut())
            return;

        repaint();
    }

    const float zH = horizontalZoom();
    // Scaling by the zoom keeps the shortest note equally long in time at every zoom: a factor of
    // 3.75 means 7.5 pixels at zoom 2. If the callback is not bound, the last factor stays in use.
    minimumWidthFactor = callIfBoundOr (getMinimumWidthFactor, minimumWidthFactor);

    noteButtonLogic::EdgeInput in;
    in.bounds = toPixelBox (getBounds());
    in.gridWidth = gridBounds().getWidth();
    in.mouseX = p.x;
    in.minimumWidth = minimumWidthFactor * zH;
    in.zoomX = zH;
    in.ticksPerPixel = ticksPerPixel;
    in.endTick = note.dEndTime;

    // Starts as the present bounds, so a velocity drag passes through the overlap and time steps
    // below with its rectangle unchanged.
    auto r = in.bounds;

    if (dragMode == 0)
    {
        // The old value is kept because the grid is sent a difference: going from 100 to 90
        // reports 10. The velocity member feeds the painting and the note's own field follows it,
        // so both must be written together.
        const int oldVelocity = velocity;
        velocity = noteButtonLogic::velocityForRow (e.y, getHeight());
        note.nVelocity = static_cast<juce::uint8> (velocity);
        callIfBound (onGroupEdit, noteId, 5, static_cast<double> (oldVelocity - velocity));

        if (checker.shouldBailOut())
            return;

        // Needed because a velocity step leaves the bounds as they are, and setBounds() with equal
        // bounds repaints nothing.
        repaint();
    }
    else if (dragMode == 1 || dragMode == 2)
    {
        const auto result = dragMode == 1 ? noteButtonLogic::computeLeftEdge (in)
                                          : noteButtonLogic::computeRightEdge (in);
        // The group report below uses kinds one above the drag mode, 2 for the left edge and 3 for
        // the right. It goes out while this button still has its old bounds, unlike in moveStep(),
        // which places itself first.
        r = result.bounds;

        if (result.reportsStep)
            callIfBound (onGroupEdit, noteId, dragMode == 1 ? 2 : 3, static_cast<double> (dx));

        if (checker.shouldBailOut())
            return;
    }

    const auto rect = toRectangle (r);
    // Passing true stores the neighbour's new rectangle as its noteRect, in line with this note's
    // own noteRect below. A move leaves the stored rectangles of both notes as they were.
    resolveOverlap (rect, ticksPerPixel, true);

    if (checker.shouldBailOut())
        return;

    noteRect = rect;

    // Without a clip length there is no tick scale: keep the times rather than collapse
    // the note to zero length, which the grid would take for a deletion.
    if (ticksPerPixel > 0.0)
    {
        const auto span = noteButtonLogic::ticksForPixels (r.x, r.width, ticksPerPixel, zH);
        note.dStartTime = span.startTick;
        note.dEndTime = span.endTick;
        callIfBound (onNoteButtonDeleted, noteId, note.dStartTime, note.dEndTime);

        if (checker.shouldBailOut())
            return;
    }

    setBounds (rect);
    toFront (false);
}

void NoteButton::resolveOverlap (juce::Rectangle<int> area, double ticksPerPixel, bool storeRect)
{
    if (! findOverlappingButton)
        return;

    juce::Range<int> overlap;
    bool otherEndsInside = true;
    auto* other = findOverlappingButton (this, area, overlap, otherEndsInside);

    // Selected notes are never trimmed: they move with the gesture.
    if (other == nullptr || other == this || callIfBound (isIdSelected, other->noteId))
        return;

    const auto outcome = noteButtonLogic::trimOverlap (toPixelBox (other->getBounds()), overlap.getLength(),
                                                       otherEndsInside, ticksPerPixel, horizontalZoom());

    if (outcome.deleteOther)
    {
        // Nothing may use the other button after this call, as it may already be destroyed; hence
        // the immediate return.
        callIfBound (deleteButton, other);
        return;
    }

    // Guards the other button across the callback below, which can delete it. The calling drag
    // step watches this button with its own checker.
    const juce::Component::SafePointer<NoteButton> safeOther (other);
    const auto newBounds = toRectangle (outcome.otherBounds);
    other->note.dStartTime = outcome.ticks.startTick;
    other->note.dEndTime = outcome.ticks.endTick;

    if (storeRect)
        other->noteRect = newBounds;

    callIfBound (onNoteButtonDeleted, other->noteId, outcome.ticks.startTick, outcome.ticks.endTick);

    // The grid deletes a note whose times collapsed; then there is nothing left to place.
    if (safeOther != nullptr)
    {
        safeOther->setBounds (newBounds);
        safeOther->toFront (false);
    }
}

//==============================================================================
NoteButton::CurveLists& NoteButton::curves()
{
    if (curveLists == nullptr)
        curveLists = std::make_unique<CurveLists>();

    return *curveLists;
}

namespace
{
/** Where each curve type's two lists are. */
struct CurveListMembers
{
    int type;
    juce::Array<juce::Point<int>> NoteButton::CurveLists::* points;
    juce::Array<juce::Point<float>> NoteButton::CurveLists::* curve;
};

const CurveListMembers* findCurveListMembers (int type) noexcept
{
    using Lists = NoteButton::CurveLists;
    // Pointers to members rather than addresses let one static table serve every CurveLists
    // object, const or not. A further curve type needs a row here and also a term in
    // hasCurveMarker(), which names the lists itself.
    static constexpr CurveListMembers members[] {
        { config::midi::PitchBend, &Lists::pitchBendPoints, &Lists::pitchBendCurve },
        { config::midi::Modulation, &Lists::modulationPoints, &Lists::modulationCurve },
        { config::midi::Pan, &Lists::panPoints, &Lists::panCurve },
        { config::midi::Volume, &Lists::volumePoints, &Lists::volumeCurve },
    };

    for (const auto& m : members)
        if (m.type == type)
            return &m;

    return nullptr;
}
} // namespace

juce::Array<juce::Point<int>>* NoteButton::CurveLists::pointsOf (int type) noexcept
{
    const auto* m = findCurveListMembers (type);
    return m != nullptr ? &(this->*(m->points)) : nullptr;
}

const juce::Array<juce::Point<int>>* NoteButton::CurveLists::pointsOf (int type) const noexcept
{
    const auto* m = findCurveListMembers (type);
    return m != nullptr ? &(this->*(m->points)) : nullptr;
}

juce::Array<juce::Point<float>>* NoteButton::CurveLists::curveOf (int type) noexcept
{
    const auto* m = findCurveListMembers (type);
    return m != nullptr ? &(this->*(m->curve)) : nullptr;
}

const juce::Array<juce::Point<float>>* NoteButton::CurveLists::curveOf (int type) const noexcept
{
    const auto* m = findCurveListMembers (type);
    return m != nullptr ? &(this->*(m->curve)) : nullptr;
}

bool NoteButton::hasCurveMarker() const
{
    // Uses findCurves() rather than curves(), so painting a note without a curve does not allocate
    // empty lists for it.
    const auto* lists = findCurves();
    return lists != nullptr
        && (isShaped (lists->pitchBendPoints) || isShaped (lists->modulationPoints)
            || isShaped (lists->panPoints) || isShaped (lists->volumePoints));
}

void NoteButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Reads and clears the flag in one step, ahead of every other return, so exactly one paint is
    // skipped and the flag cannot linger into a later pass.
    if (std::exchange (isPaintedByGrid, false))
        return;

    const int w = getWidth();
    const int h = getHeight();

    if (w <= 0 || h <= 0)
        return;

    // A scaled context (a zoomed desktop, a scaled thumbnail) needs the note drawn at its
    // own resolution; a stored picture would be resampled.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        paintNote (g);
        return;
    }

    // getPicture() may return a reference to this very image, so it has to live until the drawing
    // is done.
    juce::Image unstored;
    g.drawImageAt (getPicture (unstored), 0, 0);
}

const juce::Image& NoteButton::getPicture (juce::Image& unstored)
{
    // The key covers everything paintNote() reads about the note, so a change of look simply
    // misses the cache and no explicit invalidation is needed. A new property that affects the
    // look must be added here, or an outdated picture would go on being shown.
    NotePictureCache::Key key;
    key.width = getWidth();
    key.height = getHeight();
    key.velocity = velocity;
    key.channel = note.channel;
    key.key = note.nKey;
    key.selected = isSelected;
    key.muted = isMuted;
    key.filteredOut = isFilteredOut;
    key.curveMarker = hasCurveMarker();

    auto& pictures = *NotePictureCache::getInstance();

    if (const auto* picture = pictures.find (this, key, pictureSlot))
        return *picture;

    // Every pixel of the note is painted opaque, so the picture needs no alpha channel.
    unstored = juce::Image (juce::Image::RGB, juce::jmax (1, key.width), juce::jmax (1, key.height), false);

    // The new image's memory is not cleared, so whichever painter runs has to cover all of its
    // pixels. A false result means nothing was written and paintNote() can start from scratch.
    if (! paintWithStamps (unstored))
    {
        juce::Graphics pictureGraphics (unstored);
        paintNote (pictureGraphics);
    }

    pictures.store (this, key, unstored);

    // Looks again because the cache may have declined the picture for lack of budget. If it was
    // kept, the stored copy is returned and pictureSlot is brought up to date; if not, the
    // caller's image is used.
    if (const auto* picture = pictures.find (this, key, pictureSlot))
        return *picture;

    return unstored;
}

bool NoteButton::paintWithStamps (juce::Image& picture)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds();

    // Turns away what needs real text or path drawing. A note of 40 by 12 pixels has room for a
    // velocity text and is refused; one of 40 by 10, or 20 by 12, goes on if it has no curve
    // marker.
    if (w <= 0 || h <= 0 || picture.getFormat() != juce::Image::RGB || picture.getBounds() != bounds
        || (h >= velocityTextMinHeight && w >= velocityTextMinWidth) || hasCurveMarker())
        return false;

    // The same colours, shapes and name as paintNote.
    juce::Colour outline = juce::Colours::black;
    juce::uint32 fill = filteredOutFill;

    if (isFilteredOut)
        outline = juce::Colours::grey.darker (0.4f);
    else if (isSelected)
        fill = isMuted ? selectedMutedFill : selectedFill;
    else
        fill = isMuted ? mutedFill : noteButtonLogic::channelColour (note.channel);

    int lineY = -1;

    if (! isFilteredOut && h >= noteButtonLogic::minHeightForVelocity)
    {
        // Rows outside the note become -1, meaning no line. With a height of 20, a distance of 5
        // from the bottom gives row 15, while a distance of 0 would give row 20, just below the
        // note, and so no line.
        const int y = h - noteButtonLogic::velocityLineFromBottom (velocity, h);
        lineY = y >= 0 && y < h ? y : -1;
    }

    const NoteNameStamps::Stamp* stamp = nullptr;
    juce::Rectangle<int> nameArea;

    if (! isFilteredOut && h >= nameMinHeight)
    {
        NoteNameStamps::Key key;
        key.small = ! (h >= nameFullMinHeight && w >= nameFullMinWidth);
        const auto* layout = NoteButtonTextCache::getInstance()->getNameLayout (note.nKey, key.small);

        if (layout == nullptr)
            return false;

        const auto name = NoteButtonTextCache::place (*layout, bounds, juce::Justification::centredLeft, true);

        if (! name.isPlaced)
            return false;

        if (name.numGlyphs > 0 && ! name.paintedArea.isEmpty())
        {
            // A stamp holds the name already blended with what lies behind it, so the fill, the
            // text colour, the height and the velocity line's row are all part of its key. The
            // note's width is not, since the name starts at the left and the border column has a
            // picture of its own.
            key.key = note.nKey;
            key.height = h;
            key.fill = fill;
            key.text = (isSelected ? juce::Colours::black : juce::Colours::white).getARGB();
            key.velocityLineY = lineY;
            key.numGlyphs = name.numGlyphs;
            stamp = &NoteNameStamps::getInstance()->get (key, *layout, name);
            nameArea = name.paintedArea;
        }
    }

    // Opened only after the last return of false, which is what keeps the picture untouched on
    // failure. The writing order matches paintNote(): outline, inner fill, velocity line, then the
    // name over them.
    juce::Image::BitmapData bitmap (picture, juce::Image::BitmapData::writeOnly);
    fillOpaque (bitmap, bounds, outline);
    fillOpaque (bitmap, bounds.reduced (1), juce::Colour (fill));

    if (lineY >= 0)
        fillOpaque (bitmap, { 0, lineY, w, 1 }, juce::Colours::black);

    if (stamp != nullptr)
    {
        // Left of the right border the name lies over the fill; on the border, over black.
        const auto border = w - 1;
        copyPixels (bitmap, nameArea.withRight (juce::jmin (nameArea.getRight(), border)), stamp->overFill, 0);

        // Takes one column from the other stamp picture. With a width of 20 the border is column
        // 19; a name covering columns 2 to 19 takes 17 columns from overFill and then source
        // column 19 - 2 = 17 of overBorder.
        if (nameArea.getX() <= border && nameArea.getRight() > border)
            copyPixels (bitmap, nameArea.withLeft (border).withWidth (1), stamp->overBorder, border - nameArea.getX());
    }

    return true;
}

void NoteButton::paintNote (juce::Graphics& g)
{
    // Painting is unclipped (see the constructor): nothing may be drawn outside `bounds`.
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds();

    if (isFilteredOut)
    {
        static const auto outline = juce::Colours::grey.darker (0.4f);
        g.setColour (outline);
        g.fillRect (bounds);
        g.setColour (juce::Colour (filteredOutFill));
        g.fillRect (bounds.reduced (1));
        return;
    }

    // Every fill is opaque, so a muted note's grey replaces its channel colour outright.
    juce::uint32 fill = 0;

    if (isSelected)
        fill = isMuted ? selectedMutedFill : selectedFill;
    else
        fill = isMuted ? mutedFill : noteButtonLogic::channelColour (note.channel);

    const bool hasMarker = hasCurveMarker();

    // The outline is a black fill under the inner fill: two rectangle fills cost far less
    // than four outline rectangles. A curve marker reaches the border, so a button with
    // one draws its outline over the marker instead.
    if (! hasMarker)
    {
        g.setColour (juce::Colours::black);
        g.fillRect (bounds);
    }

    g.setColour (juce::Colour (fill));
    g.fillRect (hasMarker ? bounds : bounds.reduced (1));

    if (hasMarker)
    {
        // The conversion to int rounds down: a note 41 pixels wide gets a marker of 12, so the
        // triangle runs along the top from x = 29 to 41 and down the right side to the bottom
        // corner.
        const auto markerWidth = juce::jmin (w, static_cast<int> (curveMarkerFraction * static_cast<float> (w)));
        juce::Path triangle;
        triangle.addTriangle (static_cast<float> (w - markerWidth), 0.0f,
                              static_cast<float> (w), 0.0f,
                              static_cast<float> (w), static_cast<float> (h));
        g.setColour (juce::Colour (curveMarkerColour));
        g.fillPath (triangle);
        g.setColour (juce::Colours::black);
        g.drawRect (bounds, 1);
    }

    g.setColour (juce::Colours::black);

    if (h >= noteButtonLogic::minHeightForVelocity)
    {
        // A velocity past 127 (a broken file) would put the line above the button.
        const int lineY = h - noteButtonLogic::velocityLineFromBottom (velocity, h);

        if (lineY >= 0 && lineY < h)
            g.fillRect (0, lineY, w, 1);
    }

    auto& texts = *NoteButtonTextCache::getInstance();

    if (h >= velocityTextMinHeight && w >= velocityTextMinWidth)
    {
        static const auto unselectedText = juce::Colours::grey.brighter (0.9f);
        g.setColour (isSelected && ! isMuted ? juce::Colours::black : unselectedText);

        const bool withChannel = w >= channelTextMinWidth;

        if (const auto* layout = texts.getVelocityLayout (note.channel, velocity, withChannel))
            NoteButtonTextCache::draw (g, *layout, bounds, juce::Justification::bottomRight, true);
        else
            NoteButtonTextCache::drawUncached (g, NoteButtonTextCache::velocityText (note.channel, velocity, withChannel),
                                               texts.getVelocityFont(), bounds, juce::Justification::bottomRight, true);
    }

    if (h >= nameMinHeight)
    {
        const bool small = ! (h >= nameFullMinHeight && w >= nameFullMinWidth);
        g.setColour (isSelected ? juce::Colours::black : juce::Colours::white);

        // paintWithStamps() gives up when a name has no cached layout, so the uncached branch here
        // is what still draws that name.
        if (const auto* layout = texts.getNameLayout (note.nKey, small))
            NoteButtonTextCache::draw (g, *layout, bounds, juce::Justification::centredLeft, true);
        else
            NoteButtonTextCache::drawUncached (g, NoteButtonTextCache::nameText (note.nKey), texts.getNameFont (small),
                                               bounds, juce::Justification::centredLeft, true);
    }
}
