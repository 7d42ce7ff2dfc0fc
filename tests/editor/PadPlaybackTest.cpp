/*
 * Drives PadPlayback through the three event records it binds and checks what ends up in the
 * processor's note lists, the grid and the pad cache. A test calls a slot such as
 * pads.playPadNotes; the handler reaches its components through TestContext and writes to the real
 * processor supplied by ProcessorFixture. Stopping a note sets its StopNow flag and leaves it in
 * the list, so the tests compare the count of flagged notes with the list's size. The processor
 * must exist before PadPlayback is built and must outlive it.
 */
#include "core/PluginProcessor.h"
#include "editor/PadPlayback.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "slicer/RunTimeMonitor.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/slicer/GridEditorAnswers.h"
#include "tests/TestNotes.h"

#include <memory>
#include <thread>
#include <vector>

namespace
{
/** The grid, pads and monitor the handlers reach, built on their own. */
class TestContext final : public PadPlaybackContext
{
public:
    TestContext()
    {
        // Pads 0 to 3 exist, so index 9 in the snapshot test lies past the end.
        for (int i = 0; i < 4; ++i)
            pads.add (new MidiClipButton (i, nullptr));
    }

    NoteGrid* findNoteGrid() override { return &grid; }
    juce::Array<MidiClipButton*> findPads() override
    {
        // A fresh list of plain pointers; the pads stay owned by the OwnedArray below.
        juce::Array<MidiClipButton*> all;
        for (auto* pad : pads)
            all.add (pad);
        return all;
    }
    RunTimeMonitor* findRunTimeMonitor() override { return &monitor; }
    PianoSrollSettingPanelBottomArea* findSlicerBar() override { return nullptr; }
    void queueNoteCurvesLocked (const juce::Array<NoteButton*>& startingNotes) override
    {
        // One entry per call, even for an empty list, so the vector's size counts the calls and
        // each entry keeps the ids in the order they were passed.
        curveQueueCalls.push_back ({});

        for (auto* button : startingNotes)
            curveQueueCalls.back().push_back (button->noteId);

        // The caller must hold the lists' lock: a second thread cannot take it now.
        std::thread ([this]
        {
            // try_lock on a std::mutex that the calling thread already holds is undefined, so the
            // attempt needs another thread. That thread is joined before returning, so the flag is
            // written by the time a test reads it.
            wasListLockHeld = ! listLock->try_lock();

            // An attempt that succeeds has taken the lock and must give it back, or the next user
            // of the lists would block.
            if (! wasListLockHeld)
                listLock->unlock();
        }).join();
    }

    std::vector<std::vector<int>> curveQueueCalls;
    bool wasListLockHeld = false;
    // Set in the fixture's SetUp; queueNoteCurvesLocked dereferences it without a check.
    std::mutex* listLock = nullptr;

    // Declared before the grid, so it is destroyed after the grid it is bound to in showClip.
    ltUndoManager gridHistory; // the editor gives the grid its history in the plug-in
    NoteGrid grid { nullptr, nullptr };
    RunTimeMonitor monitor;
    juce::OwnedArray<MidiClipButton> pads;
};

/** Note `id` of `key`, an eighth long, a quarter after the start of the list's last. */
ltMidi::ltMidiNote* addNote (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int id, int key)
{
    // The start follows from the list's size: the first note runs from 96 to 144, the second from
    // 192 to 240.
    const auto start = 96.0 * (notes.size() + 1);
    return testNotes::add (notes, { id, key, start, start + 48.0 });
}

int countStopped (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    // Stopped notes remain in the list, so its size alone would not show a stop.
    int stopped = 0;
    for (auto* note : notes)
        stopped += note->StopNow ? 1 : 0;
    return stopped;
}
} // namespace

class PadPlaybackTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        playback = std::make_unique<PadPlayback> (*processor, context);
        context.listLock = &processor->offlineNotesMutex;
        playback->bindEditorRecord (ed);
        playback->bindPadsRecord (pads, ed);
        playback->bindSlicerBarRecord (slicerBar);
        // Assigned after the bind calls, so this counter is what the slot holds when a request
        // raises it.
        ed.recomputeTickDuration = [this] { ++tickRecomputes; };

        addNote (clip, 1, 60);
        addNote (clip, 2, 64);
    }

    void TearDown() override
    {
        // PadPlayback was built on the processor, so it goes before the base class tears that
        // down.
        playback.reset();
        ProcessorFixture::TearDown();
    }

    void play (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int padIndex)
    {
        juce::Array<int> indices { padIndex };
        pads.playPadNotes (notes, indices);
    }

    /** The clip shown in the grid as pad `padIndex`'s. */
    void showClip (int padIndex)
    {
        // The values are positional: the first is the pad index, read back later as
        // grid.params[0], and 384 is the clip's length in ticks, enough for the two notes that end
        // at 144 and 240.
        juce::Array<int> values { padIndex, 4, 4, 384, 64, 60, 96, 120, 1 };
        context.grid.setBounds (0, 0, 800, 2560);
        bindGridEditorAnswers (context.grid, context.gridHistory);
        context.grid.renderNotes (clip, values);
    }

    TestContext context;
    std::unique_ptr<PadPlayback> playback;
    NoteGridEventModel ed, pads, slicerBar;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    int tickRecomputes = 0;
};

// A repeat is recognised by pad and note contents together. With the loop on, a repeat leaves the
// two sounding notes alone; with it off, it adds two more. A change of pad or key flags the first
// two as stopped and adds the new ones, which makes four in the list.
TEST_F (PadPlaybackTest, SecondRequestKeepsOrRestartsTheSoundingNotes)
{
    struct Case
    {
        const char* why;
        bool loopOn;
        int secondPad;
        bool editKey;
        int expectedStopped, expectedPlaying;
    };

    const Case cases[] {
        { "same pad, loop on: nothing stopped, nothing added twice", true, 0, false, 0, 2 },
        { "same pad, loop off: nothing stopped, every note again", false, 0, false, 0, 4 },
        { "another pad: the first notes stop", true, 1, false, 2, 4 },
        { "same pad with an edited key: a new request", true, 0, true, 2, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Both lists are emptied for each row. If the remembered request stayed, the first play of
        // a row could pass for a repeat and add nothing.
        p().offlineNotes.clear();
        playback->lastPlayedNotes.clear();
        context.grid.isLoopEnabled = c.loopOn;
        context.grid.params[0] = 0;

        play (clip, 0);
        ASSERT_EQ (p().offlineNotes.size(), 2);

        // Copies have addresses of their own, so a match can come from the notes' contents but not
        // from their pointers.
        juce::OwnedArray<ltMidi::ltMidiNote> second;
        second.addCopiesOf (clip);
        if (c.editKey)
            second.getFirst()->nKey = 61;

        play (second, c.secondPad);
        EXPECT_EQ (countStopped (p().offlineNotes), c.expectedStopped);
        EXPECT_EQ (p().offlineNotes.size(), c.expectedPlaying);
    }
}

// An empty request is a stop command that reaches the playing and the preview list. The arpeggio's
// source and first key, 60 from the clip, survive it, while the remembered request is emptied.
TEST_F (PadPlaybackTest, EmptyRequestStopsEverythingAndKeepsTheArpeggioSource)
{
    addNote (p().previewNotes, 9, 10)->extraFlag = true;
    play (clip, 0);
    ASSERT_EQ (p().arpSourceNotes.size(), 2);

    juce::OwnedArray<ltMidi::ltMidiNote> none;
    context.grid.params[0] = 0;
    play (none, 0);

    EXPECT_EQ (countStopped (p().offlineNotes), 2);
    EXPECT_EQ (countStopped (p().previewNotes), 1);
    EXPECT_EQ (p().arpSourceNotes.size(), 2);
    EXPECT_EQ (p().padFirstKey.load(), 60);
    EXPECT_TRUE (playback->lastPlayedNotes.isEmpty());
    // Both requests raise the slot, the empty one included.
    EXPECT_EQ (tickRecomputes, 2);
}

TEST_F (PadPlaybackTest, TranspositionIsClampedToTheKeyRangeAndKeptOffTheCopies)
{
    struct Case
    {
        int semitones, key, expected;
    };

    // The sum is clamped at both ends: 120 + 12 = 132 plays as 127, and 5 - 12 = -7 plays as 0.
    const Case cases[] { { 12, 120, 127 }, { -12, 5, 0 }, { 5, 125, 127 }, { -5, 2, 0 }, { 3, 60, 63 }, { 0, 64, 64 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.semitones) + " on " + juce::String (c.key));
        // The remembered request needs no reset here, because the rows' keys all differ and so no
        // row repeats the one before.
        p().offlineNotes.clear();
        p().padTranspose = c.semitones;
        juce::OwnedArray<ltMidi::ltMidiNote> one;
        addNote (one, 7, c.key);

        play (one, 2);
        ASSERT_EQ (p().offlineNotes.size(), 1);
        EXPECT_EQ (p().offlineNotes.getFirst()->nKey, c.expected);
        // The shift reaches the playing copies alone: in the first row 127 sounds while these two
        // lists keep 120.
        EXPECT_EQ (p().arpSourceNotes.getFirst()->nKey, c.key);
        EXPECT_EQ (playback->lastPlayedNotes.getFirst()->nKey, c.key);
    }
}

