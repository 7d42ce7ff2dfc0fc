/*
 * Turns mouse gestures on the note grid into drawn notes, selections, cuts and play-cursor moves.
 * A press records its point; a drag measures from that point to stretch either the note preview
 * (left button) or the selection band (right button); the release commits whichever is pending, or
 * else acts as a plain click. drawPreviewActive and bandActive carry the pending gesture from drag
 * to release and are cleared there. The listening, razor and slash modes are asked for at each
 * event and redirect or cut short this path. New notes go into the clip first, then get a button,
 * then are reported, and the undo step is committed last.
 */
#include "pianoroll/NoteGridMouseEditing.h"

#include "core/GridLayout.h"
#include "core/Languge.h"
#include "core/MidiRange.h"
#include "core/InterfaceText.h"
#include "pianoroll/GridKeyboardFocus.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/TempDrawButton.h"
#include "pianoroll/UserSelectRectangle.h"
#include "pianoroll/highLineCursor.h"

#include <cmath>

namespace
{
using pianoroll::ClipParam;
using pianoroll::paramIndex;

// Measured to the right only: a press at x 100 dragged to 101 gives 1 and draws nothing, 102 gives
// 2 and draws, and a leftward drag is negative and never starts a note.
constexpr int minDrawDistancePx = 2;       // a drag must reach this far right to draw
constexpr juce::uint8 newNoteVelocity = 100;
constexpr int addedNoteCommitGapMs = 200;
constexpr int splitKeyCode = 0x43;         // 'C': split the note under the mouse
using config::gridLayout::playCursorWidthPx;
constexpr int noteToolWidthPx = 180;
constexpr int noteToolHeightPx = 100;
using config::midiRange::highestChannel;
using config::midiRange::lowestChannel;

using pianoroll::toPixelBox;
using pianoroll::toRectangle;

pianoroll::PixelPoint toPixel (juce::Point<int> p) noexcept
{
    return { p.x, p.y };
}
} // namespace

//==============================================================================
NoteGridMouseEditing::NoteGridMouseEditing (GridAccess gridAccess, TempDrawButton& preview,
                                            config::UserSelectRectangle& band)
    : grid (std::move (gridAccess)), drawButton (preview), selectionBand (band)
{
    // addChildComponent does not make a child visible, so the preview and the band appear only
    // once a drag shows them. The parent check avoids adding a child the grid already holds.
    for (auto* child : { static_cast<juce::Component*> (&drawButton), static_cast<juce::Component*> (&selectionBand) })
        if (child->getParentComponent() != &grid.component)
            grid.component.addChildComponent (child);
}

// The preview and the band belong to someone else, so they are detached from the grid here but not
// deleted.
NoteGridMouseEditing::~NoteGridMouseEditing()
{
    grid.component.removeChildComponent (&selectionBand);
    grid.component.removeChildComponent (&drawButton);
}

//==============================================================================
bool NoteGridMouseEditing::isListening() const { return NoteGridEventModel::raiseRequired (grid.slots.isListeningOn); }
// The mode is asked for on each call rather than stored, so a mode switched during a gesture takes
// effect at the next mouse event.
bool NoteGridMouseEditing::isRazor() const     { return NoteGridEventModel::raiseRequired (grid.slots.isRazorModeOn); }
bool NoteGridMouseEditing::isSlash() const     { return NoteGridEventModel::raiseRequired (grid.slots.isSlashModeOn); }

pianoroll::GridMouseContext NoteGridMouseEditing::currentContext() const
{
    pianoroll::GridMouseContext context;
    context.clipLengthTicks = grid.params[paramIndex (ClipParam::clipTicks)];
    context.ticksPerQuarter = grid.params[paramIndex (ClipParam::tickResolution)];
    context.quantizeFraction = grid.quantizeFraction;
    context.barsPerClip = grid.barsPerClip;
    context.gridSnap = grid.gridSnap;
    context.zoomX = grid.zoomX;
    context.zoomY = grid.zoomY;
    context.rowHeight = grid.rowHeight;
    return context;
}

