#pragma once

#include "phrase/CustomLookAndFeel_Menu.h"
#include "phrase/tag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
class sqliteManager;

/**
    One user tag shown as a green chip: brighter while hovered, black with a white inner
    face while selected.

    A left press flips the selection and reports it. With `menuEnabled` (the phrase
    maker's chips) a right press opens a menu with the one item "Rename", whose choice
    raises `onRenameRequested` with this chip. The chip is rebuilt at every layout of its
    panel, so a handler must not keep it past the current event (see
    juce::Component::SafePointer). Message thread only.
*/
class userTagPad final : public juce::Component
{
public:
    /** Menu item id of "Rename". */
    static constexpr int renameItemId = 1;

    /** Neither pointer is owned; `store` is kept for the owner and not used here. */
    userTagPad (config::Languge* language, sqliteManager* store, const ltPhrase::tag& shownTag, bool menuEnabled);
    ~userTagPad() override = default;

    /** The font a chip draws its tag's name with, `height` pixels high; its panel sizes
        the chips with the same font. */
    static juce::Font nameFont (float height);

    /** Marks the chip selected or not and repaints; raises nothing. */
    void setSelected (bool shouldBeSelected);

    /** The chip's menu: empty when menus are off, else the one item "Rename". */
    juce::PopupMenu buildMenu();

    /** Acts on a result of buildMenu()'s menu; 0 (dismissed) does nothing. */
    void menuItemChosen (int result);

    config::Languge* language = nullptr;
    float fontHeight = 16.0f;
    sqliteManager* store = nullptr;
    ltPhrase::tag tag;               /**< the tag shown; a rename writes its new name here */
    bool menuEnabled = false;
    bool isMouseOver = false;
    bool isSelected = false;

    /** Raised by a left press with the tag and the new selection. */
    std::function<void (ltPhrase::tag& shownTag, bool selected)> onSelectionChanged;

    /** Raised when "Rename" is chosen. */
    std::function<void (userTagPad* chip)> onRenameRequested;

    /** The look of the chip's menu, one for every chip: a chip is rebuilt at each layout
        of its panel, and a menu it opened keeps the look while it shows. */
    juce::SharedResourcePointer<CustomLookAndFeel_Menu> menuLook;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (userTagPad)
};
} // namespace ltPhrase
