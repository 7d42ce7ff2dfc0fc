/*
 * Turns a text id into a string, with or without a language object.
 */
#include "core/InterfaceText.h"

#include "core/BuiltInTextTable.h"
#include "core/Languge.h"

namespace config::utils
{
juce::String interfaceText (const config::Languge* lang, const juce::String& textId)
{
    // A null `lang` selects the built-in text; GetLanguage's bytes are read as UTF-8.
    return lang != nullptr ? juce::String::fromUTF8 (lang->GetLanguage (textId))
                           : config::getBuiltInText (textId);
}
} // namespace config::utils