// Derived from the highlight cursor's present bounds, not from a mouse position, so the cursor
// must be placed before this is called. In razor mode a drag does not move the cursor, so the cut
// made on release uses the line as it was last placed.
juce::Rectangle<int> NoteGridMouseEditing::toolLine() const
{
    return toRectangle (pianoroll::toolLineUnder (toPixelBox (grid.highlightCursor.getBounds())));
}

void NoteGridMouseEditing::centreHighlightOn (int mouseX)
{
    auto& cursor = grid.highlightCursor;
    cursor.setBounds (pianoroll::centredLineX (mouseX, cursor.getWidth()), cursor.getY(),
                      cursor.getWidth(), cursor.getHeight());
}

//==============================================================================
void NoteGridMouseEditing::mouseMove (const juce::MouseEvent& e)
{
    pianoroll::keepKeysOnGrid (grid.component, false);

    if (isListening() || isRazor())
        centreHighlightOn (e.x);
}

void NoteGridMouseEditing::mouseEnter (const juce::MouseEvent&)
{
    // The wish for focus must be set before the grab, because JUCE does not give keyboard focus to
    // a component that does not want it.
    grid.component.setWantsKeyboardFocus (true);
    grid.component.grabKeyboardFocus();
}

void NoteGridMouseEditing::mouseDown (const juce::MouseEvent& e)
{
    const auto point = e.getPosition();
    const auto& mods = e.mods;

    if (isListening())
    {
        // Centring comes first because toolLine() below reads the cursor's bounds; otherwise the
        // preview would start at the previous mouse position.
        centreHighlightOn (e.x);
        auto& cursor = grid.highlightCursor;
        cursor.toFront (false);
        cursor.flashAlpha = 1.0f;
        cursor.isFlashing = true;
        cursor.repaint();
        // Opens the line preview; mouseUp closes it with false and an empty rectangle.
        NoteGridEventModel::callIfBound (grid.slots.onNoteDrawPreview, true, toolLine());
    }

    // The first flag is true on the press and false for each drag step that follows.
    if (isSlash() && mods.isLeftButtonDown())
        NoteGridEventModel::raiseRequired (grid.slots.selectNotesByRubberBand, true, point, mods.isShiftDown());

    if (mods.isLeftButtonDown() && mods.isCommandDown())
        placePlayCursor (e.x);

    // On Windows and Linux, JUCE's command modifier is Ctrl, so the click that places the play
    // cursor there shows no hint; on macOS, Cmd+click does both.
    const auto rightOrCtrl = mods.isRightButtonDown() || mods.isCtrlDown();
    const auto shiftWithoutLeft = mods.isShiftDown() && ! mods.isLeftButtonDown();

    if (! rightOrCtrl && ! shiftWithoutLeft)
        NoteGridEventModel::raiseRequired (grid.slots.showNoteHint, static_cast<juce::Component*> (&grid.component));

    // Recorded for every press, whatever the mode or button, since both the drawn note and the
    // selection band are anchored to it.
    grid.mouseDownPoint = point;
}

void NoteGridMouseEditing::placePlayCursor (int x)
{
    grid.playCursorPosition = { x, 0 };
    grid.playCursorLine.setBounds (x, 0, playCursorWidthPx, grid.component.getHeight());
    NoteGridEventModel::callIfBound (grid.slots.setReturnCursorX, x);

    // The tempo travels as a 16-bit signed value.
    const auto tempo = static_cast<juce::int16> (NoteGridEventModel::raiseRequired (grid.slots.getTempo));

    // The slot is tested directly so that the seconds are worked out only when something is bound
    // to receive them.
    if (grid.slots.showPlayPosition)
        grid.slots.showPlayPosition (pianoroll::playSecondsAtX (x, grid.zoomX, grid.params[paramIndex (ClipParam::clipTicks)], grid.params[paramIndex (ClipParam::tickResolution)], tempo, grid.speedFactor),
                               grid.params[paramIndex (ClipParam::beatsPerBar)], grid.params[paramIndex (ClipParam::beatUnit)], tempo);
}

