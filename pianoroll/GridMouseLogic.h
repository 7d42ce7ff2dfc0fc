#pragma once

#include "pianoroll/GridGeometry.h"

#include <juce_core/juce_core.h>

namespace pianoroll
{
/** A point in grid pixels, free of any GUI module. */
struct PixelPoint
{
    int x = 0;
    int y = 0;
};

//==============================================================================
/**
    Snaps a tick value to a step: with r = (int)value mod (int)step and n = value / step, the
    result is ⌈n⌉ · step when step ≤ 2r, else ⌊n⌋ · step (the whole number of steps taken as
    an int). A value exactly half a step past a multiple therefore goes up.

    A step whose whole part is below 1 tick (or that is not finite) leaves the value
    unchanged, so no modulo by zero can happen.
*/
double snapToStep (double value, double step) noexcept;

/** The step a drawn note snaps to: ticksPerQuarter · 4 · wholeNoteFraction (float). */
double drawingStepTicks (int ticksPerQuarter, float wholeNoteFraction) noexcept;

/** The step an added note snaps to: the drawing step divided by `barsPerClip` (a count
    below 1 counts as 1). */
double addingStepTicks (int ticksPerQuarter, float wholeNoteFraction, int barsPerClip) noexcept;

//==============================================================================
/** What a drawing drag or an added note depends on, taken from the grid. */
struct GridMouseContext
{
    int clipLengthTicks = 0;        /**< clip parameter 3; q = clipLengthTicks / 240 */
    int ticksPerQuarter = 96;       /**< clip parameter 6 */
    float quantizeFraction = 0.0625f;
    int barsPerClip = 1;
    bool gridSnap = false;
    float zoomX = 2.0f;
    float zoomY = 1.0f;
    int rowHeight = config::gridLayout::rowHeight;
};

/** A note worked out from a mouse gesture: its key, span and the rectangle that shows it. */
struct PlannedNote
{
    bool isValid = false;           /**< false: the gesture makes no note */
    int key = 0;
    double startTick = 0.0;
    double endTick = 0.0;
    PixelBox box;                   /**< grid pixels */
};

/**
    The note a left drag from `press` to the current x draws.

    Length d = (x − x0) · q / zX and start s = x0 · q / zX (float), each snapped to the drawing
    step with grid snap on; the length is at least 1/128 of a bar (clip length · 0.0078125 /
    bars per clip). The key is 127 − (int)(y0 / 20 / zY). The preview rectangle is
    (⌊(int)s / q · zX⌋, ⌊k · 20 · zY⌋, ⌊width⌋, ⌊20 · zY⌋), its width that of the snapped
    whole-tick length or of the minimum, whichever is wider.

    Invalid when the mapping is unusable (clip length or zoom not positive), when the press
    lies on no key row (key outside 0..127), or when the start would fall before tick 0.
    The caller checks the 2-pixel drag threshold.
*/
PlannedNote planDrawnNote (const GridMouseContext& context, PixelPoint press, int currentX) noexcept;

/**
    The note a double click (or Alt+click) at `point` adds.

    Adding step a = ticks per quarter · 4 · quantize fraction / bars per clip; the length is
    `lastNoteLength` when it is not 0, else a converted to whole pixels and back (snapped to a
    with grid snap on). The start is x · q / zX, snapped to a with grid snap on; the key is
    127 − (int)(y / 20 / zY). The rectangle is (⌊(int)s / q · zX⌋, ⌊row · rowHeight · zY⌋,
    ⌊(int)n / q · zX⌋, ⌊rowHeight · zY⌋).

    Invalid when the mapping is unusable, the key falls outside 0..127, the start before 0,
    or the length is not positive (no step and no remembered length).
*/
PlannedNote planAddedNote (const GridMouseContext& context, PixelPoint point, int lastNoteLength) noexcept;

//==============================================================================
/** The rubber band between the press point and the current point:
    (min x, min y, |dx|, |dy|). */
PixelBox bandBetween (PixelPoint press, PixelPoint current) noexcept;

/** True when both boxes have a positive width and height and overlap by at least one
    pixel: the rule by which the rubber band picks a note button. */
bool bandTouches (const PixelBox& band, const PixelBox& box) noexcept;

/** True when x ≤ px < x + width and y ≤ py < y + height. */
bool boxContains (const PixelBox& box, PixelPoint p) noexcept;

//==============================================================================
/** The x that centres a line of width `lineWidth` on the mouse: ⌊mouseX − width · 0.5⌋. */
int centredLineX (int mouseX, int lineWidth) noexcept;

/** The 2-pixel line under the highlight cursor that the listening and razor tools act on:
    (⌊x + width · 0.5⌋, y, 2, height) of the cursor's bounds. */
PixelBox toolLineUnder (const PixelBox& cursorBounds) noexcept;

/**
    The play time, in seconds, of grid pixel x: ticks = x / (zX · 240) · 240 · (clip length /
    240) in float, seconds = ticks · 60 / (ticks per quarter · tempo) / speed in double.

    A tempo, ticks per quarter or speed ≤ 0 counts as 120, 96 or 1, and a zoom ≤ 0 gives 0
    seconds, so the answer is always finite.
*/
double playSecondsAtX (int x, float zoomX, int clipLengthTicks, int ticksPerQuarter, int tempo, float speed) noexcept;

} // namespace pianoroll
