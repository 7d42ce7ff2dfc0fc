/*
 * Checks how the curve points of a note become timed events in a play queue. A point's level is
 * mapped onto the integer range of its controller or pitch bend, and append adds one event per
 * point, carrying the note's id and channel and holding the value in nKey. cancel later finds
 * events by that id and sets StopNow on them, leaving them in the queue.
 */
#include <gtest/gtest.h>

#include "core/ConfigMidi.h"
#include "core/NoteCurveEvents.h"
#include "tests/PointLists.h"
#include "tests/TestNotes.h"

#include <limits>

TEST (NoteCurveEventsTest, LevelsBecomeTruncatedClampedValues)
{
    using namespace config::midi;

    // The level is multiplied by the top value of the type and cut towards zero: 0.5 * 16383 =
    // 8191.5 gives 8191, and 0.5 * 127 = 63.5 gives 63.
    struct Case { const char* why; int type; float level; int expected; };
    const Case cases[] = {
        { "a flat line's bend truncates to 8191, not the centre", PitchBend, 0.5f, 8191 },
        { "top of a bend", PitchBend, 1.0f, 16383 },
        { "bottom of a bend", PitchBend, 0.0f, 0 },
        { "above the range clamps", PitchBend, 1.2f, 16383 },
        { "below the range clamps", PitchBend, -0.3f, 0 },
        { "not a number sends the lowest value", PitchBend, std::numeric_limits<float>::quiet_NaN(), 0 },
        { "top of a controller", Modulation, 1.0f, 127 },
        { "a controller truncates", Volume, 0.5f, 63 },
        { "pan above the range", Pan, 3.0f, 127 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (ltMidi::NoteCurveEvents::valueOf (c.type, c.level), c.expected);
    }
}

TEST (NoteCurveEventsTest, SamplesAreTimedWithinTheirNote)
{
    auto note = testNotes::make ({ 42, 60, 960.0, 1920.0, 5 });
    // The note is muted to show that its events do not inherit the flag.
    note.isMute = true;

    juce::OwnedArray<ltMidi::ltMidiNote> queue;
    ltMidi::NoteCurveEvents::append (queue, note, config::midi::Modulation,
                                     vals ({ { 0.0f, 0.0f }, { 0.25f, 1.0f }, { 1.0f, 0.5f } }));

    // The note spans ticks 960 to 1920. A point at 0.25 starts at 960 + 0.25 * 960 = 1200 and ends
    // the same 240 ticks further on, at 1440; a point at 0 therefore has no length.
    struct Expected { double start, end; int value; };
    const Expected expected[] = { { 960.0, 960.0, 0 }, { 1200.0, 1440.0, 127 }, { 1920.0, 2880.0, 63 } };
    ASSERT_EQ (queue.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        const auto& event = *queue[i];
        EXPECT_TRUE (event.extraFlag);
        EXPECT_EQ (event.id, 42);
        EXPECT_EQ (event.channel, 5);
        EXPECT_EQ ((int) event.nVelocity, 1);
        EXPECT_EQ (event.nKey, expected[i].value);
        EXPECT_DOUBLE_EQ (event.dStartTime, expected[i].start);
        EXPECT_DOUBLE_EQ (event.dEndTime, expected[i].end);
        EXPECT_FALSE (event.isMute || event.isActived || event.StopNow || event.isSelected);
        EXPECT_EQ (event.auxIndex, -1);
        EXPECT_EQ (event.recordState, -1);
    }
}

TEST (NoteCurveEventsTest, CancelStopsOnlyTheNamedNotesEvents)
{
    juce::OwnedArray<ltMidi::ltMidiNote> queue;

    // Id 2 is queued twice, with another note's event in between, so cancelling has to search the
    // whole queue and not stop at the first match.
    for (const auto id : { 1, 2, 3, 2, 4 })
        ltMidi::NoteCurveEvents::append (queue, testNotes::make ({ id }), config::midi::PitchBend, vals ({ { 0.0f, 0.5f } }));

    EXPECT_EQ (ltMidi::NoteCurveEvents::cancel (queue, 2), 2);
    EXPECT_EQ (ltMidi::NoteCurveEvents::cancel (queue, 2), 0) << "already stopped";
    // The result counts events newly stopped. Id 9 has none in the queue and adds nothing, so 1
    // and 4 make 2.
    EXPECT_EQ (ltMidi::NoteCurveEvents::cancel (queue, std::vector<int> { 1, 4, 9 }), 2);

    // In queue order the ids are 1, 2, 3, 2, 4, so the event of note 3 alone keeps running.
    const bool stopped[] = { true, true, false, true, true };

    for (int i = 0; i < queue.size(); ++i)
        EXPECT_EQ (queue[i]->StopNow, stopped[i]) << "event " << i;
}
