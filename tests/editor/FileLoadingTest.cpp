/*
 * Exercises what FileLoading does when MIDI files are opened, the offset or bars per clip change,
 * a pad is locked, or saved pads are restored. The first fixture builds the browser, the
 * piano-roll page and the track list without an editor, puts LoopRangeWiring and FileLoading on
 * them, and lets bindRecords connect the callbacks. A test then drives a panel and reads the
 * result from the processor, the pads, the grid or the footer. The second fixture repeats the
 * dealing of clips in the real editor, where the grid edits the shown pad's own note list. Posted
 * work finishes only while the message loop runs, so those tests pump it before they read.
 */
#include "core/BuiltInTextTable.h"
#include "core/PluginProcessor.h"
#include "editor/FileLoading.h"
#include "editor/LoopRangeWiring.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/RigthSideBar.h"
#include "slicer/xFileBrowser.h"
#include "tests/TestMidiFiles.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/editor/EditorFixture.h"
#include "tests/slicer/GridEditorAnswers.h"
#include "tests/slicer/SlicerTestFiles.h"

#include <memory>

namespace
{
/** The browser, page and track list the handlers reach, built on their own. */
class TestContext final : public FileLoadingContext,
                          public LoopRangeWiringContext
{
public:
    NoteGrid* findNoteGrid() override { return &page.contentsArea.grid; }
    juce::Array<MidiClipButton*> findPads() override
    {
        // The array holds plain pointers in panel order, so an index into it is the pad's index;
        // the pads stay owned by the panel.
        juce::Array<MidiClipButton*> all;
        for (auto* pad : page.settingsPanel.padArea.padsPanel.pads)
            all.add (pad);
        return all;
    }
    xFileBrowser& browserPanel() override { return browser; }
    EditPianoRoll& pianoRollPanel() override { return page; }
    RigthSideBar& trackListPanel() override { return tracks; }
    // Returning the id itself lets a test see which text was asked for: id "41" comes out as "text
    // 41".
    juce::String text (const char* textId) override { return juce::String ("text ") + textId; }
    // This and the next flag are handed out by reference, so what FileLoading writes lands in the
    // context, where the tests read it.
    bool& padTriggerHold() override { return holdPads; }
    bool& firstFileHandled() override { return handled; }
    // loopRange is filled in SetUp, so this must not be reached before then.
    void clearLoopRange() override { loopRange->setLoopRange (0.0, 0.0); }
    TimeLineBar& timeline() override { return page.contentsArea.timeline; }
    NoteGridEventModel& padPanelRecord() override { return page.settingsPanel.padArea.padsPanel; }

    xFileBrowser browser { nullptr };
    EditPianoRoll page { nullptr };
    RigthSideBar tracks;
    // The state before a first file: an announced load turns holdPads off and handled on, a failed
    // one leaves both alone.
    bool holdPads = true, handled = false;

    /** The loop range's owner, on the test's processor. */
    std::unique_ptr<LoopRangeWiring> loopRange;

    // The grid's history, which the editor gives it in the plug-in.
    ltUndoManager gridHistory;
};

// The tests lean on its shape: the first track has more than two clips but fewer than there are
// pads, and two tracks differ in length.
juce::File multiTrackSong() { return TestMidiFiles::song(); }
} // namespace

// Runs FileLoading on the processor with the panels of TestContext, and records the footer text
// and the pad cache syncs that it asks for.
class FileLoadingTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        // The processor exists only after the base SetUp. The loop range comes before FileLoading
        // because clearLoopRange reaches it through the context.
        context.loopRange = std::make_unique<LoopRangeWiring> (*processor, context);
        loading = std::make_unique<FileLoading> (*processor, context);
        // Both handlers are set before bindRecords gets the record, so they are in place for
        // anything it connects or calls.
        ed.showFooterMessage = [this] (juce::String text) { footer = text; };
        ed.syncPadNoteCache = [this] { ++cacheSyncs; };
        loading->bindRecords (ed);
        bindGridEditorAnswers (context.page.contentsArea.grid, context.page.sideBar.keyboard, context.gridHistory);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: FileLoading can reach the loop range through
        // the context, and both were built on the processor that the base fixture takes down last.
        loading.reset();
        context.loopRange.reset();
        ProcessorFixture::TearDown();
    }

    juce::Array<MidiClipButton*> pads() { return context.findPads(); }

    void open (const juce::File& file, bool byUser)
    {
        // The two entry points differ in who asked for the file, and that decides whether the
        // first load restores the saved pads or keeps the new clips.
        if (byUser)
            context.browser.openMidiFile (file);
        else
            context.browser.openMidiFileFromRoot (file);
    }

    TestContext context;
    std::unique_ptr<FileLoading> loading;
    // Plays the part of the editor's own record, with just the handlers these tests watch.
    NoteGridEventModel ed;
    juce::String footer;
    int cacheSyncs = 0;
};