// Without host sync a request rewinds the processor's and the grid's clocks to 0 and starts the
// grid. With sync on, all four values stay as they were set. The starting position of 5.0 tells a
// rewind from an untouched clock.
TEST_F (PadPlaybackTest, HostSyncDecidesWhetherThePlayClockRestarts)
{
    for (const bool sync : { false, true })
    {
        SCOPED_TRACE (sync ? "host sync on" : "host sync off");
        p().isHostPlaySync = sync;
        p().playPosition = 5.0;
        p().isStartPositionSet = true;
        context.grid.isPlaying = false;
        context.grid.playPosition = 5.0;

        play (clip, 0);

        EXPECT_EQ (p().playPosition.load(), sync ? 5.0 : 0.0);
        EXPECT_EQ (p().isStartPositionSet.load(), sync);
        EXPECT_EQ (context.grid.isPlaying.load(), ! sync);
        EXPECT_EQ (context.grid.playPosition.load(), sync ? 5.0 : 0.0);
    }
}

TEST_F (PadPlaybackTest, StopAndArpeggioSourceFollowTheLoop)
{
    play (clip, 0);
    ed.stopPlayback();
    EXPECT_EQ (countStopped (p().offlineNotes), 2);
    EXPECT_FALSE (p().isOfflinePlaying.load());

    // The loop flag read here is the processor's own, not the grid's. New source notes stop the
    // sounding note when it is on; the first key is taken over either way.
    for (const bool loop : { false, true })
    {
        p().offlineNotes.clear();
        addNote (p().offlineNotes, 5, 50);
        p().isLoopEnabled = loop;
        juce::OwnedArray<ltMidi::ltMidiNote> one;
        addNote (one, 6, 72);

        pads.sendPadNotesToEditor (one);
        EXPECT_EQ (countStopped (p().offlineNotes), loop ? 1 : 0);
        EXPECT_EQ (p().padFirstKey.load(), 72);
    }
}

TEST_F (PadPlaybackTest, SnapshotCopiesThePadsOnlyWhenTheCacheHoldsEntries)
{
    auto& first = *context.pads[0];
    auto& third = *context.pads[2];
    first.notes.addCopiesOf (clip);
    addNote (third.notes, 30, 70);
    third.lengthTicks = 768;
    third.key = -2;
    third.isMajor = false;

    // With an empty cache the snapshot does nothing, not even raise the pending flag.
    slicerBar.snapshotPadsToCache();
    EXPECT_FALSE (p().isPadSnapshotPending);
    EXPECT_TRUE (p().padNotes.empty());

    pads.requestPlayPad (9); // beyond the pads: nothing
    pads.requestPlayPad (1); // a pad without notes: nothing
    EXPECT_TRUE (p().padNotes.empty());
    pads.requestPlayPad (0);
    ASSERT_EQ (p().padNotes.size(), 1u);

    // Pad 0 is cached by now, so the snapshot runs and takes in pad 2 as well. Pads 1 and 3 have
    // no notes and get no entry, which leaves two.
    slicerBar.snapshotPadsToCache();
    EXPECT_TRUE (p().isPadSnapshotPending);
    ASSERT_EQ (p().padNotes.size(), 2u);
    EXPECT_EQ (p().padNotes[0]->size(), 2);
    EXPECT_EQ (p().padNotes[2]->getFirst()->nKey, 70);
    // The length comes first, and the last two values are the major flag as 0 and the key as -2.
    EXPECT_EQ (p().padArrays[2], (juce::Array<int> { 768, 4, 4, 96, 0, -2 }));
    // Asked with count, since indexing a map would insert the very entry whose absence is checked.
    EXPECT_EQ (p().padArrays.count (1), 0u);

    // Until the restore has run, a second snapshot would copy freshly dealt clips over it.
    first.notes.getFirst()->nKey = 10;
    slicerBar.snapshotPadsToCache();
    // The pad's note now has key 10, so a cached 60 shows that the second call copied nothing.
    EXPECT_EQ (p().padNotes[0]->getFirst()->nKey, 60);
}

