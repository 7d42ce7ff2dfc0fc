#include "core/PluginProcessor.h"
#include "editor/InterfaceTimer.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteButton.h"
#include "slicer/MidiClipButton.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/pianoroll/GridHarness.h"
#include "tests/TestNotes.h"
#include "tests/core/AudioThreadBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Slot = NoteGridEventModel::Slot;
using namespace std::chrono_literals;
using pianoroll::ClipParam;
using pianoroll::paramIndex;

/** The timer's surroundings: a grid in its harness, eight pads and the editor's record. */
class TimerContext final : public InterfaceTimerContext
{
public:
    TimerContext()
    {
        for (int i = 0; i < 8; ++i)
            pads.add (new MidiClipButton (i, nullptr));
    }

    NoteGrid* findNoteGrid() override { return &harness.grid; }

    juce::Array<MidiClipButton*> findPads() override
    {
        juce::Array<MidiClipButton*> all;
        for (auto* pad : pads)
            all.add (pad);
        return all;
    }

    NoteGridEventModel& editorRecord() override { return editor; }
    WorldCoordinate& editorZoom() override { return zoom; }
    bool isGridShowing (NoteGrid&) override { return gridShowing; }

    GridHarness harness;
    juce::OwnedArray<MidiClipButton> pads;
    NoteGridEventModel editor;
    WorldCoordinate zoom;
    bool gridShowing = true;
};

class InterfaceTimerTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        context = std::make_unique<TimerContext>();
        timer = std::make_unique<InterfaceTimer> (*processor, *context);
        timer->now = [this] { return clock; };

        // A one-bar clip of 384 ticks at 96 ticks per quarter and 120 bpm: 1.6 ticks per pixel
        // at zoom 1, 1/192 s per tick, so one pixel at zoom 1 every 1/120 s.
        auto& h = context->harness;
        h.loadClip (0, 384);
        grid().zoomX = 2.0f;
        grid().secondsPerTick = 60.0 / 120.0 / 96.0;
        grid().speedFactor = 1.0f;
        grid().barsPerClip = 1;
        processor->bpm = 120.0;
        h.clearLog();
    }

    void TearDown() override
    {
        timer.reset();
        context.reset();
        ProcessorFixture::TearDown();
    }

    NoteGrid& grid() { return context->harness.grid; }
    playCursor& cursor() { return grid().playCursorLine; }

    /** Starts the cursor at the current clock and runs one tick `elapsed` later. */
    void startAndTick (std::chrono::nanoseconds elapsed)
    {
        grid().isPlaying = true;
        grid().playStartTime = clock;
        clock += elapsed;
        timer->tick();
    }

    void tickAfter (std::chrono::nanoseconds elapsed)
    {
        clock += elapsed;
        timer->tick();
    }

    std::vector<juce::String> scrolls() const
    {
        std::vector<juce::String> xs;
        for (const auto& call : context->harness.callsTo (Slot::setHorizontalScrollPosition))
            xs.push_back (call.args);
        return xs;
    }

    NoteButton* buttonWithKey (int key)
    {
        for (auto* button : grid().noteButtonManager.buttons)
            if (button->note.nKey == key)
                return button;
        return nullptr;
    }

    ltMidi::ltMidiNote* clipNoteWithKey (int key)
    {
        for (auto* note : context->harness.clip)
            if (note->nKey == key)
                return note;
        return nullptr;
    }

    static void addRecord (MidiRecorder& recorder, int id, int key, double start, double end, int state = -1)
    {
        auto* record = new ltMidi::ltMidiNote (testNotes::make ({ id, key, start, end }));
        record->recordState = state;
        const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
        recorder.recordedNotes.add (record);
    }

    std::chrono::steady_clock::time_point clock { std::chrono::seconds (100) };
    std::unique_ptr<TimerContext> context;
    std::unique_ptr<InterfaceTimer> timer;
};

