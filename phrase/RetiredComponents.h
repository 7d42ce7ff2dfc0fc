#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    Holds child components that a panel has taken off screen until it is safe to delete
    them.

    The tag bars and the user-tag panel rebuild their buttons at every layout, and a layout
    can run inside one of those buttons' own click handlers (the click makes the window lay
    itself out again). Deleting the clicked button there would pull the object out from
    under its running mouse handler, so a rebuild detaches and hides the old buttons at once
    and they are deleted on a later turn of the message loop.

    Message thread only. Anything still held is deleted with this object.
*/
class RetiredComponents final : private juce::AsyncUpdater
{
public:
    RetiredComponents() = default;
    ~RetiredComponents() override { cancelPendingUpdate(); }

    /** Detaches every component of `live` from `parent`, hides it and takes it over;
        `live` is left empty. */
    template <typename ComponentType>
    void retire (juce::Component& parent, juce::OwnedArray<ComponentType>& live)
    {
        while (! live.isEmpty())
        {
            auto* child = live.removeAndReturn (live.size() - 1);
            parent.removeChildComponent (child);
            child->setVisible (false);
            retired.add (child);
        }

        triggerAsyncUpdate();
    }

    /** Number of components waiting for deletion. */
    int size() const noexcept { return retired.size(); }

private:
    void handleAsyncUpdate() override { retired.clear(); }

    juce::OwnedArray<juce::Component> retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetiredComponents)
};
} // namespace ltPhrase
