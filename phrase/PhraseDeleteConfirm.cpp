/*
 * Asks for confirmation and passes the answer on through optional callbacks, deleting nothing
 * itself. Both answer buttons share one helper that hides the dialog before it reports, while the
 * toggle reports directly and leaves the dialog open.
 */
#include "phrase/PhraseDeleteConfirm.h"

#include "phrase/UiText.h"

namespace ltPhrase
{
namespace
{
constexpr int buttonWidthPx = 80;
constexpr int buttonHeightPx = 24;
constexpr int marginPx = 16;
constexpr float cornerPx = 6.0f;
const juce::Colour frameColour { 0xFF2B2B2B };
} // namespace

PhraseDeleteConfirm::PhraseDeleteConfirm (config::Languge* language)
{
    lang = language;
    // This runs resized() at once, before the buttons become children, which works because they
    // are already constructed members.
    setSize (widthPx, heightPx);

    submitButton.setButtonText (uiText (lang, "98"));
    cancelButton.setButtonText (uiText (lang, "99"));
    dontShowAgainToggle.setButtonText (uiText (lang, "227"));

    submitButton.onClick = [this] { answer (onSubmit); };
    cancelButton.onClick = [this] { answer (onClose); };
    dontShowAgainToggle.onClick = [this]
    {
        if (onDontShowAgainChanged)
            onDontShowAgainChanged (dontShowAgainToggle.getToggleState());
    };

    addAndMakeVisible (submitButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (dontShowAgainToggle);
}

PhraseDeleteConfirm::~PhraseDeleteConfirm() = default;

void PhraseDeleteConfirm::answer (const std::function<void()>& callback)
{
    setVisible (false);

    if (callback)
        callback();
}

void PhraseDeleteConfirm::paint (juce::Graphics& g)
{
    g.setColour (frameColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerPx);
    g.setColour (juce::Colours::grey);
    // Moved in by half a pixel, the one-pixel outline stays inside the bounds instead of losing
    // its outer half to clipping.
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), cornerPx, 1.0f);
}

void PhraseDeleteConfirm::resized()
{
    // Strips are cut from the bottom and the right, so the order sets the places: at 300 by 180,
    // Cancel starts at x 204 and Submit at x 116, both at y 140, with the toggle at y 108.
    auto area = getLocalBounds().reduced (marginPx);
    auto buttons = area.removeFromBottom (buttonHeightPx);
    cancelButton.setBounds (buttons.removeFromRight (buttonWidthPx));
    buttons.removeFromRight (marginPx / 2);
    submitButton.setBounds (buttons.removeFromRight (buttonWidthPx));
    area.removeFromBottom (marginPx / 2);
    dontShowAgainToggle.setBounds (area.removeFromBottom (buttonHeightPx));
}
} // namespace ltPhrase
