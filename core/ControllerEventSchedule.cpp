/*
 * Splits the queue of controller events into runs, neighbouring records with equal id, type and
 * flag and non-falling start times, each with a cursor at its next event. After records are
 * appended, indexAppended() must run before the cursors cover them. Passed and stopped states live
 * in the cursors and in stoppedBelow, the index below which everything is stopped;
 * syncRecordFlags() writes them back to the records. The queue is held by reference, so it must
 * outlive the schedule.
 */
#include "core/ControllerEventSchedule.h"

#include "core/ConfigMidi.h"

ControllerEventSchedule::ControllerEventSchedule (juce::OwnedArray<ltMidi::ltMidiNote>& queueToSchedule)
    : queue (queueToSchedule)
{
}

void ControllerEventSchedule::reserve (int maxNumRuns)
{
    // Up to this many runs, indexing can add one without reallocating.
    runs.reserve ((size_t) juce::jmax (0, maxNumRuns));
}

bool ControllerEventSchedule::isPitchBend (const ltMidi::ltMidiNote& event) noexcept
{
    return event.extraFlag && event.nVelocity == config::midi::PitchBend;
}

bool ControllerEventSchedule::continuesRun (const ltMidi::ltMidiNote& previous, const ltMidi::ltMidiNote& event) noexcept
{
    return event.id == previous.id && event.nVelocity == previous.nVelocity && event.extraFlag == previous.extraFlag
        && event.dStartTime >= previous.dStartTime;
}

void ControllerEventSchedule::setCursor (Run& run, int index) const noexcept
{
    run.next = index;
    // An exhausted run gets infinity, so its next start compares later than any finite time.
    run.nextStartTicks = index < run.end ? queue.getUnchecked (index)->dStartTime
                                         : std::numeric_limits<double>::infinity();
}

//==============================================================================
int ControllerEventSchedule::indexAppended()
{
    const auto size = queue.size();

    // Only appends are expected; anything else (a shorter queue, another record where the
    // last indexed one was) means the queue was rebuilt behind the schedule's back.
    if (size < numIndexed || (numIndexed > 0 && queue.getUnchecked (numIndexed - 1) != lastIndexed))
    {
        // Records below stoppedBelow stay out of the new index, and the cap keeps that boundary
        // inside a shorter queue.
        stoppedBelow = juce::jmin (stoppedBelow, size);
        runs.clear();
        numIndexed = stoppedBelow;
        numIndexedBends = numUnpassedBends = 0;
    }

    if (size == numIndexed)
        return 0;

    const auto first = numIndexed;
    const auto isFullIndex = runs.empty();

    for (int i = first; i < size; ++i)
        indexRecord (i, isFullIndex);

    numIndexed = size;
    lastIndexed = queue.getUnchecked (size - 1);
    return size - first;
}

void ControllerEventSchedule::indexRecord (int index, bool isFullIndex)
{
    const auto& event = *queue.getUnchecked (index);
    const auto extendsLast = ! runs.empty() && runs.back().end == index
                          && continuesRun (*queue.getUnchecked (index - 1), event);

    if (extendsLast)
    {
        auto& run = runs.back();
        ++run.end;

        // A run whose cursor had reached its end now points at the new event.
        if (run.next == index)
            setCursor (run, index);
    }
    else
    {
        Run run;
        run.begin = run.end = index;
        ++run.end;
        setCursor (run, index);
        runs.push_back (run);
    }

    // Indexing everything again takes the flags for the state: a run's sent or stopped
    // first events are passed already. Appended events are pending.
    auto& run = runs.back();
    // The cursor only crosses an unbroken front of passed events: with flags sent, pending, sent
    // it stops at the second, and the third counts as unpassed.
    const auto isPassed = isFullIndex && run.next == index && (event.isActived || event.StopNow);

    if (isPassed)
        setCursor (run, index + 1);

    if (isPitchBend (event))
    {
        ++numIndexedBends;

        if (! isPassed)
            ++numUnpassedBends;
    }
}

void ControllerEventSchedule::invalidate() noexcept
{
    // With stoppedBelow back at 0, the next indexing covers the whole queue and trusts the record
    // flags, so stops that must survive need syncRecordFlags() first.
    runs.clear();
    numIndexed = 0;
    lastIndexed = nullptr;
    stoppedBelow = 0;
    numIndexedBends = numUnpassedBends = 0;
}

void ControllerEventSchedule::clear() noexcept
{
    invalidate();
}

//==============================================================================
void ControllerEventSchedule::rearm() noexcept
{
    for (auto& run : runs)
        setCursor (run, run.begin);

    numUnpassedBends = numIndexedBends;
}

void ControllerEventSchedule::silenceAll() noexcept
{
    // The runs are kept, so rearm() can bring their events back, unlike after stopAll().
    for (auto& run : runs)
        setCursor (run, run.end);

    numUnpassedBends = 0;
}

int ControllerEventSchedule::stopAll() noexcept
{
    // Counts records not yet indexed too: 10 queued with stoppedBelow at 4 gives 6, and an
    // immediate second call gives 0.
    const auto numDropped = queue.size() - stoppedBelow;
    stoppedBelow = numIndexed = queue.size();
    lastIndexed = numIndexed > 0 ? queue.getUnchecked (numIndexed - 1) : nullptr;
    runs.clear();
    numIndexedBends = numUnpassedBends = 0;
    return numDropped;
}

bool ControllerEventSchedule::hasLiveEvents() const noexcept
{
    // This reads StopNow and not the cursors, so an event already passed still counts as live.
    for (int i = stoppedBelow; i < queue.size(); ++i)
        if (! queue.getUnchecked (i)->StopNow)
            return true;

    return false;
}

void ControllerEventSchedule::syncRecordFlags() noexcept
{
    for (int i = 0; i < stoppedBelow; ++i)
    {
        auto& event = *queue.getUnchecked (i);
        event.StopNow = true;
        event.isActived = true;
    }

    for (const auto& run : runs)
    {
        for (int i = run.begin; i < run.end; ++i)
        {
            auto& event = *queue.getUnchecked (i);

            // Events before the cursor become active and the rest inactive, which also undoes old
            // flags after rearm().
            if (event.extraFlag)
                event.isActived = i < run.next;
        }
    }
}
