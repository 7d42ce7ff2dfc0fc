/*
 * Paints the button's text centred over its full area, laying the hover background down first so
 * that the text stays on top.
 */
#include "editor/MyTextButton.h"

#include "core/InterfaceTypeface.h"

MyTextButton::MyTextButton() = default;

MyTextButton::~MyTextButton() = default;

void MyTextButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colours::grey);
        g.fillRect (getLocalBounds());
    }

    g.setColour (juce::Colours::white);
    // The face name holds non-ASCII characters, so it is converted explicitly from UTF-8.
    g.setFont (config::utils::makeInterfaceFont (juce::String::fromUTF8 (textTypefaceName), textHeightPx));
    g.drawText (getButtonText(), 0, 0, getWidth(), getHeight(), juce::Justification::centred, true);
}
