/*
 * Turns clip ticks and piano keys into grid pixels and back, and works out the row spans, row
 * shades and vertical time lines of the grid. A mapping made from clip length and zoom carries the
 * scale; its methods read it without changing it. Vertical placement goes through one shared row
 * function, so notes and painted rows agree. Time lines come out as a list sorted by x, which the
 * lookup by pixel depends on. Float steps and truncations are part of the result: reordering them,
 * or widening them to double, can move things by a pixel.
 */
#include "pianoroll/GridGeometry.h"

#include "core/MidiRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pianoroll
{
int truncateToInt (double value) noexcept
{
    // NaN has to go first: its comparisons are all false, so the clamp below would pass it on to
    // the cast.
    if (std::isnan (value))
        return 0;

    // Both int limits are exact in a double, so the clamp cannot round past them; infinities end
    // at the limits too.
    constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::min());
    constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());
    return static_cast<int> (juce::jlimit (lowest, highest, value));
}

//==============================================================================
GridMapping GridMapping::forClip (int lengthTicks, float zoomX, float zoomY) noexcept
{
    // Nothing is checked here: a length of 0 gives a q of 0, which isValid() reports later. A clip
    // of 384 ticks gives q = 1.6.
    GridMapping mapping;
    mapping.ticksPerPixel = static_cast<float> (lengthTicks) / static_cast<float> (config::gridLayout::pixelsPerClip);
    mapping.zoomX = zoomX;
    mapping.zoomY = zoomY;
    return mapping;
}

bool GridMapping::isValid() const noexcept
{
    // The comparisons alone would let infinity through, hence the separate finite tests.
    return std::isfinite (ticksPerPixel) && std::isfinite (zoomX) && std::isfinite (zoomY)
        && ticksPerPixel > 0.0f && zoomX > 0.0f && zoomY > 0.0f;
}

int GridMapping::tickToX (double tick) const noexcept
{
    if (! isValid())
        return 0;

    // The division runs in double (the tick is a double), its result is narrowed to float
    // before the zoom, exactly as every other placement of the grid does it.
    const auto unzoomed = static_cast<float> (tick / static_cast<double> (ticksPerPixel));
    // With q = 1.6 and zoom 2, tick 96 gives 60, then x = 120. The float 1.6 is slightly above
    // 1.6, so in double the quotient would stay just under 60 and truncate to 119; the narrowing
    // rounds it back.
    return truncateToInt (static_cast<double> (unzoomed * zoomX));
}

int GridMapping::lengthToWidth (double startTick, double endTick) const noexcept
{
    if (! isValid())
        return 0;

    // A fraction of a tick adds no width: 95.7 ticks count as 95, which at q = 1.6 and zoom 2 is
    // 118.75, so 118 pixels. An end before the start gives a negative width.
    const auto wholeTicks = static_cast<float> (truncateToInt (endTick - startTick));
    return truncateToInt (static_cast<double> ((wholeTicks / ticksPerPixel) * zoomX));
}

int keyRowTop (int key, float zoomY, int rowHeight) noexcept
{
    // For key 60 at zoom 0.9 this is 1340, and the float product rounds to 1206; in double it
    // would be just below and floor to 1205. There is no range check, and computeRowSpans() relies
    // on that for key -1.
    const auto unzoomed = static_cast<float> ((config::gridLayout::topKey - key) * rowHeight);
    return truncateToInt (std::floor (static_cast<double> (unzoomed * zoomY)));
}

int GridMapping::keyToY (int key) const noexcept
{
    return keyRowTop (key, zoomY);
}

int GridMapping::rowHeightPx() const noexcept
{
    // Truncated on its own, so it can be a pixel less than the distance between two row tops: at
    // zoom 0.33 it is 6, while rows start at 0, 6 and 13.
    return truncateToInt (static_cast<double> (static_cast<float> (config::gridLayout::rowHeight) * zoomY));
}

double GridMapping::xToTick (double x) const noexcept
{
    if (! isValid())
        return 0.0;

    // The fraction is kept, and snapping is left to the caller: with q = 1.6 and zoom 2, x = 3 is
    // tick 2.4.
    return x * static_cast<double> (ticksPerPixel) / static_cast<double> (zoomX);
}

