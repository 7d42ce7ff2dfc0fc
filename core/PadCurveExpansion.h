#pragma once

#include "core/NoteRecordPool.h"
#include "core/ltMidiNote.h"

#include <vector>

struct notePitchBendCache;

/**
    Turns the stored curves of a pad started by a MIDI note into controller events, a few
    notes at a time, as the clock comes near each note.

    A pad of a thousand notes with four curves each makes a quarter of a million events;
    making them all in the block that starts the pad would take that block many times over
    its time. So the start only notes which curves belong to which started note, and each
    block makes the events of the notes that begin before a short horizon ahead of the
    clock, in the order the notes begin. The events of one note come out as they would at
    once: bends first, then modulation, pan and volume, each type's curves in stored order.

    The curves are read from the pad's records in the curve store, which the message thread
    may change between blocks: the caller holds the store's lock for start() and
    expandUntil() and passes the pad's records each time. A record is found again by its
    place in that list and used only while its note id and type still match.

    Not thread-safe: the audio thread calls it under the processor's `offlineNotesMutex`.
    Once reserve() has run it does not allocate for up to the reserved sizes.
*/
class PadCurveExpansion final
{
public:
    /** `pool` gives the event records, `queue` (previewNotes) receives them; both outlive this. */
    PadCurveExpansion (NoteRecordPool& pool, juce::OwnedArray<ltMidi::ltMidiNote>& queue);

    /** Room for a start of `maxNotes` notes with `maxCurves` stored curves. Allocates. */
    void reserve (int maxNotes, int maxCurves);

    /** What the curves of one pad start come to. */
    struct Size
    {
        int numCurves = 0;   /**< curves that start() keeps: those of a sendable type with samples */
        int numEvents = 0;   /**< events expandUntil() makes for all of the started notes */
        int numRuns = 0;     /**< at most this many runs of the controller-event schedule hold them */
    };

    /** What start() and expandUntil() take for a start of `notes` with `curves`: room for
        the curves, a record from the pool for every event, and the runs the processor's
        schedule (ControllerEventSchedule) finds in them. Pure; any thread that may read
        both lists. */
    static Size measure (const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                         const juce::OwnedArray<notePitchBendCache>& curves);

    /** A pad start: forgets any earlier start and takes note of the curves in `curves` that
        belong to `startedNotes` (the copies that will play), by note id.
        @param padIndex the pad, whose records expandUntil() must be given */
    void start (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& startedNotes, int firstStartedIndex,
                const juce::OwnedArray<notePitchBendCache>& curves);

    /** Forgets the pending notes (the pad was stopped or restarted). */
    void cancel() noexcept;

    /** Whether notes of the last start still wait for their events. */
    bool isPending() const noexcept { return next < pending.size(); }

    /** The pad of the last start, -1 before any. */
    int getPad() const noexcept { return pad; }

    /** Appends to the queue the events of the waiting notes that begin before
        `horizonSeconds`. Returns the number of events appended. */
    int expandUntil (const juce::OwnedArray<notePitchBendCache>& curves, double horizonSeconds, double secondsPerTick);

private:
    /** What a note's events need of it, copied: the note record may be gone by then. */
    struct PendingNote
    {
        ltMidi::ltMidiNote note;
        int order = 0;
    };

    /** One sendable stored curve, in the order its note's events are made. */
    struct CurveEntry
    {
        juce::int32 noteId;
        int typeRank;
        int curveIndex;
    };

    NoteRecordPool& pool;
    juce::OwnedArray<ltMidi::ltMidiNote>& queue;
    std::vector<PendingNote> pending;
    std::vector<CurveEntry> curveOrder;
    size_t next = 0;
    int pad = -1;
};