TEST_F (FileLoadingTest, FooterTextAndRestoreDecisionOfEachLoad)
{
    struct Case
    {
        const char* why;
        juce::File file;
        bool handledBefore, byUser;
        juce::String expectedFooter;
        // announced means the load went through to the handlers; restorePosted means a pad restore
        // is left pending for the message loop.
        bool announced, restorePosted;
    };

    const auto song = multiTrackSong();
    const auto noNotes = TestMidiFiles::noNotes();
    const auto notMidi = TestMidiFiles::notAMidiFile();
    // A missing test file would look like a failed load, so the files are checked first.
    ASSERT_TRUE (song.existsAsFile() && noNotes.existsAsFile() && notMidi.existsAsFile());

    // A restore is posted in one combination only: no file handled before and not opened by the
    // user. The file without notes still counts as announced, so its path is recorded although the
    // footer reports text 63.
    const Case cases[] {
        { "first file, opened by the start-up: pads restored", song, false, false, "text 41", true, true },
        { "first file, opened by the user: pads kept", song, false, true, "text 41", true, false },
        { "a later file: pads kept", song, true, false, "text 41", true, false },
        { "no usable data", noNotes, true, true, "text 63", true, false },
        // The browser words its own failure (its text 64, the built-in one without a language service).
        { "not a MIDI file: reported, nothing announced", notMidi, false, true,
          config::getBuiltInText ("64") + notMidi.getFullPathName(), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The first case leaves a restore pending, which a shared object would carry into the
        // second, where none is expected. The assignment destroys the old object before
        // bindRecords connects the new one.
        loading = std::make_unique<FileLoading> (*processor, context);
        loading->bindRecords (ed);
        context.handled = c.handledBefore;
        context.holdPads = true;
        cacheSyncs = 0;
        footer.clear();

        open (c.file, c.byUser);

        EXPECT_EQ (footer, c.expectedFooter);
        EXPECT_EQ (loading->isPadRestorePending(), c.restorePosted);
        // Without a restore the load syncs the cache once. With a restore posted the count is
        // still 0 here, because the sync comes when the restore ends.
        EXPECT_EQ (cacheSyncs, c.announced && ! c.restorePosted ? 1 : 0);
        EXPECT_EQ (context.handled, c.announced || c.handledBefore);
        EXPECT_EQ (context.holdPads, ! c.announced);

        if (c.announced)
        {
            // The flag serves one load: left set, it would make a later start-up load look like
            // the user's.
            EXPECT_FALSE (context.browser.openedByUser);
            EXPECT_EQ (p().browserSelectedFile, c.file.getFullPathName());
            EXPECT_EQ (p().browserRootFolder, c.file.getParentDirectory().getFullPathName());
        }
    }

    // The last good file still stands after the broken one.
    EXPECT_EQ (context.browser.currentFilePath, noNotes.getFullPathName());
}

TEST_F (FileLoadingTest, PadChoiceAfterOffsetOrBarsChange)
{
    struct Case
    {
        const char* why;
        int selected;
        bool currentHasNotes, currentLocked;
        int expected;
    };

    const Case cases[] {
        { "no current pad acts on pad 0", -1, false, false, 0 },
        { "a current pad with notes", 5, true, false, 5 },
        { "a current pad without notes but locked", 5, false, true, 5 },
        { "a current pad with neither falls back", 5, false, false, 0 },
        { "a current pad beyond the pads", 40, false, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Pad 5 is prepared in each case, even when the selection is -1 or 40, so those rows show
        // that the index alone forces pad 0.
        p().selectedClipIndex = c.selected;
        auto* current = pads()[5];
        // Clearing removes the note an earlier case added, since the pads live through the whole
        // table.
        current->notes.clear();

        if (c.currentHasNotes)
            current->notes.add (new ltMidi::ltMidiNote());

        // Saving rebuilds the contexts from the pads, so the lock is written afterwards. It is set
        // on the context and not on the button, which shows that choosePad reads the saved lock.
        loading->savePadsContext2();
        p().padContexts[5]->isLocked = c.currentLocked;

        EXPECT_EQ (loading->choosePad(), c.expected);
    }
}

TEST_F (FileLoadingTest, OffsetAndBarsChangesReachTheGrid)
{
    open (multiTrackSong(), true);
    auto& grid = context.page.contentsArea.grid;
    auto& timeline = context.page.contentsArea.timeline;
    const auto all = pads();
    // Without notes on pad 0 the later check that the offset empties it would pass for nothing.
    ASSERT_FALSE (all[0]->notes.isEmpty());

    p().selectedClipIndex = 0;
    context.page.onClipOffsetChanged (0);
    // params[0] holds the index of the pad the grid shows, or -1 when it shows none.
    EXPECT_EQ (grid.params[0], 0);
    EXPECT_FALSE (grid.noteButtonManager.buttons.isEmpty());
    EXPECT_EQ (p().clipOffset, 0);

    // An offset past every clip leaves pad 0 empty: the grid empties.
    context.page.onClipOffsetChanged (100000);
    EXPECT_EQ (p().clipOffset, 100000);
    EXPECT_TRUE (all[0]->notes.isEmpty());
    EXPECT_TRUE (grid.noteButtonManager.buttons.isEmpty());
    EXPECT_EQ (grid.params[0], -1);

    // A loop range is switched on first so that the bars change has something to clear: the flag,
    // the end position and the visible area.
    p().isLoopRangeOn = true;
    p().loopRangeEnd = 384.0;
    timeline.loopArea.setVisible (true);
    context.page.onBarsPerClipChanged (2);
    EXPECT_FALSE (p().isLoopRangeOn.load());
    EXPECT_EQ (p().loopRangeEnd.load(), 0.0);
    EXPECT_FALSE (timeline.loopArea.isVisible());
    EXPECT_EQ (p().barsPerClip, 2);
    // One change has to reach the processor, the browser, the grid and the pads; a holder left
    // behind would cut or draw clips at another length.
    EXPECT_EQ (context.browser.barsPerClip, 2);
    EXPECT_EQ (grid.barsPerClip, 2);

    for (auto* pad : all)
    {
        EXPECT_EQ (pad->barsPerClip, 2);
        // Pad 0 is current by either route, being both the selected pad and the fallback for a pad
        // without notes.
        EXPECT_EQ (pad->isCurrentPad, pad->padIndex == 0);
    }
}

TEST_F (FileLoadingTest, PadRestoreRefillsFromTheSnapshot)
{
    open (multiTrackSong(), true);
    const auto clipCount = context.browser.midiFile.trackClips.getFirst()->size();
    const auto all = pads();
    ASSERT_GT (clipCount, 2);
    // The last pad has to be empty before the restore, or the check that empty pads are not
    // refilled would prove nothing.
    ASSERT_LT (clipCount, all.size()) << "the last pad holds no clip";
    ASSERT_FALSE (all[1]->notes.isEmpty());

    // Snapshot: pads 0, 1 and the last pad; the kept offset puts pad 1 past the clips.
    const auto snapshotNote = [] (int key)
    {
        // Each snapshot list gets a single note with its own key, so the key found on a pad tells
        // which list filled it.
        auto* notes = new juce::OwnedArray<ltMidi::ltMidiNote>();
        notes->add (new ltMidi::ltMidiNote())->nKey = key;
        return notes;
    };
    p().padNotes[0] = snapshotNote (99);
    p().padNotes[1] = snapshotNote (98);
    p().padNotes[all.size() - 1] = snapshotNote (97);
    p().lastParms = juce::ValueTree ("lastParms");
    // With 10 clips the kept offset would be 9: pad 0 takes clip 9, the last one, and pad 1 would
    // need clip 10, which does not exist.
    p().lastParms.setProperty ("last_UserSetOffsets", juce::String (clipCount - 1), nullptr);
    p().isPadSnapshotPending = true;
    cacheSyncs = 0;

    // Called directly, without the wait that normally comes before it, so the results can be read
    // at once.
    loading->restorePadsFromSnapshot (ed);

    EXPECT_EQ (all[0]->notes.size(), 1);
    EXPECT_EQ (all[0]->notes[0]->nKey, 99);
    // The highest key follows the refilled notes; a pad left empty reports 64 instead, as pad 1
    // does below.
    EXPECT_EQ (all[0]->highestKey, 99);
    EXPECT_TRUE (all[1]->notes.isEmpty()) << "past the clips and not locked";
    EXPECT_EQ (all[1]->highestKey, 64);
    // The snapshot does hold a note with key 97 for this pad, but only pads that got a clip from
    // the deal take their saved notes.
    EXPECT_TRUE (all.getLast()->notes.isEmpty()) << "a pad without notes is not refilled";
    EXPECT_FALSE (p().isPadSnapshotPending);
    EXPECT_EQ (cacheSyncs, 1);
}

TEST_F (FileLoadingTest, SavedContextsKeepFilesOnlyForLockedPads)
{
    auto all = pads();
    all[0]->filePath = "/tmp/a.mid";
    all[0]->isLocked = true;
    all[1]->filePath = "/tmp/b.mid";
    all[1]->isCurrentPad = true;
    all[1]->loopStart = 96.0;

    // Locking one pad saves the contexts of all pads, so pad 1 is written too although its lock
    // did not change.
    context.page.settingsPanel.padArea.padsPanel.onPadLockChanged (0, true);

    ASSERT_EQ (p().padContexts.size(), all.size());
    EXPECT_EQ (p().padContexts[0]->filePath, "/tmp/a.mid");
    EXPECT_TRUE (p().padContexts[0]->isLocked);
    // An unlocked pad takes its clip from the browser's file, so its own path is dropped while its
    // active state and range start are kept.
    EXPECT_EQ (p().padContexts[1]->filePath, juce::String());
    EXPECT_TRUE (p().padContexts[1]->isActive);
    EXPECT_EQ (p().padContexts[1]->rangeStart, 96.0);
}

TEST_F (FileLoadingTest, TrackPadReachesTheBrowser)
{
    int track = -1;
    // The handler is replaced after bindRecords has run, so this passes only if the track list's
    // click looks it up at the moment of the click.
    context.browser.onTrackPadClicked = [&track] (int t) { track = t; };
    context.tracks.onTrackPadClicked (2);
    EXPECT_EQ (track, 2);
}

TEST_F (FileLoadingTest, StartUpRestoresBarsAndOffsetEvenWhenTheBrowserNeverShows)
{
    const auto song = multiTrackSong();
    p().barsPerClip = 4;
    p().lastParms = juce::ValueTree ("lastParms");
    // The offset is kept as text, so the restore has to turn "8" into the number the browser uses.
    p().lastParms.setProperty ("last_UserSetOffsets", "8", nullptr);
    p().browserRootFolder = song.getParentDirectory().getFullPathName();
    p().browserSelectedFile = song.getFullPathName();

    // Off screen the browser never shows: the wait gives up at its first check.
    loading->AsyncSetRootDir (1, 0);

    // Waits for the flag that is set last, for at most 100 rounds of 20 ms, so a restore that
    // never ends fails the test after about two seconds instead of hanging it.
    for (int attempt = 0; attempt < 100 && ! p().isDemoFileScheduled; ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    auto& slicerBar = context.page.settingsPanel.bottomArea;
    EXPECT_EQ (context.browser.barsPerClip, 4);
    EXPECT_EQ (context.page.contentsArea.grid.barsPerClip, 4);
    EXPECT_EQ (slicerBar.barsCombo.getText(), "4");
    EXPECT_EQ (context.browser.midiFile.clipOffset, 8);
    EXPECT_EQ (slicerBar.offsetBox.getText(), "8");
    EXPECT_TRUE (context.browser.currentFilePath.isEmpty()) << "the kept file waits for a browser on screen";
    EXPECT_TRUE (p().isDemoFileScheduled);
}

TEST_F (FileLoadingTest, PadRestoreThatNeverSeesThePadsStillEndsThePendingSnapshot)
{
    p().isPadSnapshotPending = true;
    // A limit of zero makes the wait give up almost at once, so the test reaches the path where
    // the pads were never seen.
    loading->waitStepMs = 1;
    loading->waitLimitMs = 0;
    cacheSyncs = 0;

    loading->AsyncWaitAndSetClipPadsByIndex (ed);
    // The pending state is set by the call itself, before the message loop has run.
    EXPECT_TRUE (loading->isPadRestorePending());

    for (int attempt = 0; attempt < 100 && loading->isPadRestorePending(); ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_FALSE (loading->isPadRestorePending());
    // Giving up must still clear the snapshot flag and sync the cache once, or the processor would
    // go on waiting for a restore that is over.
    EXPECT_FALSE (p().isPadSnapshotPending);
    EXPECT_EQ (cacheSyncs, 1);
}

//==============================================================================
/**
    The real editor's wiring: a track switch or another file deals new clips onto the pads,
    and the grid edits the shown pad's own note list, so its buttons must follow.
*/
class FileLoadingInEditorTest : public EditorFixture
{
protected:
    NoteGrid& grid() { return editor->getNoteGrid(); }
    juce::OwnedArray<MidiClipButton>& pads() { return editor->getPadPanel().pads; }

    /** The pad's own route into the grid, as a press on it takes. */
    void showPad (MidiClipButton& pad)
    {
        auto values = pad.getParms (false);
        // The pad's own list is passed, not a copy, so edits in the grid change the pad's notes
        // directly.
        pad.loadNotesIntoGrid (pad.notes, values);
    }

    /** The grid's buttons stand for exactly the notes of the list it edits, and that list
        is the shown pad's. */
    void expectGridShows (const MidiClipButton* pad)
    {
        auto& buttons = grid().noteButtonManager.buttons;

        // With no pad, or one without notes, the grid must let go of the list as well as its
        // buttons; a kept pointer would let edits reach a pad that is no longer shown.
        if (pad == nullptr || pad->notes.isEmpty())
        {
            EXPECT_TRUE (buttons.isEmpty());
            EXPECT_EQ (grid().currentNotes, nullptr);
            EXPECT_EQ (grid().params[0], -1);
            return;
        }

        // Compares addresses, because an equal copy would not do. A failed ASSERT leaves this
        // helper only, and the calling test goes on.
        ASSERT_EQ (grid().currentNotes, &pad->notes);
        EXPECT_EQ (grid().params[0], pad->padIndex);
        ASSERT_EQ (buttons.size(), pad->notes.size());

        for (auto* button : buttons)
        {
            // Buttons are matched by note id, so their order does not matter. Starting from the
            // first note avoids a null pointer: if no id matches, the comparison below fails
            // instead of crashing.
            const auto* note = pad->notes.getFirst();

            for (const auto* candidate : pad->notes)
                if (candidate->id == button->note.id)
                    note = candidate;

            EXPECT_EQ (note->id, button->note.id);
            EXPECT_EQ (note->nKey, button->note.nKey);
            EXPECT_EQ (note->dStartTime, button->note.dStartTime);
        }
    }
};

TEST_F (FileLoadingInEditorTest, GridFollowsTheShownPadWhenATrackSwitchOrAnotherFileDealsNewClips)
{
    const auto song = multiTrackSong();
    auto& browser = editor->getFileBrowser();
    browser.openMidiFile (song);
    const auto& tracks = browser.midiFile.trackClips;
    ASSERT_GE (tracks.size(), 2);

    // The track with the most clips, and a shorter one that leaves some of its pads empty.
    int longTrack = 0;

    for (int t = 1; t < tracks.size(); ++t)
        if (tracks[t]->size() > tracks[longTrack]->size())
            longTrack = t;

    int shortTrack = -1;

    // The short track needs at least two clips so that pad 1 is filled. With 12 clips on the long
    // track, 5 on the short one and 16 pads, 5 is below 12, so pad 5 has a clip on the first and
    // none on the second.
    for (int t = 0; t < tracks.size() && shortTrack < 0; ++t)
        if (tracks[t]->size() >= 2 && tracks[t]->size() < juce::jmin (tracks[longTrack]->size(), pads().size()))
            shortTrack = t;

    ASSERT_GE (shortTrack, 0) << "two tracks of different lengths";
    const auto pastShortTrack = tracks[shortTrack]->size();

    struct Case
    {
        const char* why;
        int shownPad;
        bool lockShown;
        int track;          // -1: the user opens the file again instead
        bool expectShown;   // the pad keeps notes after the deal
    };

    const Case cases[] {
        { "the shown pad takes the other track's clip", 1, false, shortTrack, true },
        { "the shown pad gets no clip on the other track", pastShortTrack, false, shortTrack, false },
        { "a locked shown pad keeps its clip", 1, true, shortTrack, true },
        { "the file opened again deals its first track", 1, false, -1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Each case starts from the long track, which fills every pad the table shows.
        editor->getTrackList().onTrackPadClicked (longTrack);
        auto& shown = *pads()[c.shownPad];
        ASSERT_FALSE (shown.notes.isEmpty());
        showPad (shown);
        expectGridShows (&shown);
        shown.isLocked = c.lockShown;
        // Read before the deal, because an unlocked pad's notes are replaced by it.
        const auto firstKeyBefore = shown.notes.getFirst()->nKey;

        if (c.track >= 0)
            editor->getTrackList().onTrackPadClicked (c.track);
        else
            browser.openMidiFile (song);

        EXPECT_EQ (! shown.notes.isEmpty(), c.expectShown);

        if (c.lockShown)
            EXPECT_EQ (shown.notes.getFirst()->nKey, firstKeyBefore);

        expectGridShows (c.expectShown ? &shown : nullptr);
        // A lock left on would keep this pad out of the next case's deal.
        shown.isLocked = false;
    }
}

TEST_F (FileLoadingInEditorTest, ANewFileWithFewerClipsThanTheOffsetShowsItsLastPageWithClips)
{
    SlicerTestFiles::TempFolder temp;
    const auto longFile = temp.file ("forty bars.mid"), twentyBars = temp.file ("twenty bars.mid"),
               fiveBars = temp.file ("five bars.mid");
    ASSERT_TRUE (SlicerTestFiles::write (longFile, { SlicerTestFiles::rising (40, 40) }));
    ASSERT_TRUE (SlicerTestFiles::write (twentyBars, { SlicerTestFiles::rising (20, 60) }));
    ASSERT_TRUE (SlicerTestFiles::write (fiveBars, { SlicerTestFiles::rising (5, 90) }));

    auto& browser = editor->getFileBrowser();
    auto& slicerBar = editor->getSlicerBar();
    const auto page = pads().size();
    // The expected offsets in the table are multiples of this page size.
    ASSERT_EQ (page, 16);

    struct Case
    {
        const char* why;
        int pagesDown;        // paged with the bar's button in the forty-bar file first
        juce::File file;
        int expectedOffset;
        int firstKey;         // the key of pad 0's clip
    };

    // Clip n has the file's first key plus n. Two pages down is offset 32; twenty clips end at 19,
    // so the offset drops to 16 and pad 0 shows key 60 + 16 = 76. Five clips leave only offset 0
    // and key 90. Offset 16 is still inside twenty clips and 32 inside forty, so those stay.
    const Case cases[] {
        { "twenty clips: their second page", 2, twentyBars, 16, 76 },
        { "five clips: their only page", 1, fiveBars, 0, 90 },
        { "a file that still has clips there keeps the offset", 1, twentyBars, 16, 76 },
        { "the same file again keeps it too", 2, longFile, 32, 72 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        browser.openMidiFile (longFile);
        // The box is reset without a change message, so the offset itself is set back by the call
        // below; otherwise the last case's pages would add to this one's.
        slicerBar.offsetBox.setText ("0", false);
        editor->getPianoRollPage().onClipOffsetChanged (0);

        for (int i = 0; i < c.pagesDown; ++i)
            slicerBar.pageDownButton.onClick();

        ASSERT_EQ (browser.midiFile.clipOffset, c.pagesDown * page);

        browser.openMidiFile (c.file);

        // The browser, the processor and the text box each hold the offset, and a correction that
        // misses one would make the next page step start from the wrong place.
        EXPECT_EQ (browser.midiFile.clipOffset, c.expectedOffset);
        EXPECT_EQ (processor->clipOffset, c.expectedOffset);
        EXPECT_EQ (slicerBar.offsetBox.getText(), juce::String (c.expectedOffset));
        ASSERT_FALSE (pads()[0]->notes.isEmpty()) << "pad 0 shows a clip";
        EXPECT_EQ (pads()[0]->notes.getFirst()->nKey, c.firstKey);
    }
}