//==============================================================================
TEST (InterfaceTimerRounding, RoundsToTheNearerStepAndLeavesSubTickStepsAlone)
{
    struct Case
    {
        double ticks, step, expected;
    };
    const Case cases[] = {
        { 0.0, 24.0, 0.0 },   { 11.0, 24.0, 0.0 },  { 12.0, 24.0, 24.0 }, { 30.0, 24.0, 24.0 },
        { 37.0, 24.0, 48.0 }, { 48.0, 24.0, 48.0 }, { 5.5, 1.0, 5.0 },     { 7.3, 0.5, 7.3 }, // step below one tick
        { 7.3, 0.0, 7.3 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (InterfaceTimer::roundToStep (c.ticks, c.step), c.expected) << c.ticks << " / " << c.step;
}

//==============================================================================
TEST_F (InterfaceTimerTest, CursorAdvancesByTheTimePassedAndStandsWhileStopped)
{
    startAndTick (100ms);

    // 0.1 s = 19.2 ticks = 12 pixels at zoom 1 = 24 pixels at zoom 2.
    EXPECT_NEAR (cursor().cursorX.load(), 24.0f, 1e-3f);
    EXPECT_EQ (cursor().cursorXInt, 24);
    EXPECT_EQ (cursor().getX(), 24);
    EXPECT_EQ (cursor().getHeight(), grid().getHeight());
    EXPECT_NEAR (grid().playPosition.load(), 0.1, 1e-9);
    EXPECT_NEAR (cursor().totalSeconds, 0.1, 1e-9);

    // Less than one pixel's time gathers without moving the cursor.
    tickAfter (4ms);
    EXPECT_EQ (cursor().cursorXInt, 24);
    EXPECT_NEAR (cursor().stepSeconds, 0.004, 1e-9);

    // Standing: the gathered time is dropped and the clock kept current, so a start
    // never counts the time spent standing.
    grid().isPlaying = false;
    tickAfter (5s);
    EXPECT_EQ (cursor().stepSeconds, 0.0);
    EXPECT_EQ (cursor().totalSeconds, 0.0);
    EXPECT_EQ (grid().playStartTime, clock);
    EXPECT_EQ (cursor().cursorXInt, 24);
}

TEST_F (InterfaceTimerTest, FirstPassAfterAStartTakesThePlayPositionFromTheCursor)
{
    cursor().cursorX = 48.0f; // 48 px at zoom 2 = 38.4 ticks = 0.2 s
    startAndTick (0ms);
    EXPECT_NEAR (grid().playPosition.load(), 0.2, 1e-6);
}

TEST_F (InterfaceTimerTest, LoopWithoutARangeRewindsAtTheClipLengthInTime)
{
    grid().isLoopEnabled = true;
    context->harness.grid.isLoopRangeOn = [] { return false; };

    // The clip lasts 384 ticks = 2 s at the host tempo; the cursor's pixel position does
    // not decide the wrap.
    cursor().cursorX = 10.0f;
    cursor().isStarted = true;
    grid().playPosition = 1.95;
    startAndTick (40ms);
    EXPECT_GT (cursor().cursorXInt, 10);
    EXPECT_TRUE (scrolls().empty());

    tickAfter (40ms);
    EXPECT_EQ (grid().playPosition.load(), 0.0);
    EXPECT_EQ (cursor().cursorXInt, 0);
    EXPECT_EQ (cursor().getX(), 0);
    EXPECT_EQ (scrolls().front(), "0");
}

TEST_F (InterfaceTimerTest, LoopWithARangeJumpsBackToTheRangeStart)
{
    grid().isLoopEnabled = true;
    grid().isLoopRangeOn = [] { return true; };
    grid().getPlayPositionParts = [] (double& startTicks, double& endTicks, int& startX, int&)
    {
        startTicks = 96.0;
        endTicks = 192.0;
        startX = 120;
    };

    cursor().isStarted = true;
    grid().playPosition = 0.99; // the range ends at 192 ticks = 1 s
    startAndTick (20ms);

    EXPECT_DOUBLE_EQ (grid().playPosition.load(), 0.5);
    EXPECT_EQ (cursor().cursorXInt, 120);
    EXPECT_EQ (cursor().cursorX.load(), 120.0f);
    EXPECT_EQ (cursor().getX(), 120);
}

TEST_F (InterfaceTimerTest, WithoutLoopTheClipPlaysOnceAndCursorViewAndTimeStayInIt)
{
    std::vector<double> shownSeconds;
    grid().showPlayPosition = [&shownSeconds] (double seconds, int, int, int) { shownSeconds.push_back (seconds); };

    // The clip lasts 2 s; the cursor stands near its end, the view turned to it.
    cursor().cursorX = 470.0f;
    cursor().isStarted = true;
    grid().playPosition = 1.9;
    startAndTick (50ms);
    EXPECT_TRUE (grid().isPlaying.load());
    EXPECT_GT (cursor().cursorXInt, 470);

    // Past the end: the cursor stops and goes back to the clip's start, with the view and
    // the time display.
    tickAfter (100ms);
    EXPECT_FALSE (grid().isPlaying.load());
    EXPECT_EQ (grid().playPosition.load(), 0.0);
    EXPECT_EQ (cursor().cursorX.load(), 0.0f);
    EXPECT_EQ (cursor().cursorXInt, 0);
    EXPECT_EQ (cursor().getX(), 0);
    ASSERT_FALSE (scrolls().empty());
    EXPECT_EQ (scrolls().back(), "0");
    ASSERT_FALSE (shownSeconds.empty());
    EXPECT_EQ (shownSeconds.back(), 0.0);

    // Held on for seconds (a pad still pressed): nothing runs on past the clip.
    for (int i = 0; i < 300; ++i)
        tickAfter (16ms);

    EXPECT_EQ (cursor().cursorXInt, 0);
    for (const auto seconds : shownSeconds)
        EXPECT_LE (seconds, 2.0);
}

TEST_F (InterfaceTimerTest, BackToStartRewindsTheRunningCursorAndTheTimeDisplay)
{
    std::vector<double> shownSeconds;
    grid().showPlayPosition = [&shownSeconds] (double seconds, int, int, int) { shownSeconds.push_back (seconds); };

    cursor().cursorX = 240.0f; // 1 s into the clip at zoom 2
    cursor().isStarted = true;
    grid().playPosition = 1.0;
    startAndTick (20ms);
    ASSERT_GT (cursor().cursorXInt, 240);

    grid().keyPressed (juce::KeyPress ('W', {}, 0));
    EXPECT_EQ (cursor().getX(), 0);
    EXPECT_EQ (grid().playPosition.load(), 0.0);
    ASSERT_FALSE (shownSeconds.empty());
    EXPECT_EQ (shownSeconds.back(), 0.0);

    // The running cursor goes on from the start, not from where it was.
    tickAfter (20ms);
    EXPECT_TRUE (grid().isPlaying.load());
    EXPECT_LT (cursor().cursorXInt, 10);
    EXPECT_LT (grid().playPosition.load(), 0.1);
}

TEST_F (InterfaceTimerTest, FollowsThePlayCursorByPageOrByCentre)
{
    // The grid is shown 200 px wide; at zoom 2 the page turns 25 px before its edge.
    context->harness.contentHolder.setSize (200, 2560);

    struct Case
    {
        bool pageMode;
        float startX;
        std::vector<juce::String> expectedScrolls;
        double expectedPageScroll;
    };
    const Case cases[] = {
        { true, 140.0f, {}, 0.0 },                  // 164 < 175
        { true, 160.0f, { "159" }, 200.0 },         // 184 >= 175: scroll to 184 - 25
        { false, 60.0f, {}, 0.0 },                  // 84 < 100
        { false, 90.0f, { "14" }, 0.0 },            // 114 >= 100: scroll to 114 - 100
    };

    for (const auto& c : cases)
    {
        context->harness.clearLog();
        grid().getPlayCursorMode = [c] { return c.pageMode; };
        grid().isPlaying = false;
        timer->tick();
        cursor().cursorX = c.startX;
        cursor().isStarted = true;
        startAndTick (100ms);

        EXPECT_EQ (scrolls(), c.expectedScrolls) << c.pageMode << " " << c.startX;
        EXPECT_EQ (cursor().pageScroll, c.expectedPageScroll) << c.pageMode << " " << c.startX;
    }
}

TEST_F (InterfaceTimerTest, TakesOverTheHostTempo)
{
    processor->bpm = 90.0;
    timer->tick();
    EXPECT_EQ (grid().params[paramIndex (ClipParam::tempo)], 90);
    EXPECT_DOUBLE_EQ (grid().secondsPerTick, 60.0 / 90.0 / 96.0);

    processor->bpm = 0.0; // no tempo from the host: the grid keeps its timing
    timer->tick();
    EXPECT_EQ (grid().params[paramIndex (ClipParam::tempo)], 90);
}

//==============================================================================
TEST_F (InterfaceTimerTest, KeySwitchMarksThePadLoadsItsClipAndIsConsumed)
{
    auto& pads = context->pads;
    pads[1]->isCurrentPad = true;
    pads[3]->notes.add (new ltMidi::ltMidiNote());

    int loads = 0;
    pads[3]->resetPadSelection = [] {};
    pads[3]->loadNotesIntoGrid = [&loads] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    {
        ++loads;
        EXPECT_EQ (notes.size(), 1);
        EXPECT_EQ (values[0], 3);
    };

    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->padNotes[3] = new juce::OwnedArray<ltMidi::ltMidiNote>();
    }
    processor->gridClipParams = { 0, 4, 4, 384, 60, 60, 96, 120, 0 };
    grid().noteButtonManager.userSelectedArray.add (nullptr);

    processor->keySwitchNote = 27;
    processor->isKeySwitchHeld = true;
    timer->tick();

    EXPECT_FALSE (pads[1]->isCurrentPad);
    EXPECT_TRUE (pads[3]->isCurrentPad);
    EXPECT_EQ (loads, 1);
    EXPECT_TRUE (grid().noteButtonManager.userSelectedArray.isEmpty());
    EXPECT_EQ (processor->keySwitchNote.load(), -1);
}

TEST_F (InterfaceTimerTest, KeySwitchWithoutAPadOrAShownGridOnlyStartsOrStops)
{
    context->editor.isHostPlaying = [] { return false; };
    context->pads[2]->isCurrentPad = true;

    struct Case
    {
        int key;
        bool gridShowing;
    };
    for (const auto& c : { Case { 40, true }, Case { 26, false } }) // pad 16 does not exist; pad 2 hidden
    {
        grid().isPlaying = false;
        context->gridShowing = c.gridShowing;
        processor->keySwitchNote = c.key;
        processor->isKeySwitchHeld = true;
        timer->tick();

        EXPECT_TRUE (context->pads[2]->isCurrentPad) << c.key;
        EXPECT_TRUE (grid().isPlaying.load()) << c.key;
        EXPECT_EQ (processor->keySwitchNote.load(), -1);
    }
}

TEST_F (InterfaceTimerTest, KeySwitchStartsAndStopsTheCursor)
{
    struct Case
    {
        bool hostPlayingBound, hostSync, held, loop, wasPlaying, expectPlaying, expectRestart;
    };
    const Case cases[] = {
        { true, true, true, false, false, true, true },    // sync: start a standing cursor
        { true, true, true, false, true, true, false },    // sync: a running cursor runs on
        { true, false, true, false, true, true, true },    // no sync: always restart
        { true, false, false, false, true, false, false }, // released, no loop: stop
        { true, false, false, true, true, true, false },   // released, loop: run on
        { false, false, true, false, false, false, false } // no host-playing query: nothing
    };

    for (const auto& c : cases)
    {
        context->editor.isHostPlaying = nullptr;
        if (c.hostPlayingBound)
            context->editor.isHostPlaying = [] { return true; };

        processor->isHostPlaySync = c.hostSync;
        processor->isLoopEnabled = c.loop;
        processor->isKeySwitchHeld = c.held;
        processor->keySwitchNote = 60;
        grid().isPlaying = c.wasPlaying;
        cursor().cursorX = 77.0f;
        cursor().isStarted = true;

        // The tick runs the cursor after the switch; the clock does not move, so a
        // restart leaves the cursor at 0.
        timer->tick();

        EXPECT_EQ (grid().isPlaying.load(), c.expectPlaying) << &c - cases;
        EXPECT_EQ (cursor().cursorX.load() == 0.0f, c.expectRestart) << &c - cases;
    }
}

//==============================================================================
TEST_F (InterfaceTimerTest, RecordedNotesBecomeButtonsAndGrowWhileHeld)
{
    auto& recorder = *processor->recMidiRecorder;
    grid().getGridIntM = [] { return 5; };
    context->zoom.zoomX = 2.0f;
    context->zoom.zoomY = 1.0f;

    addRecord (recorder, 901, 60, 96.4, 108.0);
    addRecord (recorder, 902, 62, 0.0, 12.0, MidiRecorder::closedRecordState);
    grid().isPlaying = true;
    grid().playStartTime = clock;
    timer->tick();

    auto* button = buttonWithKey (60);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (buttonWithKey (62), nullptr); // closed records are not shown
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, (127 - 60) * 20, 13, 20));
    EXPECT_TRUE (button->isSelected);
    EXPECT_TRUE (grid().noteButtonManager.userSelectedArray.contains (button));
    auto* clipNote = clipNoteWithKey (60);
    ASSERT_NE (clipNote, nullptr);
    EXPECT_EQ (clipNote->channel, 5);
    EXPECT_EQ (context->harness.countCalls (Slot::onClipNotesChanged), 1);
    EXPECT_EQ (context->harness.countCalls (Slot::onClipNoteRangeChanged), 1);

    // Held on: the end follows the playback clock.
    processor->tickDuration = 1.0 / 192.0;
    processor->playPosition = 0.75; // 144 ticks
    timer->tick();
    EXPECT_DOUBLE_EQ (clipNote->dEndTime, 144.0);
    EXPECT_DOUBLE_EQ (button->note.dEndTime, 144.0);
    EXPECT_EQ (button->getWidth(), (int) (47.0 / 1.6 * 2.0));
    EXPECT_EQ (button->getX(), 120);

    // The clock going back never shortens the note; the recorder keeps its list.
    processor->playPosition = 0.6;
    timer->tick();
    EXPECT_DOUBLE_EQ (clipNote->dEndTime, 144.0);
    EXPECT_EQ (recorder.recordedNotes.size(), 2);
}

