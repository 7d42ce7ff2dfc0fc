/*
 * Paints the note preview as a plain filled and outlined box, ignoring the hover and press state
 * passed to it.
 */
#include "pianoroll/TempDrawButton.h"

TempDrawButton::TempDrawButton (const juce::String& buttonText, config::Languge* language)
    : juce::TextButton (buttonText)
{
    lang = language;
}

void TempDrawButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.fillAll (juce::Colour (fillColour));
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()), 1.0f);
}
