/*
 * Draws a phrase as a staff with a child component per note and turns mouse gestures into
 * callbacks or edits of the note list. clearAndCreateStaffNote() builds the children and the pitch
 * range, resized() places them from that range, and paint() draws the staff, the name and the
 * notation. mouseDown() and mouseDrag() collect points and flags and show feedback; mouseUp()
 * packs these into a Release, lets PadGestures decide and carries out the answer. Selection is
 * kept twice, as a flag in the staff note and in `selectedStaffNotes`, and both must change
 * together.
 */
#include "phrase/phrasePad2.h"

#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhraseRanges.h"
#include "phrase/StaffLayout.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "core/InterfaceImages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ltPhrase
{
namespace
{
const juce::Colour padColour { 0xFFEEE8AA };
const juce::Colour hoverColour { 0xFFFFF8DC };
constexpr float padCornerPx = 5.0f;
constexpr int hoverInsetPx = 2;
constexpr int portraitMarginPx = 3;
constexpr float portraitOpacity = 0.5f;
constexpr int repaintMarginPx = 5;
constexpr int dragLineSampleStep = 10;
constexpr float dragLineCornerPx = 5.0f;
constexpr float dragLineThickness = 2.0f;
// Start value for the nearest-note search; a staff note at this distance or beyond is never
// picked.
constexpr int farAwayPx = 999999;

// Cuts one cell out of a strip of equally wide glyphs: with cells 20 px wide, cell 2 covers x 40
// to 59. A strip that failed to load has width 0 and gives an empty image.
juce::Image restGlyphImage (int cell)
{
    const auto strip = config::utils::loadEmbeddedImage ("Rest_png");
    const int cellWidth = strip.getWidth() / StaffLayout::restGlyphCells;

    if (cellWidth <= 0)
        return {};

    return strip.getClippedImage ({ cell * cellWidth, 0, cellWidth, strip.getHeight() });
}

// The end of the last entry, not the greatest end, so the notes must be in phrase order. A last
// note that starts at 1440 and lasts 480 gives 1920; an empty list gives 0. The cast comes before
// the addition so that the sum is made in 64 bits.
juce::int64 totalTicksOf (const juce::Array<MidiNote_Phrase*>& notes)
{
    const auto* last = notes.getLast();
    return last != nullptr ? (juce::int64) last->startTick + last->durationTicks : 0;
}
} // namespace

//==============================================================================
phrasePad2::phrasePad2 (juce::Array<MidiNote_Phrase*>& phraseNotes, const PhraseModel* row, bool editable, config::Languge* language)
    : notes (phraseNotes),
      model (std::make_unique<PhraseModel> (row != nullptr ? *row : PhraseModel())),
      isEditable (editable)
{
    lang = language;
    setPaintingIsUnclipped (true);
    phraseName = model->phraseName;

    addChildComponent (selectRect);
    selectRect.bandColour = juce::Colours::green;

    // Needs `notes` and `model` in place, because the staff notes keep pointers to both. They have
    // no bounds until resized() runs.
    clearAndCreateStaffNote();
}

phrasePad2::~phrasePad2()
{
    // The pad can go away while the right button is held, after mouseDown() started the cycle and
    // before a release stopped it.
    selectRect.stopColourCycle();
}

//==============================================================================
void phrasePad2::clearAndCreateStaffNote()
{
    // The selection holds plain pointers to the staff notes deleted below, so it is emptied first.
    selectedStaffNotes.clearQuick();

    for (int i = staffNotes.size(); --i >= 0;)
        removeChildComponent (staffNotes.getUnchecked (i));

    staffNotes.clear();

    // One pass finds the shortest note and the sum of lengths, which the staff notes need to size
    // their duration bars. Lengths 0.25, 0.25 and 0.5 give a shortest of 0.25 and a total of 1.0.
    // With no notes the total becomes 0.
    const MidiNote_Phrase* shortest = nullptr;
    float sum = 0.0f;

    for (const auto* n : notes)
    {
        if (n == nullptr)
            continue;

        if (shortest == nullptr || n->length < shortest->length)
            shortest = n;

        sum += n->length;
    }

    totalLength = sum;

    for (auto* n : notes)
    {
        // A null entry gets no staff note, so an index into `staffNotes` need not fit `notes`.
        // drawRange() therefore looks the notes up by pointer.
        if (n == nullptr)
            continue;

        auto* staffNote = staffNotes.add (std::make_unique<phraseStaffNote> (n, model.get(), isEditable));
        addAndMakeVisible (staffNote);
        // `shortest` cannot be null here: this loop only gets this far for a non-null note, and
        // the loop above has seen the same note.
        staffNote->minLength = shortest->length;
        staffNote->totalLength = totalLength;
        staffNote->onSelectionChanged = [this] (phraseStaffNote* s, bool selected) { onStaffNoteSelection (s, selected); };
        // The captured pointer cannot outlive its target through this function, as the staff note
        // itself holds the function.
        staffNote->clipToPad = [this, staffNote] (juce::Rectangle<int>& bar, int& width)
        { return clipBarToPad (*staffNote, bar, width); };

        // A valid image is also the mark of a rest for phraseStaffNote::paint() and paintHeads();
        // other notes keep an empty one.
        if (n->status == MidiNote_Phrase::Rest)
        {
            const auto glyph = StaffLayout::restGlyphFor (n->length);
            staffNote->restImage = restGlyphImage (glyph.cell);
            staffNote->isDotted = glyph.dotted;
        }
    }

    minPitchOffset = maxPitchOffset = 0;

    if (! staffNotes.isEmpty())
    {
        // Starting from the opposite extremes lets the first staff note replace both values.
        // Offsets 3, -2 and 5 give a range of -2 to 5. Rests count too.
        minPitchOffset = std::numeric_limits<int>::max();
        maxPitchOffset = std::numeric_limits<int>::min();

        for (const auto* s : staffNotes)
        {
            minPitchOffset = std::min (minPitchOffset, s->note->pitchOffset);
            maxPitchOffset = std::max (maxPitchOffset, s->note->pitchOffset);
        }
    }
}

void phrasePad2::resized()
{
    // The pitch range must be current here, so a rebuild of the staff notes has to come before
    // this call. An empty pad has the range 0 to 0, just like a phrase whose offsets are all 0;
    // `hasStaffNotes` tells the two apart.
    StaffLayout::PadGeometry pad;
    pad.widthPx = getWidth();
    pad.heightPx = getHeight();
    pad.modelID = model->modelID;
    pad.minPitchOffset = minPitchOffset;
    pad.maxPitchOffset = maxPitchOffset;
    pad.totalTicks = totalTicksOf (notes);
    pad.hasStaffNotes = ! staffNotes.isEmpty();
    pad.lineCount = lineCount;
    pad.noteHeadWidth = noteHeadWidth;
    pad.noteHeadHeight = noteHeadHeight;

    columns = StaffLayout::columnsFor (model->modelID);
    lineSpacing = StaffLayout::lineSpacingFor (getHeight(), lineCount);

    // A note for which no place is returned keeps the bounds it had.
    for (auto* s : staffNotes)
        if (const auto bounds = StaffLayout::placeNote (pad, *s->note))
            s->setBounds (*bounds);
}

//==============================================================================
void phrasePad2::onStaffNoteSelection (phraseStaffNote* staffNote, bool selected)
{
    // phraseStaffNote::mouseDown() has already toggled the flag of the clicked note. One that
    // arrives as selected was therefore not in the list, and the loop clears only the others: a
    // click leaves a single selected note, while a second click on it leaves none.
    if (selected)
    {
        for (auto* s : selectedStaffNotes)
        {
            s->isSelected = false;
            s->repaint();
        }

        selectedStaffNotes.clearQuick();
        selectedStaffNotes.add (staffNote);
    }
    else
    {
        selectedStaffNotes.removeFirstMatchingValue (staffNote);
    }
}

// Returns true only if it changed `width`. With a pad 300 wide, a staff note at x 280 and a bar of
// 40, the right edge is 320 and the width becomes 20. A staff note beyond the pad's edge can give
// a negative width, which the caller has to handle.
bool phrasePad2::clipBarToPad (const phraseStaffNote& staffNote, const juce::Rectangle<int>& bar, int& width) const
{
    // The bar stays in the staff note's own pixels: only its width shrinks, by as much as
    // it would reach past the pad's right edge.
    const juce::int64 rightEdge = (juce::int64) staffNote.getX() + bar.getX() + width;

    if (rightEdge <= getWidth())
        return false;

    width -= (int) (rightEdge - getWidth());
    return true;
}

void phrasePad2::clearSelection()
{
    for (auto* s : selectedStaffNotes)
    {
        s->isSelected = false;
        s->repaint();
    }

    selectedStaffNotes.clearQuick();
}

// This method and the two below pass on the note list and do not repaint; that is left to the
// caller.
void phrasePad2::setStaffNoteStatusByRange (int from, int to, int kind, bool)
{
    PhraseRanges::setStaffNoteStatusByRange (notes, from, to, kind);
}

void phrasePad2::removeCorrelativeLegato (int index, bool isLegato)
{
    PhraseRanges::removeCorrelativeLegato (notes, index, isLegato);
}

void phrasePad2::removeCorrelativeLegato2 (int index, bool isLegato)
{
    PhraseRanges::removeCorrelativeLegato2 (notes, index, isLegato);
}

// Distances are cut to whole pixels and compared with a strict "less than", so the earlier note in
// phrase order wins a tie: 5.0 and 5.8 both count as 5.
phraseStaffNote* phrasePad2::nearestStaffNote (juce::Point<int> point) const
{
    phraseStaffNote* nearest = nullptr;
    int best = farAwayPx;

    for (auto* s : staffNotes)
    {
        if (s->note->status == MidiNote_Phrase::Rest)
            continue;

        const auto b = s->getBounds();
        const juce::Point<int> centre { b.getX() + b.getWidth() / 2, b.getY() + b.getHeight() / 2 };
        const int distance = (int) std::hypot ((double) (centre.x - point.x), (double) (centre.y - point.y));

        if (distance < best)
        {
            best = distance;
            nearest = s;
        }
    }

    return nearest;
}

//==============================================================================
juce::PopupMenu phrasePad2::getMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook);
    // The hint items only show text. Their ids have no case in menuResult(), so choosing one does
    // nothing.
    menu.addItem (previewHintItem, config::utils::interfaceText (lang, "253"));
    menu.addItem (insertHintItem, config::utils::interfaceText (lang, "254"));
    menu.addItem (applyRhythmHintItem, "Ctrl[Cmd] + Alt[Option] + MouseClick: " + config::utils::interfaceText (lang, "231"));
    menu.addSeparator();
    menu.addItem (deleteItem, config::utils::interfaceText (lang, "202"));
    menu.addItem (favoriteItem, config::utils::interfaceText (lang, "220"));
    menu.addSeparator();
    menu.addItem (extractRhythmItem, config::utils::interfaceText (lang, "229"));
    menu.addItem (extractTonesItem, config::utils::interfaceText (lang, "230"));
    return menu;
}

