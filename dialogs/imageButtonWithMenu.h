#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config { class Languge; }

/**
    An image button with a one-item pop-up menu ("Set four part range"). A left release
    raises `onClick`; a pop-up-menu release (the right button, on macOS also Ctrl with the
    left button) opens the menu instead. The release never goes through the button's own
    click handling: no toggling and no click listeners; a toggle state changes only where
    a callback sets it.

    Message thread only.
*/
class imageButtonWithMenu : public juce::ImageButton
{
public:
    explicit imageButtonWithMenu (config::Languge* language = nullptr);
    ~imageButtonWithMenu() override;

    void mouseUp (const juce::MouseEvent& event) override;

    /** Whether a release with these modifiers opens the menu on this platform. */
    static bool isMenuClick (juce::ModifierKeys mods);

    /** The menu's result: 1 raises `onMenuItem`, anything else (dismissed) does nothing. */
    void menuItemChosen (int result);

    /** The one-item menu: "Set four part range" with id rangeItemId. */
    juce::PopupMenu buildMenu() const;

    /** Id of the menu's only item. */
    static constexpr int rangeItemId = 1;

    //==============================================================================
    config::Languge* language = nullptr;

    /** Raised when the menu item is chosen. */
    std::function<void()> onMenuItem;

protected:
    /** Shows buildMenu() asynchronously; its result goes to menuItemChosen while the
        button exists. */
    virtual void showMenu();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (imageButtonWithMenu)
};