//==============================================================================
void NoteGridMouseEditing::mouseDrag (const juce::MouseEvent& e)
{
    const auto point = e.getPosition();

    // Only the left button is taken over in slash mode; a right-button drag goes on to stretch the
    // selection band.
    if (isSlash() && e.mods.isLeftButtonDown())
    {
        NoteGridEventModel::raiseRequired (grid.slots.selectNotesByRubberBand, false, point, e.mods.isShiftDown());
        grid.component.repaint();
        return;
    }

    // The razor acts on release only; a drag in razor mode neither draws nor selects.
    if (isRazor())
        return;

    if (e.mods.isLeftButtonDown())
        drawTo (e);
    else if (e.mods.isRightButtonDown())
        stretchBandTo (point);
}

void NoteGridMouseEditing::drawTo (const juce::MouseEvent& e)
{
    if (grid.currentNotes == nullptr)
        return;

    // Once a preview exists, dragging back past this limit does not remove it: the last valid plan
    // stays and is what the release commits.
    if (juce::roundToInt (e.position.x - e.mouseDownPosition.x) < minDrawDistancePx)
        return;

    // Only the x of the current position is passed, so the key is settled by the row of the press
    // and vertical movement does not change it.
    const auto plan = pianoroll::planDrawnNote (currentContext(), toPixel (grid.mouseDownPoint), e.x);

    if (! plan.isValid)
        return;

    // The preview button carries the planned key and ticks to commitDrawnNote, which reads them
    // back instead of converting pixels to ticks again.
    drawButton.key = plan.key;
    drawButton.velocity = newNoteVelocity;
    drawButton.startTick = plan.startTick;
    drawButton.endTick = plan.endTick;

    drawButton.setColour (juce::TextButton::buttonColourId, juce::Colour (TempDrawButton::fillColour));
    drawButton.setBounds (toRectangle (plan.box));

    if (! drawButton.isVisible())
        drawButton.setVisible (true);

    // Tells mouseUp to commit the preview rather than treat the release as a click.
    grid.drawPreviewActive = true;
    drawButton.toFront (false);
}

void NoteGridMouseEditing::stretchBandTo (juce::Point<int> point)
{
    if (! selectionBand.isVisible())
    {
        bandActive = true;
        selectionBand.setVisible (true);
        selectionBand.toFront (false);
    }

    selectionBand.setBounds (toRectangle (pianoroll::bandBetween (toPixel (grid.mouseDownPoint), toPixel (point))));
}

//==============================================================================
void NoteGridMouseEditing::mouseUp (const juce::MouseEvent& e)
{
    // JUCE still lists the released button in the modifiers of a mouseUp event, which is what lets
    // the left and right tests below work.
    const auto& mods = e.mods;

    // An Alt release is handled as a double-click: it splits the note under the mouse or adds one
    // on empty grid.
    if (mods.isAltDown())
    {
        mouseDoubleClick (e);
        // A preview or band pulled out before Alt went down would otherwise wait for an
        // unrelated later release and turn it into a note or a selection.
        dropPendingGestures();
        return;
    }

    // Listening takes precedence over the razor and only closes its preview, so the release
    // continues below, while a razor release ends after its cut.
    if (isListening())
    {
        NoteGridEventModel::callIfBound (grid.slots.onNoteDrawPreview, false, juce::Rectangle<int>());
    }
    else if (isRazor())
    {
        NoteGridEventModel::callIfBound (grid.slots.addDrawnNote, toolLine());
        return;
    }

    if (isSlash())
    {
        NoteGridEventModel::raiseRequired (grid.slots.selectNotesByRubberBand, true, juce::Point<int>(), false);
        NoteGridEventModel::raiseRequired (grid.slots.selectNotesByRubberBand, false, juce::Point<int>(), false);
        grid.component.repaint();

        // The flag is cleared before reporting, so one slash stroke that changed notes gives one
        // undo step and a later release does not commit it again.
        if (grid.slashChanged)
        {
            grid.slashChanged = false;
            reportClipChanged();

            if (grid.currentNotes != nullptr)
                NoteGridEventModel::raiseRequired (grid.slots.commitNoteEdit, *grid.currentNotes, addedNoteCommitGapMs, -1, juce::String());
        }
    }

    // Exactly one of three outcomes follows: a pending preview becomes a note, a release with no
    // gesture is a click, and a pending band becomes a selection.
    if (grid.drawPreviewActive)
    {
        grid.drawPreviewActive = false;
        commitDrawnNote();
    }
    else if (! bandActive)
    {
        auto& selection = grid.noteButtonManager.userSelectedArray;

        // Menus open on the right button only; Ctrl is the command modifier here.
        if (mods.isRightButtonDown() && ! mods.isShiftDown() && ! selection.isEmpty())
        {
            // The menu receives its own copy of the selection, so changes to userSelectedArray
            // while it is open do not alter the list it was given.
            if (showContextMenu)
                showContextMenu (juce::Array<NoteButton*> (selection), e.getPosition());

            grid.noteTool.setBounds (e.x, e.y, noteToolWidthPx, noteToolHeightPx);
        }
        else if (mods.isLeftButtonDown() && ! mods.isCommandDown())
        {
            clearSelection();
            NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, NoteGridEventModel::ComponentName::ZoomHorizontal,
                                             false, juce::String());
        }
    }
    else
    {
        applyBand (mods.isShiftDown());
    }

    grid.drawPreviewActive = false;
    bandActive = false;
}

