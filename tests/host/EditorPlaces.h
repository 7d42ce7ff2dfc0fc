#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the editor lays out the controls the host test clicks and reads, in window
    coordinates of a 1200 × 700 window. The host program cannot ask the plug-in's own
    components, so it uses these; EditorPlacesTest pins each to its control.
*/
namespace editorPlaces
{
inline const juce::Rectangle<int> gridSnapToggle { 250, 3, 20, 18 };
inline const juce::Rectangle<int> loopToggle { 270, 0, 20, 24 };
inline const juce::Rectangle<int> midiTriggerToggle { 290, 0, 20, 24 };
inline const juce::Rectangle<int> padClickSilentToggle { 313, 0, 20, 24 };
inline const juce::Rectangle<int> onlySelectedToggle { 923, 648, 62, 24 };
inline const juce::Rectangle<int> pedalToggle { 1051, 648, 38, 24 };

/** Pads 2 and 3 (indices 1 and 2) of the first row. */
inline const juce::Rectangle<int> secondPad { 359, 533, 100, 49 };
inline const juce::Rectangle<int> thirdPad { 465, 533, 100, 49 };

/** The note grid's viewport; the grid is not scrolled sideways in a new window. */
inline const juce::Rectangle<int> gridViewport { 330, 104, 770, 426 };
} // namespace editorPlaces
