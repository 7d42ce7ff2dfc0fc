/*
 * Draws a white line down the middle of the component and, during a flash, an orange glow that
 * fades towards both sides. The flash is started from outside through isFlashing and flashAlpha;
 * paint draws it, lowers the opacity and ends it. Mouse events go on to the parent.
 */
#include "pianoroll/highLineCursor.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Colour flashColour { 0xFFFFA500 };
constexpr float lineWidthPx = 2.0f;
} // namespace

highLineCursor::highLineCursor() = default;

highLineCursor::~highLineCursor()
{
    // Ends the callbacks while the object is still whole.
    stopTimer();
}

void highLineCursor::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto centreX = (int) std::floor (0.5f * (float) w);
    const auto middle = std::min (w, centreX);

    if (isFlashing)
    {
        const auto transparent = flashColour.withAlpha (0.0f);

        g.setGradientFill (juce::ColourGradient (transparent, 0.0f, 0.0f, flashColour, (float) middle, 0.0f, false));
        // Has to follow setGradientFill, which replaces the whole fill, opacity included; the
        // second half sets it again for that reason.
        g.setOpacity (juce::jlimit (0.0f, 1.0f, flashAlpha));
        g.fillRect (0, 0, middle, h);

        g.setGradientFill (juce::ColourGradient (flashColour, (float) middle, 0.0f, transparent, (float) w, 0.0f, false));
        g.setOpacity (juce::jlimit (0.0f, 1.0f, flashAlpha));
        g.fillRect (middle, 0, w - middle, h);

        // Counts paints, not time, so repaints from other causes shorten the flash too.
        flashAlpha -= fadeStep;

        if (flashAlpha < 0.0f)
            isFlashing = false;
    }

    // Drawn last, so the line stays on top of the glow.
    g.setColour (juce::Colours::white);
    g.drawLine ((float) centreX, 0.0f, (float) centreX, (float) h, lineWidthPx);
}

void highLineCursor::mouseMove (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseMove (e.getEventRelativeTo (parent));
}

void highLineCursor::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void highLineCursor::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void highLineCursor::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void highLineCursor::timerCallback()
{
    repaint();
}
