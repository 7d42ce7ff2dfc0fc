#pragma once

#include <juce_core/juce_core.h>

namespace config
{
class Languge;
}

namespace config::utils
{
/** The interface text of `textId` from `lang` as a string; empty when `lang` is null. */
juce::String interfaceText (const config::Languge* lang, const juce::String& textId);
} // namespace config::utils
