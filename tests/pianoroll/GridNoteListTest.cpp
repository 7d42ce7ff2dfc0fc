/*
 * Checks how a grid's note list and its note buttons change together when notes are removed,
 * copied, pasted or cleared. The first tests call the free list functions on arrays built by hand.
 * The later ones go through a harness that loads a three-note clip at zoom 2 and logs the calls
 * the grid sends out; the log is emptied after loading, so the counts belong to the edit under
 * test. Copies start from a selection and a pixel position, which the grid's mapping turns into
 * ticks.
 */
#include <gtest/gtest.h>

#include "GridHarness.h"
#include "pianoroll/GridNoteListOps.h"

namespace
{
using Slot = NoteGridEventModel::Slot;

// Lists the start ticks in the order of the given array, not sorted, so a test also sees in which
// order the copies were selected.
std::vector<double> startsOf (const juce::Array<NoteButton*>& buttons)
{
    std::vector<double> starts;
    for (const auto* b : buttons)
        starts.push_back (b->note.dStartTime);
    return starts;
}
} // namespace

// Ids 1, 2 and 1 carry keys 60, 61 and 62. Removing id 1 must take the later duplicate, key 62,
// and leave 60 and 61 in place; an id that matches nothing returns false and leaves the list as it
// was.
TEST (GridNoteListTest, RemovingByIdTakesTheNoteNearestTheEnd)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    for (const auto& [id, key] : { std::pair { 1, 60 }, std::pair { 2, 61 }, std::pair { 1, 62 } })
    {
        auto* n = notes.add (new ltMidi::ltMidiNote());
        n->id = id;
        n->nKey = key;
    }

    EXPECT_TRUE (pianoroll::removeNoteById (notes, 1));
    ASSERT_EQ (notes.size(), 2);
    EXPECT_EQ (notes[0]->nKey, 60);
    EXPECT_EQ (notes[1]->nKey, 61);

    EXPECT_FALSE (pianoroll::removeNoteById (notes, 42));
    EXPECT_EQ (notes.size(), 2);
}

TEST (GridNoteListTest, RangeCopiesKeepIdsAndResetPlaybackState)
{
    juce::OwnedArray<ltMidi::ltMidiNote> source;
    for (int i = 0; i < 4; ++i)
    {
        auto* n = source.add (new ltMidi::ltMidiNote());
        n->id = 10 + i;
        n->nKey = 60 + i;
        n->channel = 3;
        n->isMute = true;
        // These four values differ from what a copy should hold, so a copy that took them over
        // would fail below. The mute flag and the channel set above must survive instead.
        n->StopNow = true;
        n->dAuxTime = 5.0;
        n->auxIndex = 7;
        n->recordState = 1;
    }
    // The list becomes 10, 11, null, 12, 13. Start indexes count the null entry too, so start 3
    // yields 12 and 13.
    source.insert (2, nullptr);

    struct Case
    {
        const char* why;
        int start, count;
        std::vector<int> ids; // -1 for a null entry
    };

    const Case cases[] = {
        { "all", 0, -1, { 10, 11, -1, 12, 13 } },
        { "negative start counts as 0", -3, 2, { 10, 11 } },
        { "count past the end means to the end", 3, 99, { 12, 13 } },
        { "a window", 1, 2, { 11, -1 } },
        { "start past the end copies nothing", 9, 1, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        juce::OwnedArray<ltMidi::ltMidiNote> copies;
        pianoroll::appendNoteCopiesRange (source, c.start, c.count, copies);

        std::vector<int> ids;
        for (const auto* n : copies)
            ids.push_back (n != nullptr ? n->id : -1);
        EXPECT_EQ (ids, c.ids);

        for (const auto* n : copies)
        {
            if (n == nullptr)
                continue;
            EXPECT_FALSE (n->StopNow);
            EXPECT_EQ (n->dAuxTime, 0.0);
            EXPECT_EQ (n->auxIndex, -1);
            EXPECT_EQ (n->recordState, -1);
            EXPECT_TRUE (n->isMute);
            EXPECT_EQ (n->channel, 3);
        }
    }
}

// The first source anchors the paste and the others keep their signed distance to it. With 480, 0,
// 96 pasted at 100, the second would land at 100 - 480 = -380 and the third at -284, so both
// become 0. Pasted at 600, a source at 0 lands at 120.
TEST (GridNoteListTest, SpacedStartsKeepTheSourcesSpacingAndNeverGoNegative)
{
    EXPECT_EQ (pianoroll::spacedCopyStarts ({ 0, 96, 480 }, 1000), (std::vector<double> { 1000, 1096, 1480 }));
    EXPECT_EQ (pianoroll::spacedCopyStarts ({ 480, 0, 96 }, 100), (std::vector<double> { 100, 0, 0 }))
        << "a right-to-left selection pasted near the start stops at tick 0";
    EXPECT_EQ (pianoroll::spacedCopyStarts ({ 480, 0, 960 }, 600), (std::vector<double> { 600, 120, 1080 }));
    EXPECT_TRUE (pianoroll::spacedCopyStarts ({}, 5).empty());
}

//==============================================================================
/** One bar at 96 ticks per quarter (L = 384, q = 1.6) at zoom 2. */
class GridNoteListGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Note 3 starts past the 384-tick bar and ends on a fraction, so the tests also cover
        // times beyond the first bar and lengths that are not whole ticks.
        h.setClip ({ { 1, 60, 0, 40 }, { 2, 62, 96, 144 }, { 3, 64, 480, 500.7 } });
        h.loadClip (1, 384);
        h.clearLog();
    }

    GridHarness h;
};