void NoteGridMouseEditing::commitDrawnNote()
{
    // drawTo already refuses to draw without a clip, so this covers a clip that went away between
    // the drag and the release. The preview is hidden and the footer explains why no note
    // appeared.
    if (grid.currentNotes == nullptr)
    {
        drawButton.setVisible (false);
        const auto text = config::utils::interfaceText (grid.lang, "65");
        NoteGridEventModel::callIfBound (grid.slots.showFooterMessage, text);
        return;
    }

    const auto rect = drawButton.getBounds();
    const auto note = makeNote (drawButton.key, drawButton.startTick, drawButton.endTick);
    drawButton.setVisible (false);

    auto* clipNote = addClipNote (note);
    auto* button = addButtonFor (*clipNote, rect);
    // The drawn note joins the current selection instead of replacing it.
    grid.noteButtonManager.userSelectedArray.add (button);
    reportClipChanged();

    NoteGridEventModel::raiseRequired (grid.slots.commitNoteEdit, *grid.currentNotes, addedNoteCommitGapMs, -1, juce::String());
}

void NoteGridMouseEditing::applyBand (bool extendSelection)
{
    bandActive = false;
    selectionBand.setVisible (false);
    const auto band = toPixelBox (selectionBand.getBounds());

    if (! extendSelection)
        clearSelection();

    auto& manager = grid.noteButtonManager;
    auto& selection = manager.userSelectedArray;

    // A band without height selects nothing new, though without Shift the old selection has
    // already been cleared. Buttons filtered out of view are skipped, and a note already selected
    // is not entered twice.
    if (band.height >= 1)
        for (auto* button : manager.buttons)
            if (button != nullptr && ! button->isFilteredOut
                && pianoroll::bandTouches (band, toPixelBox (button->getBounds())))
                selection.addIfNotAlreadyThere (button);

    // Buttons are collected in the manager's order, and Shift appends to an older selection, so
    // sorting is needed to give the selection a musical order.
    if (selection.size() > 1)
        NoteButtonManager::sortByStartThenId (selection);

    for (auto* button : selection)
    {
        button->isSelected = true;
        button->repaint();
    }

    if (selection.size() >= 2 && ! isSlash())
        NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, NoteGridEventModel::ComponentName::ZoomHorizontal,
                                         true, juce::String());
}

// Empties the selection list and resets the buttons' flags together, as drawing relies on the flag
// and commands on the list. Buttons with note id -1 keep their flag.
void NoteGridMouseEditing::clearSelection()
{
    auto& manager = grid.noteButtonManager;
    manager.userSelectedArray.clear();

    for (auto* button : manager.buttons)
    {
        if (button == nullptr || button->noteId == -1)
            continue;

        button->isSelected = false;
        button->repaint();
    }
}

void NoteGridMouseEditing::dropPendingGestures()
{
    if (grid.drawPreviewActive || drawButton.isVisible())
        drawButton.setVisible (false);

    if (bandActive)
        selectionBand.setVisible (false);

    grid.drawPreviewActive = false;
    bandActive = false;
}

