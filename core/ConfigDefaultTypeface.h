#pragma once

namespace config
{
/**
    Name of the typeface that the editor installs as its default sans-serif face. No font
    file is shipped: when the system lacks the face, JUCE falls back to its own default.
*/
inline constexpr const char* str_DefaultSansSerifTypefaceName = "Alibaba PuHuiTi";
} // namespace config
