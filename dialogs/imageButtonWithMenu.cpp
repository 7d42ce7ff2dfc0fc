/*
 * Replaces the button's release handling with a choice between a menu and a direct callback.
 * mouseUp() decides from the modifiers, and a chosen menu item comes back later through
 * menuItemChosen().
 */
#include "dialogs/imageButtonWithMenu.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

imageButtonWithMenu::imageButtonWithMenu (config::Languge* languageService)
    : language (languageService)
{
}

imageButtonWithMenu::~imageButtonWithMenu() = default;

bool imageButtonWithMenu::isMenuClick (juce::ModifierKeys mods)
{
   #if JUCE_MAC
    return mods.isRightButtonDown() || mods.isCtrlDown();
   #else
    return mods.isRightButtonDown();
   #endif
}

void imageButtonWithMenu::mouseUp (const juce::MouseEvent& event)
{
    // Leave the pressed look without running the button's own click.
    setState (isMouseOver (true) ? buttonOver : buttonNormal);

    // The menu test comes first because on macOS a Ctrl-click also has the left button down.
    if (isMenuClick (event.mods))
        showMenu();
    else if (event.mods.isLeftButtonDown() && onClick)
        onClick();
}

juce::PopupMenu imageButtonWithMenu::buildMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (rangeItemId, config::utils::interfaceText (language, "244"));
    return menu;
}

void imageButtonWithMenu::showMenu()
{
    // The menu is asynchronous and may outlast the button; the safe pointer turns null then, and
    // the result is dropped.
    juce::Component::SafePointer<imageButtonWithMenu> self (this);
    buildMenu().showMenuAsync (juce::PopupMenu::Options(), [self] (int result)
    {
        if (self != nullptr)
            self->menuItemChosen (result);
    });
}

void imageButtonWithMenu::menuItemChosen (int result)
{
    // A dismissed menu returns 0, which matches no item.
    if (result == rangeItemId && onMenuItem)
        onMenuItem();
}