int GridMapping::yToKey (double y) const noexcept
{
    // Tests the vertical zoom alone, because q and the horizontal zoom play no part in the row.
    if (! (std::isfinite (zoomY) && zoomY > 0.0f))
        return config::gridLayout::topKey;

    // Truncation is toward zero, so at zoom 1 any y from -19 to 19 gives key 127, and 20 gives
    // 126.
    return config::gridLayout::topKey - truncateToInt (y / config::gridLayout::rowHeight / static_cast<double> (zoomY));
}

PixelBox GridMapping::noteBox (double startTick, double endTick, int key) const noexcept
{
    // Left edge and width are truncated separately, so the right edge may fall a pixel short of
    // tickToX (endTick). With q = 1.6 and zoom 2, ticks 11 to 16 give x = 13 and width 6, ending
    // at 19, while tick 16 is at 20.
    return { tickToX (startTick), keyToY (key), lengthToWidth (startTick, endTick), rowHeightPx() };
}

//==============================================================================
std::array<RowSpan, config::gridLayout::numKeys> computeRowSpans (float zoomY) noexcept
{
    std::array<RowSpan, config::gridLayout::numKeys> spans {};

    for (int key = 0; key < config::gridLayout::numKeys; ++key)
    {
        spans[(size_t) key].top = keyRowTop (key, zoomY);
        // The bottom is the next lower key's top, not top plus height, so neighbouring rows meet
        // without gap or overlap at any zoom. Key 0 asks for key -1, which is 2560 at zoom 1.
        spans[(size_t) key].bottom = keyRowTop (key - 1, zoomY);
    }

    return spans;
}

juce::Array<int> defaultBlackKeyClasses()
{
    return { 1, 3, 6, 8, 10 };
}

std::array<RowShade, 12> computeRowShades (bool keyMatchEnabled, int keyMatchKeyId, int keyMatchModeId,
                                           const juce::Array<int>& scale,
                                           const juce::Array<int>& blackKeyClasses)
{
    std::array<RowShade, 12> shades {};

    // The plain shades go in first, so pitch classes outside the scale keep them when the scale
    // overwrites its own below.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        shades[(size_t) pitchClass] = blackKeyClasses.contains (pitchClass) ? RowShade::blackKey
                                                                             : RowShade::whiteKey;

    if (! keyMatchEnabled || keyMatchKeyId == 0 || keyMatchModeId == 0)
        return shades;

    for (const auto interval : scale)
    {
        // Written so that a negative sum still lands on 0..11.
        const auto pitchClass = (((interval + keyMatchKeyId - 1) % 12) + 12) % 12;
        // Key id 10 with interval 4 gives 13, which wraps to pitch class 1.
        shades[(size_t) pitchClass] = RowShade::scale;
    }

    return shades;
}

bool hasRowSeparator (int key) noexcept
{
    // The extra + 12 keeps negative keys in range, since % keeps the sign: -1 becomes 11.
    const auto pitchClass = ((key % 12) + 12) % 12;
    return pitchClass == 11 || pitchClass == 4;
}

//==============================================================================
float subdivisionsPerBeat (float beatWidthPx, int barsPerClip, float quantizeFraction) noexcept
{
    // Written as negated comparisons so that NaN is refused as well.
    if (! (beatWidthPx > 0.0f) || ! std::isfinite (beatWidthPx) || barsPerClip <= 0
        || ! (quantizeFraction > 0.0f) || ! std::isfinite (quantizeFraction))
        return 0.0f;

    // One bar at 0.0625 gives 16. On a 40-pixel beat that is 2.5 pixels apart, so it halves to 8,
    // at 5 pixels. Narrow beats can end below 1, which computeTimeLines() treats as no
    // subdivisions.
    auto count = static_cast<float> (barsPerClip) / quantizeFraction;

    // Spacing grows with every halving, so this ends once lines are 4 pixels apart.
    while (count > 0.0f && beatWidthPx / count < config::gridLayout::minSubdivisionSpacingPx)
        count *= 0.5f;

    return count;
}

namespace
{
    void addLine (std::vector<TimeLine>& lines, double x, TimeLineKind kind)
    {
        const auto left = std::floor (x);
        lines.push_back ({ truncateToInt (left), truncateToInt (std::floor (x + 1.0) - left), kind });
    }
}

