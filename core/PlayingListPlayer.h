#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/ControllerEventSchedule.h"
#include "core/NoteRecordPool.h"
#include "core/PadCurveExpansion.h"
#include "core/ltMidiNote.h"

#include <utility>
#include <vector>

struct notePitchBendCache;

/**
    The options of one audio block that decide what the playing list sends.
    Read once per block from the processor's atomics.
*/
struct PlaybackOptions
{
    bool isTuningOn = false;            /**< just-intonation pitch bends before note-ons */
    int tuningRoot = 1;                 /**< tuning root, 1 (C) to 12 (B) */
    const double* tuningRatios = nullptr; /**< 12 ratios; must be set when isTuningOn */
    bool isMidiChannelEnabled = false;  /**< each note on its own channel instead of channel 1 */
    bool isLoopEnabled = false;
    bool isPedalEnabled = false;        /**< sustain on before notes, off when they stop */
    int pitchBendCentre = 8192;         /**< value of a centred pitch bend */
};

/**
    Plays the processor's playing lists into a MIDI buffer: the steps of an audio block
    that walk `offlineNotes` and `previewNotes`, the pad start and stop, and the arpeggio
    replays.

    It holds references to the lists, which the processor owns. Every member function
    expects the caller to hold the processor's `offlineNotesMutex`; none takes a lock.
    Everything it sends goes to sample position 0, in the order the steps produce it.

    Once reserve() has run, the audio thread neither allocates nor frees for the list
    sizes reserved and for pad starts up to the size given to reservePadStart(): new
    records (pad copies, arpeggio replays, controller events, recorded loop notes) come
    from a pool of spare records, removed records go back to it, and removals compact the
    lists through reserved scratch space instead of OwnedArray's own removal, which gives
    storage back on every call.

    Controller events can number hundreds of thousands, so no block walks all of them:
    a ControllerEventSchedule finds the ones due, a stored pad's curves become events a
    few notes ahead of the clock (PadCurveExpansion), and events done with stay marked
    `StopNow` until the message thread collects them (collectStoppedEvents).
*/
class PlayingListPlayer final
{
public:
    /** The lists the processor shares with the editor. */
    struct Lists
    {
        juce::OwnedArray<ltMidi::ltMidiNote>& offlineNotes;
        juce::OwnedArray<ltMidi::ltMidiNote>& previewNotes;
        juce::OwnedArray<ltMidi::ltMidiNote>& arpSourceNotes;
        juce::OwnedArray<ltMidi::ltMidiNote>& pendingNoteChanges;
        juce::Array<std::pair<int, int>>& noteChannelMap;
    };

    explicit PlayingListPlayer (Lists listsToPlay);

    /** Reserves room so that lists of up to `maxNumNotes` records are handled without
        allocating, and tops the spare records up to `numSpareRecords` and those of a pad
        start (reservePadStart). Allocates: call off the audio thread (prepareToPlay),
        under the lists' lock. */
    void reserve (int maxNumNotes, int numSpareRecords);

    /** The number of spare records ready for new notes. */
    int getNumSpareRecords() const noexcept { return pool.getNumSpare(); }

    /** What starting a stored pad takes from the spare records and the lists. */
    struct PadStartSize
    {
        int numNotes = 0;    /**< the pad's notes, each copied into the playing list and the arpeggio source */
        int numCurves = 0;   /**< its stored curves that are sent */
        int numEvents = 0;   /**< the controller events those curves become for its notes */
        int numRuns = 0;     /**< runs of the controller-event schedule those events take at most */

        /** The spare records one start takes. */
        int getNumRecords() const noexcept { return 2 * numNotes + numEvents; }

        /** The most events the block that starts the pad sends for the start: every event
            of its curves (all may fall due at once), a tuning bend and a note-on per note,
            a note-off and a centring bend per note of the start before, and a note-off the
            block before deferred. */
        int getNumBlockEvents() const noexcept { return numEvents + 5 * numNotes; }
    };

    /** What a start of `padNotes` with the pad's stored `curves` (null: none) takes. Pure;
        any thread that may read both lists. */
    static PadStartSize measurePadStart (const juce::OwnedArray<ltMidi::ltMidiNote>& padNotes,
                                         const juce::OwnedArray<notePitchBendCache>* curves);

