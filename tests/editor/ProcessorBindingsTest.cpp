/*
 * Checks the handlers that connect the editor's event records to the processor, without building
 * the editor's panels. Each test calls a slot of a record, as a panel would, and then reads the
 * result from the processor, from the test's controls or through another record. Values written
 * through one record and read through a second show that the records share the processor's state
 * and keep no copies. The last test adds a host play head and a separate audio thread, to fix
 * which thread may ask the host for its tempo.
 */
#include "core/PluginProcessor.h"
#include "editor/ProcessorBindings.h"
#include "pianoroll/NoteGrid.h"
#include "tests/core/ProcessorFixture.h"

#include <memory>
#include <mutex>
#include <thread>

namespace
{
/** A host's play head whose answer the test sets, and which counts the calls made from
    the thread that built it (the test's message thread) apart from all others. */
class ThreadNotingPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The condition picks which of the two counters goes up. The method is const in JUCE's
        // interface, so the counters and the mutex have to be mutable.
        ++(std::this_thread::get_id() == builder ? callsFromBuilder : callsFromOthers);
        return position;
    }

    void set (juce::Optional<PositionInfo> newPosition)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        position = newPosition;
    }

    static PositionInfo at (bool playing, double bpm)
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        return info;
    }

    std::pair<int, int> calls() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return { callsFromBuilder, callsFromOthers };
    }

private:
    mutable std::mutex mutex;
    // Filled in while the object is constructed, so it holds the id of whichever thread creates
    // the play head.
    const std::thread::id builder = std::this_thread::get_id();
    juce::Optional<PositionInfo> position;
    mutable int callsFromBuilder = 0, callsFromOthers = 0;
};

/** Controls and flags the handlers reach, built here instead of in the editor's panels. */
class TestContext final : public ProcessorBindingsContext
{
public:
    TestContext()
    {
        // Item ids run from 1 for -12 through 13 for 0 to 25 for 12. The offset keeps every id
        // above 0, which JUCE's combo box reserves for "nothing selected".
        for (int semitones = -12; semitones <= 12; ++semitones)
            transposeBox.addItem (juce::String (semitones), semitones + 13);
    }

    NoteGrid* findNoteGrid() override { return gridAvailable ? &grid : nullptr; }
    juce::Array<MidiClipButton*> findPads() override { return {}; }
    juce::ComboBox* findTransposeBox() override { return &transposeBox; }
    bool& transposeStepsUp() override { return stepsUp; }
    juce::Button* findArpButton() override { return &arpButton; }
    bool& padTriggerHold() override { return holdPads; }
    bool& firstFileHandled() override { return loadedFile; }
    bool& browserOpenedByUser() override { return openedByUser; }

    NoteGrid grid { nullptr, nullptr };
    // Set to false, it makes the context answer as if no grid were open.
    bool gridAvailable = true;
    juce::ComboBox transposeBox;
    juce::ToggleButton arpButton;
    // All start as true, so a handler that clears one leaves a visible change, and the transpose
    // choice begins by stepping upwards.
    bool stepsUp = true, holdPads = true, loadedFile = true, openedByUser = true;
};
} // namespace

class ProcessorBindingsTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the bindings need its processor. Each call then fills the
        // slots of one record, and a slot must not be called before that.
        ProcessorFixture::SetUp();
        bindings = std::make_unique<ProcessorBindings> (*processor, context);
        bindings->bindEditorRecord (ed);
        bindings->bindToolbarRecord (toolbar);
        bindings->bindGridRecord (gridRecord, ed);
        bindings->bindPadsRecord (pads, ed);
        bindings->bindSlicerBarRecord (slicerBar);
        bindings->bindSlicerBarToggles (slicerBar);
        bindings->bindTimelineRecord (timeline);
        bindings->bindViewportRecord (viewport);
    }

    void TearDown() override
    {
        // The bindings refer to the processor, so they have to go before the base tears it down.
        bindings.reset();
        ProcessorFixture::TearDown();
    }

    // Declared ahead of the bindings, which work on it, so that it is destroyed after them.
    TestContext context;
    std::unique_ptr<ProcessorBindings> bindings;
    NoteGridEventModel ed, toolbar, gridRecord, pads, slicerBar, timeline, viewport;
};

