/*
 * Checks what one note edit in the grid sets off: a snapshot in the undo history, a refresh of the
 * processor's pad note cache, and changes to the playing notes, pending changes and arpeggio
 * source. Each test fills pads through the fixture, usually shows one in the grid, then calls the
 * grid's or editor's handlers directly and reads the pad and processor lists back. Undo history
 * depends on time, so the commit clock is replaced by a counter that moves only when a test
 * advances it. The processor's playing, pending and arpeggio lists are read under
 * offlineNotesMutex.
 */
#include "tests/editor/GridEditFixture.h"

#include <vector>

class GridEditCommitTest : public GridEditFixture
{
protected:
    void SetUp() override
    {
        GridEditFixture::SetUp();
        // The lambda reads nowMs on each call, so a test advances time simply by adding to it,
        // without sleeping.
        editor->getGridEditCommit().clockMs = [this] { return nowMs; };
    }

    /** Changes the first note's key in the shown clip and commits, as a grid edit does. */
    void editFirstKey (MidiClipButton& pad, int key, int intervalMs)
    {
        // The key is written into the pad's own note first, because commitNoteEdit is handed the
        // already changed list.
        pad.notes[0]->nKey = key;
        grid().commitNoteEdit (pad.notes, intervalMs, -1, {});
    }

    ltUndoManager& history() { return processor->undoManager; }

    juce::int64 nowMs = 1'000'000;
};

//==============================================================================
TEST_F (GridEditCommitTest, EditsInsideTheIntervalFoldIntoOneSnapshotThatKeepsTheLatestState)
{
    struct Case
    {
        const char* name;
        int gapMs, intervalMs;
        int snapshots;    // after the load and two edits
        int keyAfterUndo; // one step back from the second edit
    };

    // With interval 100, a gap of 50 folds the second edit into the first: the snapshots are 60
    // and 62, and undo lands on 60. A gap of 150 leaves 60, 61 and 62, so undo lands on 61. The
    // limit is inclusive, as a gap of exactly 100 still folds. Intervals 0 and -1 never fold, even
    // with no time between the edits.
    const std::vector<Case> cases {
        { "burst of a drag", 50, 100, 2, 60 },
        { "edits far apart", 150, 100, 3, 61 },
        { "exactly the interval apart", 100, 100, 2, 60 },
        { "always recorded", 0, -1, 3, 61 },
        { "loads never fold", 0, 0, 3, 61 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& pad = padWith (0, { { 1, 60 }, { 2, 64, 96, 192 } });
        show (pad);
        // Showing the clip records it as the first snapshot, the state that undo can go back to;
        // the counts below include it.
        ASSERT_EQ (history().getNumSnapshots(), 1);

        // Longer than any interval in the table, so the first edit cannot fold into the snapshot
        // of the load.
        nowMs += 1000;
        editFirstKey (pad, 61, c.intervalMs);
        nowMs += c.gapMs;
        editFirstKey (pad, 62, c.intervalMs);
        EXPECT_EQ (history().getNumSnapshots(), c.snapshots);

        grid().undoRedoNotes (true);
        EXPECT_EQ (pad.notes[0]->nKey, c.keyAfterUndo);
        ASSERT_NE (buttonFor (1), nullptr);
        EXPECT_EQ (buttonFor (1)->note.nKey, c.keyAfterUndo);

        // The newest state is never lost: redo reaches the second edit.
        grid().undoRedoNotes (false);
        EXPECT_EQ (pad.notes[0]->nKey, 62);

        // The next case reuses pad 0 and expects a history of one snapshot again, which needs its
        // show() to count as a fresh load.
        showNothing();
    }
}

// The 1000 ms steps exceed the 200 ms interval, so the history is 60, 61, 62. Two undos reach 60.
// Committing 70 there discards 61 and 62 and leaves two snapshots, 60 and 70, so the last redo has
// nowhere to go.
TEST_F (GridEditCommitTest, UndoStepsOneEditBackAndAnEditAfterUndoDropsTheRedoHistory)
{
    auto& pad = padWith (2, { { 1, 60 }, { 2, 64, 96, 192 } });
    show (pad);

    nowMs += 1000;
    editFirstKey (pad, 61, 200);
    nowMs += 1000;
    editFirstKey (pad, 62, 200);

    grid().undoRedoNotes (true);
    grid().undoRedoNotes (true);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 60, 64 }));
    // Undo must refill the pad's own list; the grid keeps pointing at it and not at a list inside
    // the history.
    EXPECT_EQ (grid().currentNotes, &pad.notes);

    // Nothing before the load: the position stays, nothing changes.
    grid().undoRedoNotes (true);
    EXPECT_EQ (history().getPosition(), 0);

    nowMs += 1000;
    editFirstKey (pad, 70, 200);
    EXPECT_EQ (history().getNumSnapshots(), 2);
    grid().undoRedoNotes (false);
    EXPECT_EQ (pad.notes[0]->nKey, 70);
}

