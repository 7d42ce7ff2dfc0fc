/*
 * Converts pixels to ticks and back, snaps them to a note-length grid, and derives loop-area
 * changes and ruler geometry. The functions keep no state, so they can be called in any order.
 * Drags go through snapPixel, which converts to a tick, snaps it and converts back, whereas
 * reportedRange stops at the snapped tick.
 */
#include "pianoroll/TimelineMath.h"

#include "core/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TimelineMath
{
namespace
{
float ticksPerPixelAtZoomOne (const SnapSettings& settings) noexcept
{
    return (float) settings.tickScale / static_cast<float> (config::gridLayout::pixelsPerClip);
}

bool canMapPixels (const SnapSettings& settings) noexcept
{
    return settings.tickScale > 0 && settings.zoomX > 0.0f;
}
} // namespace

float snapLengthTicks (const SnapSettings& settings) noexcept
{
    // With the default settings this is 4 · 96 · 0.0625 = 24 ticks.
    return 4.0f * (float) settings.ticksPerQuarter * settings.snapFraction;
}

float pixelToTick (float xPx, const SnapSettings& settings) noexcept
{
    if (settings.zoomX <= 0.0f)
        return 0.0f;

    return xPx * ticksPerPixelAtZoomOne (settings) / settings.zoomX;
}

float snapTick (float tick, float snapTicks) noexcept
{
    // The remainder below is taken on whole ticks; a snap length under one tick would make
    // its divisor 0, so such a length means "no snapping".
    if (! (snapTicks >= 1.0f) || ! std::isfinite (tick))
        return tick;

    // The finite check above is needed here, since converting an infinity or NaN to an integer is
    // undefined.
    const auto wholeTick = (long long) std::floor (tick);
    const auto wholeSnap = (long long) std::floor (snapTicks);
    const auto remainder = (float) (wholeTick % wholeSnap);

    // With a snap of 24, tick 32 leaves remainder 8, and 16 < 24 rounds down to 24; tick 36 leaves
    // 12, and 24 is not below 24, so it rounds up to 48.
    const auto steps = 2.0f * remainder < snapTicks ? std::floor (tick / snapTicks)
                                                    : std::ceil (tick / snapTicks);
    return steps * snapTicks;
}

float snappedTickAt (int xPx, const SnapSettings& settings) noexcept
{
    return snapTick (pixelToTick ((float) xPx, settings), snapLengthTicks (settings));
}

int snapPixel (int xPx, const SnapSettings& settings) noexcept
{
    // This must precede the division by q, which is 0 when tickScale is 0.
    if (! canMapPixels (settings) || ! (snapLengthTicks (settings) >= 1.0f))
        return xPx;

    const auto q = ticksPerPixelAtZoomOne (settings);
    const auto snapped = std::floor (snappedTickAt (xPx, settings));
    // With the default settings, pixel 100 is tick 80, which snaps to 72 and returns to pixel 72 /
    // 1.6 · 2 = 90.
    return (int) std::floor ((snapped / q) * settings.zoomX);
}

TickRange reportedRange (bool areaVisible, int leftPx, int rightPx,
                         const SnapSettings& settings) noexcept
{
    if (! areaVisible)
        return { 0.0, 0.0 };

    return { (double) snappedTickAt (leftPx, settings), (double) snappedTickAt (rightPx, settings) };
}

LoopAreaUpdate areaFromTimelineDrag (int pressXPx, int mouseXPx, const SnapSettings& settings) noexcept
{
    // The default result is "unchanged", so a small jitter during a click does not disturb an area
    // already shown.
    if (std::abs (mouseXPx - pressXPx) < minDragDistancePx)
        return {};

    const auto lo = snapPixel (std::max (0, std::min (pressXPx, mouseXPx)), settings);
    const auto hi = snapPixel (std::max (0, std::max (pressXPx, mouseXPx)), settings);

    // The width is tested after snapping, so a long enough drag can still hide the area: with the
    // defaults, 92 and 100 both snap to 90.
    if (hi - lo < minLoopWidthPx)
        return { LoopAreaUpdate::Kind::hide, 0, 0 };

    return { LoopAreaUpdate::Kind::place, lo, hi - lo };
}

LoopAreaUpdate areaFromLeftFlagDrag (int areaLeftPx, int areaWidthPx, int mouseXPx,
                                     const SnapSettings& settings) noexcept
{
    const auto rightPx = areaLeftPx + areaWidthPx;

    if (std::abs (mouseXPx - rightPx) < flagCollapseDistancePx)
        return { LoopAreaUpdate::Kind::hide, 0, 0 };

    const auto newLeft = snapPixel (std::max (0, mouseXPx), settings);
    // A left flag snapped beyond the right edge gives width 0 instead of a negative one.
    return { LoopAreaUpdate::Kind::place, newLeft, std::max (0, rightPx - newLeft) };
}

LoopAreaUpdate areaFromRightFlagDrag (int areaLeftPx, int mouseXPx, const SnapSettings& settings) noexcept
{
    if (std::abs (mouseXPx - areaLeftPx) < flagCollapseDistancePx)
        return { LoopAreaUpdate::Kind::hide, 0, 0 };

    const auto newRight = snapPixel (std::max (0, mouseXPx), settings);
    // With the default settings and a left edge at 90, a drop at 40 snaps to 30, so the area
    // becomes 30 with width 0.
    const auto newLeft = std::min (areaLeftPx, newRight);
    return { LoopAreaUpdate::Kind::place, newLeft, newRight - newLeft };
}

FlagGrab flagAt (int areaLeftPx, int areaWidthPx, int flagWidthPx, int mouseXPx) noexcept
{
    // Capping the grip keeps it inside a narrow area. For an area at 100, 20 wide, with flags of
    // 15, a press at 110 lies in both grips and goes left, while 117 goes right.
    const auto grip = std::min (flagWidthPx, areaWidthPx);

    if (grip <= 0)
        return FlagGrab::none;

    if (mouseXPx >= areaLeftPx && mouseXPx < areaLeftPx + grip)
        return FlagGrab::left;

    const auto rightPx = areaLeftPx + areaWidthPx;

    if (mouseXPx >= rightPx - grip && mouseXPx < rightPx)
        return FlagGrab::right;

    return FlagGrab::none;
}

RulerGeometry rulerGeometry (int beatsPerBar, int heightPx, float zoomX, float zoomY) noexcept
{
    static constexpr double sectionLineTopRatio = 1.65;
    static constexpr double tickTopRatio = 1.35;

    RulerGeometry geometry;
    const auto lineTop = std::max (0, (int) std::floor ((double) heightPx / sectionLineTopRatio));
    geometry.topPx = (int) std::floor (zoomY * (float) lineTop);
    geometry.bottomPx = (int) std::floor ((float) heightPx * zoomY);
    // Derived from the already scaled topPx, so zoomY must not be applied again. At height 50 and
    // zoomY 1, the top is 30, the ticks start at 40 and the bottom is 50.
    geometry.tickTopPx = (int) std::floor ((double) geometry.topPx * tickTopRatio);
    geometry.sectionWidthPx = static_cast<float> (config::gridLayout::pixelsPerClip) * zoomX;

    // Widened before squaring, as the product overflows a 32-bit int from 46341 beats on.
    const auto beats = (long long) std::max (0, beatsPerBar);
    geometry.subStepCount = beats * beats;
    geometry.subStepWidthPx = geometry.subStepCount > 0 ? geometry.sectionWidthPx / (float) geometry.subStepCount
                                                        : 0.0f;
    return geometry;
}

bool drawsSubStepTick (const RulerGeometry& geometry, long long subStep) noexcept
{
    return geometry.subStepWidthPx >= minTickedSubStepPx && subStep != 0;
}

bool drawsSubStepLabel (const RulerGeometry& geometry, long long subStep, int beatsPerBar) noexcept
{
    if (beatsPerBar <= 0)
        return false;

    // Sub-steps from 9 to just under 11 pixels wide therefore get ticks, but labels only on beats.
    return geometry.subStepWidthPx >= minLabelledSubStepPx || subStep % beatsPerBar == 0;
}

std::optional<double> secondsPerTick (int tempo, int ticksPerQuarter) noexcept
{
    if (tempo <= 0 || ticksPerQuarter <= 0)
        return std::nullopt;

    // Tempo 120 at 96 ticks per quarter gives 60 / 11520, about 0.0052 seconds. Multiplying as
    // doubles avoids integer overflow.
    return 60.0 / ((double) tempo * (double) ticksPerQuarter);
}
} // namespace TimelineMath