TEST (ProcessorBindingsLogicTest, TickDurationNeverDividesByZero)
{
    struct Case
    {
        const char* why;
        // The result is in seconds: 60 / (bpm * ticksPerQuarter) / speed. At 120 bpm and 480 ticks
        // a tick lasts about 0.00104 s, and double speed halves that.
        double bpm, ticksPerQuarter, speed, expected;
    };

    const Case cases[] {
        { "plain", 120.0, 960.0, 1.0, 60.0 / (120.0 * 960.0) },
        { "double speed halves it", 120.0, 480.0, 2.0, 60.0 / (120.0 * 480.0) / 2.0 },
        { "tempo 0 counts as 120", 0.0, 960.0, 1.0, 60.0 / (120.0 * 960.0) },
        { "resolution 0 counts as 96", 100.0, 0.0, 1.0, 60.0 / (100.0 * 96.0) },
        { "negative speed counts as 1", 100.0, 96.0, -0.5, 60.0 / (100.0 * 96.0) },
        { "everything missing", 0.0, 0.0, 0.0, 60.0 / (120.0 * 96.0) },
    };

    for (const auto& c : cases)
    {
        // Names the case in a failure message, as the numbers alone would not tell the cases
        // apart.
        SCOPED_TRACE (c.why);
        EXPECT_DOUBLE_EQ (ProcessorBindings::computeTickDuration (c.bpm, c.ticksPerQuarter, c.speed), c.expected);
    }
}

TEST (ProcessorBindingsLogicTest, TransposedKeyStaysOnTheKeyboard)
{
    struct Case
    {
        const char* text;
        int note, expected;
    };

    // The leading number of the text is added to the note and the sum is held within 0 to 127: 120
    // + 12 = 132 gives 127, and 5 - 12 = -7 gives 0. Text that does not start with a number counts
    // as 0, yet the note is still limited, so 200 becomes 127. A number too large for an int must
    // end at the top and not wrap round to a negative one.
    for (const auto& c : { Case { "12", 120, 127 }, Case { "-12", 5, 0 }, Case { "", 64, 64 }, Case { "3", 60, 63 },
                           Case { "+2", 60, 62 }, Case { "-7 semitones", 60, 53 }, Case { "x5", 60, 60 },
                           Case { "", 200, 127 }, Case { "99999999999999", 1, 127 } })
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (ProcessorBindings::transposedKey (c.text, c.note), c.expected);
    }
}

TEST_F (ProcessorBindingsTest, TransposeChoiceBouncesBetweenTheEnds)
{
    auto& box = context.transposeBox;
    const auto step = [&]
    {
        // Moves the box one item on. The direction is remembered in the context's flag between
        // calls, not worked out from the box alone.
        gridRecord.cycleSpeedChoice();
        return box.getText();
    };

    EXPECT_EQ (step(), "-12") << "nothing selected starts at the first item";
    EXPECT_EQ (step(), "-11");

    // The flag still says up at this point, so the step from the last item has to turn it round;
    // the second step shows that the new direction was kept.
    box.setText ("12", juce::dontSendNotification);
    EXPECT_EQ (step(), "11");
    EXPECT_EQ (step(), "10") << "keeps going down";

    box.setText ("-12", juce::dontSendNotification);
    EXPECT_EQ (step(), "-11");
    EXPECT_EQ (step(), "-10") << "and up again from the bottom";
}

TEST_F (ProcessorBindingsTest, SlicerBarTransposes)
{
    context.transposeBox.setText ("5", juce::dontSendNotification);
    // 60 + 5 = 65, while 125 + 5 = 130 is held at 127.
    EXPECT_EQ (slicerBar.getPadIntByIndex (60), 65);
    EXPECT_EQ (slicerBar.getPadIntByIndex (125), 127);

    slicerBar.setSlicerValueK (-3);
    // The value is stored in padTranspose alone, and the pads' record reads the same one back.
    EXPECT_EQ (p().padTranspose.load(), -3);
    EXPECT_EQ (p().transpose.load(), -999) << "the arpeggio's distance is another value";
    EXPECT_EQ (pads.getSlicerValueK(), -3);
}