void phrasePad2::menuResult (int result)
{
    switch (result)
    {
        case deleteItem:
            // The handler receives a pointer to the pad's own row, which is valid only as long as
            // the pad. No member is read after the call, so the handler may delete the pad.
            if (onDeletePhrase)
                onDeletePhrase (model.get());
            break;
        case favoriteItem:
            if (onToggleFavorite)
                onToggleFavorite (model.get());
            break;
        case extractRhythmItem:
        case extractTonesItem:
            if (onExtractPhrase)
                onExtractPhrase (result == extractRhythmItem ? 1 : 0, notes, model->ex1);
            break;
        default:
            break;
    }
}

//==============================================================================
void phrasePad2::mouseEnter (const juce::MouseEvent&)
{
    if (isEditable)
        return;

    isHovered = true;
    repaint();
}

void phrasePad2::mouseExit (const juce::MouseEvent&)
{
    if (isEditable)
        return;

    isHovered = false;
    repaint();
}

void phrasePad2::mouseDown (const juce::MouseEvent& e)
{
    const auto& mods = e.mods;

    // The right button alone starts the cycle. If the left button is down as well, it starts only
    // with Shift held.
    if (mods.isRightButtonDown() && ! (mods.isLeftButtonDown() && ! mods.isShiftDown()) && isEditable)
        selectRect.startColourCycle();

    dragStart = dragCurrent = e.getPosition();
    mousePath.add (dragStart);
}

