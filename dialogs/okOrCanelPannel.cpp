/*
 * Lays out a yes-or-no question with an opt-out toggle and passes the user's choices to callbacks.
 * Submitting and toggling only report to the owner, while cancelling goes straight to the base's
 * closeDialog().
 */
#include "dialogs/okOrCanelPannel.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace config
{
okOrCanelPannel::okOrCanelPannel (Languge* languageService)
    : language (languageService)
{
    submitButton.setButtonText (config::utils::interfaceText (language, "98"));
    cancelButton.setButtonText (config::utils::interfaceText (language, "99"));
    dontShowAgainToggle.setButtonText (config::utils::interfaceText (language, "227"));

    submitButton.onClick = [this]
    {
        // The owner may leave the callback unset, and calling an empty std::function throws.
        if (onSubmit)
            onSubmit();
    };

    cancelButton.onClick = [this] { closeDialog(); };

    dontShowAgainToggle.onClick = [this]
    {
        if (onDontShowAgainChanged)
            onDontShowAgainChanged (dontShowAgainToggle.getToggleState());
    };

    setSize (300, 180);
    addAndMakeVisible (submitButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (dontShowAgainToggle);
}

okOrCanelPannel::~okOrCanelPannel() = default;

void okOrCanelPannel::resized()
{
    canDragComment::resized();

    const int w = getWidth();
    const int top = contentTop();
    const int content = contentHeight();
    const int half = halfWidth();
    // Cancel gets what the submit half leaves, but at most half the width.
    const int other = juce::jmin (w - half, (int) (w * 0.5));
    const int toggleHeight = juce::jmin (content, 30);
    // The 70 px are 35 above and 35 below the buttons. With a content height of 100 the buttons
    // span 35 to 65 and the toggle 70 to 100, which leaves a 5 px gap.
    const int buttonHeight = juce::jmax (content - 70, 0);

    dontShowAgainToggle.setBounds (6, top + content - toggleHeight, w, toggleHeight);
    submitButton.setBounds (15, top + 35, juce::jmax (half - 30, 0), buttonHeight);
    cancelButton.setBounds (w - other + 15, top + 35, juce::jmax (other - 30, 0), buttonHeight);
}
} // namespace config
