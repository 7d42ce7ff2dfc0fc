/*
 * Builds the component tree around a NoteGrid, binds the grid's slots to handlers, and offers
 * helpers to load notes, select buttons, read the call log and paint regions. A test usually fills
 * the clip with setClip, hands it to the grid with loadClip or loadClipWith, acts on the grid, and
 * then reads callsTo or a rendered image. Handlers turn their arguments into text and append them
 * to one shared log through record. The undo handlers also work on the harness's own undo manager,
 * using a clock that stands still until a test moves it.
 */
#include "GridHarness.h"

#include "pianoroll/GridNoteListOps.h"
#include "tests/pianoroll/GridButtons.h"

namespace
{
using Slot = NoteGridEventModel::Slot;

/** Paints `area` of `component` (its pixels) into an RGB image of that size. */
juce::Image renderOf (juce::Component& component, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    // The shift puts the top-left corner of the area at image pixel 0, 0. It has to come before
    // the clip, because the clip rectangle is given in the component's own coordinates.
    g.setOrigin (-area.getPosition());
    g.reduceClipRegion (area);
    component.paintEntireComponent (g, false);
    return image;
}

juce::String describe (const ltMidi::ltMidiNote* note)
{
    if (note == nullptr)
        return "null";

    return juce::String (note->id) + ":" + juce::String (note->nKey) + "@" + juce::String (note->dStartTime)
         + "-" + juce::String (note->dEndTime);
}
} // namespace

GridHarness::GridHarness()
{
    // The viewport is a plain component, so nothing scrolls or moves the content holder by itself;
    // a test that needs a scrolled grid must set the bounds.
    page.setBounds (0, 0, 1700, 1000);
    contentArea.setBounds (0, 0, 1700, 1000);
    viewport.setBounds (50, 50, 1600, 900);
    contentHolder.setBounds (0, 0, 3840, 2560);
    grid.setBounds (0, 0, 3840, 2560);

    page.addAndMakeVisible (contentArea);
    contentArea.addAndMakeVisible (viewport);
    viewport.addAndMakeVisible (contentHolder);
    contentHolder.addAndMakeVisible (grid);

    keyMatchToggle.setComponentID ("EnableKeyMatch_ID");
    keyMatchToggle.onClick = [this] { ++keyMatchClicks; };
    page.addAndMakeVisible (keyMatchToggle);

    // Lets a test place the pointer by setting screenMouse, independent of the real mouse of the
    // machine.
    grid.screenMousePosition = [this] { return screenMouse; };
    // The handlers capture this, so the harness must stay at one address for as long as the grid
    // can raise slots.
    bindSlots();
}

GridHarness::~GridHarness()
{
    // Members are destroyed in reverse order of declaration, so clip, undo and the log are gone by
    // the time the grid's own destructor runs. Detaching the grid here lets anything it does on
    // leaving its parent happen while they still exist.
    contentHolder.removeChildComponent (&grid);
}

// The arguments are stored as text, so an entry keeps the values from the moment of the call even
// if the note is edited or deleted later.
void GridHarness::record (Slot slot, const juce::String& args)
{
    const auto index = NoteGridEventModel::indexOf (slot);
    calls.push_back ({ index, NoteGridEventModel::slotNames[(size_t) index], args });
}

