#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/**
    The curve editor window's rules that need no window: its layout, what its number
    boxes accept, the controller key's order and the modulation line rule.
*/
namespace curves
{
/** The children's bounds for a window of a given size. */
struct SplineWindowLayout
{
    juce::Rectangle<int> splinePanel, demoPanel;
    juce::Rectangle<int> pitchRangeLabel, pitchRangeEditor;
    juce::Rectangle<int> gridLabel, gridEditor;
    juce::Rectangle<int> channelLabel, channelEditor;
    juce::Rectangle<int> controlTypeBox;
    juce::Rectangle<int> presetsButton, saveButton, closeButton;
};

/**
    The window laid out at `widthPx` × `heightPx`: the demo strip takes the bottom 16 %,
    a left column of 20 % holds three label/box rows and the controller selector from the
    top and the three buttons from the bottom of the drawing area, and the drawing panel
    takes the rest. At the usual 480 × 300 the panel is (96, 0, 384, 252).
*/
SplineWindowLayout layoutSplineWindow (int widthPx, int heightPx);

//==============================================================================
/** Most rows a pitch range gives the panel is twice this. */
static constexpr int maxPitchRange = 48;

/** The smallest pitch range the window takes. */
static constexpr int minPitchRange = 2;

/** The number in a box's text: its digits read as a decimal number, saturating at the
    largest int; a text without digits reads 0. */
int readBoxValue (const juce::String& text);

/** A Pitch Range box value as the panel takes it: below 2 it is not taken (nullopt),
    above 48 it becomes 48. */
std::optional<int> acceptedPitchRange (int value);

/** A Grid box value as the panel takes it: below 1 it is not taken (nullopt), above the
    panel width it becomes the panel width (at least 1), so a column is never empty. */
std::optional<int> acceptedGrid (int value, int panelWidthPx);

/** A Channel box value: 1..16, else not taken. */
std::optional<int> acceptedChannel (int value);

//==============================================================================
/** The controller the B key steps to: pitch bend → modulation → volume → pan → pitch
    bend; any other value steps to pitch bend. */
int nextControlType (int controlType);

/** Modulation starts from zero, not from the middle: every point on the middle line
    (y = 121) is moved to the bottom line (y = 247). */
void moveMiddleLineToBottom (juce::Array<juce::Point<int>>& positions);

/** The flat line through the middle that an empty modulation curve starts from. */
juce::Array<juce::Point<int>> defaultModulationLine();

/** The panel's middle and bottom lines as marker top-left y at the usual size. */
static constexpr int middleLineY = 121;
static constexpr int bottomLineY = 247;
} // namespace curves
