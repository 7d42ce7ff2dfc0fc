/*
 * Checks the arithmetic that turns tempo, block size, zoom and host time into play positions in
 * seconds. The functions are plain calculations, so each test passes numbers in and compares the
 * result. They build on one another: the seconds per tick feed the loop length, the cursor start
 * and the wrap target.
 */
#include <gtest/gtest.h>

#include "core/PlaybackClock.h"

namespace pc = ltMidi::PlaybackClock;

TEST (PlaybackClockTest, SecondsPerTickIsSinglePrecisionAndRejectsUnusableFactors)
{
    // 60 / (960 * 120) is 1/1920 s. The expected value is worked out in float and widened
    // afterwards, because a result computed in double would differ by more than EXPECT_DOUBLE_EQ
    // allows.
    EXPECT_DOUBLE_EQ (pc::getSecondsPerTick (960.0, 120.0, 1.0f), (double) (60.0f / (960.0f * 120.0f)));
    EXPECT_DOUBLE_EQ (pc::getSecondsPerTick (96.0, 90.0, 2.0f), (double) (60.0f / (96.0f * 90.0f) / 2.0f));

    // Each row spoils one factor with zero, a negative number or NaN, and the answer must then be
    // exactly 0.
    const double bad[][3] = { { 0.0, 120.0, 1.0 }, { 960.0, 0.0, 1.0 }, { 960.0, 120.0, 0.0 }, { -96.0, 120.0, 1.0 },
                              { 960.0, std::numeric_limits<double>::quiet_NaN(), 1.0 } };

    for (const auto& b : bad)
        EXPECT_EQ (pc::getSecondsPerTick (b[0], b[1], (float) b[2]), 0.0);
}

TEST (PlaybackClockTest, BlockAndLoopDurations)
{
    EXPECT_DOUBLE_EQ (pc::getBlockSeconds (512, 48000.0), 512.0 / 48000.0);
    EXPECT_EQ (pc::getBlockSeconds (512, 0.0), 0.0);
    EXPECT_EQ (pc::getBlockSeconds (0, 48000.0), 0.0);
    EXPECT_DOUBLE_EQ (pc::getLoopSeconds (3840.0, 1.0 / 1920.0), 2.0);
}

TEST (PlaybackClockTest, CursorStartIsTheCursorsTickInSeconds)
{
    // At zoom 2 a clip of 3840 ticks spans 480 pixels: x = 120 is tick 960.
    const auto start = pc::getCursorStartSeconds (120, 2.0f, 3840.0, 1.0 / 1920.0);
    ASSERT_TRUE (start.has_value());
    EXPECT_NEAR (*start, 0.5, 1e-9);
    // With a zoom of 0 no tick can be derived from x, and the result is empty rather than 0.
    EXPECT_FALSE (pc::getCursorStartSeconds (120, 0.0f, 3840.0, 1.0 / 1920.0).has_value());
}

TEST (PlaybackClockTest, LoopWrapsPastTheEndOfTheClipOrTheRange)
{
    struct Case { const char* why; double position; bool rangeOn; double expectedTarget; bool wraps; };
    const double spt = 1.0 / 1920.0;   // loop of 3840 ticks = 2 s; range 960..1920 ticks = 0.5..1 s
    const Case cases[] = {
        { "inside the clip", 1.9, false, 0.0, false },
        { "exactly at the end does not wrap", 2.0, false, 0.0, false },
        { "past the end wraps to 0", 2.01, false, 0.0, true },
        { "inside the range", 0.9, true, 0.0, false },
        { "past the range end wraps to its start", 1.01, true, 0.5, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // With the range on, its end at 1 s replaces the loop length of 2 s as the limit, so 1.01
        // wraps although it lies well inside the clip.
        const auto target = pc::getLoopWrapTarget (c.position, c.rangeOn, 960.0, 1920.0, spt, 2.0);
        ASSERT_EQ (target.has_value(), c.wraps);

        // A row that does not wrap has an empty target, and reading it would be undefined.
        if (c.wraps)
        {
            EXPECT_DOUBLE_EQ (*target, c.expectedTarget);
        }
    }
}

TEST (PlaybackClockTest, HostAlignmentTakesTheHostTimeModuloTheLoop)
{
    // 5.5 s is two whole loops of 2 s plus 1.5 s.
    EXPECT_DOUBLE_EQ (pc::getHostAlignedPosition (5.5, 2.0), 1.5);
    EXPECT_DOUBLE_EQ (pc::getHostAlignedPosition (std::nullopt, 2.0), 0.0);
    EXPECT_DOUBLE_EQ (pc::getHostAlignedPosition (5.5, 0.0), 5.5) << "no loop length: no modulo";
}
