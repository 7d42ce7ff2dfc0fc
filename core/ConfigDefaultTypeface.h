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

/**
    UTF-8 name of the same typeface as the panels ask for it by its Chinese family name
    ("阿里巴巴普惠体"). Without the face installed JUCE falls back to its default face.
*/
inline constexpr const char* str_PanelTypefaceNameUtf8 =
    "\xe9\x98\xbf\xe9\x87\x8c\xe5\xb7\xb4\xe5\xb7\xb4\xe6\x99\xae\xe6\x83\xa0\xe4\xbd\x93";
} // namespace config
