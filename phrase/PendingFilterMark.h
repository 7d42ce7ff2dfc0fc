#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    Marks a bar's buttons from the filter once the buttons exist.

    The tag bars and the user-tag panel build their buttons in their layout, and a marking
    is posted to the message thread, which may run it before the bar's first layout (right
    after the window is built). Waiting there would block the very thread that lays the bar
    out, so a marking that finds no buttons is remembered and done at the end of the next
    layout instead.

    A member of its bar, which must call layoutFinished() at the end of every layout.
    Message thread only.
*/
class PendingFilterMark final
{
public:
    /** `isBuilt` is the bar's flag that its buttons exist; `mark` marks them now. */
    PendingFilterMark (juce::Component& bar, const bool& isBuilt, std::function<void()> mark);

    /** Posts the marking; nothing happens when the bar is gone by then. */
    void post();

    /** Does a marking that was waiting for the buttons. */
    void layoutFinished();

private:
    juce::Component& bar;
    const bool& isBuilt;
    std::function<void()> mark;
    bool pending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PendingFilterMark)
};
} // namespace ltPhrase
