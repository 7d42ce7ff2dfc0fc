/*
 * Feeds MidiRecorder hand-made MIDI messages at explicit times in seconds and checks the note
 * records that result. A note-on appends an open record with a provisional end; a later note-off,
 * or another note-on of the same key, closes it. A close by note-off is also passed to
 * onNoteClosed, while a close by a repeated note-on is not. Times are turned into ticks from the
 * tempo, the ticks per quarter and the speed handed in with each message. The record list is
 * shared state guarded by notesLock, and the later cases look at its storage, at removal and at
 * disarming.
 */
#include <gtest/gtest.h>

#include "core/MidiRecorder.h"

namespace
{
// One note-on and note-off pair with the ticks it should produce. The flag second goes in as the
// last argument of handleNote and selects the provisional length: at 960 ticks per quarter, 960 /
// 16 = 60 ticks when false and 960 / 4 = 240 when true.
struct RecorderCase
{
    const char* why;
    bool second;
    double onSeconds;
    double offSeconds;
    float speed;
    double expectedStart;
    double expectedEnd;
};

juce::MidiMessage noteOn (int channel, int key) { return juce::MidiMessage::noteOn (channel, key, (juce::uint8) 100); }
juce::MidiMessage noteOff (int channel, int key) { return juce::MidiMessage::noteOff (channel, key); }
} // namespace

