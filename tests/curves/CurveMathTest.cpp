/*
 * Checks the arithmetic behind the curve editor without any component or window. Markers are given
 * by their top-left corner, so half the marker size, 5 px here, separates a position from its
 * centre in many expected values. The first tests follow a chain of markers through sampling,
 * scaling to the panel and thinning; the rest cover snapping, clamping, dragging, column selection
 * and the key repeat guard, each with numbers that can be worked out by hand.
 */
#include "curves/CurveMath.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

namespace
{
// Markers step 40 px to the right from x = -5, with y going between 121 and 61. The zigzag keeps
// the chain from being a flat line.
juce::Array<juce::Point<int>> chainOf (int count)
{
    juce::Array<juce::Point<int>> points;

    for (int i = 0; i < count; ++i)
        points.add ({ -5 + i * 40, 121 - (i % 2) * 60 });

    return points;
}

const juce::Rectangle<int> panel { 0, 0, 384, 252 };
// Steps t from 0 to 90 * 0.011 = 0.99, which makes 91 samples per segment; the next step would
// pass 1.
constexpr float windowStep = 0.011f;
constexpr float markerSize = 10.0f;
} // namespace

TEST (CurveMathTest, SamplingMakesWholeSegmentsOnly)
{
    struct Case
    {
        int points, samples;
        const char* why;
    };

    // A segment takes three markers and shares its last one with the next segment. Seven markers
    // therefore give segments at 0, 2 and 4, or 3 * 91 = 273 samples.
    const Case cases[] {
        { 0, 0, "no markers" },
        { 2, 0, "two markers make no segment" },
        { 3, 91, "one segment, t = 0 .. 0.99" },
        { 4, 91, "the fourth marker starts no segment and adds nothing" },
        { 5, 182, "segments starting at 0 and 2" },
        { 7, 273, "three segments" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto samples = curves::sampleChain (chainOf (c.points), windowStep, markerSize);
        EXPECT_EQ (samples.size(), c.samples);

        // Marker centres in these chains have a y of 66 or 126, so a point at the origin cannot
        // belong to the curve.
        for (const auto& s : samples)
            EXPECT_NE (s.centrePx, juce::Point<float>()) << "no sample from a missing end point";
    }
}

TEST (CurveMathTest, EachSegmentStartsAtItsAnchorCentre)
{
    const auto samples = curves::sampleChain (chainOf (5), windowStep, markerSize);
    ASSERT_EQ (samples.size(), 182);

    EXPECT_TRUE (samples[0].startsSegment);
    EXPECT_EQ (samples[0].centrePx, juce::Point<float> (0.0f, 126.0f));
    EXPECT_FALSE (samples[1].startsSegment);
    // The first segment fills indexes 0 to 90. The second starts at 91, on marker 2: its corner
    // (75, 121) plus 5 is (80, 126).
    EXPECT_TRUE (samples[91].startsSegment);
    EXPECT_EQ (samples[91].centrePx, juce::Point<float> (80.0f, 126.0f)) << "the third marker, centred";
}

TEST (CurveMathTest, FlatLineThinsToOneSampleAtTheStart)
{
    const auto flat = pts ({ { -5, 121 }, { 43, 121 }, { 80, 121 }, { 120, 121 },
                                               { 379, 121 }, { 379, 121 }, { 379, 121 } });
    auto area = panel;
    const auto samples = curves::normalisedBezier (flat, area, windowStep, markerSize);

    ASSERT_EQ (samples.size(), 1);
    // The first centre is (-5 + 5, 121 + 5) = (0, 126), and 126 / 252 gives 0.5.
    EXPECT_EQ (samples[0], juce::Point<float> (0.0f, 0.5f));
}

TEST (CurveMathTest, ThinningKeepsEveryThirdChangeAndTheEnd)
{
    using P = juce::Point<float>;

    struct Case
    {
        juce::Array<P> in, out;
        const char* why;
    };

    // Changing samples are kept at every third index below count - 3, and the last is added. With
    // seven the bound is 4, so 0 and 3 stay; with three it is 0, so only the last is left.
    const Case cases[] {
        { {}, {}, "nothing stays nothing" },
        { { P (0.0f, 0.2f), P (0.5f, 0.2f), P (1.0f, 0.2f) }, { P (0.0f, 0.2f) }, "a flat run keeps its first" },
        { { P (0.1f, 0.1f), P (0.2f, 0.2f), P (0.3f, 0.3f) }, { P (0.3f, 0.3f) }, "one to three keep only the last" },
        { { P (0.1f, 0.1f), P (0.0f, 0.0f) }, {}, "a lone (0, 0) is dropped" },
        { { P (0.0f, 0.0f), P (0.1f, 0.1f), P (0.2f, 0.2f), P (0.3f, 0.3f), P (0.4f, 0.4f), P (0.5f, 0.5f),
            P (0.6f, 0.6f) },
          { P (0.0f, 0.0f), P (0.3f, 0.3f), P (0.6f, 0.6f) }, "indexes 0, 3 below count − 3, then the last" },
        { { P (0.0f, 0.0f), P (0.1f, 0.1f), P (0.2f, 0.2f), P (0.3f, 0.3f) },
          { P (0.0f, 0.0f), P (0.3f, 0.3f) }, "four: the first and the last" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (curves::thinSamples (c.in), c.out);
    }
}

TEST (CurveMathTest, SnappingCentresMarkersOnNearbyLines)
{
    struct Case
    {
        float v, cell, expected;
        const char* why;
    };

    // Distance is measured from the marker's corner, while the result puts its centre on the line.
    // From 34 the line at 42 is 8 px away, and 42 - 5 gives 37.
    const Case cases[] {
        { 20.0f, 21.0f, 16.0f, "1 px below a line: snapped up, centre on 21" },
        { 26.0f, 21.0f, 16.0f, "5 px past a line: snapped back" },
        { 31.0f, 21.0f, 31.0f, "10 px from both lines: unchanged" },
        { 34.0f, 21.0f, 37.0f, "8 px below the next line" },
        { 0.0f, 21.0f, -5.0f, "the top edge" },
        { 50.0f, 0.0f, 50.0f, "no cell, no snapping" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FLOAT_EQ (curves::snapToGrid (c.v, c.cell, markerSize), c.expected);
    }

    // The vertical cell is half a row: 252 / 12 is 21, and half of it 10.5. Columns use their full
    // width, 384 / 8 = 48.
    EXPECT_FLOAT_EQ (curves::rowCellPx (252.0f, 12), 10.5f);
    EXPECT_FLOAT_EQ (curves::columnCellPx (384.0f, 8), 48.0f);
    // No columns gives a cell of 0, which snapToGrid takes as no snapping, so there is no division
    // by zero.
    EXPECT_FLOAT_EQ (curves::columnCellPx (384.0f, 0), 0.0f);
}

TEST (CurveMathTest, MarkersStayOnThePanel)
{
    // The centre may lie on the panel's edges, so positions run from -5 to 384 - 5 = 379.
    EXPECT_FLOAT_EQ (curves::clampToPanel (-30.0f, 384.0f, markerSize), -5.0f);
    EXPECT_FLOAT_EQ (curves::clampToPanel (500.0f, 384.0f, markerSize), 379.0f);
    EXPECT_FLOAT_EQ (curves::clampToPanel (100.0f, 384.0f, markerSize), 100.0f);

    // A band step of −3 (the mouse moved 3 to the right) moves a marker 3 to the right.
    EXPECT_EQ (curves::moveByDragStep ({ 100, 50 }, -3, 7, 0, 384, 252, markerSize), juce::Point<int> (103, 50));
    // The step is subtracted, and the argument after it picks the axis: 0 moves x, 1 moves y and 2
    // moves both. Here 50 - 7 gives 43 and x stays.
    EXPECT_EQ (curves::moveByDragStep ({ 100, 50 }, -3, 7, 1, 384, 252, markerSize), juce::Point<int> (100, 43));
    // Both axes move and are then clamped: 381 becomes 379 and -7 becomes -5.
    EXPECT_EQ (curves::moveByDragStep ({ 378, 0 }, -3, 7, 2, 384, 252, markerSize), juce::Point<int> (379, -5));

    // The offset is subtracted before clamping: 360 + 40 = 400 is held at 379.
    EXPECT_EQ (curves::copyDropPosition ({ 360, 10 }, { -40, 0 }, 384, 252, markerSize), juce::Point<int> (379, 10));
    EXPECT_EQ (curves::copyDropPosition ({ 10, 10 }, { 40, 20 }, 384, 252, markerSize), juce::Point<int> (-5, -5));
}

TEST (CurveMathTest, CommandBandSnapsToWholeColumns)
{
    // 8 columns of 48 px.
    EXPECT_EQ (curves::snapBandToColumns ({ 30, 40, 70, 20 }, 384, 252, 8, false), juce::Rectangle<int> (48, 0, 48, 252));
    // The left edge 20 is nearer to 0 than to 48. With true the band keeps its own y and height.
    EXPECT_EQ (curves::snapBandToColumns ({ 20, 40, 100, 20 }, 384, 252, 8, true), juce::Rectangle<int> (0, 40, 96, 20));
    EXPECT_EQ (curves::snapBandToColumns ({ 20, 40, 100, 20 }, 384, 252, 0, false), juce::Rectangle<int> (20, 40, 100, 20))
        << "no column: unchanged";
    EXPECT_EQ (curves::snapBandToColumns ({ 20, 40, 100, 20 }, 384, 252, 1000, false), juce::Rectangle<int> (20, 40, 100, 20))
        << "columns narrower than a pixel: unchanged";
}

TEST (CurveMathTest, RepeatedKeyActsOnceWithin300Ms)
{
    curves::KeyRepeatGuard guard (0);

    EXPECT_TRUE (guard.accept ('B', 10)) << "a first key always acts";
    EXPECT_FALSE (guard.accept ('B', 200));
    // 440 ms after the accepted press but 250 ms after the refused one, so refused presses count
    // as the latest.
    EXPECT_FALSE (guard.accept ('B', 450)) << "auto-repeat keeps restarting the interval";
    EXPECT_TRUE (guard.accept ('P', 460)) << "another key acts at once";
    EXPECT_TRUE (guard.accept ('B', 470));
    // Exactly 300 ms after the last B is enough to act again.
    EXPECT_TRUE (guard.accept ('B', 770));
}
