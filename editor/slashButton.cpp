/*
 * Hands each mouse release to the shared menu-button helper, with a flag fixed at construction
 * deciding whether a menu is offered.
 */
#include "editor/slashButton.h"

#include "core/Languge.h"
#include "core/InterfaceText.h"
#include "editor/MenuButtonRelease.h"

#include <juce_audio_processors/juce_audio_processors.h>

slashButton::slashButton (juce::AudioProcessorEditor* editor, bool shouldHaveMenu)
    : juce::ImageButton (juce::String()),
      hasMenu (shouldHaveMenu)
{
    // The cast gives null for an editor that is not a config::Languge.
    lang = dynamic_cast<config::Languge*> (editor);
}

slashButton::~slashButton() = default;

void slashButton::mouseUp (const juce::MouseEvent& e)
{
    editor::menuButton::handleRelease (*this, e, hasMenu, config::utils::interfaceText (lang, menuTextId), onMenuItemSelected);
}
