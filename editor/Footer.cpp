/*
 * Lays two labels side by side on black; the constructor binds showFooterMessage, which replaces
 * the message text.
 */
#include "editor/Footer.h"

#include "core/Languge.h"
#include "core/InterfaceText.h"

#include <juce_audio_processors/juce_audio_processors.h>

Footer::Footer (juce::AudioProcessorEditor* editor)
{
    // Null when the editor does not implement Languge; interfaceText is handed the pointer either
    // way.
    lang = dynamic_cast<config::Languge*> (editor);

    addAndMakeVisible (versionLabel);
    addAndMakeVisible (messageLabel);

    versionLabel.setText (versionText, juce::dontSendNotification);
    messageLabel.setText (config::utils::interfaceText (lang, firstMessageTextId), juce::dontSendNotification);

    showFooterMessage = [this] (juce::String message) { messageLabel.setText (message, juce::dontSendNotification); };
}

Footer::~Footer() = default;

void Footer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void Footer::resized()
{
    // A 300 px footer splits into 80 and 220; a 50 px one into 50 and 0, so the message width
    // stays non-negative.
    const auto versionWidth = juce::jmin (getWidth(), versionWidthPx);
    versionLabel.setBounds (0, 0, versionWidth, getHeight());
    messageLabel.setBounds (versionWidth, 0, getWidth() - versionWidth, getHeight());
}
