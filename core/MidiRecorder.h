#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/NoteGridEventModel.h"
#include "core/NoteRecordPool.h"
#include "core/ltMidiNote.h"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

/**
    Turns incoming MIDI notes into note records timed in ticks.

    The processor owns two: the REC recorder of the toolbar's record button and a second
    one whose notes get a longer provisional length. While a recorder's `state` is 0 the
    processor hands it every incoming event of every block. A note-on opens a record with
    a provisional end; its note-off (or the next note-on of the same key) closes it.

    Threads: handleNote runs on the audio thread. `recordedNotes` is shared with the
    message thread and guarded by `notesLock`, which handleNote holds only while it
    changes the list; the editor holds it while it reads, removes or clears records, and
    disarms by setting `state` to 1 before it clears. `onNoteClosed` is called after the
    lock is released.

    In real time the audio thread never waits for `notesLock`: it only try-locks it. An
    event that meets a busy lock waits in a fixed-size list, with the clock of its own
    block, and is recorded first by the next call that gets the lock (the processor makes
    one in every block through recordWaitingEvents()), so no event is lost and the order
    is kept. In a block that is not real time it waits for the lock (setWaitsForLock).

    The record of callback slots it derives from is not bound and never raised here.
*/
class MidiRecorder final : public NoteGridEventModel
{
public:
    /** `state` while recording: the processor feeds every incoming event. */
    static constexpr juce::int32 recordingState = 0;

    /** `state` while idle; on the REC recorder it also lets notes 24..47 trigger pads. */
    static constexpr juce::int32 idleState = 1;

    /** `recordState` of a closed record. */
    static constexpr juce::int32 closedRecordState = 1;

    /** Makes an idle recorder with an empty list. */
    MidiRecorder();

    /** Destroys the callback, then every recorded note. */
    ~MidiRecorder();

    //==============================================================================
    /** Records one incoming message; anything but a note-on or note-off is ignored.

        Every event of one block gets the tick of the block's start, the clock position
        the caller passes. Called on the audio thread while `state` is 0.

        @param message              the incoming message
        @param playPositionSeconds  the playback clock at the start of the block
        @param tempo                beats per minute (an integer tempo)
        @param ticksPerQuarter      tick resolution of the recording
        @param playSpeed            playback speed factor
        @param second               false for the REC recorder (provisional length of a
                                    64th note), true for the second one (a 16th note)
    */
    void handleNote (juce::MidiMessage& message, double playPositionSeconds, juce::int32 tempo,
                     juce::int32 ticksPerQuarter, float playSpeed, bool second);

    /** Records the events that met a busy lock in earlier calls, in their order, when the
        lock is free now; otherwise they keep waiting. Audio thread. */
    void recordWaitingEvents();

    /** Drops the events waiting for the lock: the recorder was disarmed meanwhile, and
        the editor has emptied or taken the list. Audio thread. */
    void discardWaitingEvents() noexcept { firstWaiting = numWaiting = 0; }

    /** Whether the audio thread's calls wait for `notesLock` instead of trying it: for a
        block that is not real time, where nothing is gained by not waiting. Audio thread,
        before the block's calls. */
    void setWaitsForLock (bool shouldWait) noexcept { waitsForLock = shouldWait; }

    /** The number of events waiting for the lock (audio thread). */
    int getNumWaitingEvents() const noexcept { return numWaiting; }

    /** Makes room for this many more records in the list and makes as many spare
        records, so that recording neither grows the list nor allocates records on the
        audio thread (past that many note-ons it allocates). Off the audio thread
        (prepareToPlay). */
    void reserve (int numNotes);

    /** Makes the spare records and the list's room whole again once recording has used
        half of what reserve() made; otherwise does nothing. The new records are made
        outside the lock and only swapped in under it. Message thread, periodically while
        the processor runs. */
    void topUpSpareRecords();

    /** Stops recording and throws away what was recorded: `state` becomes idle and
        `lastBeat` -1 first, so the audio thread appends nothing more, then the records are
        taken out of the list under `notesLock` and deleted after it is released. The list
        keeps its reserved room. Message thread. */
    void disarm();

    /** Takes these records (compared by address) out of the list and deletes them, keeping
        the order of the others and the list's room; records no longer listed are skipped.
        Message thread. */
    void removeRecords (const std::vector<const ltMidi::ltMidiNote*>& records);

    /** How many events can wait for the lock. More than any host sends in the few blocks
        an editor holds the lock for. */
    static constexpr int maxWaitingEvents = 2048;

    //==============================================================================
    /** Metronome clicks while recording; read and flipped by the editor. */
    std::atomic<bool> isMetronomeOn { true };

    /** The last metronome beat the editor has handled; -1 after disarming. */
    std::atomic<juce::int32> lastBeat { -1 };

    /** 0 = recording, 1 = idle. */
    std::atomic<juce::int32> state { idleState };

    /** The notes recorded so far, in the order of their note-ons; owned. A record is open
        while its `recordState` is not 1. Guarded by `notesLock`. */
    juce::OwnedArray<ltMidi::ltMidiNote> recordedNotes;

    /** Called on the audio thread with a closed record when its note-off arrives (not
        when a repeated note-on closes it). The record passed is a copy that lives for
        the call only, so the editor may empty the list meanwhile. */
    std::function<void (ltMidi::ltMidiNote*)> onNoteClosed;

    /** Guards `recordedNotes`; hold it for a few instructions only. */
    juce::SpinLock notesLock;

private:
    /** An incoming note message with the clock of the block it came in. */
    struct Event
    {
        bool isOn = false;
        int key = 0, velocity = 0, channel = 1;
        double playPositionSeconds = 0.0;
        juce::int32 tempo = 0, ticksPerQuarter = 0;
        float playSpeed = 1.0f;
        bool second = false;
    };

    ltMidi::ltMidiNote* findOpenRecord (int key) const noexcept;

    /** Records one event when the lock is free (or once it is, when waiting for it); false,
        changing nothing, when it is busy. */
    bool tryRecord (const Event& event);

    /** Changes the list for one event; `notesLock` held. True when it closed a record
        by a note-off, which is then copied to `closed`. */
    bool recordLocked (const Event& event, ltMidi::ltMidiNote& closed);

    // Events that met a busy lock, oldest first: a ring used by the audio thread only.
    std::array<Event, (size_t) maxWaitingEvents> waiting;
    int firstWaiting = 0, numWaiting = 0;
    bool waitsForLock = false;

    // What reserve() last made room for; topUpSpareRecords() keeps it whole.
    int reservedRecords = 0;

    // Records for new notes; guarded by `notesLock` like the list they go into. Records
    // never come back: the editor takes them out of the list and deletes them.
    NoteRecordPool spareRecords;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRecorder)
};
