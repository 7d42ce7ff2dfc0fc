/*
 * Walks the component tree in both directions, down by ID and up by a number of parents, with null
 * as the answer when the walk fails.
 */
#include "core/ConfigUtils.h"

namespace config::utils
{
juce::Component* findComponentWithIDRecursively (juce::Component* parent, const juce::String& id)
{
    if (parent == nullptr)
        return nullptr;

    for (auto* child : parent->getChildren())
    {
        if (child->getComponentID() == id)
            return child;

        if (auto* found = findComponentWithIDRecursively (child, id))
            return found;
    }

    return nullptr;
}

juce::Component* ancestorOf (juce::Component* component, int levels)
{
    // A level count of zero or below skips the loop.
    for (int i = 0; i < levels && component != nullptr; ++i)
        component = component->getParentComponent();

    return component;
}
} // namespace config::utils