// An empty list is a valid snapshot. The history here is {60, 64}, {}, {60}: the first undo must
// show the empty clip rather than skip it, and the second brings both notes back.
TEST_F (GridEditCommitTest, UndoToAClipWhoseNotesWereAllDeletedEmptiesPadAndGrid)
{
    auto& pad = padWith (0, { { 1, 60 }, { 2, 64, 96, 192 } });
    show (pad);

    nowMs += 1000;
    pad.notes.clear();
    grid().commitNoteEdit (pad.notes, 200, -1, {});
    nowMs += 1000;
    // The pad's list owns its notes and loadedNotes owns the originals, so a new copy goes in;
    // sharing the pointer would delete the note twice.
    pad.notes.add (new ltMidi::ltMidiNote (*pad.loadedNotes[0]));
    grid().commitNoteEdit (pad.notes, 200, -1, {});

    grid().undoRedoNotes (true);
    EXPECT_TRUE (pad.notes.isEmpty());
    EXPECT_TRUE (grid().noteButtonManager.buttons.isEmpty());

    grid().undoRedoNotes (true);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 60, 64 }));
    EXPECT_EQ (grid().noteButtonManager.buttons.size(), 2);
}

TEST_F (GridEditCommitTest, UndoAndRedoRefreshThePadCacheAlsoWhenNothingPlays)
{
    auto& pad = padWith (0, { { 1, 60 }, { 2, 64, 96, 192 } });
    show (pad);
    processor->isOfflinePlaying = false;

    nowMs += 1000;
    editFirstKey (pad, 61, 200);
    // Brings the cache to 61 explicitly. No sync follows the undo and redo below, so they have to
    // update the cache themselves.
    editor->syncPadNoteCache();
    ASSERT_EQ (processor->padNotes.at (0)->getFirst()->nKey, 61);

    // A MIDI-triggered pad must not go on playing the edit that was taken back.
    grid().undoRedoNotes (true);
    EXPECT_EQ (processor->padNotes.at (0)->getFirst()->nKey, 60);

    grid().undoRedoNotes (false);
    EXPECT_EQ (processor->padNotes.at (0)->getFirst()->nKey, 61);
}

//==============================================================================
TEST_F (GridEditCommitTest, DuringLoopPlaybackAnEditReachesTheSoundingNoteAndTheArpeggioSource)
{
    // The offline fields describe the playing list after the edit, the pending field counts
    // pendingNoteChanges, and the source fields describe the arpeggio source.
    struct Case
    {
        int kind;
        int offlineCount;
        int offlineKey;
        bool offlineMuted, offlineStopped;
        int pendingCount;
        int sourceCount;
        int sourceKey;
        bool sourceMuted, sourceStopped;
    };

    // The edited note: key 60 moved to 67. The arpeggio source holds two identical copies.
    const std::vector<Case> cases {
        { 0, 1, 60, false, false, 1, 2, 67, false, false }, // changed: waits in the pending list
        { 1, 1, 60, false, true, 0, 2, 60, false, true },   // deleted: stopped
        { 2, 2, 60, false, false, 0, 3, 60, false, false }, // added: one more of each
        { 3, 1, 60, true, false, 0, 2, 60, true, false },   // mute toggled
        { 9, 1, 60, false, false, 0, 2, 60, false, false }, // unknown kind: nothing
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        auto& pad = padWith (0, { { 5, 60, 0, 96 }, { 6, 64, 96, 192 } });
        show (pad);
        processor->isLoopEnabled = true;
        grid().isPlaying = true;

        {
            // All cases share one processor, so what the previous case left is cleared. The block
            // releases the mutex before playing() locks it again; std::mutex is not recursive, and
            // holding it here would deadlock.
            const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
            processor->offlineNotes.clear();
            processor->arpSourceNotes.clear();
            processor->pendingNoteChanges.clear();
        }
        // playing() adds one copy to the playing list and one to the arpeggio source; the next
        // line adds the second source copy, so an edit has to reach every match and not just the
        // first.
        playing (*pad.notes[0]);
        processor->arpSourceNotes.add (new ltMidi::ltMidiNote (*pad.notes[0]));

        // A copy, so the clip itself keeps key 60. Kind 3 also passes key 67, yet 60 is expected
        // in both lists: a mute toggle carries over only the mute state.
        auto edited = *pad.notes[0];
        edited.nKey = 67;
        grid().onGridNoteEdited (&edited, c.kind);

        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        ASSERT_EQ (processor->offlineNotes.size(), c.offlineCount);
        const auto& sounding = *processor->offlineNotes[0];
        EXPECT_EQ (sounding.nKey, c.offlineKey);
        EXPECT_EQ (sounding.isMute, c.offlineMuted);
        EXPECT_EQ (sounding.StopNow, c.offlineStopped);
        EXPECT_EQ (sounding.isStopped, c.offlineStopped);

        ASSERT_EQ (processor->pendingNoteChanges.size(), c.pendingCount);
        if (c.pendingCount > 0)
        {
            EXPECT_EQ (processor->pendingNoteChanges[0]->nKey, 67);
        }

        ASSERT_EQ (processor->arpSourceNotes.size(), c.sourceCount);
        // Checks the two original copies. For kind 2 a third entry exists, which only the count
        // above covers.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ (processor->arpSourceNotes[i]->nKey, c.sourceKey);
            EXPECT_EQ (processor->arpSourceNotes[i]->isMute, c.sourceMuted);
            EXPECT_EQ (processor->arpSourceNotes[i]->StopNow, c.sourceStopped);
        }

        // The pad note cache follows every edit.
        ASSERT_EQ (processor->padNotes.count (0), 1u);
        EXPECT_EQ (processor->padNotes.at (0)->size(), 2);
    }
}