//==============================================================================
void NoteGridMouseEditing::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Also reached from an Alt release in mouseUp, so both the razor mode and a missing clip must
    // be ruled out here.
    if (isRazor() || grid.currentNotes == nullptr)
        return;

    const auto point = e.getPosition();
    const auto mapping = grid.getMapping();
    // Rounded down to whole pixels: a row height of 15 at zoom 1.25 is 18.75 and gives 18. It
    // replaces the height of each note's box in the hit test below.
    const auto rowHeightPx = static_cast<int> (std::floor (static_cast<float> (grid.rowHeight) * grid.zoomY));

    for (const auto* note : *grid.currentNotes)
    {
        if (note == nullptr)
            continue;

        auto box = mapping.noteBox (note->dStartTime, note->dEndTime, note->nKey);
        box.height = rowHeightPx;

        // The first note hit in clip order wins where notes overlap. The split runs through
        // keyPressed, the same route as a typed key.
        if (pianoroll::boxContains (box, toPixel (point)))
        {
            // The split may replace the button this event came from: nothing may follow.
            grid.keyPressed (juce::KeyPress (splitKeyCode, juce::ModifierKeys(), 0));
            // Leaving at once also matters for the loop, since the split may change the very note
            // list being walked.
            return;
        }
    }

    // With no drag to measure, the length comes from lastNoteLength.
    const auto plan = pianoroll::planAddedNote (currentContext(), toPixel (point), grid.noteButtonManager.lastNoteLength);

    if (! plan.isValid)
        return;

    auto* clipNote = addClipNote (makeNote (plan.key, plan.startTick, plan.endTick));
    auto* button = addButtonFor (*clipNote, toRectangle (plan.box));

    auto& selection = grid.noteButtonManager.userSelectedArray;
    selection.clear();
    selection.add (button);
    reportClipChanged();

    NoteGridEventModel::raiseRequired (grid.slots.commitNoteEdit, *grid.currentNotes, addedNoteCommitGapMs, -1, juce::String());
}

//==============================================================================
ltMidi::ltMidiNote NoteGridMouseEditing::makeNote (int key, double startTick, double endTick)
{
    ltMidi::ltMidiNote note;
    note.id = grid.noteButtonManager.getMaxID();
    note.nKey = key;
    note.nVelocity = newNoteVelocity;
    note.dStartTime = startTick;
    note.dEndTime = endTick;

    const auto channel = NoteGridEventModel::callIfBoundOr (grid.slots.getGridIntM, lowestChannel);
    // A channel outside the range falls back to the lowest one; it is not clamped, so a value
    // above the highest channel also becomes the lowest.
    note.channel = channel >= lowestChannel && channel <= highestChannel ? channel : lowestChannel;
    note.auxIndex = -1;
    note.recordState = -1;
    return note;
}

// Callers must have checked that currentNotes is not null. The clip's list holds the new heap
// copy, and the returned pointer is valid only while the note stays in that list.
ltMidi::ltMidiNote* NoteGridMouseEditing::addClipNote (const ltMidi::ltMidiNote& note)
{
    auto* clipNote = grid.currentNotes->add (new ltMidi::ltMidiNote (note));
    NoteGridEventModel::callIfBound (grid.slots.onGridNoteEdited, clipNote, 2);
    return clipNote;
}

// Marks the button as selected but does not enter it in userSelectedArray; the caller must do that
// to keep flag and list in step.
NoteButton* NoteGridMouseEditing::addButtonFor (const ltMidi::ltMidiNote& clipNote, juce::Rectangle<int> rect)
{
    auto* button = grid.noteButtonManager.buttons.add (new NoteButton (clipNote.id, clipNote, rect));
    button->tickScale = grid.params[paramIndex (ClipParam::clipTicks)];
    grid.component.addAndMakeVisible (button);
    button->isSelected = true;
    button->setBounds (rect);
    grid.bindLamda (button);
    return button;
}

// Called once the notes are in their new state and before commitNoteEdit, with the range reported
// ahead of the notes.
void NoteGridMouseEditing::reportClipChanged()
{
    NoteGridEventModel::callIfBound (grid.slots.onClipNoteRangeChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
}