TEST_F (PadPlaybackTest, EmptiedPadClearsTheGridOnlyWhenShown)
{
    showClip (1);
    ASSERT_EQ (context.grid.noteButtonManager.buttons.size(), 2);
    // The selection holds plain pointers to the grid's buttons, so it has to be emptied along with
    // them.
    context.grid.noteButtonManager.userSelectedArray.add (context.grid.noteButtonManager.buttons.getFirst());

    ed.setPadValueL (2);
    EXPECT_EQ (context.grid.noteButtonManager.buttons.size(), 2);

    ed.setPadValueL (1);
    EXPECT_TRUE (context.grid.noteButtonManager.buttons.isEmpty());
    EXPECT_TRUE (context.grid.noteButtonManager.userSelectedArray.isEmpty());
    // An index of -1 means that the grid shows no pad.
    EXPECT_EQ (context.grid.params[0], -1);
}

TEST_F (PadPlaybackTest, StartingNotesShownInTheGridQueueTheirCurvesOnceUnderTheLock)
{
    showClip (0);
    ASSERT_EQ (context.grid.noteButtonManager.buttons.size(), 2);

    // Another pad's notes: only the one whose id the grid shows brings its curves.
    juce::OwnedArray<ltMidi::ltMidiNote> other;
    addNote (other, 5, 40);
    addNote (other, 2, 41);
    addNote (other, 1, 42);

    // Ids 5, 2 and 1 start at 96, 192 and 288, and the grid shows 1 and 2. One call therefore
    // carries 2 and then 1, the reverse of the grid's own order.
    play (other, 1);
    ASSERT_EQ (context.curveQueueCalls.size(), 1u);
    EXPECT_EQ (context.curveQueueCalls[0], (std::vector<int> { 2, 1 })) << "in the order the notes start";
    EXPECT_TRUE (context.wasListLockHeld);

    juce::OwnedArray<ltMidi::ltMidiNote> unshown;
    addNote (unshown, 9, 40);
    play (unshown, 2);
    EXPECT_EQ (context.curveQueueCalls.size(), 1u) << "no shown note starts: nothing to queue";
}

TEST (PadPlaybackLogicTest, PlayTimeTexts)
{
    // 65.25 s at 120 quarters a minute is 130.5 quarters, or 32 full bars and 2.5 quarters. That
    // puts the position in bar 33 on beat 3, with the remaining half quarter shown as 24.
    const auto texts = PadPlayback::playTimeTexts (65.25, 4, 4, 120, 1.0f);
    ASSERT_TRUE (texts.has_value());
    EXPECT_EQ (texts->time, "01:05:250");
    EXPECT_EQ (texts->bar, "033:3:24");

    // Nothing to divide by: the display keeps what it shows.
    EXPECT_FALSE (PadPlayback::playTimeTexts (1.0, 0, 4, 120, 1.0f).has_value());
    EXPECT_FALSE (PadPlayback::playTimeTexts (1.0, 4, 4, 0, 1.0f).has_value());
    // A very small last argument is refused too, not just a zero.
    EXPECT_FALSE (PadPlayback::playTimeTexts (1.0, 4, 4, 120, 0.001f).has_value());
}
