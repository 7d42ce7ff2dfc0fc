/*
 * Draws a tag as a chip and turns mouse presses into a selection change or a menu. The left button
 * flips the selection and reports it at once, while the menu's answer arrives later through a
 * callback, when the chip may already be gone.
 */
#include "phrase/userTagPad.h"

#include "core/ConfigDefaultTypeface.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace ltPhrase
{
namespace
{
constexpr float cornerSize = 3.0f;
const juce::Colour chipColour { 0xFF32CD32 };
const juce::Colour hoveredChipColour { 0xFF00FF00 };
} // namespace

userTagPad::userTagPad (config::Languge* languageToUse, sqliteManager* storeToKeep, const ltPhrase::tag& shownTag, bool withMenu)
    : language (languageToUse), store (storeToKeep), tag (shownTag), menuEnabled (withMenu)
{
}

juce::Font userTagPad::nameFont (float height)
{
    return juce::Font (juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8), height, juce::Font::plain);
}

void userTagPad::setSelected (bool shouldBeSelected)
{
    isSelected = shouldBeSelected;
    repaint();
}

juce::PopupMenu userTagPad::buildMenu()
{
    juce::PopupMenu menu;
    // The menu refers to this look without owning it, so the look has to outlive the menu.
    menu.setLookAndFeel (&menuLook.get());

    if (menuEnabled)
        menu.addItem (renameItemId, config::utils::interfaceText (language, "214"));

    return menu;
}

void userTagPad::menuItemChosen (int result)
{
    // `onRenameRequested` gets this chip itself, so the handler can reach its tag and write the
    // new name there.
    if (result == renameItemId && onRenameRequested)
        onRenameRequested (this);
}

void userTagPad::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Rectangle<int> inner (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2));

    // Selection wins over hovering, so a selected chip looks the same under the mouse.
    g.setColour (isSelected ? juce::Colours::black : isMouseOver ? hoveredChipColour : chipColour);
    g.fillRoundedRectangle (inner.toFloat(), cornerSize);

    if (isSelected)
    {
        g.setColour (juce::Colours::white);
        // The face sits one pixel inside the black shape: on a 60 by 20 chip, 56 by 16 within 58
        // by 18, which leaves a thin black rim.
        g.fillRoundedRectangle (juce::Rectangle<int> (2, 2, juce::jmax (0, w - 4), juce::jmax (0, h - 4)).toFloat(), cornerSize);
    }

    g.setColour (juce::Colours::black);
    g.setFont (nameFont (fontHeight));
    g.drawText (tag.tagName, inner, juce::Justification::centred, true);
}

void userTagPad::mouseEnter (const juce::MouseEvent&)
{
    isMouseOver = true;
    repaint();
}

void userTagPad::mouseExit (const juce::MouseEvent&)
{
    isMouseOver = false;
    repaint();
}

void userTagPad::mouseDown (const juce::MouseEvent& e)
{
    // The left button is tested first and returns, so a press that holds it never opens the menu.
    if (e.mods.isLeftButtonDown())
    {
        setSelected (! isSelected);

        // The handler receives a reference to the chip's own tag, not a copy, along with the
        // selection after the flip.
        if (onSelectionChanged)
            onSelectionChanged (tag, isSelected);

        return;
    }

    if (e.mods.isPopupMenu() && menuEnabled)
    {
        // The call returns before anything is chosen. If a layout has deleted the chip by then,
        // the safe pointer is null and the result is dropped.
        buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                   [safeThis = juce::Component::SafePointer<userTagPad> (this)] (int result)
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->menuItemChosen (result);
                                   });
    }
}
} // namespace ltPhrase
