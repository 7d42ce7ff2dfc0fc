/*
 * Drives the editor's metronome click and the end of a recording through the grid's own hooks,
 * then reads the effects back from the processor. The fixture tests set the recorder's state
 * directly, call showPlayPosition or finishRecording, and check the transport, the recorder's last
 * beat, the REC button and the undo history. The rule for when a click is due is also checked
 * alone, as a plain function of beat, milliseconds and last beat.
 */
#include "core/MidiRecorder.h"
#include "editor/RecordingBindings.h"
#include "tests/editor/GridEditFixture.h"

/** The editor's metronome and the end of a REC recording, as its constructor binds them. */
class RecordingBindingsTest : public GridEditFixture
{
protected:
    MidiRecorder& recorder() { return *processor->recMidiRecorder; }

    /** The sound the transport was pointed at and rewound: the other one stays where
        the test left it. */
    juce::AudioFormatReaderSource* rewoundSound()
    {
        // The read position is the marker: the test parks both sounds at 1000 before each step, so
        // 0 means this one was rewound. If both stood at 0, the first would be returned.
        for (auto* sound : { processor->metronomeSound1.get(), processor->metronomeSound2.get() })
            if (sound->getNextReadPosition() == 0)
                return sound;

        return nullptr;
    }
};

TEST_F (RecordingBindingsTest, PlayPositionUpdatesClickOncePerBeatWhileRecOnlyEarlyInTheBeat)
{
    ASSERT_NE (processor->metronomeSound1, nullptr);
    ASSERT_NE (processor->metronomeSound2, nullptr);
    processor->prepareToPlay (48000.0, 512);

    struct Case
    {
        const char* why;
        double seconds;
        bool recording, metronome;
        // Expected value after the step, not an input.
        int lastBeat;
        bool clicks, barStart;
    };

    // 4/4 at 120 bpm: a beat every 500 ms.
    const Case steps[] {
        { "the first beat of the bar", 0.00, true, true, 0, true, true },
        { "the same beat again", 0.05, true, true, 0, false, false },
        { "the next beat", 0.52, true, true, 1, true, false },
        { "too late into a beat", 1.15, true, true, 1, false, false },
        { "the next bar", 2.01, true, true, 0, true, true },
        { "metronome off", 2.51, true, false, 0, false, false },
        { "not recording", 2.51, false, true, 0, false, false },
    };

    auto& transport = processor->transportSource;
    // -1 equals no beat, so beat 0 of the first step counts as new.
    recorder().lastBeat = -1;

    // The steps share lastBeat, so their order matters. At 1.15 s the position is 150 ms into beat
    // 2: no click, and lastBeat stays 1. At 2.51 s it is 10 ms into beat 1 of the second bar,
    // early and new, so only the switched-off metronome or recorder keeps it silent.
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.why);
        recorder().state = step.recording ? MidiRecorder::recordingState : MidiRecorder::idleState;
        recorder().isMetronomeOn = step.metronome;
        transport.setSource (nullptr); // stops without waiting for an audio callback
        processor->metronomeSound1->setNextReadPosition (1000);
        processor->metronomeSound2->setNextReadPosition (1000);

        grid().showPlayPosition (step.seconds, 4, 4, 120);

        EXPECT_EQ (recorder().lastBeat.load(), step.lastBeat);
        EXPECT_EQ (transport.isPlaying(), step.clicks);

        if (step.clicks)
            EXPECT_EQ (rewoundSound(), (step.barStart ? processor->metronomeSound1 : processor->metronomeSound2).get());
        else
            EXPECT_EQ (rewoundSound(), nullptr);
    }

    transport.setSource (nullptr);
    processor->releaseResources();
}

TEST (RecordingClickTest, DueOnlyEarlyInANewBeat)
{
    struct Case
    {
        int beat, ms, lastBeat;
        bool due;
    };

    // The window ends just before 100 ms: 99 is due, 100 is not. Beat 2 after beat 2 is early
    // enough but has already clicked.
    const Case cases[] { { 0, 0, -1, true }, { 0, 99, -1, true }, { 0, 100, -1, false }, { 2, 10, 2, false }, { 3, 10, 2, true } };

    for (const auto& c : cases)
        EXPECT_EQ (RecordingBindings::isClickDue (c.beat, c.ms, c.lastBeat), c.due) << c.beat << " " << c.ms;
}

TEST_F (RecordingBindingsTest, FinishedRecordingDisarmsRecQuietlyAndCommitsTheGridNotes)
{
    auto& pad = padWith (0, { { 1, 60, 0, 96 } });
    show (pad);
    auto& rec = editor->getToolbar().recordButton;
    int recClicks = 0;
    // Replaces the bound handler, so a notifying toggle change would be counted instead of acted
    // on.
    rec.onClick = [&recClicks] { ++recClicks; };

    editor->getToolbar().setRecordArmed (true);
    rec.setToggleState (true, juce::dontSendNotification);
    ASSERT_EQ (recorder().state.load(), MidiRecorder::recordingState);

    // A note the recording added, past the commit interval since the clip was shown.
    grid().currentNotes->add (new ltMidi::ltMidiNote (*pad.notes.getFirst()))->nKey = 64;
    const auto snapshotsBefore = processor->undoManager.getNumSnapshots();
    // A clock one second ahead replaces waiting for the commit interval to pass.
    const auto later = juce::Time::currentTimeMillis() + 1000;
    editor->getGridEditCommit().clockMs = [later] { return later; };

    grid().finishRecording();

    EXPECT_EQ (recorder().state.load(), MidiRecorder::idleState);
    EXPECT_EQ (recorder().lastBeat.load(), -1);
    EXPECT_FALSE (rec.getToggleState());
    EXPECT_EQ (recClicks, 0) << "REC goes off without notifying";
    ASSERT_EQ (processor->undoManager.getNumSnapshots(), snapshotsBefore + 1);

    // The commit is the clip with the recorded note: one undo takes it back.
    grid().undoRedoNotes (true);
    EXPECT_EQ (pad.notes.size(), 1);
}