// The first selected note starts at 0, so the copies start at 0, 96 and 480 plus 320, and the last
// one ends at 500.7 + 320 = 820.7.
TEST_F (GridNoteListGridTest, CopyKeepsSpacingSelectsTheCopiesAndMovesTheCursor)
{
    h.select ({ 1, 2, 3 });
    // Held so that the source can be compared with its copy after the selection has passed to the
    // new buttons.
    auto* source3 = h.buttonFor (3);

    h.grid.copySelectedNoteToPLtNotesAndButtons (384, 400); // x 400 px = tick 320

    const auto& selection = h.grid.noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 3);
    const auto starts = startsOf (selection);
    EXPECT_NEAR (starts[0], 320.0, 1e-3);
    EXPECT_NEAR (starts[1], 416.0, 1e-3);
    EXPECT_NEAR (starts[2], 800.0, 1e-3);
    EXPECT_NEAR (selection[2]->note.dEndTime, 820.7, 1e-4) << "copies keep their sources' lengths";

    for (auto* copy : selection)
    {
        EXPECT_TRUE (copy->isSelected);
        EXPECT_EQ (copy->tickScale, 384);
        EXPECT_EQ (copy->getParentComponent(), &h.grid);
        // A copied button must carry the id of a note that is really in the clip, or a lookup by
        // that id would find nothing.
        EXPECT_NE (pianoroll::findNoteById (h.clip, copy->noteId), nullptr);
    }

    EXPECT_FALSE (source3->isSelected);
    EXPECT_EQ (selection[2]->getY(), source3->getY());
    EXPECT_EQ (selection[2]->getWidth(), source3->getWidth());
    EXPECT_EQ (selection[0]->getX(), 400);

    EXPECT_EQ (h.clip.size(), 6);
    EXPECT_EQ (h.grid.playCursorLine.getX(), 1025) << "end of the last copy: tick 820 at 1.25 px per tick";

    const auto& buttons = h.grid.noteButtonManager.buttons;
    for (int i = 1; i < buttons.size(); ++i)
        EXPECT_LE (buttons[i - 1]->note.dStartTime, buttons[i]->note.dStartTime) << "buttons stay in time order";

    // The edit is reported once per new note, but the range change and the clip change are sent
    // once for the whole paste.
    EXPECT_EQ (h.countCalls (Slot::onGridNoteEdited), 3);
    EXPECT_EQ (h.countCalls (Slot::onClipNoteRangeChanged), 1);
    EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
}

TEST_F (GridNoteListGridTest, QuickCopyRightAfterTheSelectionLeavesNoGap)
{
    h.select ({ 1, 2 });
    // Tick 144 is the end of note 2 and maps to x 180. Converting that pixel back has to give 144
    // again, or a gap or an overlap would appear between the selection and its copy.
    const auto endX = h.grid.getMapping().tickToX (144);
    h.grid.copySelectedNoteToPLtNotesAndButtons (384, endX);

    const auto starts = startsOf (h.grid.noteButtonManager.userSelectedArray);
    ASSERT_EQ (starts.size(), 2u);
    EXPECT_NEAR (starts[0], 144.0, 1e-3);
    EXPECT_NEAR (starts[1] - starts[0], 96.0, 1e-3);
}

TEST_F (GridNoteListGridTest, PreEditPiecesGoWithTheirNotes)
{
    auto& manager = h.grid.noteButtonManager;

    // Each piece exists twice, as a clip note and as a button in editedArray, tied by the shared
    // id. Clearing has to remove both sides and leave the fixture's three notes alone.
    for (const auto id : { 50, 51 })
    {
        ltMidi::ltMidiNote piece;
        piece.id = id;
        piece.nKey = 70;
        h.clip.add (new ltMidi::ltMidiNote (piece));
        auto* button = new NoteButton (id, piece, { 0, 0, 10, 20 });
        h.grid.addAndMakeVisible (button);
        manager.editedArray.add (button);
    }

    auto* first = manager.editedArray[0];
    h.grid.clear_Pre_Edit();

    EXPECT_TRUE (manager.editedArray.isEmpty());
    EXPECT_EQ (pianoroll::findNoteById (h.clip, 50), nullptr);
    EXPECT_EQ (pianoroll::findNoteById (h.clip, 51), nullptr);
    EXPECT_EQ (h.clip.size(), 3);
    EXPECT_EQ (first->getParentComponent(), nullptr);
}

TEST_F (GridNoteListGridTest, NoClipShownAddsNothing)
{
    // Without a clip there is nowhere to put a note, so adding returns null and the other calls
    // must leave the button list empty.
    NoteGrid lonely (nullptr, nullptr);
    ltMidi::ltMidiNote note;
    EXPECT_EQ (lonely.add_New_LtNote (note), nullptr);
    lonely.removeLtNoteByIndex (1);
    lonely.copySelectedNoteToPLtNotesAndButtons (384, 10);
    lonely.reBoundsButtons();
    EXPECT_TRUE (lonely.noteButtonManager.buttons.isEmpty());

    auto* piece = new NoteButton (9, note, { 0, 0, 5, 5 });
    lonely.addAndMakeVisible (piece);
    lonely.noteButtonManager.editedArray.add (piece);
    lonely.clear_Pre_Edit();
    EXPECT_TRUE (lonely.noteButtonManager.editedArray.isEmpty()) << "pieces go even without a clip";
    EXPECT_EQ (piece->getParentComponent(), nullptr);

    // The same call on a grid with a clip gives the contrast: note 2 is added at the end as a
    // copy, with its key but a new id, since a repeated id would make lookups ambiguous.
    auto* added = h.grid.add_New_LtNote (*h.clipNote (2));
    ASSERT_NE (added, nullptr);
    EXPECT_NE (added->id, 2);
    EXPECT_EQ (added->nKey, 62);
    EXPECT_EQ (h.clip.getLast(), added);
}
