#pragma once

#include <juce_core/juce_core.h>

namespace config
{
/** The first child element of `parent` whose tag equals `tagName` ignoring case, or
    nullptr. "Config.xml" is edited by hand, so its element names are matched this way. */
inline juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, juce::StringRef tagName)
{
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tagName))
            return child;

    return nullptr;
}
} // namespace config
