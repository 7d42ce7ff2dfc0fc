/*
 * Exercises the undo history as a list of note snapshots with a position in it. Tests fill one
 * note list, hand it to the history by a plain push or a timed commit, then step with undo and
 * redo and compare the keys of the snapshots. Plain pushes fix the list rules: what is dropped,
 * what is copied and where stepping stops. Timed commits fix when an edit joins the newest
 * snapshot and when it starts a new one, which depends on the elapsed time and on whether a burst
 * is still open.
 */
#include <gtest/gtest.h>

#include "core/ltUndoManager.h"
#include "tests/TestNotes.h"

#include <initializer_list>
#include <vector>

namespace
{
using Notes = juce::OwnedArray<ltMidi::ltMidiNote>;
using Keys = std::vector<int>;

// Replaces the whole list. Keys 60 and 64 become note 1 from 96 to 144 and note 2 from 192 to 240,
// so the notes do not overlap.
void fill (Notes& notes, std::initializer_list<int> keys)
{
    notes.clear();
    int id = 1;
    for (const int key : keys)
    {
        // Must be computed before id++ below, or each note would start one step late.
        const auto start = 96.0 * id;
        testNotes::add (notes, { id++, key, start, start + 48.0 });
    }
}

// A null snapshot and an empty one both give no keys, so tests that care about the difference
// check the pointer itself.
Keys keysOf (const ltUndo* snapshot)
{
    Keys keys;
    if (snapshot != nullptr)
        for (const auto* note : snapshot->getNotes())
            keys.push_back (note->nKey);
    return keys;
}

class ltUndoManagerTest : public ::testing::Test
{
protected:
    /** Pushes one snapshot per key list, as a run of committed edits. */
    void pushEach (std::initializer_list<std::initializer_list<int>> edits)
    {
        for (const auto& keys : edits)
        {
            // The same list is refilled for each edit, so the expected keys hold only if the
            // history has copied the notes.
            fill (notes, keys);
            history.push (notes);
        }
    }

    /** A time-gated commit at `nowMs`, keeping the commit time as the editor does. */
    ltUndoManager::CommitAction commitAt (juce::int64 nowMs, int minGapMs, std::initializer_list<int> keys)
    {
        fill (notes, keys);
        const auto action = history.commit (notes, nowMs, lastCommitMs, minGapMs);
        // Updated after a replacement too, so the gap is measured from the latest commit and not
        // from the start of the burst.
        lastCommitMs = nowMs;
        return action;
    }

    ltUndoManager history;
    Notes notes;
    // Kept outside the history: clearing the history does not reset it.
    juce::int64 lastCommitMs = 0;
};
} // namespace

TEST_F (ltUndoManagerTest, StartsEmptyBeforeTheFirstSnapshot)
{
    EXPECT_EQ (history.getPosition(), -1);
    EXPECT_EQ (history.getNumSnapshots(), 0);
    EXPECT_EQ (history.getCurrentSnapshot(), nullptr);
    // Stepping in an empty history returns null and must leave the position at -1.
    EXPECT_EQ (history.undo(), nullptr);
    EXPECT_EQ (history.redo(), nullptr);
    EXPECT_EQ (history.getPosition(), -1);
}

TEST_F (ltUndoManagerTest, PositionIndexesTheSnapshotThatMatchesTheGrid)
{
    pushEach ({ { 60 } });
    EXPECT_EQ (history.getPosition(), 0);

    pushEach ({ { 61 }, { 62 } });
    EXPECT_EQ (history.getNumSnapshots(), 3);
    EXPECT_EQ (history.getPosition(), 2);

    // The returned snapshot is the one stepped onto, not the one left: from 62 at position 2, undo
    // gives 61.
    EXPECT_EQ (keysOf (history.undo()), Keys { 61 });
    EXPECT_EQ (keysOf (history.undo()), Keys { 60 });
    EXPECT_EQ (history.getPosition(), 0);

    EXPECT_EQ (history.undo(), nullptr) << "nothing before the first snapshot";
    EXPECT_EQ (history.getPosition(), 0);

    EXPECT_EQ (keysOf (history.redo()), Keys { 61 });
    EXPECT_EQ (keysOf (history.redo()), Keys { 62 });
    EXPECT_EQ (history.redo(), nullptr) << "nothing after the newest snapshot";
    EXPECT_EQ (history.getPosition(), 2);
}

