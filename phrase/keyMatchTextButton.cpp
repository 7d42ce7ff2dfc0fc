/*
 * Shows the linked component while the mouse is over a help-mode button, hides it on exit, and
 * paints just the text; the base mouse handlers run first, so the normal button state still
 * follows the mouse.
 */
#include "phrase/keyMatchTextButton.h"

#include "core/ConfigDefaultTypeface.h"

namespace ltPhrase
{
void keyMatchTextButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::TextButton::mouseEnter (e);

    if (mode == helpMode && linkedComponent != nullptr && ! linkedComponent->isVisible())
    {
        linkedComponent->setVisible (true);
        // Passing false brings it forward without taking keyboard focus.
        linkedComponent->toFront (false);
    }
}

void keyMatchTextButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);

    if (mode == helpMode && linkedComponent != nullptr)
        linkedComponent->setVisible (false);
}

void keyMatchTextButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (getToggleState() ? juce::Colour (0xFF008000) : juce::Colours::white);
    g.setFont (juce::Font (juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8), 18.0f, juce::Font::bold));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}
} // namespace ltPhrase
