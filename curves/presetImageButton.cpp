/*
 * Adds a delete press and a white frame to an image button; any press without the command key
 * takes the normal button path.
 */
#include "curves/presetImageButton.h"

namespace
{
constexpr float outlineCornerPx = 10.0f;
constexpr float outlineThicknessPx = 4.0f;
}

presetImageButton::presetImageButton() = default;
presetImageButton::~presetImageButton() = default;

void presetImageButton::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isCommandDown())
    {
        // Deleting never loads: the press is not passed on, so its release is no click.
        const auto gone = onDeletePreset ? onDeletePreset (getButtonText()) : true;

        // Only hidden: the owner's list keeps the button, which is still running this handler.
        if (gone)
            setVisible (false);

        return;
    }

    juce::ImageButton::mouseDown (event);
}

void presetImageButton::paint (juce::Graphics& g)
{
    // The picture comes first so that the frame lies on top.
    juce::ImageButton::paint (g);

    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (getLocalBounds().toFloat(), outlineCornerPx, outlineThicknessPx);
}
