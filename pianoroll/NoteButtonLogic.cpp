/*
 * Turns mouse positions, zoom and note values into the next state of a note button: which zone a
 * press falls in, and where the button and its ticks go on each step of a drag. The functions keep
 * no state between calls, so a drag advances by the caller passing the updated bounds, key and
 * ticks into the next step. zoneAt picks the gesture through columnsForWidth, and two small
 * mappings turn its answer into integer codes. Pixels become ticks by q / zoomX, and the divisions
 * by zoomX sit behind isUsableZoom.
 */
#include "pianoroll/NoteButtonLogic.h"

#include "core/MidiRange.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace noteButtonLogic
{
namespace
{
namespace midi = config::midiRange;

/** Edge zones are this fraction of the width at each end. */
constexpr float edgeFraction = 0.1f;

/** With a middle of this many columns the edges shrink to one column each and move in,
    so small notes can still be both moved and resized. */
constexpr int narrowMiddleMin = 4;
constexpr int narrowMiddleMax = 9;

struct Columns
{
    int leftBegin = 0, leftEnd = 0;    // [begin, end)
    int rightBegin = 0, rightEnd = 0;
    int middleBegin = 0, middleEnd = 0;
};

// Takes the left tenth from the whole width and the right tenth from what remains, both rounded
// down, so the edges can differ: width 50 gives 5 on the left, 4 on the right and a middle of 41.
Columns columnsForWidth (int width) noexcept
{
    const int e1 = std::min (width, static_cast<int> (edgeFraction * static_cast<float> (width)));
    const int rest = width - e1;
    const int e2 = std::min (rest, static_cast<int> (edgeFraction * static_cast<float> (rest)));
    const int middle = rest - e2;

    Columns c;

    // The test is on the middle, not the width, so it holds for widths 4 to 11. Width 11 has e1 =
    // 1, e2 = 1 and middle 9: the edges become columns 1 and 9, the middle 2 to 8, and columns 0
    // and 10 belong to no range, which zoneAt answers with move.
    if (middle >= narrowMiddleMin && middle <= narrowMiddleMax)
    {
        c.leftBegin = e1;
        c.leftEnd = e1 + 1;
        c.rightBegin = e1 + middle - 1;
        c.rightEnd = e1 + middle;
        c.middleBegin = e1 + 1;
        c.middleEnd = e1 + middle - 1;
        return c;
    }

    // Below 4 pixels both tenths round to 0, so the edge ranges are empty and the button cannot be
    // resized.
    c.leftBegin = 0;
    c.leftEnd = e1;
    c.rightBegin = width - e2;
    c.rightEnd = width;
    c.middleBegin = e1;
    c.middleEnd = e1 + middle;
    return c;
}

bool inColumns (int x, int begin, int end) noexcept
{
    return x >= begin && x < end;
}

/** Exact comparison, written without == so the float-equality warning stays meaningful. */
bool isSameValue (float a, float b) noexcept
{
    // A NaN on either side counts as the same value, because both comparisons are then false.
    return ! (a < b) && ! (b < a);
}

bool isUsableZoom (float zoom) noexcept
{
    // NaN fails the first test and infinity the second, so a zoom that passes can be divided by.
    return zoom > 0.0f && std::isfinite (zoom);
}
} // namespace

//==============================================================================
int velocityLineFromBottom (int velocity, int height) noexcept
{
    if (height <= 0)
        return 0;

    // The product is formed in 64 bits so that a tall button cannot overflow it. Velocity 100 at
    // height 20 gives 2000 / 127 = 15.
    const int u = static_cast<int> (static_cast<juce::int64> (velocity) * height / midi::highestVelocity);

    if (u == height)
        return height - 1;

    if (u == 0)
        return 1;

    return u;
}

Zone zoneAt (int x, int y, int width, int height, int velocity) noexcept
{
    if (y < 0 || y >= height || x < 0 || x >= width)
        return Zone::move;

    const auto c = columnsForWidth (width);

    if (inColumns (x, c.leftBegin, c.leftEnd))
        return Zone::leftEdge;

    if (inColumns (x, c.rightBegin, c.rightEnd))
        return Zone::rightEdge;

    if (height >= minHeightForVelocity && inColumns (x, c.middleBegin, c.middleEnd))
    {
        // Same scaling as velocityLineFromBottom, but 0 is not raised to 1: at velocity 0 the
        // whole middle is velocity zone. At full velocity v drops to height - 1, which leaves the
        // top row to drag the velocity down from. Velocity 64 at height 20 gives v = 10, so rows 0
        // to 9 are the velocity zone and 10 to 19 move.
        int v = static_cast<int> (static_cast<juce::int64> (velocity) * height / midi::highestVelocity);

        if (v == height)
            --v;

        if (y < height - std::max (v, 0))
            return Zone::velocity;
    }

    return Zone::move;
}

int dragModeForZone (Zone zone) noexcept
{
    // Without a default label, compilers can warn when a new Zone has no case here.
    switch (zone)
    {
        case Zone::velocity:  return 0;
        case Zone::leftEdge:  return 1;
        case Zone::rightEdge: return 2;
        case Zone::move:      break;
    }

    return 3;
}

int hoverZoneForZone (Zone zone) noexcept
{
    switch (zone)
    {
        case Zone::velocity:  return 0;
        case Zone::leftEdge:
        case Zone::rightEdge: return 1;
        case Zone::move:      break;
    }

    return 3;
}

float autoScrollStep (int delta) noexcept
{
    // A delta of 0 also gives the negative step, so a caller must decide beforehand whether to
    // scroll on this axis.
    return delta >= 1 ? autoScrollStepPx : -autoScrollStepPx;
}

//==============================================================================
MoveResult computeMove (const MoveInput& in) noexcept
{
    const auto& b = in.bounds;
    MoveResult r;
    r.bounds = b;
    r.key = in.key;
    r.startTick = in.startTick;
    r.endTick = in.endTick;

    if (! in.shiftHeld)
    {
        // The branch order matters. A button at the left edge must first be allowed to leave it
        // when the mouse goes right (dx < 0). The right limit then looks at the position before
        // this step: a button already past the grid is set flush with its edge, and dx is not
        // added.
        if (b.x < 1 && in.dx < 0)
            r.bounds.x = b.x - in.dx;
        else if (b.getRight() > in.gridWidth)
            r.bounds.x = in.gridWidth - b.width;
        else if (b.x < 1)
            r.bounds.x = 0;
        else
            r.bounds.x = std::max (0, b.x - in.dx);
    }

    // One semitone per step at most, and never off the keyboard.
    if (in.mouseY > b.getBottom() && in.mouseY <= in.gridHeight)
    {
        if (in.key > 0)
            r.keyStep = -1;
    }
    else if (in.mouseY < b.y && in.mouseY >= 0)
    {
        if (in.key < midi::highestKey)
            r.keyStep = 1;
    }

    // The row top is recomputed just when the key changes; otherwise y stays as it came in.
    if (r.keyStep != 0)
    {
        r.key = in.key + r.keyStep;
        r.bounds.y = pianoroll::keyRowTop (r.key, in.zoomY);
    }

    const double q = in.ticksPerPixel;

    if (! in.shiftHeld && q > 0.0 && isUsableZoom (in.zoomX))
    {
        // dx is positive for a move to the left, hence the subtraction: dx = -6, q = 4 and zoom 2
        // give a shift of -12, so the note starts 12 ticks later.
        const double shift = static_cast<double> (in.dx) * q / in.zoomX;
        r.startTick -= shift;
        r.endTick -= shift;

        if (r.startTick < 0.0)
        {
            // The end must be corrected before the start is zeroed. Start -5 and end 95 become 0
            // and 100, keeping the length.
            r.endTick -= r.startTick;
            r.startTick = 0.0;
        }

        // A note that would end past the grid's right edge is pulled back by the excess
        // and one row height of margin, all converted to ticks at this zoom.
        const double endPx = in.zoomX * (std::floor (r.endTick) / q);

        if (endPx > static_cast<double> (in.gridWidth))
        {
            const double marginPx = std::floor (static_cast<double> (config::gridLayout::rowHeight) * in.zoomX);
            // Capped at the start tick, so the pull-back cannot push the start below 0, and both
            // ends move alike to keep the length. With an excess of 10 pixels, a margin of 20, q =
            // 4 and zoom 2, it is 30 * 4 / 2 = 60 ticks.
            const double pullBack = std::min (r.startTick,
                                              (endPx - in.gridWidth + marginPx) * q / in.zoomX);
            r.startTick -= pullBack;
            r.endTick -= pullBack;
        }
    }

    // A button resting at x = 0 reports no move.
    r.reportsMove = r.bounds.x > 0 && ! in.shiftHeld;
    return r;
}

//==============================================================================
CopyDragResult computeCopyDrag (const CopyDragInput& in) noexcept
{
    CopyDragResult r;
    const int gy = in.ghostBounds.y;

    if (in.mouseY < gy)
        r.keyStep = 1;
    else if (static_cast<float> (in.mouseY) > static_cast<float> (gy) + static_cast<float> (config::gridLayout::rowHeight) * in.zoomY)
        r.keyStep = -1;

    // The clamp acts on the key alone; keyStep keeps its value at either end of the keyboard,
    // unlike in computeMove.
    r.ghostKey = juce::jlimit (midi::lowestKey, midi::highestKey, in.ghostKey + r.keyStep);

    // Measured from the button's own x plus the whole distance since the press, so steps do not
    // accumulate rounding or clamping: a button at 100 dragged by -130 shows its ghost at 0.
    const int gx = std::max (0, in.altHeld ? in.ghostBounds.x : in.buttonBounds.x + in.distanceFromPressX);

    r.ghostBounds = { gx, pianoroll::keyRowTop (r.ghostKey, in.zoomY), in.ghostBounds.width, in.ghostBounds.height };
    r.reportsOffset = gx > 0 && ! in.altHeld;
    return r;
}

//==============================================================================
int velocityForRow (int localY, int height) noexcept
{
    if (height <= 0)
        return midi::highestVelocity;

    // Row 5 of 20 gives floor(31.75) = 31, so velocity 96; row 19 still gives 7, and 0 needs
    // localY at height or beyond. The clamp lets a drag continue outside the button.
    const auto v = static_cast<int> (std::floor (static_cast<double> (localY) * midi::highestVelocity / height));
    return midi::highestVelocity - juce::jlimit (midi::lowestVelocity, midi::highestVelocity, v);
}

EdgeResult computeLeftEdge (const EdgeInput& in) noexcept
{
    EdgeResult r;
    r.bounds = in.bounds;

    const int ex = std::max (in.mouseX, 0);
    const int n = in.bounds.getRight() - ex;   // the right end stays

    // With the right end at 100 and a minimum of 15, mouse x 80 gives width 20; at 85 the step is
    // reported but the bounds stay; at 90 nothing is reported.
    if (static_cast<float> (n) > in.minimumWidth)
    {
        r.bounds.x = ex;
        r.bounds.width = n;
        r.reportsStep = true;
    }
    else if (isSameValue (static_cast<float> (n), in.minimumWidth))
    {
        r.reportsStep = true;
    }

    return r;
}

EdgeResult computeRightEdge (const EdgeInput& in) noexcept
{
    EdgeResult r;
    r.bounds = in.bounds;

    double n = std::max (static_cast<double> (in.mouseX - in.bounds.x), static_cast<double> (in.minimumWidth));

    if (in.ticksPerPixel > 0.0 && isUsableZoom (in.zoomX))
    {
        const double endPx = in.zoomX * (std::floor (in.endTick) / in.ticksPerPixel);

        // Uses the note's end before this step. A mouse width of 80 with the end 30 pixels past
        // the grid leaves 50.
        if (endPx > static_cast<double> (in.gridWidth))
            n -= endPx - in.gridWidth;
    }

    // The subtraction may have gone below the minimum, so the limit is applied again.
    n = std::max (n, static_cast<double> (in.minimumWidth));

    if (n > static_cast<double> (in.minimumWidth))
    {
        r.bounds.width = static_cast<int> (std::floor (n));
        r.reportsStep = true;
    }
    else
    {
        r.reportsStep = true;   // at the minimum: the step is still reported, the size stays
    }

    return r;
}

//==============================================================================
TickSpan ticksForPixels (int x, int width, double ticksPerPixel, float zoomX) noexcept
{
    if (! isUsableZoom (zoomX))
        return {};

    TickSpan t;
    t.startTick = static_cast<double> (x) * ticksPerPixel / zoomX;
    t.endTick = t.startTick + static_cast<double> (width) * ticksPerPixel / zoomX;
    return t;
}

OverlapOutcome trimOverlap (PixelBox other, int overlapLength, bool otherEndsInside,
                            double ticksPerPixel, float zoomX) noexcept
{
    OverlapOutcome r;
    const int otherWidth = std::max (other.width, 0);

    // Also catches an other button of zero or negative width, whatever non-negative overlap is
    // given.
    if (overlapLength >= otherWidth)
    {
        r.deleteOther = true;
        return r;
    }

    r.otherBounds = other;
    // For x = 50, width 30 and overlap 10, a button ending inside keeps 50 to 70, otherwise 60 to
    // 80.
    r.otherBounds.x = otherEndsInside ? other.x : other.x + overlapLength;
    r.otherBounds.width = std::max (other.width - overlapLength, 0);
    // Both ticks are derived from the trimmed pixels, so the end that was not cut is recomputed
    // too.
    r.ticks = ticksForPixels (r.otherBounds.x, r.otherBounds.width, ticksPerPixel, zoomX);
    return r;
}

//==============================================================================
juce::uint32 channelColour (int channel) noexcept
{
    static constexpr std::array<juce::uint32, midi::highestChannel + 1> colours {
        0xFF2F4F4F, 0xFF2F4F4F,                         // unused 0, channel 1
        0xFFA020F0, 0xFF836FFF, 0xFF00C5CD, 0xFF1E90FF, // 2..5
        0xFFFF0000, 0xFFA2CD5A, 0xFF458B00, 0xFFCDC673, // 6..9
        0xFF8B636C, 0xFFFF83FA, 0xFF0000FF, 0xFF98FB98, // 10..13
        0xFFFFFF00, 0xFFFFA500, 0xFF8B1A1A              // 14..16
    };

    // Has to come before the cast below, which would turn a negative channel into a huge index.
    if (channel < 2 || channel > midi::highestChannel)
        return colours[1];

    return colours[static_cast<size_t> (channel)];
}
} // namespace noteButtonLogic
