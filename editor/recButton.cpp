/*
 * Hands each mouse release to the shared menu-button helper with the menu enabled, looking the
 * menu text up at that moment.
 */
#include "editor/recButton.h"

#include "core/Languge.h"
#include "core/InterfaceText.h"
#include "editor/MenuButtonRelease.h"

#include <juce_audio_processors/juce_audio_processors.h>

recButton::recButton (juce::AudioProcessorEditor* editor)
    : juce::ImageButton (juce::String())
{
    // The cast gives null for an editor that is not a config::Languge.
    lang = dynamic_cast<config::Languge*> (editor);
}

recButton::~recButton() = default;

void recButton::mouseUp (const juce::MouseEvent& e)
{
    editor::menuButton::handleRelease (*this, e, true, config::utils::interfaceText (lang, menuTextId), onMenuItemSelected);
}