void phrasePad2::mouseDrag (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();

    if (e.mods.isRightButtonDown())
    {
        if (isEditable)
        {
            isRightDragging = true;
            // Sorting the corners lets the band be pulled in any direction: a press at (80, 40)
            // dragged to (30, 60) gives left 30, top 40, right 80, bottom 60.
            const auto down = e.getMouseDownPosition();
            const auto band = juce::Rectangle<int>::leftTopRightBottom (std::min (down.x, position.x), std::min (down.y, position.y),
                                                                        std::max (down.x, position.x), std::max (down.y, position.y));

            // The band was added before the staff notes and so lies beneath them until it is
            // brought to the front.
            if (! selectRect.isVisible())
            {
                selectRect.setVisible (true);
                selectRect.toFront (false);
            }

            selectRect.setBounds (band);
        }
    }
    else if (e.mods.isLeftButtonDown() && isEditable)
    {
        (e.mods.isShiftDown() ? isTripletDragging : isLegatoDragging) = true;
        mousePath.add (position);

        // `dragCurrent` still holds the position of the previous event, so the first drag event
        // counts as rightwards. The position is converted because the parent's coordinates are
        // what the callback expects.
        if (onDrawCursor)
            onDrawCursor (dragCurrent.x >= dragStart.x, false,
                          getParentComponent() != nullptr ? getParentComponent()->getLocalPoint (this, position) : position);
    }

    dragCurrent = position;

    if (isEditable && dragCurrent != dragStart)
    {
        const auto from = mousePath.isEmpty() ? juce::Point<int>() : mousePath.getLast();
        repaint (juce::Rectangle<int> (from, dragCurrent).expanded (repaintMarginPx));
    }
}

