#pragma once

#include "core/BuiltInTextTable.h"
#include "core/Languge.h"

namespace ltPhrase
{
/** The interface text of a text id from the given language service, or from the built-in
    table when a component was made without one. */
inline juce::String uiText (const config::Languge* lang, const char* textId)
{
    return lang != nullptr ? juce::String::fromUTF8 (lang->GetLanguage (textId)) : config::getBuiltInText (textId);
}
} // namespace ltPhrase
