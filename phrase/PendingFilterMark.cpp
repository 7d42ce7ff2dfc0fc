#include "phrase/PendingFilterMark.h"

namespace ltPhrase
{
PendingFilterMark::PendingFilterMark (juce::Component& barToMark, const bool& builtFlag, std::function<void()> markNow)
    : bar (barToMark), isBuilt (builtFlag), mark (std::move (markNow))
{
}

void PendingFilterMark::post()
{
    // This object is a member of the bar, so it lives exactly as long as the bar does.
    juce::MessageManager::callAsync ([safeBar = juce::Component::SafePointer<juce::Component> (&bar), this]
    {
        if (safeBar == nullptr)
            return;

        if (isBuilt)
            mark();
        else
            pending = true;
    });
}

void PendingFilterMark::layoutFinished()
{
    if (! pending)
        return;

    pending = false;
    mark();
}
} // namespace ltPhrase
