#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The release handling shared by the toolbar's record and slash buttons: a left release
    runs the click handler directly (even off the button, and without JUCE's own toggle
    and listener logic), a pop-up-menu release opens a one-item menu.
*/
namespace editor::menuButton
{
enum class ReleaseAction
{
    none,  /**< nothing happens */
    click, /**< run the button's onClick */
    menu   /**< open the one-item menu */
};

/** What a release with these modifiers does; `offersMenu` is false for a button without
    a menu, whose pop-up-menu release then counts as a left release when the left button
    is down (Ctrl + click on macOS) and as nothing otherwise. */
ReleaseAction decideRelease (const juce::ModifierKeys& mods, bool offersMenu) noexcept;

/** Applies decideRelease to `button`: runs its onClick, or shows asynchronously a menu
    with the one item `itemText` (id 1, never ticked) and runs `onItemChosen`, when bound
    and when the button still exists, once item 1 is chosen. */
void handleRelease (juce::Button& button, const juce::MouseEvent& e, bool offersMenu, const juce::String& itemText,
                    const std::function<void()>& onItemChosen);
} // namespace editor::menuButton