void phrasePad2::mouseUp (const juce::MouseEvent& e)
{
    // paintDragLine() draws nothing without a path, so this ends the drag line even though the
    // drag flags are still set.
    mousePath.clearQuick();

    if (onDrawCursor)
        onDrawCursor (true, true, {});

    // Taken before anything below changes state: hideBand() empties the band's bounds and
    // clearSelection() the selection. In a JUCE mouseUp the modifiers still include the button
    // being released, which is how left and right are told apart.
    PadGestures::Release release;
    release.leftButton = e.mods.isLeftButtonDown();
    release.rightButton = e.mods.isRightButtonDown();
    release.popupMenuClick = e.mods.isPopupMenu();
    release.shift = e.mods.isShiftDown();
    release.command = e.mods.isCommandDown();
    release.alt = e.mods.isAltDown();
    release.isEditable = isEditable;
    release.isRightDragging = isRightDragging;
    release.isLegatoDragging = isLegatoDragging;
    release.isTripletDragging = isTripletDragging;
    release.hasSelection = ! selectedStaffNotes.isEmpty();
    release.insideBand = selectRect.getBounds().contains (e.getPosition());

    const auto outcome = PadGestures::decideRelease (release);

    // selectUnderBand() reads the band's bounds and hides the band itself. An outcome that asked
    // for both this and bandSelect would find an empty band and select nothing.
    if (outcome.hideBand)
        hideBand();

    if (outcome.clearSelection)
        clearSelection();

    // The callbacks and the parent may delete this pad, and the menu answers long after this
    // method has returned. Both paths check this pointer before they touch a member.
    const juce::Component::SafePointer<phrasePad2> self (this);

    switch (outcome.action)
    {
        case PadGestures::Action::preview:      raiseClick (false); break;
        case PadGestures::Action::insert:       raiseClick (true); break;
        case PadGestures::Action::bandSelect:   selectUnderBand (release.shift); break;
        case PadGestures::Action::extractTones:
            if (onExtractPhrase)
                onExtractPhrase (2, notes, model->ex1);
            break;
        case PadGestures::Action::passToParent:
            if (auto* parent = getParentComponent())
                parent->mouseUp (e.getEventRelativeTo (parent));
            break;
        case PadGestures::Action::showMenu:
            getMenu().showMenuAsync (juce::PopupMenu::Options(), [self] (int result)
                                     {
                                         if (self != nullptr)
                                             self->menuResult (result);
                                     });
            break;
        case PadGestures::Action::none:
            break;
    }

    if (self == nullptr)
        return;

    // Uses the two drag points and then resets them, so it has to run before the next press.
    if (outcome.range != PadGestures::Range::none)
        drawRange (outcome.range == PadGestures::Range::legato);

    isRightDragging = isLegatoDragging = isTripletDragging = false;
}

void phrasePad2::raiseClick (bool insert)
{
    if (onPhraseClicked)
        onPhraseClicked (notes, insert, true, model->ex1);
}

// Empty bounds contain no point, so `insideBand` is false on later releases until a new band is
// drawn.
void phrasePad2::hideBand()
{
    selectRect.stopColourCycle();
    selectRect.setVisible (false);
    selectRect.setBounds (0, 0, 0, 0);
}

// Touching the band is enough; a staff note need not lie fully inside it. Unlike
// nearestStaffNote(), this takes rests as well.
void phrasePad2::selectUnderBand (bool keepSelection)
{
    if (! keepSelection)
        clearSelection();

    const auto band = selectRect.getBounds();

    for (auto* s : staffNotes)
    {
        if (band.isEmpty() || s->getBounds().isEmpty() || ! s->getBounds().intersects (band))
            continue;

        // With Shift the earlier selection stays, so a staff note under the band may already be
        // listed.
        selectedStaffNotes.addIfNotAlreadyThere (s);
        s->isSelected = true;
    }

    hideBand();

    // Kept notes stand before newly added ones, so the list has to be put back in time order: a
    // kept note at 960 followed by new ones at 0 and 480 becomes 0, 480, 960.
    if (selectedStaffNotes.size() >= 2)
        std::stable_sort (selectedStaffNotes.begin(), selectedStaffNotes.end(),
                          [] (const phraseStaffNote* a, const phraseStaffNote* b) { return a->note->startTick < b->note->startTick; });

    repaint();
}

