/*
 * Turns a typed piece count into a layout of equal note pieces, and cuts a single span at a tick.
 * These are pure calculations with no shared state: the parsed count goes to the planner, and the
 * caller builds notes and buttons from the result. A count of zero or less needs no check in
 * between, since the planner answers it with the too-short flag and no pieces.
 */
#include "pianoroll/NoteSplitting.h"

#include <cmath>
#include <limits>

namespace pianoroll
{
namespace
{
    /** A piece needs one pixel of note and one of gap; below that its note has no length. */
    constexpr int minimumPiecePitchPx = 2;
}

int parseSplitCount (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    // One past the int maximum, 2147483648, so that a minus sign can still reach the int minimum;
    // clamping after each digit keeps the product far inside 64 bits.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 value = 0;

    while (p.isDigit())
    {
        value = juce::jmin (limit, value * 10 + (juce::int64) (*p - '0'));
        ++p;
    }

    if (negative)
        return (int) -value;

    return (int) juce::jmin (value, (juce::int64) std::numeric_limits<int>::max());
}

SplitPlan planEqualSplit (double startTick, int key, int widthPx, int count, const GridMapping& mapping)
{
    SplitPlan plan;

    if (count <= 0 || ! mapping.isValid() || ! std::isfinite (startTick))
    {
        plan.isTooShort = true;
        return plan;
    }

    // For 100 pixels and 3 pieces the pitch is 33: buttons are 32 wide with a one-pixel gap, and
    // one pixel stays uncovered.
    const int pitchPx = (int) ((float) widthPx / (float) count);

    if (pitchPx < minimumPiecePitchPx)
    {
        plan.isTooShort = true;
        return plan;
    }

    const double q = mapping.ticksPerPixel;
    const double pitchTicks = q * pitchPx / mapping.zoomX;
    const double gapTicks = q / mapping.zoomX;
    const int y = mapping.keyToY (key);
    const int height = mapping.rowHeightPx();

    plan.pieces.reserve ((size_t) count);

    for (int j = 1; j <= count; ++j)
    {
        TickSpan span { startTick + pitchTicks * (j - 1), startTick + pitchTicks * j - gapTicks };
        int width = pitchPx - 1;

        if (span.endTick <= 0.0)
            continue;

        // This piece straddles tick 0, so its width is measured again from the shortened span.
        if (span.startTick < 0.0)
        {
            span.startTick = 0.0;
            width = mapping.lengthToWidth (span.startTick, span.endTick);
        }

        plan.pieces.push_back ({ span, { mapping.tickToX (std::trunc (span.startTick)), y, width, height } });
    }

    return plan;
}

std::optional<std::pair<TickSpan, TickSpan>> splitSpanAt (TickSpan span, double splitTick) noexcept
{
    if (! (span.startTick < splitTick && splitTick < span.endTick))
        return std::nullopt;

    return std::make_pair (TickSpan { span.startTick, splitTick }, TickSpan { splitTick, span.endTick });
}

} // namespace pianoroll
