#pragma once

#include "core/ltMidiNote.h"

#include <array>

/**
    A change of the playing lists that an audio block wants to make.

    The audio thread never waits for the lists' lock: when the editor holds it, the block
    keeps its changes here and applies them, in order, at the start of the next block that
    gets the lock.
*/
struct ListAction
{
    enum class Kind
    {
        padStart,       /**< a pad-trigger note-on: start the pad of `value` (a key 24..47) */
        padStop,        /**< a pad-trigger note-off: stop playback (key in `value`) */
        arpReplay,      /**< an arpeggio key: replay the pad's notes `value` semitones away */
        arpRestart,     /**< an arpeggio pad key: stop what plays */
        arpRelease,     /**< an arpeggio note-off: stop what plays unless looping */
        recordedNote    /**< a note the REC recorder closed: play it in the loop */
    };

    Kind kind = Kind::padStart;
    int value = 0;
    bool isTrigger = true;      /**< a pad start or stop from an incoming note (it also
                                     resets the clock), not a bare call from outside */
    ltMidi::ltMidiNote note;    /**< the recorded note, for recordedNote */
};

/**
    A fixed-size FIFO of ListAction for the audio thread. Never allocates after
    construction; used by one thread only, so it has no lock.
*/
class ListActionQueue final
{
public:
    /** How many changes can wait: more than a few blocks' worth of pad triggers, and
        every note the REC recorder closes in a dense block (those are handed over before
        the block takes the lists' lock). */
    static constexpr int capacity = 1024;

    ListActionQueue() = default;

    /** Appends a change. Returns false, dropping it, when the queue is full. */
    bool push (const ListAction& action) noexcept;

    /** True when nothing waits. */
    bool isEmpty() const noexcept { return numWaiting == 0; }

    /** The number of waiting changes. */
    int size() const noexcept { return numWaiting; }

    /** The oldest waiting change; the queue must not be empty. */
    const ListAction& front() const noexcept;

    /** Removes the oldest waiting change; the queue must not be empty. */
    void pop() noexcept;

    /** Drops every waiting change. */
    void clear() noexcept;

private:
    std::array<ListAction, (size_t) capacity> slots;
    int first = 0;
    int numWaiting = 0;

    JUCE_DECLARE_NON_COPYABLE (ListActionQueue)
};
