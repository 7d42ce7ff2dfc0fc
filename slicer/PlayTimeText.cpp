/*
 * Formats times and positions as zero-padded text and steps the pulse's opacity, keeping no state:
 * the caller holds the Blink between paints.
 */
#include "slicer/PlayTimeText.h"

#include <limits>

namespace playTimeText
{
namespace
{
constexpr float blinkStep = 0.03f;
constexpr float blinkLowest = 0.6f;
constexpr float blinkHighest = 1.0f;

int toWholeMilliseconds (double seconds) noexcept
{
    const auto ms = seconds * 1000.0;

    // Negated so that NaN, which fails every comparison, also ends up as 0.
    if (! (ms > 0.0))
        return 0;

    // Must come before the cast, as converting a double outside int's range is undefined
    // behaviour.
    if (ms >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();

    return (int) ms;
}
} // namespace

juce::String formatPlayTime (double seconds)
{
    // 61.5 s becomes 61500 ms, shown as "01:01:500".
    const auto ms = toWholeMilliseconds (seconds);
    return juce::String::formatted ("%02d:%02d:%03d", ms / 60000, (ms / 1000) % 60, ms % 1000);
}

juce::String formatPlayPosition (int bar, int beat, int fraction)
{
    return juce::String::formatted ("%03d:%1d:%02d", bar, beat, fraction);
}

Blink nextBlink (Blink blink) noexcept
{
    blink.alpha += blink.step;

    if (blink.alpha > blinkHighest)
    {
        blink.alpha = blinkHighest;
        blink.step = -blinkStep;
    }
    else if (blink.alpha < blinkLowest)
    {
        blink.step = blinkStep;
    }

    return blink;
}
} // namespace playTimeText