TEST_F (InterfaceTimerTest, ARecordedNoteIsNeverTakenForAClipNoteOfTheSameId)
{
    // The recorder counts its ids apart from the file's: the same number can be both.
    context->harness.setClip ({ { 905, 40, 0.0, 96.0 } });
    context->harness.loadClip (0, 384);
    addRecord (*processor->recMidiRecorder, 905, 72, 24.0, 30.0);
    grid().isPlaying = true;
    grid().playStartTime = clock;
    processor->tickDuration = 1.0 / 192.0;
    processor->playPosition = 1.5;

    timer->tick();
    timer->tick();

    ASSERT_NE (buttonWithKey (72), nullptr);
    EXPECT_NE (buttonWithKey (72)->note.id, 905);
    EXPECT_DOUBLE_EQ (clipNoteWithKey (40)->dEndTime, 96.0);
    EXPECT_DOUBLE_EQ (clipNoteWithKey (72)->dEndTime, 288.0);
}

TEST_F (InterfaceTimerTest, RecordedNotesSnapToTheQuantizeStep)
{
    grid().gridSnap = true;
    grid().quantizeFraction = 0.0625f; // 384 / 16 = 24 ticks
    addRecord (*processor->recMidiRecorder, 903, 64, 37.0, 50.0);
    grid().isPlaying = true;
    grid().playStartTime = clock;
    timer->tick();

    auto* note = clipNoteWithKey (64);
    ASSERT_NE (note, nullptr);
    EXPECT_DOUBLE_EQ (note->dStartTime, 48.0);
    EXPECT_DOUBLE_EQ (note->dEndTime, 48.0);
}

