/*
 * Turns a curve value into note weights, turns a drag into a new curve value, and computes two
 * rectangles of a panel. slashWeight picks a sample position and passes it to weight, which takes
 * its exponent from exponentOf. adjustedValue returns its sum unclamped; the clamp is applied in
 * exponentOf, when a weight is worked out.
 */
#include "dialogs/OffsetCurve.h"

#include <cmath>

namespace offsetCurve
{
namespace
{
constexpr float positiveStepFactor = 0.1f;
constexpr float negativeStepFactor = 0.05f;
constexpr int plotMarginPx = 3;
constexpr int adjustTitlePx = 30;
constexpr int adjustBottomPx = 40;
}

double exponentOf (float curveValue, float minValue, float maxValue)
{
    return (double) juce::jlimit (minValue, maxValue, curveValue) / juce::MathConstants<double>::euler;
}

double weight (double x, float curveValue, float minValue, float maxValue)
{
    return std::pow (x, exponentOf (curveValue, minValue, maxValue));
}

double slashWeight (int rank, int count, const juce::Array<float>& samplePositions, int sampleCount,
                    float curveValue, float minValue, float maxValue)
{
    if (count <= 2)
        return 1.0;

    // The 64-bit product cannot overflow, and count is at least 3 here, so the divisor is not
    // zero. With 101 samples and 5 notes, rank 2 reads index 100 * 2 / 4 = 50 and rank 4 the last
    // one, 100.
    const auto index = ((juce::int64) (sampleCount - 1) * rank) / (count - 1);
    const auto x = juce::isPositiveAndBelow (index, (juce::int64) samplePositions.size())
                       ? (double) samplePositions.getUnchecked ((int) index)
                       : 0.0;
    return weight (x, curveValue, minValue, maxValue);
}

float adjustedValue (float curveValue, int offsetPx, int plotHeightPx, float minValue, float maxValue)
{
    if (plotHeightPx <= 0)
        return curveValue;

    const auto ratio = (float) offsetPx / (float) plotHeightPx;
    // Half the plot height moves a value of 1 to 1.05, but 0 takes the smaller factor and moves to
    // 0.025.
    const auto step = ratio * (curveValue > 0.0f ? positiveStepFactor : negativeStepFactor);

    // A step back towards the range still passes.
    if ((curveValue < minValue && step < 0.0f) || (step > 0.0f && curveValue > maxValue))
        return curveValue;

    return curveValue + step;
}

juce::Rectangle<int> plotArea (int widthPx, int heightPx, int titleHeightPx, int bottomHeightPx)
{
    const auto top = juce::jmin (titleHeightPx, heightPx);
    const auto w = juce::jmax (widthPx - 2 * plotMarginPx, 0);
    const auto below = heightPx - top;
    // A height of 150 with bands of 30 and 40 leaves 150 - 30 - 40 - 6 = 74.
    const auto h = below < bottomHeightPx ? 0 : juce::jmax (below - bottomHeightPx - 2 * plotMarginPx, 0);
    return { plotMarginPx, top + plotMarginPx, w, h };
}

juce::Rectangle<int> adjustingArea (juce::Rectangle<int> panelBounds)
{
    const auto h = panelBounds.getHeight();
    const auto t = juce::jmin (h, adjustTitlePx);
    const auto c = juce::jmax (h - t - adjustBottomPx, 0);
    return { panelBounds.getX(), panelBounds.getY() + t, panelBounds.getWidth(), c };
}
} // namespace offsetCurve
