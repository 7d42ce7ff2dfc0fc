/*
 * Turns a chain of marker positions into the few normalised samples a note keeps, and does the
 * pixel arithmetic for snapping, limiting and moving markers. normalisedBezier runs the curve
 * steps in order: sample in panel pixels, scale to fractions, thin; input that gives no samples
 * ends as an empty list. Marker positions are top-left corners, so half a marker is added for a
 * curve point and subtracted for a snap or a panel limit. Only KeyRepeatGuard keeps state between
 * calls.
 */
#include "curves/CurveMath.h"

#include <cmath>

namespace curves
{
namespace
{
constexpr float snapDistancePx = 9.0f;
}

juce::Array<BezierSample> sampleChain (const juce::Array<juce::Point<int>>& positions, float step, float markerSize)
{
    juce::Array<BezierSample> samples;
    const auto n = positions.size();

    // The negated comparison refuses a NaN step too; a step of 0 would leave t where it is, and
    // the loop below would not end.
    if (n - 2 <= 0 || ! (step > 0.0f))
        return samples;

    const auto half = markerSize * 0.5f;
    const auto end = (float) (n - 2);
    float t = 0.0f;
    float u = 0.0f;

    samples.ensureStorageAllocated ((int) (end / step) + 2);

    while (end > t)
    {
        // t runs over the whole chain, u only within the current segment. With step 0.25 the move
        // from t = 1 to 1.25 takes u past 1, so t becomes floor (1.25) + 1 = 2, the next anchor,
        // and u starts again at 0.
        if (u > 1.0f)
        {
            t = std::floor (t) + 1.0f;
            u = 0.0f;
        }

        const auto i = (int) t;
        const auto f = t - (float) i;

        // Only whole segments: a sample from a missing end point would be a point at the
        // panel's corner, which plays as an almost full bend.
        if (i + 2 < n)
        {
            const auto p0 = positions.getReference (i).toFloat();
            const auto p1 = positions.getReference (i + 1).toFloat();
            const auto p2 = positions.getReference (i + 2).toFloat();
            // (1 − f)² P0 + 2f(1 − f) P1 + f² P2, written from P0 so that equal points give
            // exactly that point: a flat line stays one value and thins to one event.
            const auto b = 2.0f * f * (1.0f - f);
            const auto c = f * f;
            const auto point = p0 + (p1 - p0) * b + (p2 - p0) * c;
            // The exact comparison works because u is set to 0 at a segment's start and the step
            // is positive.
            samples.add ({ point + juce::Point<float> (half, half), u == 0.0f });
        }

        t += step;
        u += step;
    }

    return samples;
}

juce::Array<juce::Point<float>> normaliseSamples (const juce::Array<BezierSample>& samples, float widthPx, float heightPx)
{
    juce::Array<juce::Point<float>> normalised;

    if (! (widthPx > 0.0f) || ! (heightPx > 0.0f))
        return normalised;

    normalised.ensureStorageAllocated (samples.size());

    // A centre at y = 63 in a panel 252 high gives 0.75. Nothing is limited here: a centre outside
    // the panel gives a fraction outside 0..1.
    for (const auto& s : samples)
        normalised.add ({ s.centrePx.x / widthPx, 1.0f - s.centrePx.y / heightPx });

    return normalised;
}

juce::Array<juce::Point<float>> thinSamples (const juce::Array<juce::Point<float>>& samples)
{
    juce::Array<juce::Point<float>> changing;
    auto lastY = -2.0f;

    for (const auto& s : samples)
    {
        if (s.y != lastY)
        {
            changing.add (s);
            lastY = s.y;
        }
    }

    juce::Array<juce::Point<float>> thinned;
    const auto count = changing.size();

    if (count >= 4)
    {
        // Stopping at count − 3 leaves the end to the step below: 8 changing samples give indexes
        // 0 and 3, then the last one, 7.
        for (int k = 0; k < count - 3; k += 3)
            thinned.add (changing.getReference (k));

        const auto last = changing.getLast();

        if (last != thinned.getLast())
            thinned.add (last);
    }
    else if (count > 0)
    {
        const auto last = changing.getLast();

        if (last != juce::Point<float>())
            thinned.add (last);
    }

    return thinned;
}

juce::Array<juce::Point<float>> normalisedBezier (const juce::Array<juce::Point<int>>& positions,
                                                  juce::Rectangle<int> area, float step, float markerSize)
{
    return thinSamples (normaliseSamples (sampleChain (positions, step, markerSize),
                                          (float) area.getWidth(), (float) area.getHeight()));
}

//==============================================================================
float snapToGrid (float v, float cellPx, float markerSize)
{
    if (! (cellPx > 0.0f) || ! std::isfinite (cellPx) || ! std::isfinite (v))
        return v;

    const auto r = std::fmod (v, cellPx);
    const auto upper = r >= cellPx / 2.0f;
    const auto distance = upper ? cellPx - r : r;

    // A distance of exactly 9 does not snap: with 50-pixel cells and a marker of 10, 108 becomes
    // 100 − 5 = 95, while 109 stays.
    if (distance >= snapDistancePx)
        return v;

    return (std::trunc (v / cellPx) + (upper ? 1.0f : 0.0f)) * cellPx - markerSize / 2.0f;
}

float rowCellPx (float panelHeightPx, int pitchRange)
{
    // The 0 given for an empty range avoids a division by zero, and snapToGrid takes it as no
    // grid.
    return pitchRange > 0 ? panelHeightPx / (float) (2 * pitchRange) : 0.0f;
}

float columnCellPx (float panelWidthPx, int grid)
{
    return grid > 0 ? panelWidthPx / (float) grid : 0.0f;
}

float clampToPanel (float v, float extentPx, float markerSize)
{
    const auto half = markerSize / 2.0f;
    // With an extent of 384 and a marker of 10 the limits are −5 and 379: −3 becomes −5, 400
    // becomes 379.
    return juce::jmin (extentPx - half, v < 0.0f ? -half : v);
}

juce::Point<int> clampMarkerToPanel (juce::Point<int> topLeft, int panelWidthPx, int panelHeightPx, float markerSize)
{
    // In float, so no int arithmetic meets the extreme values a file may hold; the results
    // lie between −markerSize / 2 and the panel's size.
    return { (int) clampToPanel ((float) topLeft.x, (float) panelWidthPx, markerSize),
             (int) clampToPanel ((float) topLeft.y, (float) panelHeightPx, markerSize) };
}

juce::Rectangle<int> snapBandToColumns (juce::Rectangle<int> band, int panelWidthPx, int panelHeightPx,
                                        int grid, bool keepVertical)
{
    const auto cell = grid > 0 ? panelWidthPx / grid : 0;

    if (cell <= 0)
        return band;

    const auto roundToCell = [cell] (int v)
    {
        // For a cell of 38, 56 leaves 18 and goes down to 38, while 57 leaves 19, half a cell, and
        // goes up to 76.
        const auto remainder = v % cell;
        return remainder < cell / 2 ? v - remainder : v - remainder + cell;
    };

    band.setX (roundToCell (band.getX()));
    band.setWidth (juce::jmax (0, roundToCell (band.getWidth())));

    if (! keepVertical)
        band.setVerticalRange ({ 0, panelHeightPx });

    return band;
}

juce::Point<int> moveByDragStep (juce::Point<int> position, int dx, int dy, int mode,
                                 int panelWidthPx, int panelHeightPx, float markerSize)
{
    const auto half = markerSize / 2.0f;
    const auto moved = [half] (int v, int d, int extent)
    {
        // Subtracting d adds the mouse movement, as d is negated. Only values below −half are
        // raised: with a marker of 10, 2 − 5 stays −3, where copyDropPosition gives −5.
        return (int) juce::jmin ((float) extent - half, std::trunc (juce::jmax (-half, (float) (v - d))));
    };

    if (mode == 0 || mode == 2)
        position.x = moved (position.x, dx, panelWidthPx);

    if (mode == 1 || mode == 2)
        position.y = moved (position.y, dy, panelHeightPx);

    return position;
}

juce::Point<int> copyDropPosition (juce::Point<int> position, juce::Point<int> offset,
                                   int panelWidthPx, int panelHeightPx, float markerSize)
{
    const auto half = markerSize / 2.0f;
    const auto dropped = [half] (int v, int d, int extent)
    {
        auto result = (float) (v - d);

        if (result < 0.0f)
            result = -half;

        return (int) std::trunc (juce::jmin ((float) extent - half, result));
    };

    return { dropped (position.x, offset.x, panelWidthPx), dropped (position.y, offset.y, panelHeightPx) };
}

//==============================================================================
bool KeyRepeatGuard::accept (int keyCode, juce::int64 nowMs) noexcept
{
    auto elapsedMs = (juce::int64) guardMs;

    if (keyCode == lastKeyCode)
        elapsedMs = nowMs - lastKeyTimeMs;
    else
        lastKeyCode = keyCode;

    // Stored for refused presses too: after another key, presses of one key at 0, 200 and 450 ms
    // let only the first act, as the last gap is 250.
    lastKeyTimeMs = nowMs;
    return elapsedMs >= guardMs;
}
} // namespace curves
