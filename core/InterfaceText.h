#pragma once

#include <juce_core/juce_core.h>

namespace config
{
class Languge;
}

namespace config::utils
{
/**
    The interface text of `textId`: from `lang` when there is one (its language file, then
    the built-in table, as Languge::GetLanguage looks it up), otherwise from the built-in
    table, so a component made without a language service still shows its texts.

    The one lookup every component uses; nothing else calls GetLanguage for a text.
*/
juce::String interfaceText (const config::Languge* lang, const juce::String& textId);
} // namespace config::utils
