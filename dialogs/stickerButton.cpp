/*
 * Fills the bounds with a black ellipse, then a coloured one inset by 2 pixels, whose size stops
 * at zero.
 */
#include "dialogs/stickerButton.h"

stickerButton::stickerButton() = default;
stickerButton::~stickerButton() = default;

void stickerButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colours::black);
    g.fillEllipse (0.0f, 0.0f, w, h);
    g.setColour (colour);
    g.fillEllipse (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f));
}