    /** Keeps spare records and room for one start of a pad of `size` on top of what
        reserve() asks for, from now on: they are made now, and every later reserve() makes
        the spares again after blocks have used them. A start takes its whole chord, and
        for notes that begin together every event of their curves, in one block; with this
        room that block neither allocates nor frees. The size given last counts; room
        already made is never given back. Allocates: message thread, under the lists'
        lock. */
    void reservePadStart (const PadStartSize& size);

    /** The size reservePadStart() was given last. */
    const PadStartSize& getPadStartSize() const noexcept { return padStartSize; }

    //==============================================================================
    /** Takes note of controller events appended to `previewNotes` since the last call, so
        that the next block need not. Allocates: the message thread calls it after it
        appended events. */
    void indexControllerEvents();

    /** Whether `previewNotes` holds enough `StopNow` records (events cancelled, or sent
        bends done with) for collectStoppedEvents() to be worth its walk. */
    bool hasStoppedEventsToCollect() const noexcept;

    /** Replaces `out` with copies of the controller events of `previewNotes` that are not
        done with (not `StopNow`, not dropped by a start), their flags as the clock left
        them. Allocates: message thread. */
    void copyLiveControllerEvents (juce::OwnedArray<ltMidi::ltMidiNote>& out);

    /** The message thread's regular care of `previewNotes`: collects stopped events when
        enough have gathered (collectStoppedEvents) and keeps room for the queue to double,
        and for one more pad start's events (reservePadStart), so that no block grows it.
        Frees and allocates. */
    void tidyControllerEvents();

    /** Deletes the `StopNow` records of `previewNotes` and takes note of the rest again.
        Blocks leave them in the queue, so that no block frees memory or walks the whole
        queue; the message thread collects them. Frees and allocates. */
    void collectStoppedEvents();

    //==============================================================================
    /** Copies waiting channel changes into silent notes of the same id; an entry for a
        sounding note waits until it is silent. Empties the map when nothing plays. */
    void applyChannelChanges();

    /** Copies key, times, velocity and channel of waiting note changes into silent notes
        of the same id, deleting each record used. Deletes them all when nothing plays. */
    void applyPendingChanges();

    /** Sends the note-offs of sounding notes marked `StopNow` (with a centring bend
        when tuning), then deletes every `StopNow` record of the playing list. */
    void sendStopRequests (const PlaybackOptions& options, juce::MidiBuffer& out);

    /** After the clock jumped to the host's position: marks every note that starts before
        it as sounding, so that it gets no note-on but its note-off. */
    void markStartedBefore (double playPositionSeconds, double secondsPerTick);

    /** A loop wrap: sustain off, note-offs for sounding notes, every note waiting again,
        every controller event pending again.

        The block's advance passed the loop's end before the clock went back, so the notes
        waiting to start after `advanceStartSeconds` and before `loopEndSeconds` sound too:
        their note-ons follow the wrap's note-offs and, like any note shorter than a block,
        they sound until the next block (sendDeferredNoteOffs), unless a note-on of the same
        key and channel ends them first. They wait again for the next pass.
    */
    void wrapLoop (const PlaybackOptions& options, double advanceStartSeconds, double loopEndSeconds,
                   double secondsPerTick, bool& isSustainDown, juce::MidiBuffer& out);

    /** Sends the note-offs the last wrap left for this block. */
    void sendDeferredNoteOffs (juce::MidiBuffer& out);

    /** Deletes the `StopNow` records of the playing list; those of `previewNotes` wait for
        collectStoppedEvents(). */
    void dropStopRequests();

    /** Sends the note-ons and note-offs that the clock has reached.

        A note that starts and ends within this block's advance of the clock (from
        `advanceStartSeconds` to `playPositionSeconds`), a note shorter than a block or of no
        length, gets its note-on now and its note-off in the next block, so it is never
        lost. A waiting note that started before the advance, one the clock jumped over
        (a loop range's start, for one), is marked finished without a sound as before.

        @param advanceStartSeconds  where the clock stood before this block's advance; after
                                    a jump (loop wrap, host alignment), the jump's target
    */
    void playNotes (const PlaybackOptions& options, double advanceStartSeconds, double playPositionSeconds,
                    double secondsPerTick, bool& isSustainDown, juce::MidiBuffer& out);

    /** Sends the controller events that the clock has reached; with the loop off, then
        deletes finished notes and retires sent pitch-bend events (marks them `StopNow`),
        centring the bend once the last of those is gone and no event is left. */
    void sendControllerEvents (const PlaybackOptions& options, double playPositionSeconds,
                               double secondsPerTick, juce::MidiBuffer& out);