TEST_F (ProcessorBindingsTest, TempoClipAndToggleSlots)
{
    // The fraction is cut off, not rounded; 127.9 would otherwise show as 128.
    p().bpm = 127.9;
    EXPECT_EQ (ed.getTempo(), 127);
    EXPECT_EQ (gridRecord.getTempo(), 127);

    // The two setters treat -1 differently: setActivePadIndex ignores it and keeps 4, while
    // setGridClipIndex stores it.
    p().selectedClipIndex = 4;
    ed.setActivePadIndex (-1);
    EXPECT_EQ (p().selectedClipIndex, 4);
    ed.setActivePadIndex (2);
    EXPECT_EQ (p().selectedClipIndex, 2);
    gridRecord.setGridClipIndex (-1);
    EXPECT_EQ (p().selectedClipIndex, -1);

    // The slot flips the current state whatever its argument says: true is passed twice, and the
    // second call brings the old value back.
    const auto sync = p().isHostPlaySync.load();
    toolbar.toggleHostPlaySync (true);
    EXPECT_NE (p().isHostPlaySync.load(), sync);
    toolbar.toggleHostPlaySync (true);
    EXPECT_EQ (p().isHostPlaySync.load(), sync);

    // Both settings have to reach the grid as well as the side that plays, so each is checked in
    // more than one place.
    toolbar.setLoopEnabled (true);
    toolbar.setPadClickNoSound (true);
    EXPECT_TRUE (p().isLoopEnabled.load());
    EXPECT_TRUE (context.grid.isLoopEnabled);
    EXPECT_TRUE (context.grid.isPadClickNoSound);
    EXPECT_TRUE (pads.isPadClickSilent());

    // The button is set first because onArpToggled takes no argument and goes by the button's
    // state. No notification is sent, so the slot below is the only thing that can change the
    // processor.
    context.arpButton.setToggleState (true, juce::dontSendNotification);
    toolbar.onArpToggled();
    EXPECT_TRUE (p().isArpEnabled.load());

    const auto metronome = p().recMidiRecorder->isMetronomeOn.load();
    toolbar.toggleRecordMetronome();
    EXPECT_NE (p().recMidiRecorder->isMetronomeOn.load(), metronome);

    EXPECT_FALSE (gridRecord.isRecRecording());
    // The state is set directly, which tests the query without starting a recording.
    p().recMidiRecorder->state = MidiRecorder::recordingState;
    EXPECT_TRUE (gridRecord.isRecRecording());
}

TEST_F (ProcessorBindingsTest, PadsTriggerOnlyWhileLoopingPlayingAndNotHeld)
{
    struct Case
    {
        bool loop, playing, held, expected;
    };

    // The first case meets all three conditions; each of the others breaks exactly one, so every
    // condition is shown to matter.
    for (const auto& c : { Case { true, true, false, true }, Case { false, true, false, false },
                           Case { true, false, false, false }, Case { true, true, true, false } })
    {
        p().isLoopEnabled = c.loop;
        p().isOfflinePlaying = c.playing;
        context.holdPads = c.held;
        EXPECT_EQ (pads.canTriggerPads(), c.expected);
    }
}

TEST_F (ProcessorBindingsTest, TickDurationIsComputedOnceOnDemand)
{
    // Zero stands for "not computed yet" and makes the next read work it out: 60 / (100 * 480) =
    // 0.00125 s.
    p().tickDuration = 0.0;
    p().bpm = 100.0;
    p().ticksPerQuarter = 480.0;
    p().playSpeed = 1.0f;
    EXPECT_DOUBLE_EQ (gridRecord.getTickDuration(), 60.0 / (100.0 * 480.0));

    // With a duration already stored, a new tempo has no effect until a recompute is asked for,
    // which then gives 60 / (50 * 480) = 0.0025 s. Code that changes tempo, resolution or speed
    // must therefore ask for it.
    p().bpm = 50.0;
    EXPECT_DOUBLE_EQ (ed.getTickDuration(), 60.0 / (100.0 * 480.0)) << "a read never recomputes";

    gridRecord.recomputeTickDuration();
    EXPECT_DOUBLE_EQ (ed.getTickDuration(), 60.0 / (50.0 * 480.0));
}

