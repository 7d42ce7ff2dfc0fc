#pragma once

#include "core/ltMidiNote.h"

#include <limits>
#include <vector>

/**
    Finds the controller events of the processor's queue (`previewNotes`) that the clock
    has reached, without touching every event of the queue in a block.

    A pad of a thousand notes with four drawn curves each puts a quarter of a million
    events into the queue; reading or marking every one of them in one block would take
    that block many times over. The queue is appended to in runs: the samples of one curve
    of one note, in time order. The schedule keeps each run's next pending event and its
    start tick in a compact table, so a block reads the table and only the events that fall
    due, and a loop wrap, a pad stop or a pad start changes the table, not the events.

    The schedule is the truth about which events are pending. The events' own flags follow
    it lazily: a sent event is marked `isActived` (and a retired bend `StopNow`) as it goes
    out, but a wrap, a stop or a start leaves the flags as they were, and the message thread
    writes them in syncRecordFlags() before it collects stopped records or copies the queue.

    Code outside the processor only appends events (fresh, pending ones) and marks them
    `StopNow`; the owner calls invalidate() (or clear()) after removing or reordering
    records. When the queue no longer starts with what was indexed, the schedule indexes it
    all again, taking an event's flags for its state.

    Not thread-safe: its owner calls it under the processor's `offlineNotesMutex`. Once
    reserve() has run, nothing but invalidate-and-index allocates for up to the reserved
    number of runs.
*/
class ControllerEventSchedule final
{
public:
    explicit ControllerEventSchedule (juce::OwnedArray<ltMidi::ltMidiNote>& queue);

    /** Makes room for `maxNumRuns` runs. Allocates: off the audio thread. */
    void reserve (int maxNumRuns);

    /** Adds the records appended since the last call to the runs, pending. When the queue no
        longer starts with what was indexed, indexes it all again: an event counts as passed
        when it is marked sent or stopped and every earlier event of its run is too. Returns
        the number of records indexed. */
    int indexAppended();

    /** Forgets the index; the next indexAppended() indexes the whole queue. */
    void invalidate() noexcept;

    /** The queue was emptied. */
    void clear() noexcept;

    /** A loop wrap: every event indexed is pending again. */
    void rearm() noexcept;

    /** A pad stop: every event indexed counts as sent; none goes out until a wrap. */
    void silenceAll() noexcept;

    /** A pad start: every event now in the queue is dropped unsent, as if marked `StopNow`.
        Returns the number of events it dropped. */
    int stopAll() noexcept;

    /** What one block's sending did. */
    struct BlockResult
    {
        int numSent = 0;
        int numSentBends = 0;         /**< pitch-bend events among them */
        int lastBendChannel = 0;      /**< the record channel of the last bend sent */
        int numPassedStopped = 0;     /**< events passed unsent because they are `StopNow` */
    };

    /** Calls `send (event)` for every pending event not marked `StopNow` whose start (ticks
        times `secondsPerTick`) is not after `playPositionSeconds`, run by run, and marks it
        sent (`isActived`). With `retireSentBends` a sent pitch-bend event is also marked
        `StopNow`: it is done with and is collected later.

        Run by run is queue order among the events of one block: each run covers a range of
        the queue after the previous run's.
    */
    template <typename Send>
    BlockResult sendDue (double playPositionSeconds, double secondsPerTick, bool retireSentBends, Send&& send);

    /** Whether every pitch-bend event indexed has been passed by the clock since the last
        wrap (sent or skipped). */
    bool areAllBendsPassed() const noexcept { return numUnpassedBends == 0; }

    /** Whether the queue holds an event that is neither marked `StopNow` nor dropped by a
        start. Walks the queue until it finds one. */
    bool hasLiveEvents() const noexcept;

    /** Whether a record was dropped by a pad start (stopAll) and is not marked yet. */
    bool isDropped (int index) const noexcept { return index < stoppedBelow; }

    /** Writes the schedule's state into the events' flags: dropped events `StopNow` and
        sent, passed events sent, pending events not sent. */
    void syncRecordFlags() noexcept;

    /** The number of runs indexed. */
    int getNumRuns() const noexcept { return (int) runs.size(); }

private:
    struct Run
    {
        int begin = 0, next = 0, end = 0;
        double nextStartTicks = std::numeric_limits<double>::infinity();
    };

    static bool continuesRun (const ltMidi::ltMidiNote& previous, const ltMidi::ltMidiNote& event) noexcept;
    static bool isPitchBend (const ltMidi::ltMidiNote& event) noexcept;
    void setCursor (Run& run, int index) const noexcept;
    void indexRecord (int index, bool isFullIndex);

    juce::OwnedArray<ltMidi::ltMidiNote>& queue;
    std::vector<Run> runs;
    int numIndexed = 0;
    const ltMidi::ltMidiNote* lastIndexed = nullptr;
    int stoppedBelow = 0;
    int numIndexedBends = 0;
    int numUnpassedBends = 0;
};

//==============================================================================
template <typename Send>
ControllerEventSchedule::BlockResult ControllerEventSchedule::sendDue (double playPositionSeconds, double secondsPerTick,
                                                                       bool retireSentBends, Send&& send)
{
    BlockResult result;

    for (auto& run : runs)
    {
        while (run.next < run.end && run.nextStartTicks * secondsPerTick <= playPositionSeconds)
        {
            auto& event = *queue.getUnchecked (run.next);
            const auto bend = isPitchBend (event);

            if (event.StopNow)
            {
                ++result.numPassedStopped;
            }
            else if (event.extraFlag)
            {
                send (event);
                event.isActived = true;
                ++result.numSent;

                if (bend)
                {
                    ++result.numSentBends;
                    result.lastBendChannel = event.channel;

                    if (retireSentBends)
                        event.StopNow = true;
                }
            }

            if (bend)
                --numUnpassedBends;

            setCursor (run, run.next + 1);
        }
    }

    return result;
}