TEST (MidiRecorderTest, RecordsTicksWithProvisionalAndClosedLengths)
{
    // 120 bpm, 960 ticks per quarter: one second is 1920 ticks at speed 1.
    const RecorderCase cases[] = {
        { "REC: note-off later extends the end", false, 1.0, 1.5, 1.0f, 1920.0, 2880.0 },
        { "REC: note-off in the same block keeps a 64th", false, 1.0, 1.0, 1.0f, 1920.0, 1980.0 },
        { "second: note-off in the same block keeps a 16th", true, 1.0, 1.0, 1.0f, 1920.0, 2160.0 },
        { "second: note-off later extends the end", true, 1.0, 1.5, 1.0f, 1920.0, 2880.0 },
        { "speed 2 doubles the ticks", false, 1.0, 1.0, 2.0f, 3840.0, 3900.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        MidiRecorder recorder;
        auto on = noteOn (1, 60);
        auto off = noteOff (1, 60);
        // The start is seconds * bpm / 60 * ticks per quarter * speed, so 1.0 s at speed 2 gives 1
        // * 2 * 960 * 2 = 3840. The provisional length is not scaled by the speed: the expected
        // end of 3900 is still 60 ticks later.
        recorder.handleNote (on, c.onSeconds, 120, 960, c.speed, c.second);

        ASSERT_EQ (recorder.recordedNotes.size(), 1);
        // The reference is held across the note-off, so the checks below rely on the recorder
        // closing this very record in place instead of replacing it.
        const auto& note = *recorder.recordedNotes[0];
        EXPECT_DOUBLE_EQ (note.dStartTime, c.expectedStart);
        EXPECT_NE (note.recordState, MidiRecorder::closedRecordState);

        recorder.handleNote (off, c.offSeconds, 120, 960, c.speed, c.second);
        // The later of the provisional end and the note-off wins. A note-off at 1.0 s falls on
        // tick 1920, so the provisional 1980 stays; one at 1.5 s falls on 2880 and moves the end
        // there.
        EXPECT_DOUBLE_EQ (note.dEndTime, c.expectedEnd);
        EXPECT_EQ (note.recordState, MidiRecorder::closedRecordState);
        EXPECT_EQ (note.nKey, 60);
        EXPECT_EQ (note.nVelocity, 100);
    }
}

TEST (MidiRecorderTest, NoteOffClosesTheOpenRecordOfItsKeyOnAnyChannel)
{
    MidiRecorder recorder;
    std::vector<ltMidi::ltMidiNote> closed;
    // The note is copied out because the checks run after the callback has returned. recordState
    // is assigned separately, so the check on it does not depend on what copying a note carries
    // over.
    recorder.onNoteClosed = [&] (ltMidi::ltMidiNote* n) { closed.push_back (*n); closed.back().recordState = n->recordState; };

    auto on = noteOn (3, 60);
    auto off = noteOff (1, 60);
    auto stray = noteOff (1, 61);
    recorder.handleNote (on, 0.0, 120, 960, 1.0f, false);
    // No note-on was sent for key 61, so this must add no record, report nothing and leave the
    // open record of key 60 alone.
    recorder.handleNote (stray, 0.5, 120, 960, 1.0f, false);
    // Matching goes by key alone: this note-off comes on channel 1, yet closes the note begun on
    // channel 3, and the record keeps channel 3. At 0.5 s the end is tick 960.
    recorder.handleNote (off, 0.5, 120, 960, 1.0f, false);

    ASSERT_EQ (recorder.recordedNotes.size(), 1);
    EXPECT_EQ (recorder.recordedNotes[0]->channel, 3);
    ASSERT_EQ (closed.size(), 1u) << "only the matched note-off reports";
    EXPECT_EQ (closed[0].channel, 3);
    EXPECT_DOUBLE_EQ (closed[0].dEndTime, 960.0);
    EXPECT_EQ (closed[0].recordState, MidiRecorder::closedRecordState);
}

TEST (MidiRecorderTest, RepeatedNoteOnClosesThePreviousRecordWithoutReporting)
{
    MidiRecorder recorder;
    int reports = 0;
    recorder.onNoteClosed = [&] (ltMidi::ltMidiNote*) { ++reports; };

    auto first = noteOn (1, 64);
    auto second = noteOn (1, 64);
    recorder.handleNote (first, 0.0, 120, 960, 1.0f, false);
    // The first record is still open here. It must end where the new note starts, at 1.0 s or tick
    // 1920, in place of its provisional end, and the new record gets a higher id.
    recorder.handleNote (second, 1.0, 120, 960, 1.0f, false);

    ASSERT_EQ (recorder.recordedNotes.size(), 2);
    EXPECT_EQ (recorder.recordedNotes[0]->recordState, MidiRecorder::closedRecordState);
    EXPECT_DOUBLE_EQ (recorder.recordedNotes[0]->dEndTime, 1920.0);
    EXPECT_NE (recorder.recordedNotes[1]->recordState, MidiRecorder::closedRecordState);
    EXPECT_EQ (reports, 0);
    EXPECT_GT (recorder.recordedNotes[1]->id, recorder.recordedNotes[0]->id);
}

TEST (MidiRecorderTest, IgnoresOtherMessagesAndUnusableTimeScales)
{
    MidiRecorder recorder;
    auto controller = juce::MidiMessage::controllerEvent (1, 7, 100);
    auto on = noteOn (16, 60);

    recorder.handleNote (controller, 1.0, 120, 960, 1.0f, false);
    // A tempo, a ticks-per-quarter value or a speed of zero gives no usable tick position, so each
    // of these note-ons is dropped instead of being recorded at tick 0.
    recorder.handleNote (on, 1.0, 0, 960, 1.0f, false);
    recorder.handleNote (on, 1.0, 120, 0, 1.0f, false);
    recorder.handleNote (on, 1.0, 120, 960, 0.0f, false);
    EXPECT_TRUE (recorder.recordedNotes.isEmpty());

    // The same message with a usable scale is recorded, which shows that the three calls above
    // were refused for their scale and not for the message.
    recorder.handleNote (on, 1.0, 120, 960, 1.0f, false);
    ASSERT_EQ (recorder.recordedNotes.size(), 1);
    EXPECT_EQ (recorder.recordedNotes[0]->channel, 16) << "status 9F records channel 16";
}

TEST (MidiRecorderTest, ReportsACopySoTheListMayBeClearedMeanwhile)
{
    MidiRecorder recorder;
    ltMidi::ltMidiNote reported;
    // The callback takes notesLock itself. A juce::SpinLock is not re-entrant, so this would hang
    // if handleNote still held the lock while reporting.
    recorder.onNoteClosed = [&] (ltMidi::ltMidiNote* n)
    {
        // The editor may disarm and empty the list while the callback runs.
        const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
        recorder.recordedNotes.clearQuick (true);
        // The records have already been deleted by the line above, so n can be read here only
        // because it points to a copy outside the list.
        reported = *n;
    };

    auto on = noteOn (2, 70);
    auto off = noteOff (2, 70);
    recorder.handleNote (on, 0.0, 120, 960, 1.0f, false);
    recorder.handleNote (off, 0.25, 120, 960, 1.0f, false);

    EXPECT_TRUE (recorder.recordedNotes.isEmpty());
    EXPECT_EQ (reported.nKey, 70);
    EXPECT_DOUBLE_EQ (reported.dEndTime, 480.0);
}

TEST (MidiRecorderTest, KeepsRecordingPastItsReservedRecords)
{
    MidiRecorder recorder;
    recorder.reserve (1);
    recorder.state = MidiRecorder::recordingState;

    // Four notes are recorded against room for one, so three of them go beyond the reserve and
    // must still be stored complete and in order.
    for (int key = 60; key < 64; ++key)
    {
        auto on = juce::MidiMessage::noteOn (1, key, (juce::uint8) 90);
        recorder.handleNote (on, 1.0, 120, 960, 1.0f, false);
    }

    const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
    ASSERT_EQ (recorder.recordedNotes.size(), 4);
    EXPECT_EQ (recorder.recordedNotes[3]->nKey, 63);
    EXPECT_DOUBLE_EQ (recorder.recordedNotes[3]->dStartTime, 1920.0);
    EXPECT_EQ (recorder.recordedNotes[3]->recordState, -1);
}

TEST (MidiRecorderTest, TakingRecordsOutKeepsTheOthersInOrderAndTheListsRoom)
{
    MidiRecorder recorder;
    recorder.reserve (64);
    recorder.state = MidiRecorder::recordingState;

    for (int key = 60; key < 65; ++key)
    {
        auto on = noteOn (1, key);
        recorder.handleNote (on, 0.0, 120, 960, 1.0f, true);
    }

    ASSERT_EQ (recorder.recordedNotes.size(), 5);
    const auto* room = recorder.recordedNotes.data(); // kept storage keeps its address
    const ltMidi::ltMidiNote stranger;
    // Takes out keys 61 and 63 by pointer, while stranger was never in the list and must be
    // ignored. The remaining keys 60, 62 and 64 close up without changing their order.
    recorder.removeRecords ({ recorder.recordedNotes[1], recorder.recordedNotes[3], &stranger });

    ASSERT_EQ (recorder.recordedNotes.size(), 3);
    EXPECT_EQ (recorder.recordedNotes[0]->nKey, 60);
    EXPECT_EQ (recorder.recordedNotes[1]->nKey, 62);
    EXPECT_EQ (recorder.recordedNotes[2]->nKey, 64);
    EXPECT_EQ (recorder.recordedNotes.data(), room);

    // Disarming stops the feeding first, then empties the list.
    recorder.disarm();
    EXPECT_EQ (recorder.state.load(), MidiRecorder::idleState);
    EXPECT_TRUE (recorder.recordedNotes.isEmpty());
    // Emptying must keep the pointer array allocated, so that later notes can refill it up to its
    // reserved size without a new allocation.
    EXPECT_EQ (recorder.recordedNotes.data(), room);
}