    /** Whether a pad start still has notes whose curves wait to become events. */
    bool hasPendingPadCurves() const noexcept { return curveExpansion.isPending(); }

    /** The pad whose curves wait, -1 before any start. */
    int getPendingCurvesPad() const noexcept { return curveExpansion.getPad(); }

    /** Makes the events of the started notes that begin before `horizonSeconds`, from the
        pad's stored curves (null: the pad has none any more, and nothing waits). The caller
        holds the curve store's lock. */
    void expandPadCurves (const juce::OwnedArray<notePitchBendCache>* padCurves, double horizonSeconds,
                          double secondsPerTick);

    /** Stops everything at once: deletes every record of both lists, sends sustain off,
        the note-offs of every unfinished note and all-notes-off. */
    void stopEverything (const PlaybackOptions& options, bool& isSustainDown, juce::MidiBuffer& out);

    //==============================================================================
    /** A pad stop: every playing note gets its note-off at the next block (started or
        not) and is then dropped; pending controller events stay silent. */
    void stopPad();

    /** A pad start: what plays is stopped, copies of the pad's notes (shifted by
        `padTranspose`, clamped to 0..127) replace the arpeggio source and are added to
        the playing list, and the curves drawn for them wait to become controller events
        as the clock comes near each note (expandPadCurves).

        The events the start before made, if they still end the queue (nothing was appended
        after them), go back to the spare records at once instead of waiting in the queue
        for the message thread: a pad started again and again within one period of the
        processor's timer takes the same records each time.

        @param padIndex         the pad
        @param padNotes         the pad's notes (not taken)
        @param curves           the curves stored for that pad, or null
        @param padTranspose     semitones added to every copy
        @param padFirstKey      set to the first note's key when the pad has notes
    */
    void startPad (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& padNotes,
                   const juce::OwnedArray<notePitchBendCache>* curves,
                   int padTranspose, int& padFirstKey);

    /** A note the REC recorder closed while looping: a copy for playing joins the
        playing list and another the arpeggio source. */
    void appendRecordedNote (const ltMidi::ltMidiNote& note);

    /** Marks every playing note `StopNow`. */
    void markAllStopNow();

    /** An arpeggio replay: marks what plays `StopNow` and queues copies of the
        arpeggio source shifted by `transpose`; copies outside keys 1..126 are left out. */
    void replayArpeggio (int transpose);

    //==============================================================================
    /** The channel a record of the playing list sounds on: its own (clamped to 1..16)
        when channels are enabled, else channel 1. */
    static int getOutputChannel (const ltMidi::ltMidiNote& note, bool isMidiChannelEnabled) noexcept;

private:
    void keepQueueRoom();
    void reclaimPadEvents();

    template <typename Predicate>
    void removeAndRecycle (juce::OwnedArray<ltMidi::ltMidiNote>& list, Predicate shouldRemove);
    void recycleAll (juce::OwnedArray<ltMidi::ltMidiNote>& list);


    /** The note-on of `note` on `channel`, after its tuning bend; a deferred note-off of the
        same key and channel goes out first. */
    void startNote (const PlaybackOptions& options, const ltMidi::ltMidiNote& note, int channel, juce::MidiBuffer& out);

    Lists lists;
    NoteRecordPool pool;
    ControllerEventSchedule schedule { lists.previewNotes };
    PadCurveExpansion curveExpansion { pool, lists.previewNotes };
    std::vector<ltMidi::ltMidiNote*> survivors;
    std::vector<std::pair<int, int>> keptChannelChanges;
    std::vector<char> isChannelChangeUsed;
    std::vector<ltMidi::ltMidiNote*> notesBeforeLoopEnd;
    std::vector<std::pair<int, int>> deferredNoteOffs;   // (channel, key)

    // Stopped controller events the blocks passed since the last collection, and the
    // queue's size after it: together they tell when collecting pays.
    int numStoppedEventsSeen = 0;
    int queueSizeAfterCollecting = 0;
    int reservedListSize = 0;
    int reservedSpareRecords = 0;
    PadStartSize padStartSize;
    int queueCapacity = 0;   // room allocated in previewNotes, as this player last asked for it

    // The events the last pad start made: the queue from `padEventsBegin` on when the queue
    // holds `numPadEvents` records from there, nothing else appended; -1 when not known.
    int padEventsBegin = -1;
    int numPadEvents = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlayingListPlayer)
};
