#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
class AudioProcessorEditor;
}

/**
    An image button of the toolbar whose left release runs its click handler; with a menu
    (the slash tool), a right click offers "Set offset curve" (text 242) instead. Without a
    menu (the phrase button) a right click does nothing.
*/
class slashButton final : public juce::ImageButton,
                          public config::Languge3
{
public:
    /** `editor` gives the language service; `hasMenu` whether a right click offers the menu. */
    slashButton (juce::AudioProcessorEditor* editor, bool hasMenu);
    ~slashButton() override;

    const bool hasMenu;

    /** Run when the menu's item is chosen; bound by the toolbar on the instance with a menu. */
    std::function<void()> onMenuItemSelected;

    static constexpr const char* menuTextId = "242";

    //==============================================================================
    // juce::Component
    void mouseUp (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (slashButton)
};