TEST_F (ProcessorBindingsTest, PlayCursorFollowsTheCallUnlessTheHostDrivesIt)
{
    gridRecord.setPlayCursorX (120);
    EXPECT_EQ (p().playCursorX.load(), 120);
    EXPECT_FLOAT_EQ (context.grid.playCursorLine.cursorX.load(), 120.0f);

    // While the host drives playback, the call still updates the processor's position but leaves
    // the grid's line alone, so the line stays at 120.
    p().isHostPlaySync = true;
    pads.setPlayCursorX (300);
    EXPECT_EQ (p().playCursorX.load(), 300);
    EXPECT_FLOAT_EQ (context.grid.playCursorLine.cursorX.load(), 120.0f);

    std::atomic<double> playTime { 0.0 };
    // Arrives before a target is set and has to be dropped quietly; only the second position is
    // written.
    ed.onHostPlayPosition (1.5);
    bindings->setPlayTimeTarget (&playTime);
    ed.onHostPlayPosition (2.25);
    EXPECT_DOUBLE_EQ (playTime.load(), 2.25);

    // Without a grid each query needs a harmless answer: 0 for a number, -1 for no selection,
    // false for a switch.
    context.gridAvailable = false;
    EXPECT_EQ (viewport.getEditorIntS(), 0);
    EXPECT_EQ (ed.getPadSelection(), -1);
    EXPECT_FALSE (timeline.isLoopAreaEnabled());
}

TEST_F (ProcessorBindingsTest, PadFlagsAnswerFalseOutsideTheContexts)
{
    // The indices below count on an empty list at the start, which makes the locked context 0 and
    // the active one 1.
    auto* locked = p().padContexts.add (new config::utils::padContext());
    locked->isLocked = true;
    auto* active = p().padContexts.add (new config::utils::padContext());
    active->isActive = true;

    struct Case
    {
        int index;
        bool a, b;
    };

    // -1 and 2 lie just outside the two contexts. Flag A follows isLocked and flag B follows
    // isActive, and each context sets only one, so mixed-up flags would show.
    for (const auto& c : { Case { -1, false, false }, Case { 0, true, false }, Case { 1, false, true }, Case { 2, false, false } })
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (pads.isPadFlagA (c.index), c.a);
        EXPECT_EQ (pads.isPadFlagB (c.index), c.b);
    }
}

TEST_F (ProcessorBindingsTest, GridSelectionAndRestoreFlags)
{
    // The first entry of the grid's params holds the selected pad, and -1 means none.
    context.grid.params[0] = 3;
    EXPECT_EQ (pads.getPadSelection(), 3);
    pads.resetPadSelection();
    EXPECT_EQ (context.grid.params[0], -1);

    // Both flags began as true in the context, so false here is the work of this call.
    slicerBar.resetPadRestoreState();
    EXPECT_FALSE (context.loadedFile);
    EXPECT_FALSE (context.openedByUser);

    gridRecord.setEditorFlagB (false);
    EXPECT_FALSE (ed.getEditorFlagB());
    EXPECT_FALSE (gridRecord.getEditorFlagA());
    EXPECT_FALSE (gridRecord.getEditorFlagC());

    context.grid.gridSnap = true;
    context.grid.quantizeFraction = 0.125f;
    EXPECT_TRUE (timeline.isLoopAreaEnabled());
    EXPECT_FLOAT_EQ (timeline.getLoopAreaValue(), 0.125f);
    // Compares addresses: the grid must work on the processor's own undo history, not on another
    // one.
    EXPECT_EQ (gridRecord.getUndoManager(), &p().undoManager);

    // The pads get a copy of the controller events taken under the lock, without the ones
    // done with.
    {
        // The braces end the lock before the pads ask for their copy, which is taken under the
        // lock as well; a std::mutex cannot be locked twice by one thread.
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);

        for (const auto stopped : { false, true })
        {
            auto* event = p().previewNotes.add (new ltMidi::ltMidiNote());
            event->extraFlag = true;
            // The key tells the two events apart afterwards: 1 is the stopped one that must be
            // left out, 2 the one that stays.
            event->nKey = stopped ? 1 : 2;
            event->StopNow = stopped;
        }
    }

    const auto* events = pads.getPreviewNoteArray();
    ASSERT_NE (events, nullptr);
    // A separate array, so the pads can go through it without holding the processor's lock.
    EXPECT_NE (events, &p().previewNotes);
    ASSERT_EQ (events->size(), 1);
    EXPECT_EQ (events->getFirst()->nKey, 2);
}

