#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The offset curve of the slash tool, as plain arithmetic: how much the k-th of n
    selected notes moves, and how a drag in the offset-curve panel changes the curve value.

    The weight of a position x in 0..1 is x raised to clamp(curveValue, min, max) / e: 0
    keeps every note's share equal, positive values hold the first notes back and let the
    last ones move, negative values the other way round.
*/
namespace offsetCurve
{
/** The exponent of a curve value: clamp (value, minValue, maxValue) / e, in double. */
double exponentOf (float curveValue, float minValue, float maxValue);

/** x raised to the exponent of the curve value. */
double weight (double x, float curveValue, float minValue, float maxValue);

/**
    The weight of the note of rank `rank` (0 first) among `count` selected notes: 1 for
    two notes or fewer, else the weight of samplePositions[(sampleCount − 1) × rank /
    (count − 1)] (integer division; position 0 when that index is past the list).
*/
double slashWeight (int rank, int count, const juce::Array<float>& samplePositions, int sampleCount,
                    float curveValue, float minValue, float maxValue);

/**
    One drag event of the panel's adjusting gesture: `offsetPx` is the larger component
    (by magnitude) of the mouse's distance from the press point and `plotHeightPx` the plot
    height. The step is offset / height × 0.1 while the value is positive, × 0.05
    otherwise; a step that would push a value already past a limit further out is ignored
    (so a value can end at most one step past a limit). A plot of no height changes
    nothing.
*/
float adjustedValue (float curveValue, int offsetPx, int plotHeightPx, float minValue, float maxValue);

/** The plot of a panel of `widthPx` × `heightPx` with its title and bottom bands:
    3 pixels in from the sides and from the bands. */
juce::Rectangle<int> plotArea (int widthPx, int heightPx, int titleHeightPx, int bottomHeightPx);

/** The area a press must hit to adjust the curve instead of moving the panel, for panel
    bounds `panelBounds` in its parent: below the 30-pixel title, above the 40-pixel
    bottom band. */
juce::Rectangle<int> adjustingArea (juce::Rectangle<int> panelBounds);
} // namespace offsetCurve
