/*
 * Works out what mouse gestures on the note grid mean: the note a drag or click would make, the
 * rubber band and what it touches, tool line positions, and the play time under a pixel. The
 * functions keep no state; they take plain numbers and return plain values, so the caller applies
 * the result. Both note planners refuse an unusable context, convert pixels to ticks, snap if
 * asked, then check key, start and length before setting isValid. Callers must test that flag
 * before using the note.
 */
#include "pianoroll/GridMouseLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pianoroll
{
namespace
{
constexpr float minimumLengthPerBar = 0.0078125f; // 1/128 of a bar
constexpr double fallbackTempo = 120.0;
constexpr double fallbackTicksPerQuarter = 96.0;

bool isPositive (float value) noexcept
{
    return std::isfinite (value) && value > 0.0f;
}

/** q, ticks per pixel at horizontal zoom 1, in single precision as the grid computes it. */
float ticksPerPixelOf (int clipLengthTicks) noexcept
{
    return static_cast<float> (clipLengthTicks) / static_cast<float> (config::gridLayout::pixelsPerClip);
}

bool isUsable (const GridMouseContext& c) noexcept
{
    // Both planners test this first, as they divide by q and by each zoom.
    return c.clipLengthTicks > 0 && isPositive (c.zoomX) && isPositive (c.zoomY);
}

/** The row index (0 = key 127) of pixel y: (int)(y / 20 / zY). */
int rowAt (int y, float zoomY) noexcept
{
    // Truncates toward zero, so a y just above the grid would count as row 0; the planners reject
    // negative y before calling this.
    return truncateToInt (static_cast<double> (static_cast<float> (y) / static_cast<float> (config::gridLayout::rowHeight) / zoomY));
}

/** Whole ticks to pixels: (float)(int)ticks / q · zX. */
float wholeTicksToPixels (double ticks, float q, float zoomX) noexcept
{
    // Same steps as GridMapping::lengthToWidth(), but the fraction is kept so that callers can
    // compare widths before flooring.
    return static_cast<float> (truncateToInt (ticks)) / q * zoomX;
}

int floorToInt (double value) noexcept
{
    return truncateToInt (std::floor (value));
}
} // namespace

//==============================================================================
double snapToStep (double value, double step) noexcept
{
    if (! std::isfinite (value) || ! std::isfinite (step))
        return value;

    const auto wholeStep = truncateToInt (step);

    // A step of 0.5 has a whole part of 0, which would be the divisor of the modulo below.
    if (wholeStep < 1)
        return value;

    const auto remainder = truncateToInt (value) % wholeStep;
    const auto steps = value / step;
    // With step 24, 36 leaves 12 and goes up to 48, while 35 leaves 11 and goes down to 24. An
    // exact multiple leaves 0 and stays. Negative values have a remainder of 0 or less and go
    // down: -10 becomes -24.
    const auto wholeSteps = step <= 2.0 * remainder ? std::ceil (steps) : std::floor (steps);

    return static_cast<double> (truncateToInt (wholeSteps)) * step;
}

double drawingStepTicks (int ticksPerQuarter, float wholeNoteFraction) noexcept
{
    // 96 ticks per quarter at 0.0625 give 24.
    return static_cast<double> (static_cast<float> (ticksPerQuarter) * 4.0f * wholeNoteFraction);
}

double addingStepTicks (int ticksPerQuarter, float wholeNoteFraction, int barsPerClip) noexcept
{
    const auto bars = std::max (1, barsPerClip);
    return static_cast<double> (static_cast<float> (ticksPerQuarter) * 4.0f * wholeNoteFraction / static_cast<float> (bars));
}

//==============================================================================
PlannedNote planDrawnNote (const GridMouseContext& c, PixelPoint press, int currentX) noexcept
{
    PlannedNote plan;

    // The plan is still in its default state here, so early returns give isValid false.
    if (! isUsable (c) || press.y < 0)
        return plan;

    const auto q = ticksPerPixelOf (c.clipLengthTicks);
    const auto step = drawingStepTicks (c.ticksPerQuarter, c.quantizeFraction);

    // Length and its preview width.
    auto length = static_cast<double> (static_cast<float> (currentX - press.x) * q / c.zoomX);

    // With q = 1.6, zoom 2 and step 24, a 50-pixel drag is 40 ticks and snaps to 48. A 6-pixel
    // drag is 4.8 ticks and snaps to 0, which the minimum below replaces.
    if (c.gridSnap)
        length = snapToStep (length, step);

    const auto previewWidth = wholeTicksToPixels (length, q, c.zoomX);

    // Start.
    auto start = static_cast<double> (static_cast<float> (press.x) * q / c.zoomX);

    if (c.gridSnap)
        start = snapToStep (start, step);

    // Minimum: 1/128 of a bar.
    const auto bars = std::max (1, c.barsPerClip);
    const auto minimum = static_cast<double> (static_cast<float> (c.clipLengthTicks) * minimumLengthPerBar / static_cast<float> (bars));
    // Also covers a drag to the left: its negative length becomes the minimum, and the start stays
    // at the press. For a 384-tick, one-bar clip the minimum is 3 ticks.
    const auto noteLength = std::max (minimum, length);
    const auto width = std::max (wholeTicksToPixels (minimum, q, c.zoomX), previewWidth);

    const auto row = rowAt (press.y, c.zoomY);
    const auto key = config::gridLayout::topKey - row;

    // The start is negative when the press is left of the grid. The length test is written so that
    // NaN fails it.
    if (key < 0 || key > config::gridLayout::topKey || start < 0.0 || ! (noteLength > 0.0))
        return plan;

    plan.isValid = true;
    plan.key = key;
    plan.startTick = start;
    plan.endTick = start + noteLength;
    plan.box = { floorToInt (wholeTicksToPixels (start, q, c.zoomX)),
                 keyRowTop (key, c.zoomY),
                 floorToInt (width),
                 floorToInt (static_cast<double> (static_cast<float> (config::gridLayout::rowHeight) * c.zoomY)) };
    return plan;
}

PlannedNote planAddedNote (const GridMouseContext& c, PixelPoint point, int lastNoteLength) noexcept
{
    PlannedNote plan;

    if (! isUsable (c) || point.x < 0 || point.y < 0)
        return plan;

    const auto q = ticksPerPixelOf (c.clipLengthTicks);
    const auto step = addingStepTicks (c.ticksPerQuarter, c.quantizeFraction, c.barsPerClip);
    // A remembered length of 0 means there is none, so the box shows one step.
    const auto shownLength = lastNoteLength != 0 ? static_cast<double> (lastNoteLength) : step;

    auto start = static_cast<double> (static_cast<float> (point.x) * q / c.zoomX);

    if (c.gridSnap)
        start = snapToStep (start, step);

    const auto row = rowAt (point.y, c.zoomY);
    const auto key = config::gridLayout::topKey - row;
    const auto rowHeightZoomed = static_cast<float> (c.rowHeight) * c.zoomY;

    // The box is filled in before the final checks, so an invalid plan can still carry one.
    plan.box = { floorToInt (wholeTicksToPixels (start, q, c.zoomX)),
                 floorToInt (static_cast<double> (static_cast<float> (row) * rowHeightZoomed)),
                 floorToInt (wholeTicksToPixels (shownLength, q, c.zoomX)),
                 floorToInt (static_cast<double> (rowHeightZoomed)) };

    auto length = static_cast<double> (lastNoteLength);

    if (lastNoteLength == 0)
    {
        // The length comes from the floored pixel width, so it can lose a fraction that snapping
        // restores. With q = 1.6 and zoom 2, a step of 13 is 16 pixels, which is 12.8 ticks and
        // snaps back to 13. A remembered length skips this and is used exactly.
        length = static_cast<double> (static_cast<float> (plan.box.width) * q / c.zoomX);

        if (c.gridSnap)
            length = snapToStep (length, step);
    }

    if (key < 0 || key > config::gridLayout::topKey || start < 0.0 || ! (length > 0.0))
        return plan;

    plan.isValid = true;
    plan.key = key;
    plan.startTick = start;
    plan.endTick = start + length;
    return plan;
}

//==============================================================================
PixelBox bandBetween (PixelPoint press, PixelPoint current) noexcept
{
    // Taking minimum and absolute difference keeps the size non-negative for any drag direction:
    // (30, 40) to (10, 60) gives x 10, y 40, 20 by 20.
    return { std::min (current.x, press.x), std::min (current.y, press.y),
             std::abs (current.x - press.x), std::abs (current.y - press.y) };
}

bool bandTouches (const PixelBox& band, const PixelBox& box) noexcept
{
    // A straight horizontal or vertical drag has a band without area and touches nothing.
    if (band.width <= 0 || band.height <= 0 || box.width <= 0 || box.height <= 0)
        return false;

    // Strict comparisons: a band ending at x = 10 does not touch a box starting there.
    return band.x < box.getRight() && box.x < band.getRight()
        && band.y < box.getBottom() && box.y < band.getBottom();
}

bool boxContains (const PixelBox& box, PixelPoint p) noexcept
{
    // Right and bottom edges are excluded, so of two boxes side by side just one contains a pixel
    // on their shared edge.
    return box.x <= p.x && p.x < box.getRight() && box.y <= p.y && p.y < box.getBottom();
}

//==============================================================================
int centredLineX (int mouseX, int lineWidth) noexcept
{
    // Floored rather than truncated, so rounding goes the same way left of 0: width 5 gives 7 at
    // mouse 10 and -3 at mouse 0.
    return floorToInt (static_cast<double> (mouseX) - static_cast<double> (lineWidth) * 0.5);
}

PixelBox toolLineUnder (const PixelBox& cursorBounds) noexcept
{
    return { floorToInt (static_cast<double> (cursorBounds.x) + static_cast<double> (cursorBounds.width) * 0.5),
             cursorBounds.y, 2, cursorBounds.height };
}

double playSecondsAtX (int x, float zoomX, int clipLengthTicks, int ticksPerQuarter, int tempo, float speed) noexcept
{
    if (! isPositive (zoomX))
        return 0.0;

    const auto pixelsPerClip = static_cast<float> (config::gridLayout::pixelsPerClip);
    // pixelsPerClip cancels on paper, but these are float steps, so simplifying them may change
    // the last digits. For a 384-tick clip at zoom 2, x = 240 is 192 ticks.
    const auto ticks = static_cast<float> (x) / (zoomX * pixelsPerClip) * pixelsPerClip
                     * (static_cast<float> (clipLengthTicks) / pixelsPerClip);

    const auto beats = tempo > 0 ? static_cast<double> (tempo) : fallbackTempo;
    const auto resolution = ticksPerQuarter > 0 ? static_cast<double> (ticksPerQuarter) : fallbackTicksPerQuarter;
    const auto playSpeed = isPositive (speed) ? static_cast<double> (speed) : 1.0;

    // 192 ticks at 96 per quarter and tempo 120 are 2 beats, so 1 second, or 0.5 at speed 2.
    const auto seconds = static_cast<double> (ticks) * (60.0 / (resolution * beats) / playSpeed);
    // A tiny zoom can overflow the float tick count to infinity, which becomes 0 here.
    return std::isfinite (seconds) ? seconds : 0.0;
}

} // namespace pianoroll
