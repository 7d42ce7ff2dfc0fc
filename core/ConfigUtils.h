#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace config::utils
{
/**
    Finds the first component below `parent` whose component ID equals `id`.

    The search is depth-first in child order: a child and its whole subtree are searched
    before the next sibling, so when several components share an ID the first one met in
    that order wins, even over a later direct child. `parent` itself is never tested. IDs
    are compared exactly (case-sensitive).

    Returns nullptr when nothing matches or `parent` is null. The result is not owned by
    the caller; don't keep it past the current event, since panels are rebuilt and closed.
    Message thread only.

    @see findComponentWithIDAs
*/
juce::Component* findComponentWithIDRecursively (juce::Component* parent, const juce::String& id);

/**
    The component `levels` parents above `component` (the component itself for 0), or
    nullptr when the chain of parents ends first or `component` is null. The depths along
    the piano-roll page are in core/ComponentIds.h.
*/
juce::Component* ancestorOf (juce::Component* component, int levels);

/**
    findComponentWithIDRecursively followed by a dynamic_cast to the expected type.

    Returns nullptr when nothing carries the ID, or when the first component that does is
    not a ComponentType (the lookup may run before layout or after a panel has closed).
*/
template <typename ComponentType>
ComponentType* findComponentWithIDAs (juce::Component* parent, const juce::String& id)
{
    return dynamic_cast<ComponentType*> (findComponentWithIDRecursively (parent, id));
}
} // namespace config::utils
