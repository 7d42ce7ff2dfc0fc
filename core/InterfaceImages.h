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

/** The embedded picture of that name stretched to `width` x `height` (proportions not
    kept) with high-quality resampling, scaled at the first request of that size and then
    shared like loadEmbeddedImage's pictures: draw it, never draw into it. An unknown name,
    an undecodable picture or a size that is not positive gives an invalid image. Any
    thread.

    At most a few sizes are kept at once, so a window resized many times does not keep a
    picture for every size it passed through.
*/
juce::Image stretchedEmbeddedImage (const char* resourceName, int width, int height);

/** `sheet` cut at `area` (juce::Image::getClippedImage); an invalid sheet stays invalid. */
juce::Image cutImage (const juce::Image& sheet, juce::Rectangle<int> area);

/** The left and right halves of a picture, cut with truncating division. */
juce::Image leftHalf (const juce::Image& sheet);
juce::Image rightHalf (const juce::Image& sheet);
} // namespace config::utils
