#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The ready-made curves of the demo strip: fourteen marker lists drawn for the panel at
    its usual 384 × 252 pixels (x −5 puts a marker's centre on the left edge, 379 on the
    right; y −5 is the top, 121 the middle, 247 the bottom). Each list has an odd length:
    anchors at even indexes, control points between them.
*/
namespace curves
{
/** Buttons per row of the strip. */
static constexpr int demoButtonsPerRow = 7;

/** The component ID of button `index` (0..6) of the top row (`bottomRow` false) or of
    the bottom row. */
juce::String demoButtonId (bool bottomRow, int index);

/**
    The marker list of the demo button with that component ID, for the controller shown
    (config::midi::MidiControlType). The first button of the top row is a flat line
    through the middle, or a higher one (y 70) for volume, whose middle would halve the
    note's loudness. An unknown ID gives an empty list.
*/
juce::Array<juce::Point<int>> demoCurvePoints (const juce::String& buttonId, int controlType);
} // namespace curves