TEST_F (InterfaceTimerTest, StepInputPlacesAChordAtTheCursorAndMovesItOnce)
{
    processor->isStepInputOn = true;
    grid().quantizeFraction = 0.0625f; // steps of 24 ticks = 15 px at zoom 1
    grid().zoomX = 1.0f;
    context->zoom.zoomX = 1.0f;
    auto& recorder = *processor->midiRecorder2;

    // A chord of three notes pressed together.
    addRecord (recorder, 911, 60, 500.0, 524.0);
    addRecord (recorder, 912, 64, 500.0, 524.0);
    addRecord (recorder, 913, 67, 500.0, 524.0);
    timer->tick();

    for (int id : { 60, 64, 67 })
    {
        auto* note = clipNoteWithKey (id);
        ASSERT_NE (note, nullptr) << id;
        EXPECT_DOUBLE_EQ (note->dStartTime, 0.0) << id;
        EXPECT_DOUBLE_EQ (note->dEndTime, 24.0) << id;
    }
    // The cursor moves once, to the right edge of the first button.
    EXPECT_EQ (cursor().cursorXInt, buttonWithKey (60)->getRight());
    EXPECT_EQ (cursor().getX(), cursor().cursorXInt);
    EXPECT_GT (cursor().cursorXInt, 10);
    EXPECT_TRUE (recorder.recordedNotes.isEmpty());

    // The next note, played later, goes one step on and moves the cursor again.
    addRecord (recorder, 914, 62, 700.0, 724.0);
    timer->tick();
    auto* next = clipNoteWithKey (62);
    ASSERT_NE (next, nullptr);
    EXPECT_DOUBLE_EQ (next->dStartTime, 24.0);
    EXPECT_DOUBLE_EQ (next->dEndTime, 48.0);
    EXPECT_EQ (cursor().cursorXInt, buttonWithKey (62)->getRight());
}

