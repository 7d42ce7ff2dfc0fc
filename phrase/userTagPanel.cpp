/*
 * Turns the tags read from the store into a wrapping row of chips, one for each tag and in the
 * same order. Chips are made in resized() alone: it retires the old ones, builds and binds their
 * successors, then tells `marking` that the layout is done. Selection lives in the chips, so a
 * rebuild drops it and getSelectedTags() has to read it from `pads`.
 */
#include "phrase/userTagPanel.h"

#include "core/ConfigDefaultTypeface.h"
#include "phrase/sqliteManager.h"

#include <cmath>

namespace ltPhrase
{
namespace
{
constexpr float textPadding = 4.0f;

/** Room above and below the name, so that descenders ("j", "g") are drawn whole. */
constexpr float verticalPadding = 4.0f;
} // namespace

userTagPanel::userTagPanel (sqliteManager* storeToUse, config::Languge* languageToUse,
                            config::PhraseFilterContext* context, bool withMenus)
    : language (languageToUse), menuEnabled (withMenus), filterContext (context), store (storeToUse)
{
    // Fills the list only; the chips appear at the first resized().
    if (store != nullptr)
        store->getTags (sqliteManager::userTag, userTags);
}

void userTagPanel::reloadUserTags()
{
    userTags.clear();

    if (store != nullptr)
        store->getTags (sqliteManager::userTag, userTags);

    // A new tag list leaves the bounds unchanged, so JUCE would not start a layout by itself.
    resized();
}

void userTagPanel::bindLambda (userTagPad* chip)
{
    chip->onSelectionChanged = [this] (ltPhrase::tag& clicked, bool selected)
    {
        if (onTagSelected)
        {
            // The handler takes a non-const reference; the copy keeps its changes away from the
            // chip's own tag.
            auto copy = clicked;
            onTagSelected (copy, selected);
        }
    };
    chip->onRenameRequested = [this] (userTagPad* renamed)
    {
        if (onRenameRequested)
            onRenameRequested (renamed);
    };
}

void userTagPanel::bindFilter (config::PhraseFilterContext* context)
{
    filterContext = context;
    marking.post();
}

void userTagPanel::markFilter()
{
    if (filterContext == nullptr)
        return;

    for (auto* chip : pads)
        if (filterContext->userTagIDs.contains (chip->tag.id))
            chip->setSelected (true);
}

juce::Array<ltPhrase::tag> userTagPanel::getSelectedTags() const
{
    juce::Array<ltPhrase::tag> selected;

    for (const auto* chip : pads)
        if (chip->isSelected)
            selected.add (chip->tag);

    return selected;
}

void userTagPanel::resized()
{
    isBuilt = false;
    retired.retire (*this, pads);

    const auto font = userTagPad::nameFont (fontHeight);
    const auto minHeight = std::ceil (font.getHeight()) + verticalPadding;
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    row.flexWrap = juce::FlexBox::Wrap::wrap;
    row.alignContent = juce::FlexBox::AlignContent::flexStart;

    for (const auto* shown : userTags)
    {
        auto* chip = pads.add (new userTagPad (language, store, *shown, menuEnabled));
        addAndMakeVisible (chip);
        bindLambda (chip);

        // Rounded up before padding: a name 41.3 pixels wide gets a minimum of 42 + 4 = 46. Flex
        // grow 0 keeps chips from stretching to fill the row.
        const float minWidth = std::ceil (font.getStringWidthFloat (shown->tagName)) + textPadding;
        row.items.add (juce::FlexItem (*chip).withMinWidth (minWidth).withMinHeight (minHeight).withFlex (0.0f, 1.0f));
    }

    // One pixel stays free above and below; jmax stops a panel under 2 pixels high from giving a
    // negative height.
    row.performLayout (juce::Rectangle<int> (0, 1, getWidth(), juce::jmax (0, getHeight() - 2)));
    isBuilt = true;

    marking.layoutFinished();
}
} // namespace ltPhrase
