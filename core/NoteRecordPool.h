#pragma once

#include "core/ltMidiNote.h"

#include <memory>
#include <vector>

/**
    Spare note records made ahead of time, so that the audio thread can put new records
    into the playing lists and the recorders without asking the heap.

    Records handed out are ordinary heap objects: the list that receives one owns it and
    may delete it as usual (the editor does). Records that the audio thread removes from
    a list come back here through recycle() and are used again.

    Not thread-safe: one thread at a time, normally the audio thread, with reserve()
    called while no block runs (prepareToPlay) or under the owner's own lock.
*/
class NoteRecordPool final
{
public:
    NoteRecordPool() = default;

    /** Deletes the spare records; records handed out belong to their lists. */
    ~NoteRecordPool() = default;

    /** Tops the spares up to `numRecords`, and makes room to take back twice as many.
        Allocates: call off the audio thread. */
    void reserve (int numRecords);

    /** Makes room to keep up to `maxSpares` spares (room is never given back), so that
        recycle() keeps records instead of deleting them. Allocates: off the audio thread. */
    void allowSpares (int maxSpares);

    /** A record at its defaults. Comes from the spares; only when they have run out is a
        new one allocated. The caller owns it. */
    ltMidi::ltMidiNote* take();

    /** A record that is a copy of `source` (the copy rules of ltMidi::ltMidiNote: the
        per-list bookkeeping starts at its defaults). The caller owns it. */
    ltMidi::ltMidiNote* takeCopyOf (const ltMidi::ltMidiNote& source);

    /** Takes back a record that no list holds any more (null is ignored): kept as a spare
        while there is room, deleted otherwise. Never allocates. */
    void recycle (ltMidi::ltMidiNote* record) noexcept;

    /** Exchanges the spares (and the room to take records back) of two pools. */
    void swapWith (NoteRecordPool& other) noexcept { spares.swap (other.spares); }

    /** The number of spare records ready to be taken. */
    int getNumSpare() const noexcept { return (int) spares.size(); }

private:
    std::vector<std::unique_ptr<ltMidi::ltMidiNote>> spares;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteRecordPool)
};