TEST_F (InterfaceTimerTest, StepInputWaitsWhileOffOrWhilePlaying)
{
    auto& recorder = *processor->midiRecorder2;
    addRecord (recorder, 921, 60, 0.0, 24.0);

    timer->tick(); // step input off
    EXPECT_EQ (recorder.recordedNotes.size(), 1);

    processor->isStepInputOn = true;
    grid().isPlaying = true;
    timer->tick(); // the cursor plays
    EXPECT_EQ (recorder.recordedNotes.size(), 1);
    EXPECT_EQ (clipNoteWithKey (60), nullptr);
}
} // namespace

//==============================================================================
/** The audio thread records REC notes while the timer shows them and the user disarms and
    arms again; run under ThreadSanitizer (scripts/test-tsan.sh) this must report no race. */
TEST_F (InterfaceTimerTest, RaceFreeWhileTheAudioThreadRecordsAndTheUserDisarms)
{
    constexpr int blockSize = 256;
    processor->prepareToPlay (48000.0, blockSize);
    processor->tickDuration = 1.0 / 1920.0;
    auto& recorder = *processor->recMidiRecorder;
    recorder.state = MidiRecorder::recordingState;
    grid().isLoopEnabled = true; // recording goes round the clip for the whole run
    grid().isPlaying = true;
    grid().playStartTime = clock;

    AudioThreadBlocks audio (*processor, blockSize, [key = 48] (juce::MidiBuffer& midi, int) mutable
    {
        midi.addEvent (juce::MidiMessage::noteOff (1, key), 0);
        key = 48 + (key - 47) % 24;
        midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 8);
    });

    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;
    for (int i = 0; i < 300 || (audio.count() < 300 && juce::Time::getMillisecondCounter() < giveUpAt); ++i)
    {
        clock += 16ms;
        timer->tick();

        if (i % 60 == 59)
        {
            recorder.disarm();
            timer->tick();
            recorder.state = MidiRecorder::recordingState;
        }

        std::this_thread::sleep_for (200us);
    }

    audio.stop();
    recorder.disarm();

    EXPECT_GT (audio.count(), 0);
    EXPECT_GT (grid().noteButtonManager.buttons.size(), 0);
    const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
    EXPECT_TRUE (recorder.recordedNotes.isEmpty());
}
