#include "core/ConfigDefaultTypeface.h"

#include <juce_graphics/juce_graphics.h>

namespace config
{
juce::String installedDefaultTypefaceName()
{
    // Listing the system's faces is slow; the answer does not change while the process runs.
    static const auto installed = juce::Font::findAllTypefaceNames().contains (str_DefaultSansSerifTypefaceName);
    return installed ? juce::String (str_DefaultSansSerifTypefaceName) : juce::String();
}
} // namespace config
