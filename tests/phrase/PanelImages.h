#pragma once

#include "tests/RealWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Pictures of the phrase window's panels, for tests that check what a panel draws. */
namespace PanelImages
{
/** Renders `component` at its size over black, as the dark phrase window shows it (and
    into /tmp/korvanta_<name>.png for a person to look at). */
inline juce::Image render (juce::Component& component, const juce::String& name)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        component.paintEntireComponent (g, true);
    }

    RealWindow::savePng (image, ("/tmp/korvanta_" + name + ".png").toRawUTF8());
    return image;
}

/** Number of pixels of `image` inside `area` that are close to `colour`. */
inline int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);

            if (std::abs (p.getRed() - colour.getRed()) < 40 && std::abs (p.getGreen() - colour.getGreen()) < 40
                && std::abs (p.getBlue() - colour.getBlue()) < 40)
                ++count;
        }

    return count;
}
} // namespace PanelImages
