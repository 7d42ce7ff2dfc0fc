/*
 * Looks up one interface text and decodes it as UTF-8, tolerating a null language service.
 */
#include "editor/InterfaceText.h"

#include "core/Languge.h"

namespace config::utils
{
juce::String interfaceText (const config::Languge* lang, const juce::String& textId)
{
    return lang != nullptr ? juce::String::fromUTF8 (lang->GetLanguage (textId)) : juce::String();
}
} // namespace config::utils
