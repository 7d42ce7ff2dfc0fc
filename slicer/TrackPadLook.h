#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    Colours and texts of the track list's pads, as plain functions so they are tested
    without a window.
*/
namespace trackPadLook
{
/** Height of one track pad in the stacked list, in pixels. */
static constexpr int padHeightPx = 30;

/** Narrowest a track pad is laid out, in pixels. */
static constexpr int minPadWidthPx = 80;

/** Corner size of a pad's rounded fill, in pixels. */
static constexpr float cornerSizePx = 5.0f;

/** The colour of an unselected pad: green darkened by 0.05 per track index, so later tracks
    are darker (index 0: green 128, 1: 121, 2: 116, 10: 85). Negative indexes give plain green. */
juce::Colour colourForIndex (int trackIndex);

/** The colour a pad takes once it has painted as selected. */
juce::Colour selectedColour();

/** What a pad's rounded rectangle is filled with: its colour darkened by 0.7. */
juce::Colour fillFor (juce::Colour padColour);

/** Text colour: white when the pad is under the mouse or selected, else a light grey. */
juce::Colour textColourFor (bool isEmphasised);

/** Font height: 16 when the pad is under the mouse or selected, else 14. */
float fontHeightFor (bool isEmphasised) noexcept;

/** The pad's text: " 1.Lead" (a space, the index from 0, a full stop, the name), or
    " No name " for a track without a name. */
juce::String textFor (int trackIndex, const juce::String& trackName);

/** The panel's background: the window background colour of a look darkened by 0.4. */
juce::Colour panelBackgroundFor (juce::Colour windowBackground);

/** Where `count` pads go on a panel `widthPx` × `heightPx`: one column of pads 30 px high
    and max(width, 80) px wide, centred vertically as a group. Pads that do not fit overflow
    above and below the panel (negative y and y beyond the height); nothing wraps. */
std::vector<juce::Rectangle<int>> stackedPadBounds (int count, int widthPx, int heightPx);
} // namespace trackPadLook