// The source starts with note 5 alone and ends as the clip's keys 60 and 65, so it is refilled
// from the whole clip, not patched. Kind 3 would toggle mute during loop playback; here the
// playing note stays unmuted.
TEST_F (GridEditCommitTest, OutsideLoopPlaybackAnyEditOnlyRefreshesTheArpeggioSourceFromTheClip)
{
    auto& pad = padWith (0, { { 5, 60 }, { 6, 64, 96, 192 } });
    show (pad);
    playing (*pad.notes[0]);

    // Loop on but the clip not playing counts as stopped too.
    for (const auto loopOn : { false, true })
    {
        processor->isLoopEnabled = loopOn;
        grid().isPlaying = false;
        pad.notes[1]->nKey = 65;
        grid().onGridNoteEdited (pad.notes[1], 3);

        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        EXPECT_EQ (keysOf (processor->arpSourceNotes), juce::Array<int> ({ 60, 65 }));
        ASSERT_EQ (processor->offlineNotes.size(), 1);
        EXPECT_FALSE (processor->offlineNotes[0]->isMute);
    }
}

// Note 6 is in the clip but not in the playing list. Deleting it must not stop note 5, the only
// note in either list.
TEST_F (GridEditCommitTest, ADeletedNoteThatIsNotSoundingLeavesTheArpeggioSourceAlone)
{
    auto& pad = padWith (0, { { 5, 60 }, { 6, 64, 96, 192 } });
    show (pad);
    processor->isLoopEnabled = true;
    grid().isPlaying = true;
    playing (*pad.notes[0]);

    grid().onGridNoteEdited (pad.notes[1], 1);

    const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
    ASSERT_EQ (processor->arpSourceNotes.size(), 1);
    EXPECT_FALSE (processor->arpSourceNotes[0]->StopNow);
    EXPECT_FALSE (processor->offlineNotes[0]->StopNow);
}

// Entries are matched by id: the second push with id 8 overwrites key and channel in place, giving
// 62 and 3, while id 9 adds a new entry behind it.
TEST_F (GridEditCommitTest, PendingChangesKeepOneEntryPerNoteWithItsLatestValues)
{
    ltMidi::ltMidiNote note;
    note.id = 8;
    note.nKey = 61;

    editor->pushPendingNoteChange (&note);
    note.nKey = 62;
    note.channel = 3;
    editor->pushPendingNoteChange (&note);
    note.id = 9;
    editor->pushPendingNoteChange (&note);

    const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
    ASSERT_EQ (processor->pendingNoteChanges.size(), 2);
    EXPECT_EQ (processor->pendingNoteChanges[0]->nKey, 62);
    EXPECT_EQ (processor->pendingNoteChanges[0]->channel, 3);
    EXPECT_EQ (processor->pendingNoteChanges[1]->id, 9);
}

