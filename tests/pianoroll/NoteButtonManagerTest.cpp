/*
 * Checks the object that holds a grid's note buttons, the selection, the preview pieces and the
 * stored tone and rhythm notes. The fixture fills it with buttons made from ready notes, and the
 * tests then look at ids, order, selection and copies. Stored copies take new ids from a counter
 * shared between managers, while clones of preview pieces keep theirs. The button list owns its
 * entries; the selection and editedArray hold plain pointers, so a removed button has to leave the
 * selection as well.
 */
#include "pianoroll/NoteButtonManager.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
/** A muted note of channel 3 at velocity 90, with list bookkeeping a copy must not take. */
ltMidi::ltMidiNote makeNote (int id, int key, double start, double end)
{
    auto n = testNotes::make ({ id, key, start, end, 3, 90, true });
    n.auxIndex = 5;
    n.recordState = 1;
    return n;
}

class NoteButtonManagerTest : public ::testing::Test
{
protected:
    // The manager takes ownership, so the returned pointer is valid until the button is removed.
    // The id the tests work with travels in the note, not in the leading 0.
    NoteButton* addButton (int id, int key = 60, double start = 0.0, double end = 96.0)
    {
        return manager.buttons.add (std::make_unique<NoteButton> (0, makeNote (id, key, start, end),
                                                                  juce::Rectangle<int> (0, 0, 20, 20)));
    }

    juce::Array<int> startsOf (const juce::Array<NoteButton*>& list) const
    {
        juce::Array<int> starts;
        for (auto* b : list)
            starts.add (static_cast<int> (b->note.dStartTime));
        return starts;
    }

    NoteButtonManager manager;
};

TEST_F (NoteButtonManagerTest, StartsWithTheGridZoomAndResolution)
{
    EXPECT_FLOAT_EQ (manager.zoomX, 2.0f);
    EXPECT_FLOAT_EQ (manager.zoomY, 1.0f);
    EXPECT_EQ (manager.sourceTicksPerQuarter, 96);
    EXPECT_EQ (manager.lastNoteLength, 0);
    EXPECT_FALSE (manager.hasCopiedNotes);
}

TEST_F (NoteButtonManagerTest, GetMaxIdSkipsIdentifiersItsButtonsHold)
{
    // The counter outlives a single test, so the expectations are relative to the first value
    // drawn. If that is n, the buttons hold n + 1, n + 2 and n + 4, and the next free ids are n +
    // 3 and then n + 5.
    const int first = manager.getMaxID();
    addButton (first + 1);
    addButton (first + 2);
    addButton (first + 4);

    EXPECT_EQ (manager.getMaxID(), first + 3);
    EXPECT_EQ (manager.getMaxID(), first + 5);

    // Every grid draws from the same counter, so two managers never hand out one id.
    NoteButtonManager another;
    EXPECT_EQ (another.getMaxID(), first + 6);
}

TEST_F (NoteButtonManagerTest, RemoveByIndexTakesANoteIdNotAPosition)
{
    auto* a = addButton (10);
    addButton (11);
    auto* c = addButton (12);
    manager.userSelectedArray = { a, c };

    manager.removeByIndex (1);   // no button holds id 1
    EXPECT_EQ (manager.buttons.size(), 3);

    // Id 12 sits at position 2. Its button must leave the selection too, or a pointer to a deleted
    // object would stay there.
    manager.removeByIndex (12);
    EXPECT_EQ (manager.buttons.size(), 2);
    EXPECT_EQ (manager.userSelectedArray, juce::Array<NoteButton*> { a });
}

TEST_F (NoteButtonManagerTest, SelectAllSkipsFilteredOutButtonsAndKeepsTheSelection)
{
    auto* a = addButton (1);
    auto* hidden = addButton (2);
    auto* c = addButton (3);
    hidden->isFilteredOut = true;
    manager.userSelectedArray.add (c);

    manager.SelectAllButtons();

    // c was selected before the call and is visible, so it appears twice: the old entry stays in
    // front and the visible buttons are appended without a check for duplicates.
    EXPECT_EQ (manager.userSelectedArray, (juce::Array<NoteButton*> { c, a, c }));
    EXPECT_TRUE (a->isSelected);
    EXPECT_FALSE (hidden->isSelected);
}

TEST_F (NoteButtonManagerTest, ComparatorsOrderByStartAndByKey)
{
    // The start order is ids 1, 3, 2 and the key order is ids 2, 1, 3. Neither is the order of
    // creation, so a sort that did nothing would fail.
    juce::Array<NoteButton*> list { addButton (1, 64, 0.0), addButton (2, 60, 96.0), addButton (3, 67, 48.0) };

    noteButtonComparator byStart;
    list.sort (byStart);
    EXPECT_EQ (startsOf (list), (juce::Array<int> { 0, 48, 96 }));

    noteButtonComparatorKey byKey;
    list.sort (byKey);
    EXPECT_EQ (list[0]->note.nKey, 60);
    EXPECT_EQ (list[2]->note.nKey, 67);
}

