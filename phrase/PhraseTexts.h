#pragma once

#include "core/Languge.h"

namespace ltPhrase
{
/** The interface text `id` from `language`, or empty text without a language service
    (a panel built for a test, or before the editor hands its service down). */
inline juce::String textOf (const config::Languge* language, const char* id)
{
    return language != nullptr ? juce::String::fromUTF8 (language->GetLanguage (id)) : juce::String();
}
} // namespace ltPhrase
