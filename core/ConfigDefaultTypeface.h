#pragma once

#include <juce_core/juce_core.h>

namespace config
{
/**
    Name of the typeface that the editor installs as its default sans-serif face. No font
    file is shipped: ask installedDefaultTypefaceName() whether the system has it.
*/
inline constexpr const char* str_DefaultSansSerifTypefaceName = "Alibaba PuHuiTi";

/**
    str_DefaultSansSerifTypefaceName when the system has a face of that name, else an empty
    name. On Linux a typeface name the system lacks draws no text at all, so the default face
    is installed, and asked for by name, only through this. Message thread.
*/
juce::String installedDefaultTypefaceName();
} // namespace config