TEST_F (NoteButtonManagerTest, ConfirmOrderBreaksEqualStartsByIdNotAddress)
{
    // Buttons made so that addresses and ids disagree in every input order.
    auto* late = addButton (30, 60, 96.0);
    auto* id20 = addButton (20, 62, 0.0);
    auto* id10 = addButton (10, 64, 0.0);
    auto* id15 = addButton (15, 65, 0.0);

    const juce::Array<NoteButton*> orders[] = { { late, id20, id10, id15 }, { id15, id10, late, id20 }, { id10, id15, id20, late } };

    // Taken by value, since the table is const and the sort works in place.
    for (auto list : orders)
    {
        NoteButtonManager::sortByStartThenId (list);
        EXPECT_EQ (list, (juce::Array<NoteButton*> { id10, id15, id20, late }));
    }
}

TEST_F (NoteButtonManagerTest, CopyUseTonesAndRhythmStoreFreshCopies)
{
    juce::OwnedArray<ltMidi::ltMidiNote> source;
    source.add (new ltMidi::ltMidiNote (makeNote (500, 60, 0.0, 480.0)));
    source.add (new ltMidi::ltMidiNote (makeNote (501, 64, 480.0, 960.0)));

    manager.CopyUseTones (480, source);
    ASSERT_EQ (manager.toneNotes.size(), 2);
    EXPECT_EQ (manager.sourceTicksPerQuarter, 480);

    // A set drops repeats, so a size of two proves that the copies got different ids.
    std::set<int> ids;

    for (int i = 0; i < 2; ++i)
    {
        const auto& copy = *manager.toneNotes[i];
        EXPECT_NE (manager.toneNotes[i], source[i]);
        EXPECT_EQ (copy.nKey, source[i]->nKey);
        EXPECT_EQ (copy.dStartTime, source[i]->dStartTime);
        EXPECT_EQ (copy.channel, 3);
        EXPECT_TRUE (copy.isMute);
        // makeNote puts 5 and 1 into these two fields, so -1 shows that the copy was reset.
        EXPECT_EQ (copy.auxIndex, -1);
        EXPECT_EQ (copy.recordState, -1);
        ids.insert (copy.id);
    }

    EXPECT_EQ (ids.size(), 2u);
    EXPECT_EQ (ids.count (500) + ids.count (501), 0u);

    manager.CopyUseRhythm (96, source);
    EXPECT_EQ (manager.rhythmNotes.size(), 2);
    // The tone and rhythm lists are separate, but they share one resolution value, so the later
    // store replaces 480 with 96.
    EXPECT_EQ (manager.sourceTicksPerQuarter, 96);
    EXPECT_EQ (manager.toneNotes.size(), 2);

    // Storing the stored list again (the editor may hand it back) replaces it safely.
    manager.CopyUseTones (240, manager.toneNotes);
    // Source and target were the same array here, so emptying the target before copying would have
    // lost both notes.
    ASSERT_EQ (manager.toneNotes.size(), 2);
    EXPECT_EQ (manager.toneNotes[1]->nKey, 64);
}

TEST_F (NoteButtonManagerTest, CopyButtonsToNotesMakesCallerOwnedFreshNotes)
{
    auto* a = addButton (70, 60, 0.0, 96.0);
    auto* b = addButton (71, 62, 96.0, 192.0);

    // This note lives on the stack, so the function must drop the old pointer without deleting it.
    // The results then follow the order of the passed list, b before a.
    ltMidi::ltMidiNote stale;
    juce::Array<ltMidi::ltMidiNote*> out { &stale };

    manager.CopyNoteButtons2pLtNoteArray (out, { b, a });

    ASSERT_EQ (out.size(), 2);
    EXPECT_EQ (out[0]->nKey, 62);
    EXPECT_EQ (out[1]->nKey, 60);
    EXPECT_NE (out[0]->id, 71);
    EXPECT_NE (out[0]->id, out[1]->id);

    for (auto* n : out)
        delete n;   // the caller owns the copies
}

TEST_F (NoteButtonManagerTest, ClonesOfThePreviewPiecesBecomeTheSelection)
{
    juce::Component grid;
    NoteButton piece (0, makeNote (42, 60, 96.0, 192.0), juce::Rectangle<int> (24, 1340, 24, 20));
    // The constructor does not take tickScale, so the clone has to receive it in a separate step.
    piece.tickScale = 1920;
    manager.editedArray.add (&piece);

    manager.cloneEditedArrayToUserSelectedArray (&grid);

    ASSERT_EQ (manager.buttons.size(), 1);
    auto* clone = manager.buttons[0];
    EXPECT_NE (clone, &piece);
    // Unlike a stored copy, a clone keeps its note id and so still refers to the same note as the
    // piece.
    EXPECT_EQ (clone->noteId, 42);
    EXPECT_EQ (clone->tickScale, 1920);
    EXPECT_EQ (clone->getBounds(), juce::Rectangle<int> (24, 1340, 24, 20));
    EXPECT_TRUE (clone->isSelected);
    EXPECT_TRUE (clone->isVisible());
    EXPECT_EQ (clone->getParentComponent(), &grid);
    EXPECT_EQ (manager.userSelectedArray, juce::Array<NoteButton*> { clone });
    EXPECT_EQ (manager.editedArray, juce::Array<NoteButton*> { &piece });

    // piece is a local and is destroyed before the fixture's manager, so the plain pointer to it
    // is taken out first.
    manager.editedArray.clear();
}
} // namespace
