#pragma once

#include <juce_graphics/juce_graphics.h>

namespace config::utils
{
/**
    The embedded picture of that resource name ("grid_png", "toolbar_image_png"), decoded
    once through JUCE's image cache. An unknown name or bytes that do not decode give an
    invalid image, which buttons show as nothing. Message thread.
*/
juce::Image loadEmbeddedImage (const char* resourceName);

/** `sheet` cut at `area` (juce::Image::getClippedImage); an invalid sheet stays invalid. */
juce::Image cutImage (const juce::Image& sheet, juce::Rectangle<int> area);

/** The left and right halves of a picture, cut with truncating division. */
juce::Image leftHalf (const juce::Image& sheet);
juce::Image rightHalf (const juce::Image& sheet);
} // namespace config::utils
