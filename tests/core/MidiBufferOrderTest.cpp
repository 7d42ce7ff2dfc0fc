/*
 * Checks that MidiBufferOrder builds the same buffers as juce::MidiBuffer's own addEvent. Lists of
 * events go through two builders, one calling addEvent and one calling append, and the results are
 * compared as text from describeMidiBuffer. The merge test makes its expected buffer with addEvent
 * too, so JUCE's ordering is the yardstick in both comparisons.
 */
#include <gtest/gtest.h>

#include "tests/MidiBufferText.h"

#include "core/MidiBufferOrder.h"

#include <vector>

namespace
{
struct Event
{
    std::vector<juce::uint8> bytes;
    int position;
};

juce::MidiBuffer byAddEvent (const std::vector<Event>& events)
{
    juce::MidiBuffer buffer;

    for (const auto& e : events)
        buffer.addEvent (e.bytes.data(), (int) e.bytes.size(), e.position);

    return buffer;
}

juce::MidiBuffer byAppend (const std::vector<Event>& events)
{
    juce::MidiBuffer buffer;

    for (const auto& e : events)
        ltMidi::MidiBufferOrder::append (buffer, e.bytes.data(), (int) e.bytes.size(), e.position);

    return buffer;
}
} // namespace

TEST (MidiBufferOrderTest, AppendingInTimeOrderGivesWhatAddEventGives)
{
    // Positions never step back within a case, as append relies on its caller for time order. The
    // cases mix an empty list, several events at one position and messages of one to five bytes.
    const std::vector<Event> cases[] {
        {},
        { { { 0x90, 60, 100 }, 0 }, { { 0xe0, 0, 64 }, 0 }, { { 0x80, 60, 0 }, 0 } },
        { { { 0x90, 60, 100 }, 0 }, { { 0xb0, 7, 90 }, 3 }, { { 0xb0, 7, 91 }, 3 }, { { 0xc0, 5 }, 500 } },
        { { { 0xf0, 1, 2, 3, 0xf7 }, 0 }, { { 0xf8 }, 10 }, { { 0x90, 61, 1 }, 10 } },
    };

    for (const auto& events : cases)
    {
        SCOPED_TRACE ((int) events.size());
        const auto expected = byAddEvent (events);
        const auto appended = byAppend (events);
        EXPECT_EQ (describeMidiBuffer (appended), describeMidiBuffer (expected));
        EXPECT_EQ (appended.getNumEvents(), expected.getNumEvents());
        EXPECT_EQ (appended.getLastEventTime(), expected.getLastEventTime());
    }
}

TEST (MidiBufferOrderTest, EmptyMessagesAddNothing)
{
    juce::MidiBuffer buffer;
    const juce::uint8 bytes[] { 0x90, 60, 100 };
    // The bytes form a complete note-on, so only the length of 0 keeps the buffer empty.
    ltMidi::MidiBufferOrder::append (buffer, bytes, 0, 0);
    EXPECT_TRUE (buffer.isEmpty());
}

TEST (MidiBufferOrderTest, MergeAtStartPutsBlockEventsAfterTheIncomingOnesAtZero)
{
    const std::vector<Event> incomingCases[] {
        {},
        { { { 0x90, 60, 100 }, 0 } },
        { { { 0xb0, 1, 2 }, 5 }, { { 0x90, 62, 100 }, 9 } },
        { { { 0xe0, 0, 64 }, 0 }, { { 0x90, 60, 100 }, 0 }, { { 0x80, 60, 0 }, 100 }, { { 0xb0, 1, 1 }, 511 } },
    };
    // addEvent puts an event behind those already at its position. With incoming events at 5 and
    // 9, these three come first; with two incoming events at 0, they follow both and precede the
    // one at 100.
    const std::vector<Event> played { { { 0x90, 40, 90 }, 0 }, { { 0xe0, 1, 70 }, 0 }, { { 0x90, 40, 0 }, 0 } };

    for (const auto& incoming : incomingCases)
    {
        SCOPED_TRACE ((int) incoming.size());
        auto expected = byAddEvent (incoming);

        for (const auto& e : played)
            expected.addEvent (e.bytes.data(), (int) e.bytes.size(), 0);

        juce::MidiBuffer merged;
        ltMidi::MidiBufferOrder::mergeAtStart (byAddEvent (incoming), byAppend (played), merged);
        EXPECT_EQ (describeMidiBuffer (merged), describeMidiBuffer (expected));
    }
}