void GridHarness::bindSlots()
{

    grid.requestAutoScroll = [this] (juce::Point<int> p, float dx, float dy)
    { record (Slot::requestAutoScroll, p.toString() + " " + juce::String (dx) + " " + juce::String (dy)); };
    grid.setHorizontalScrollPosition = [this] (int x) { record (Slot::setHorizontalScrollPosition, juce::String (x)); };
    // Six decimals are fixed so that tests can compare the proportion as text.
    grid.setVerticalScrollProportion = [this] (float p) { record (Slot::setVerticalScrollProportion, juce::String (p, 6)); };
    grid.onClipNotesChanged = [this] (int clipIndex) { record (Slot::onClipNotesChanged, juce::String (clipIndex)); };
    grid.onClipNoteRangeChanged = [this] (int clipIndex) { record (Slot::onClipNoteRangeChanged, juce::String (clipIndex)); };
    // Queries that are recorded, such as this one and getUndoManager, add entries to the log too,
    // so a test that checks the whole log has to expect them.
    grid.getTempo = [this] { record (Slot::getTempo, {}); return tempo; };
    grid.setGridTickScale = [this] (double ticks) { record (Slot::setGridTickScale, juce::String (ticks)); };
    grid.showBubbleMessage = [this] (juce::Component*, juce::String text) { record (Slot::showBubbleMessage, text); };
    grid.setGridClipIndex = [this] (int clipIndex) { record (Slot::setGridClipIndex, juce::String (clipIndex)); };
    grid.onGridNotesRendered = [this] (juce::Array<int> clipParams)
    {
        juce::StringArray parts;
        for (auto v : clipParams)
            parts.add (juce::String (v));
        record (Slot::onGridNotesRendered, parts.joinIntoString (","));
    };
    grid.onGridNoteEdited = [this] (ltMidi::ltMidiNote* note, int kind)
    { record (Slot::onGridNoteEdited, juce::String (kind) + " " + describe (note)); };
    grid.showComponentForNote = [this] (int clipIndex, juce::Component*) { record (Slot::showComponentForNote, juce::String (clipIndex)); };
    grid.onNoteButtonExit = [this] (juce::Component*, bool flag) { record (Slot::onNoteButtonExit, flag ? "true" : "false"); };

    // Hands out a pointer to the harness's own manager; the caller must not delete it.
    grid.getUndoManager = [this] { record (Slot::getUndoManager, {}); return &undo; };
    grid.pushUndoNotes = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minGapMs)
    {
        record (Slot::pushUndoNotes, juce::String (notes.size()) + " " + juce::String (minGapMs));
        // The gate compares nowMs with the time of the previous call. With the starting values
        // 1000 and 0 the first commit sees a gap of 1000 ms; a second one sees 0 ms unless the
        // test raises nowMs in between. The time is updated after the commit, as updating it first
        // would always give a gap of 0.
        undo.commit (notes, nowMs, lastCommitMs, minGapMs);
        lastCommitMs = nowMs;
    };
    grid.pushUndoSnapshot = [this]
    {
        record (Slot::pushUndoSnapshot, {});
        // The call is recorded even when the grid has no note list, but nothing is pushed then.
        if (grid.currentNotes != nullptr)
            undo.push (*grid.currentNotes);
    };
    grid.commitNoteEdit = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minGapMs, int other, juce::String text)
    {
        record (Slot::commitNoteEdit, juce::String (minGapMs) + " " + juce::String (other) + " " + text);
        // Goes through the grid's slot instead of calling the undo manager, so one edit leaves two
        // log entries, commitNoteEdit and then pushUndoNotes, and shares the same time gate.
        grid.pushUndoNotes (notes, minGapMs);
    };
    grid.setQuantizeSnapFlag = [this] (bool on) { record (Slot::setQuantizeSnapFlag, on ? "true" : "false"); };
    grid.gridCommandT = [this] { record (Slot::gridCommandT, {}); };
    grid.showNoteHint = [this] (juce::Component*) { record (Slot::showNoteHint, {}); };
    grid.selectNotesByRubberBand = [this] (bool isStart, juce::Point<int> p, bool)
    { record (Slot::selectNotesByRubberBand, juce::String (isStart ? "start " : "end ") + p.toString()); };

    // The handlers from here on answer from fields or constants without recording, so they never
    // show up in callsTo or countCalls.
    grid.isListeningOn = [] { return false; };
    grid.isRazorModeOn = [] { return false; };
    grid.isSlashModeOn = [this] { return slashModeOn; };
    // Parts outside 0 to 3 count as hidden, and the range query below gives them an empty range,
    // which keeps the array index in bounds.
    grid.isScaleNote = [this] (int part) { return part >= 0 && part < 4 && voiceShown[(size_t) part]; };
    grid.getVoiceRange = [this] (int part) { return part >= 0 && part < 4 ? voiceRanges[(size_t) part] : juce::Range<int>(); };
    grid.getDroppedImage = [this] { return droppedImage; };
}

//==============================================================================
void GridHarness::setClip (const std::vector<testNotes::NoteSpec>& notes)
{
    // The array owns its notes, so clearing deletes them, and pointers taken earlier from clipNote
    // become invalid. The grid is not told here; load the clip afterwards.
    clip.clear();

    for (const auto& spec : notes)
        testNotes::add (clip, spec);
}

void GridHarness::loadClip (int clipIndex, int lengthTicks, int ticksPerQuarter, int numerator)
{
    // Starting from the opposite ends lets the first note set both values. An empty clip keeps
    // highest 0 and lowest 127, an inverted range that is passed on as it is.
    auto highest = 0, lowest = 127;

    for (const auto* note : clip)
    {
        highest = juce::jmax (highest, note->nKey);
        lowest = juce::jmin (lowest, note->nKey);
    }

    // The order of the values matters, since the grid receives a bare list. The 120 is fixed and
    // independent of the tempo field, which feeds only the getTempo slot.
    loadClipWith ({ clipIndex, numerator, 4, lengthTicks, highest, lowest, ticksPerQuarter, 120, 0 });
}

void GridHarness::loadClipWith (juce::Array<int> clipParams)
{
    grid.loadNotesIntoGrid (clip, clipParams);
}

NoteButton* GridHarness::buttonFor (int noteId) const
{
    return gridButtonOf (grid, noteId);
}

ltMidi::ltMidiNote* GridHarness::clipNote (int noteId) const
{
    return pianoroll::findNoteById (clip, noteId);
}

void GridHarness::select (std::initializer_list<int> noteIds)
{
    auto& selection = grid.noteButtonManager.userSelectedArray;
    selection.clear();

    for (const auto id : noteIds)
    {
        // An id without a button is skipped, so the selection can end up shorter than the list.
        // The flag on the button and the entry in the array are set together to keep the two in
        // step.
        if (auto* button = buttonFor (id))
        {
            button->isSelected = true;
            selection.add (button);
        }
    }
}

// Returns copies, so a result stays usable after clearLog.
std::vector<GridHarness::SlotCall> GridHarness::callsTo (Slot slot) const
{
    std::vector<SlotCall> result;

    for (const auto& call : calls)
        if (call.index == NoteGridEventModel::indexOf (slot))
            result.push_back (call);

    return result;
}

juce::Image GridHarness::renderRegion (juce::Rectangle<int> area)
{
    return renderOf (grid, area);
}

juce::Image GridHarness::renderRegionThroughParent (juce::Rectangle<int> area)
{
    // The area is given in grid pixels, but the holder is painted in its own, so the grid's
    // position is added. The two agree only while the grid sits at 0, 0.
    return renderOf (contentHolder, area + grid.getPosition());
}
