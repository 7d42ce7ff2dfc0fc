#pragma once

#include <juce_graphics/juce_graphics.h>

namespace config::utils
{
/**
    The embedded picture of that resource name ("grid_png", "toolbar_image_png"), decoded
    at its first use and kept until JUCE shuts down; later calls share the decoded pixels.
    An unknown name or bytes that do not decode give an invalid image, which buttons show
    as nothing. Any thread.

    JUCE's own image cache is not used: it runs a timer, and in a host the plug-in's JUCE
    may shut down on a thread that is not its message thread, where a running timer must
    not be deleted.
*/
juce::Image loadEmbeddedImage (const char* resourceName);

/** `sheet` cut at `area` (juce::Image::getClippedImage); an invalid sheet stays invalid. */
juce::Image cutImage (const juce::Image& sheet, juce::Rectangle<int> area);

/** The left and right halves of a picture, cut with truncating division. */
juce::Image leftHalf (const juce::Image& sheet);
juce::Image rightHalf (const juce::Image& sheet);
} // namespace config::utils
