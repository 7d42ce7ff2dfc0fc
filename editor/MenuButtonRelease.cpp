/*
 * Splits a button release into a decision, taken from the modifiers alone, and its execution,
 * which either calls onClick at once or opens a menu whose choice arrives later.
 */
#include "editor/MenuButtonRelease.h"

namespace editor::menuButton
{
ReleaseAction decideRelease (const juce::ModifierKeys& mods, bool offersMenu) noexcept
{
    // Tested before the left button, because Ctrl + click on macOS satisfies both tests and would
    // otherwise never reach the menu.
    if (offersMenu && mods.isPopupMenu())
        return ReleaseAction::menu;

    if (mods.isLeftButtonDown())
        return ReleaseAction::click;

    return ReleaseAction::none;
}

void handleRelease (juce::Button& button, const juce::MouseEvent& e, bool offersMenu, const juce::String& itemText,
                    const std::function<void()>& onItemChosen)
{
    switch (decideRelease (e.mods, offersMenu))
    {
        case ReleaseAction::click:
            if (button.onClick)
                button.onClick();
            break;

        case ReleaseAction::menu:
        {
            juce::PopupMenu menu;
            menu.addItem (1, itemText, true, false);

            juce::Component::SafePointer<juce::Button> safeButton (&button);
            // onItemChosen is captured by value, since the caller's reference may have ended when
            // the callback runs. A dismissed menu reports 0 and runs nothing.
            menu.showMenuAsync (juce::PopupMenu::Options(), [safeButton, onItemChosen] (int result)
            {
                // The toolbar may be gone by the time the menu closes.
                if (result == 1 && safeButton != nullptr && onItemChosen)
                    onItemChosen();
            });
            break;
        }

        case ReleaseAction::none:
            break;
    }
}
} // namespace editor::menuButton