TEST_F (GridEditCommitTest, PadCacheHoldsEveryNonEmptyPadUnlessASnapshotWaitsForItsRestore)
{
    padWith (0, { { 1, 60 } });
    padWith (3, { { 2, 70 }, { 3, 72 } });

    // While a snapshot is pending, syncing leaves the cache empty, so the pads' current notes do
    // not get in ahead of the restore.
    processor->isPadSnapshotPending = true;
    editor->syncPadNoteCache();
    EXPECT_TRUE (processor->padNotes.empty());

    processor->isPadSnapshotPending = false;
    editor->syncPadNoteCache();
    ASSERT_EQ (processor->padNotes.size(), 2u);
    EXPECT_EQ (keysOf (*processor->padNotes.at (3)), juce::Array<int> ({ 70, 72 }));

    // The cache holds copies: editing the pad later does not reach it.
    pads()[3]->notes[0]->nKey = 10;
    EXPECT_EQ (processor->padNotes.at (3)->getFirst()->nKey, 70);

    // An emptied pad loses its entry on rebuild; it does not stay behind as an empty list.
    pads()[0]->notes.clear();
    editor->rebuildPadNoteCache();
    EXPECT_EQ (processor->padNotes.count (0), 0u);
}

//==============================================================================
TEST_F (GridEditCommitTest, RestoringTheSlicedClipSetsTheEditedNotesAsideAndRevertingBringsThemBack)
{
    auto& pad = padWith (1, { { 1, 60 }, { 2, 64, 96, 192 } });
    // Edited before it is shown, so the working notes (61, 64) differ from the sliced ones (60,
    // 64) and the two lists can be told apart below.
    pad.notes[0]->nKey = 61;
    show (pad);

    grid().copyClipNotesA (1);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 60, 64 }));
    EXPECT_EQ (keysOf (processor->clipNotesCopy), juce::Array<int> ({ 61, 64 }));
    ASSERT_NE (buttonFor (1), nullptr);
    EXPECT_EQ (buttonFor (1)->note.nKey, 60);

    grid().loadClipIntoGrid (1);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 61, 64 }));
    EXPECT_EQ (buttonFor (1)->note.nKey, 61);

    // A pad without sliced notes keeps its notes; the shown notes are still set aside.
    pad.loadedNotes.clear();
    pad.notes[0]->nKey = 50;
    grid().copyClipNotesA (1);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 50, 64 }));
    EXPECT_EQ (keysOf (processor->clipNotesCopy), juce::Array<int> ({ 50, 64 }));
}

// No note is selected here, so the delete applies to all shown notes: 1 and 3 go, and hidden note
// 2 stays in both pad and grid. The delete itself adds no snapshot.
TEST_F (GridEditCommitTest, DeletingAllShownNotesSparesTheNotesTheChannelFilterHides)
{
    auto& pad = padWith (0, { { 1, 60 }, { 2, 64, 96, 192, 2 }, { 3, 67, 192, 288 } });
    show (pad);
    buttonFor (2)->isFilteredOut = true;
    const auto snapshots = processor->undoManager.getNumSnapshots();

    grid().deleteSelectedNotes();

    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 64 }));
    ASSERT_EQ (grid().noteButtonManager.buttons.size(), 1);
    EXPECT_EQ (grid().noteButtonManager.buttons[0]->noteId, 2);
    EXPECT_TRUE (grid().noteButtonManager.userSelectedArray.isEmpty());
    EXPECT_EQ (processor->undoManager.getNumSnapshots(), snapshots);
}

// Notes are compared position by position, so swapping 60 and 64 counts as an edit although the
// set of notes is the same. A pad with no working notes is left out of the comparison.
TEST_F (GridEditCommitTest, PadsCountAsEditedWhenTheirNotesDifferFromTheSlicedOnes)
{
    struct Case
    {
        const char* name;
        std::function<void (MidiClipButton&)> change;
        bool edited;
    };

    const std::vector<Case> cases {
        { "as sliced", [] (MidiClipButton&) {}, false },
        { "key changed", [] (MidiClipButton& p) { p.notes[1]->nKey = 65; }, true },
        { "muted", [] (MidiClipButton& p) { p.notes[0]->isMute = true; }, true },
        { "same notes in another order", [] (MidiClipButton& p) { p.notes.swap (0, 1); }, true },
        { "a note removed", [] (MidiClipButton& p) { p.notes.remove (0); }, true },
        { "emptied pad is skipped", [] (MidiClipButton& p) { p.notes.clear(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Pad 0 stays as sliced in every case, so a true result comes from pad 1 alone: one
        // differing pad is enough.
        padWith (0, { { 1, 60 } });
        auto& pad = padWith (1, { { 2, 60 }, { 3, 64, 96, 192 } });
        c.change (pad);
        EXPECT_EQ (editor->getSlicerBar().getSlicerFlagF(), c.edited);
    }
}
