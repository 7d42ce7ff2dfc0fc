#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/NoteGridEventModel.h"
#include "core/NoteRecordPool.h"
#include "core/ltMidiNote.h"

#include <atomic>
#include <functional>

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

    /** Makes room for this many records in the list and makes as many spare records, so
        that recording neither grows the list nor allocates records on the audio thread
        (past that many note-ons it allocates). Off the audio thread (prepareToPlay). */
    void reserve (int numNotes);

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
    ltMidi::ltMidiNote* findOpenRecord (int key) const noexcept;

    // Records for new notes; guarded by `notesLock` like the list they go into. Records
    // never come back: the editor takes them out of the list and deletes them.
    NoteRecordPool spareRecords;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRecorder)
};
