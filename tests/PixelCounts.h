#pragma once

#include <juce_graphics/juce_graphics.h>

/** Counts of pixels by look, for the screenshot tests' checks of what a picture shows. */
namespace PixelCounts
{
/** Pixels of `area` whose colour `isCounted` accepts. */
template <typename Predicate>
int matching (const juce::Image& image, juce::Rectangle<int> area, Predicate&& isCounted)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isCounted (image.getPixelAt (x, y)))
                ++count;

    return count;
}

/** Pixels of `area` brighter than mid-grey: light text or icons on a dark ground. */
inline int light (const juce::Image& image, juce::Rectangle<int> area)
{
    return matching (image, area, [] (juce::Colour c) { return c.getPerceivedBrightness() > 0.6f; });
}
} // namespace PixelCounts
