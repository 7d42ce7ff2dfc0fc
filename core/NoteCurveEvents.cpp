/*
 * Turns the samples of a note's drawn curve into timed controller events and withdraws those still
 * queued. For each sample, append adds a record and has fill set it up, with valueOf giving the
 * value to send. Both cancel overloads match on the id that fill copied and only set a flag, so
 * the queue keeps its size and order.
 */
#include "core/NoteCurveEvents.h"

#include "core/ConfigMidi.h"

#include <algorithm>

namespace ltMidi
{
namespace NoteCurveEvents
{
int valueOf (int type, float level) noexcept
{
    const auto maxValue = config::midi::maxCurveValue (type);
    const auto scaled = level * (float) maxValue;

    // Written so that a level that is not a number sends the lowest value.
    if (! (scaled > 0.0f))
        return 0;

    // The limit is tested before the cast because converting a float beyond int's range is
    // undefined. With a maximum of 127, level 0.5 scales to 63.5 and sends 63.
    return scaled >= (float) maxValue ? maxValue : (int) scaled;
}

void fill (ltMidiNote& event, const ltMidiNote& note, int type, juce::Point<float> sample) noexcept
{
    const auto length = note.dEndTime - note.dStartTime;
    const auto offset = length * (double) sample.x;

    // This reset precedes further reads of note, so event must not be note itself. For ticks 480
    // to 960 and x = 0.25, start is 600 and end 720.
    event = ltMidiNote();
    event.id = note.id;
    event.nKey = valueOf (type, sample.y);
    event.nVelocity = (juce::uint8) type;
    event.dStartTime = note.dStartTime + offset;
    event.dEndTime = note.dStartTime + 2.0 * offset;
    event.channel = note.channel;
    event.extraFlag = true;
}

int cancel (juce::OwnedArray<ltMidiNote>& queue, int noteId) noexcept
{
    auto marked = 0;

    for (int i = queue.size(); --i >= 0;)
    {
        auto* event = queue.getUnchecked (i);

        if (event != nullptr && event->id == noteId && ! event->StopNow)
        {
            event->StopNow = true;
            ++marked;
        }
    }

    return marked;
}

int cancel (juce::OwnedArray<ltMidiNote>& queue, const std::vector<int>& sortedIds) noexcept
{
    if (sortedIds.empty())
        return 0;

    auto marked = 0;

    for (int i = queue.size(); --i >= 0;)
    {
        auto* event = queue.getUnchecked (i);

        // Events already marked are not counted again.
        if (event != nullptr && ! event->StopNow
            && std::binary_search (sortedIds.begin(), sortedIds.end(), (int) event->id))
        {
            event->StopNow = true;
            ++marked;
        }
    }

    return marked;
}

void append (juce::OwnedArray<ltMidiNote>& queue, const ltMidiNote& note, int type,
             const juce::Array<juce::Point<float>>& samples)
{
    queue.ensureStorageAllocated (queue.size() + samples.size());

    for (const auto& sample : samples)
        fill (*queue.add (new ltMidiNote()), note, type, sample);
}
} // namespace NoteCurveEvents
} // namespace ltMidi