TEST_F (ProcessorBindingsTest, KeyMatchForAllClipsReachesProcessorAndGrid)
{
    // Switched both ways, so a handler that could only turn the option on would fail.
    slicerBar.setKeyMatchEnabled (true);
    EXPECT_TRUE (p().isKeyMatchEnabled.load());
    EXPECT_TRUE (context.grid.keyMatchEnabled);
    slicerBar.setKeyMatchEnabled (false);
    EXPECT_FALSE (p().isKeyMatchEnabled.load());
    EXPECT_FALSE (context.grid.keyMatchEnabled);
}

// A host's play head may only be asked inside the audio block: the editor's tempo and
// playing state are what the last block kept, unchanged until the next block.
TEST_F (ProcessorBindingsTest, HostTempoAndPlayingAreWhatTheLastBlockSaw)
{
    ThreadNotingPlayHead playHead;
    p().setPlayHead (&playHead);
    prepareProcessor (48000.0, 256);

    const auto runBlockOnAudioThread = [this]
    {
        // A new thread for each block gives the play head a caller other than its builder. Joining
        // at once keeps the steps in order, so the checks that follow never overlap with a block.
        std::thread audio ([this]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            p().processBlock (buffer, midi);
        });
        audio.join();
    };

    const auto expectEditorSees = [this] (double bpmAfterSync, bool playing)
    {
        // Resetting the tempo to 100 first shows whether the sync found a host tempo: if it did
        // not, 100 stays. Two records sync in turn, and the second must not disturb the first
        // one's result.
        p().bpm = 100.0;
        ed.syncHostTempo();
        pads.syncHostTempo();
        EXPECT_EQ (p().bpm.load(), bpmAfterSync);
        EXPECT_EQ (ed.isHostPlaying(), playing);
    };

    playHead.set (ThreadNotingPlayHead::at (true, 140.0));
    {
        SCOPED_TRACE ("before the first block: no tempo, not playing");
        expectEditorSees (100.0, false);
    }

    runBlockOnAudioThread();
    {
        SCOPED_TRACE ("after a block");
        expectEditorSees (140.0, true);
    }

    playHead.set (ThreadNotingPlayHead::at (false, 90.0));
    {
        SCOPED_TRACE ("the host moved on, but no block has seen it yet");
        expectEditorSees (140.0, true);
    }

    runBlockOnAudioThread();
    {
        SCOPED_TRACE ("the next block");
        expectEditorSees (90.0, false);
    }

    // The two values are judged apart: the impossible tempo is refused and 90 stays, while the
    // playing state of the same block is accepted.
    playHead.set (ThreadNotingPlayHead::at (true, 1.0e12));
    runBlockOnAudioThread();
    {
        SCOPED_TRACE ("a tempo no host can mean keeps the last usable one");
        expectEditorSees (90.0, true);
    }

    // An empty position differs from a bad tempo: it clears what was kept, so the sync leaves the
    // 100 set just before it.
    playHead.set ({});
    runBlockOnAudioThread();
    {
        SCOPED_TRACE ("a play head without a position");
        expectEditorSees (100.0, false);
    }

    // The play head is a local of this test and the processor lives on until TearDown, so it has
    // to be detached here in any case.
    p().setPlayHead (nullptr);
    runBlockOnAudioThread();
    {
        SCOPED_TRACE ("no play head, as in the Standalone");
        expectEditorSees (100.0, false);
    }

    const auto [fromMessageThread, fromAudioThread] = playHead.calls();
    EXPECT_EQ (fromMessageThread, 0);
    // Five blocks ran, and the last had no play head, which leaves four questions. The zero above
    // shows that neither the syncs nor isHostPlaying asked the host themselves.
    EXPECT_EQ (fromAudioThread, 4) << "every block that had a play head asked it once";
}