TEST_F (ltUndoManagerTest, PushAfterUndoDropsTheUndoneSnapshots)
{
    pushEach ({ { 60 }, { 61 }, { 62 } });
    history.undo();
    history.undo();

    // The position is 0 here, so 61 and 62 lie ahead of it. The push removes both and puts 70 at
    // position 1.
    pushEach ({ { 70 } });

    EXPECT_EQ (history.getNumSnapshots(), 2);
    EXPECT_EQ (history.getPosition(), 1);
    EXPECT_EQ (keysOf (history.getSnapshot (0)), Keys { 60 });
    EXPECT_EQ (keysOf (history.getSnapshot (1)), Keys { 70 });
    EXPECT_EQ (history.redo(), nullptr);
    EXPECT_EQ (keysOf (history.undo()), Keys { 60 }) << "one undo goes back exactly one edit";
}

TEST_F (ltUndoManagerTest, SnapshotsAreDeepCopiesIndependentOfTheirSource)
{
    fill (notes, { 60, 64 });
    // Sets two fields away from their defaults, so that a copy which took them over would be
    // noticed.
    notes[0]->StopNow = true;
    notes[0]->auxIndex = 5;
    history.push (notes);

    notes[1]->nKey = 99;
    notes.remove (0);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ (keysOf (history.getCurrentSnapshot()), (Keys { 60, 64 }));

    const auto& kept = history.getCurrentSnapshot()->getNotes();
    EXPECT_EQ (kept[0]->id, 1) << "copies keep their identifiers";
    EXPECT_FALSE (kept[0]->StopNow) << "playing-list bookkeeping is not copied";
    EXPECT_EQ (kept[0]->auxIndex, -1);

    // What the editor applies is a copy too: editing it leaves the history alone.
    Notes applied;
    // Copies into a separate list that owns its notes, so both sides can be changed or deleted
    // independently.
    history.getCurrentSnapshot()->copyNotesTo (applied);
    applied[0]->nKey = 10;
    EXPECT_EQ (keysOf (history.getCurrentSnapshot()), (Keys { 60, 64 }));
}

TEST_F (ltUndoManagerTest, PushingASnapshotOfItselfIsSafe)
{
    pushEach ({ { 60 }, { 61 } });
    history.undo();

    // The argument is a reference into the history's own storage, at a moment when the push also
    // drops the undone 61. The notes must stay readable until they are copied. The count stays 2:
    // 61 goes and a second 60 comes.
    history.push (history.getCurrentSnapshot()->getNotes());

    EXPECT_EQ (history.getNumSnapshots(), 2);
    EXPECT_EQ (keysOf (history.getCurrentSnapshot()), Keys { 60 });
}

TEST_F (ltUndoManagerTest, EmptyNoteListsAreSnapshotsLikeAnyOther)
{
    pushEach ({ { 60 }, {} });

    EXPECT_EQ (history.getNumSnapshots(), 2);
    // Needs the snapshot itself, as keysOf would give the same empty result for null.
    EXPECT_TRUE (history.getCurrentSnapshot()->getNotes().isEmpty());

    history.undo();
    const auto* emptySnapshot = history.redo();
    ASSERT_NE (emptySnapshot, nullptr) << "stepping onto an empty clip is a real step";
    EXPECT_TRUE (emptySnapshot->getNotes().isEmpty());
}

TEST_F (ltUndoManagerTest, ClearingStartsAgainBeforeTheFirstSnapshot)
{
    pushEach ({ { 60 }, { 61 } });
    history.clear();
    EXPECT_EQ (history.getPosition(), -1);
    EXPECT_EQ (history.getNumSnapshots(), 0);

    pushEach ({ { 70 } });
    EXPECT_EQ (history.getPosition(), 0);
    EXPECT_EQ (keysOf (history.getCurrentSnapshot()), Keys { 70 });
}

TEST_F (ltUndoManagerTest, ReplaceNewestOnlyAtTheNewestSnapshot)
{
    fill (notes, { 1 });
    EXPECT_FALSE (history.replaceNewest (notes)) << "empty history";

    pushEach ({ { 60 }, { 61 } });
    history.undo();
    // This list is still in use after the redo below, when the same call succeeds.
    fill (notes, { 2 });
    EXPECT_FALSE (history.replaceNewest (notes)) << "an undone snapshot is not replaced";

    history.redo();
    EXPECT_TRUE (history.replaceNewest (notes));
    EXPECT_EQ (history.getNumSnapshots(), 2);
    EXPECT_EQ (history.getPosition(), 1);
    EXPECT_EQ (keysOf (history.getCurrentSnapshot()), Keys { 2 });
}