// Snaps both ends of the drag to the nearest notes that are not rests. Nothing is marked if there
// are none or both ends meet the same note, as after a very short drag.
void phrasePad2::drawRange (bool isLegato)
{
    if (! staffNotes.isEmpty())
    {
        auto* a = nearestStaffNote (dragStart);
        auto* b = nearestStaffNote (dragCurrent);

        if (a != nullptr && b != nullptr && a != b)
        {
            // Ordered by x, so a drag from right to left marks the same range as one from left to
            // right.
            auto* left = b->getX() < a->getX() ? b : a;
            auto* right = left == a ? b : a;
            PhraseRanges::markRange (notes, *left->note, *right->note, notes.indexOf (left->note),
                                     notes.indexOf (right->note), isLegato);
        }
    }

    dragStart = dragCurrent = {};
    repaint();
}

//==============================================================================
juce::Array<StaffPainter::Head> phrasePad2::paintHeads() const
{
    juce::Array<StaffPainter::Head> heads;

    for (const auto* s : staffNotes)
        heads.add ({ s->getBounds(), s->note, s->restImage.isValid() });

    return heads;
}

void phrasePad2::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    // The layers go from back to front: pad, highlight, portrait, staff, name, drag line,
    // notation. JUCE paints the child staff notes after all of these.
    g.setColour (padColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), padCornerPx);

    if (isHovered)
    {
        g.setColour (hoverColour);
        // The inset leaves a rim of the pad colour: a pad 100 wide gets a highlight of 96. The
        // limits at 0 guard against negative sizes on a tiny pad.
        g.fillRoundedRectangle (juce::Rectangle<int> (hoverInsetPx, hoverInsetPx, std::max (w - 2 * hoverInsetPx, 0),
                                                      std::max (h - 2 * hoverInsetPx, 0)).toFloat(), padCornerPx);
    }

    if (StaffLayout::usesWideLayout (minPitchOffset, maxPitchOffset))
    {
        const auto portrait = config::utils::loadEmbeddedImage ("padPortrait_png");

        if (portrait.isValid())
        {
            // The portrait is cropped at the bottom, not scaled, since source and target have the
            // same size. An image 80 high on a pad 60 high shows its top 54 rows.
            const int shownHeight = std::max (std::min (portrait.getHeight(), h - 2 * portraitMarginPx), 0);
            g.setOpacity (portraitOpacity);
            g.drawImage (portrait, w - portrait.getWidth() - portraitMarginPx, portraitMarginPx, portrait.getWidth(), shownHeight,
                         0, 0, portrait.getWidth(), shownHeight);
            // The opacity stays set on the graphics context, so it is put back before the staff is
            // drawn.
            g.setOpacity (1.0f);
        }
    }

    // Worked out again, so a row or line count changed since the last resized() is taken into
    // account.
    columns = StaffLayout::columnsFor (model->modelID);
    lineSpacing = StaffLayout::lineSpacingFor (h, lineCount);
    StaffPainter::drawStaffAndBarLines (g, { w, h, model->modelID, lineCount, firstLineY, totalLength });

    g.setColour (isHovered ? juce::Colours::red : juce::Colours::black);
    g.drawText (phraseName, getLocalBounds(), juce::Justification::centredBottom, true);

    paintDragLine (g);
    StaffPainter::drawNotation (g, paintHeads(), arcPath);
}

void phrasePad2::paintDragLine (juce::Graphics& g)
{
    if (! isEditable || ! (isLegatoDragging || isTripletDragging) || mousePath.isEmpty())
        return;

    dragPath.clear();
    dragPath.startNewSubPath (dragStart.toFloat());

    // Takes every tenth point, which with the rounded corners smooths the hand's jitter. A path of
    // 25 points uses indices 9 and 19 and then the current position; one with fewer than ten gives
    // a straight line.
    for (int i = dragLineSampleStep - 1; i < mousePath.size(); i += dragLineSampleStep)
        dragPath.lineTo (mousePath.getReference (i).toFloat());

    dragPath.lineTo (dragCurrent.toFloat());
    dragPath = dragPath.createPathWithRoundedCorners (dragLineCornerPx);

    g.setColour (juce::Colours::red);
    g.strokePath (dragPath, juce::PathStrokeType (dragLineThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace ltPhrase