std::vector<TimeLine> computeTimeLines (const TimeLineSettings& settings)
{
    std::vector<TimeLine> lines;

    const auto n = settings.numerator;
    const auto zoomX = settings.zoomX;

    if (n <= 0 || ! (zoomX > 0.0f) || ! std::isfinite (zoomX))
        return lines;

    const auto unitWidth = static_cast<double> (static_cast<float> (config::gridLayout::pixelsPerClip) * zoomX);
    const auto beatWidth = (static_cast<float> (config::gridLayout::pixelsPerClip) / static_cast<float> (n)) * zoomX;
    const auto subdivisions = subdivisionsPerBeat (beatWidth, settings.barsPerClip, settings.quantizeFraction);
    const auto barDivisor = settings.barsPerClip > 0
                              ? static_cast<int> (std::floor (subdivisions / static_cast<float> (settings.barsPerClip)))
                              : 0;
    // The bar divisor must be above 0 here, as it is the right side of a modulo in the loop below.
    const auto drawSubdivisions = subdivisions > 1.0f && barDivisor > 0;
    const auto limit = settings.maxX > 0 ? static_cast<double> (settings.maxX)
                                         : std::numeric_limits<double>::max();

    // Counted in 64 bits so that a large numerator cannot overflow the unit count.
    const auto lastUnit = config::gridLayout::numBeatsDrawnPerNumerator * static_cast<juce::int64> (n);

    for (juce::int64 u = 0; u <= lastUnit; ++u)
    {
        const auto unitX = std::floor (static_cast<double> (u) * unitWidth);

        if (unitX >= limit)
            break;

        addLine (lines, unitX, (u % n) == 0 ? TimeLineKind::clipBoundary : TimeLineKind::clipUnit);

        for (int j = 0; j < n; ++j)
        {
            // Beats are measured from the floored unit line, so rounding does not build up from
            // unit to unit.
            const auto beatX = static_cast<double> (beatWidth) * j + unitX;

            if (beatX >= limit)
                break;

            // Slot 0 starts on the unit line already added, so it gets no beat line, but its
            // subdivisions are still drawn.
            if (j >= 1)
                addLine (lines, beatX, TimeLineKind::beat);

            if (! drawSubdivisions)
                continue;

            for (int s = 1; static_cast<float> (s) < subdivisions; ++s)
            {
                const auto x = beatX + s * static_cast<double> (beatWidth) / static_cast<double> (subdivisions);

                if (x >= limit)
                    break;

                // The bar test comes first because a bar division is often a multiple of 4 too.
                // With 2 bars, 0.0625 and 120-pixel beats, 32 halves to 16 and the divisor is 8: s
                // = 8 marks a bar, 4 and 12 a quarter.
                const auto kind = (s % barDivisor) == 0 ? TimeLineKind::barSubdivision
                                : (s % 4) == 0          ? TimeLineKind::quarterSubdivision
                                                        : TimeLineKind::subdivision;
                addLine (lines, x, kind);
            }
        }
    }

    // Generated in ascending order already; the stable sort only guards rounding ties.
    std::stable_sort (lines.begin(), lines.end(),
                      [] (const TimeLine& a, const TimeLine& b) { return a.x < b.x; });
    return lines;
}

size_t firstLineReaching (const std::vector<TimeLine>& lines, int x) noexcept
{
    // Widths are tiny next to the spacing, so searching by the left edge one pixel early and
    // then skipping the few lines that end before x is exact.
    auto it = std::lower_bound (lines.begin(), lines.end(), x,
                                [] (const TimeLine& line, int value) { return line.x + line.width <= value - 1; });

    while (it != lines.end() && it->x + it->width <= x)
        ++it;

    // With one-pixel lines at 0, 7 and 15 and x = 8, the search stops at index 1, whose right edge
    // is 8, and the loop moves on to 2. When no line reaches x the result is lines.size(), so test
    // it before indexing.
    return static_cast<size_t> (it - lines.begin());
}

float verticalScrollProportion (int highestKey, int lowestKey) noexcept
{
    // Key 127 is the top row, so it maps to 0 and key 0 to 1. Keys 48 to 72 centre on 60, about
    // 0.53.
    if (highestKey == lowestKey)
        return 1.0f - static_cast<float> (highestKey) / static_cast<float> (config::midiRange::highestKey);

    return 1.0f - (static_cast<float> (lowestKey) + static_cast<float> (highestKey - lowestKey) * 0.5f)
                  / static_cast<float> (config::midiRange::highestKey);
}

} // namespace pianoroll