TEST_F (ltUndoManagerTest, TimeGateDecisions)
{
    using Action = ltUndoManager::CommitAction;

    struct Case
    {
        const char* why;
        juce::int64 nowMs, lastMs;
        int minGapMs;
        // Tells whether the newest snapshot may still absorb an edit. Time alone is not enough for
        // a replacement.
        bool canExtend;
        Action expected;
    };

    // The rows fit one rule: replace if a burst is open, the interval is above 0 and the elapsed
    // time is not greater than it. With interval 100, 1100 - 1000 still replaces and 1101 - 1000
    // pushes.
    const Case cases[] {
        { "inside the interval, burst open", 1050, 1000, 100, true, Action::replaceNewest },
        { "exactly the interval has not passed", 1100, 1000, 100, true, Action::replaceNewest },
        { "one millisecond past the interval", 1101, 1000, 100, true, Action::push },
        { "inside the interval but no open burst", 1050, 1000, 100, false, Action::push },
        { "a load (interval 0) in the same millisecond", 1000, 1000, 0, true, Action::push },
        { "interval -1 always records", 1000, 1000, -1, true, Action::push },
        { "mouse interval 200, 150 ms later", 1150, 1000, 200, true, Action::replaceNewest },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (ltUndoManager::decideCommit (c.nowMs, c.lastMs, c.minGapMs, c.canExtend), c.expected);
    }
}

TEST_F (ltUndoManagerTest, ABurstOfEditsIsOneStepHoldingItsLatestState)
{
    using Action = ltUndoManager::CommitAction;

    EXPECT_EQ (commitAt (1000, 0, { 60 }), Action::push);            // clip loaded
    EXPECT_EQ (commitAt (2000, 100, { 61 }), Action::push);          // first edit
    EXPECT_EQ (commitAt (2050, 100, { 62 }), Action::replaceNewest); // second edit, 50 ms later

    EXPECT_EQ (history.getNumSnapshots(), 2);
    // The two edits share one snapshot, so 61 is gone and a single undo leads from 62 to the
    // loaded 60.
    EXPECT_EQ (keysOf (history.undo()), Keys { 60 }) << "undo goes back before the first edit";
    EXPECT_EQ (keysOf (history.redo()), Keys { 62 }) << "redo returns after the second edit";
}

TEST_F (ltUndoManagerTest, LoadSnapshotIsNeverSkipped)
{
    commitAt (1000, 100, { 60 });
    history.clear();

    // The last commit time is still 1000, so no time has passed, yet the load must be recorded.
    EXPECT_EQ (commitAt (1000, 0, { 70 }), ltUndoManager::CommitAction::push);
    EXPECT_EQ (history.getNumSnapshots(), 1);
    EXPECT_EQ (history.getPosition(), 0);
}

TEST_F (ltUndoManagerTest, BurstsEndAtLoadsUndoRedoAndPlainPushes)
{
    using Action = ltUndoManager::CommitAction;
    // An interval of 0 stands for a load, which records a snapshot but opens no burst.
    commitAt (1000, 0, { 60 });

    // A load right before an edit does not swallow the edit.
    EXPECT_EQ (commitAt (1010, 100, { 61 }), Action::push);

    // This pair returns to the same snapshot, but the stepping has closed the burst that the
    // commit at 1010 opened.
    history.undo();
    history.redo();
    EXPECT_EQ (commitAt (1020, 100, { 62 }), Action::push) << "after redo";

    history.undo();
    EXPECT_EQ (commitAt (1030, 100, { 63 }), Action::push) << "after undo";
    // The undo went from 62 back to 61, so 63 took the place of 62 and has 61 before it.
    EXPECT_EQ (keysOf (history.getSnapshot (history.getPosition() - 1)), Keys { 61 });

    fill (notes, { 64 });
    // A plain push leaves lastCommitMs at 1030. The next commit is therefore 10 ms later by the
    // clock, and only the closed burst makes it push.
    history.push (notes);
    EXPECT_EQ (commitAt (1040, 100, { 65 }), Action::push) << "after a push without the gate";

    EXPECT_EQ (commitAt (1050, -1, { 66 }), Action::push);
    EXPECT_EQ (commitAt (1060, 100, { 67 }), Action::push) << "after an always-record commit";

    // The commit at 1060 had a positive interval and opened a burst, so this one, 10 ms later,
    // joins it. It shows that the pushes above did not come from a gate that had stopped
    // replacing.
    EXPECT_EQ (commitAt (1070, 100, { 68 }), Action::replaceNewest);
}
