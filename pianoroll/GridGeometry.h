#pragma once

#include "core/GridLayout.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace pianoroll
{
//==============================================================================
/** A rectangle in grid pixels, free of any GUI module so the logic can be tested alone. */
struct PixelBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int getRight() const noexcept  { return x + width; }
    int getBottom() const noexcept { return y + height; }

    bool operator== (const PixelBox& other) const noexcept
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!= (const PixelBox& other) const noexcept { return ! operator== (other); }
};

/** The y of the top of `key`'s row at vertical zoom `zoomY`, for rows `rowHeight` pixels
    high at zoom 1: ⌊(float)((127 − key) · rowHeight) · zoomY⌋. The product runs in single
    precision (in double some zooms, 0.9 among them, land a pixel off), so the grid, its
    buttons, group edits and the painted rows all place a key on the same pixel. */
int keyRowTop (int key, float zoomY, int rowHeight = config::gridLayout::rowHeight) noexcept;

/** Truncates toward zero like an int cast, but saturates at the int range and maps NaN to 0,
    so a huge tick or an extreme zoom can never make the conversion undefined. */
int truncateToInt (double value) noexcept;

//==============================================================================
/**
    The tick/pixel mapping of one clip at one zoom.

    q (`ticksPerPixel`) is the clip length in ticks divided by 240, in single precision, as
    the grid has always computed it; the conversions keep the grid's float steps and
    truncations so that notes land on exactly the same pixels everywhere (grid, buttons,
    group edits). A mapping whose q or zoom is not positive is invalid: every pixel result
    is then 0 and every tick result 0, instead of a division by zero.
*/
struct GridMapping
{
    float ticksPerPixel = 0.0f; /**< q: ticks per pixel at horizontal zoom 1 */
    float zoomX = 2.0f;
    float zoomY = 1.0f;

    /** The mapping of a clip of `lengthTicks` ticks (clip parameter 3). */
    static GridMapping forClip (int lengthTicks, float zoomX, float zoomY) noexcept;

    /** q, zoomX and zoomY are all finite and above 0. */
    bool isValid() const noexcept;

    /** x of a tick: (float)(t / q) · zoomX, truncated. */
    int tickToX (double tick) const noexcept;

    /** Width of a note from `startTick` to `endTick`: the length is truncated to whole ticks
        first, then (float) length / q · zoomX, truncated. */
    int lengthToWidth (double startTick, double endTick) const noexcept;

    /** y of the top of a key's row: keyRowTop (key, zoomY). */
    int keyToY (int key) const noexcept;

    /** Height of one row: 20 · zoomY, truncated. */
    int rowHeightPx() const noexcept;

    /** The tick at pixel x: x · q / zoomX (0 for an invalid mapping). */
    double xToTick (double x) const noexcept;

    /** The key of the row at pixel y: 127 − (int)(y / 20 / zoomY); not limited to 0..127. */
    int yToKey (double y) const noexcept;

    /** The rectangle of a note in grid pixels. */
    PixelBox noteBox (double startTick, double endTick, int key) const noexcept;
};

//==============================================================================
/** The vertical span of one key row as painted: top = ⌊(127 − k) · 20 · zY⌋,
    bottom = ⌊(128 − k) · 20 · zY⌋. */
struct RowSpan
{
    int top = 0;
    int bottom = 0;
};

/** The painted span of each key, index = key (0..127). */
std::array<RowSpan, config::gridLayout::numKeys> computeRowSpans (float zoomY) noexcept;

/** How one pitch class is shaded. */
enum class RowShade
{
    scale,    /**< in the key-match scale (grey) */
    blackKey, /**< a black key outside the scale */
    whiteKey  /**< a white key outside the scale */
};

/** Pitch classes painted as black-key rows, in ascending order. */
juce::Array<int> defaultBlackKeyClasses();

/**
    The shade of the twelve pitch classes (index 0 = C).

    The scale is used only when key match is enabled and both ids are set (key id 1..12 is
    the root's pitch class + 1; mode id 1.. selects the scale, already looked up by the
    caller into `scale`). With it off, or with an empty scale, every row is a plain black-key
    or white-key row.
*/
std::array<RowShade, 12> computeRowShades (bool keyMatchEnabled, int keyMatchKeyId, int keyMatchModeId,
                                           const juce::Array<int>& scale,
                                           const juce::Array<int>& blackKeyClasses);

/** True for E and B rows, which get a separating line along their top edge. */
bool hasRowSeparator (int key) noexcept;

//==============================================================================
/** What a time line marks, which decides its colour. */
enum class TimeLineKind
{
    clipBoundary,      /**< unit line at a multiple of the numerator (white) */
    clipUnit,          /**< any other unit line (light grey) */
    beat,              /**< beat line (black) */
    barSubdivision,    /**< subdivision at a bar division (dark grey) */
    quarterSubdivision,/**< every fourth subdivision (grey) */
    subdivision        /**< any other subdivision (light grey) */
};

/** One vertical line, one or more pixels wide, over the visible height. */
struct TimeLine
{
    int x = 0;
    int width = 1;
    TimeLineKind kind = TimeLineKind::beat;
};

/** The values that decide where time lines fall. */
struct TimeLineSettings
{
    int numerator = 4;               /**< time-signature numerator (clip parameter 1) */
    float zoomX = 2.0f;
    int barsPerClip = 1;
    float quantizeFraction = 0.0625f;/**< step as a fraction of a whole note */
    int maxX = 0;                    /**< lines at or right of this x are never visible (grid width) */

    bool operator== (const TimeLineSettings& o) const noexcept
    {
        return numerator == o.numerator && zoomX == o.zoomX && barsPerClip == o.barsPerClip
            && quantizeFraction == o.quantizeFraction && maxX == o.maxX;
    }
};

/**
    Subdivisions per beat slot: barsPerClip / quantizeFraction, halved while the spacing
    (beatWidthPx / d) is below 4 pixels. Returns 0 when the inputs give no usable count
    (non-positive width, fraction or bars).
*/
float subdivisionsPerBeat (float beatWidthPx, int barsPerClip, float quantizeFraction) noexcept;

/**
    Every time line of the grid at these settings, ordered by x (non-decreasing).

    Unit lines stand at ⌊u · 240 · zoomX⌋ for u = 0 … 2 · numerator; each unit holds
    `numerator` beat slots, each beat after the first opens with a black line, and beat slots
    are subdivided as subdivisionsPerBeat() says. A numerator of 0 or below gives no lines at
    all; a subdivision count whose bar divisor ⌊d / barsPerClip⌋ is 0 gives no subdivision
    lines (the beats are still drawn). Lines at or right of `maxX` (when above 0) are left
    out, since the grid never shows them.
*/
std::vector<TimeLine> computeTimeLines (const TimeLineSettings& settings);

/** Index of the first line whose right edge is above `x` (lines ordered by x). */
size_t firstLineReaching (const std::vector<TimeLine>& lines, int x) noexcept;

/** The proportion (0..1) that puts the middle of a clip's key range into view:
    1 − h / 127 when both keys are equal, else 1 − (l + (h − l) · 0.5) / 127. */
float verticalScrollProportion (int highestKey, int lowestKey) noexcept;

} // namespace pianoroll
