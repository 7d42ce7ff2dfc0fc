#pragma once

#include "core/PhraseFilterContext.h"
#include "phrase/PendingFilterMark.h"
#include "phrase/RetiredComponents.h"
#include "phrase/tag.h"
#include "phrase/userTagPad.h"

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
    The user tags of the open package as a wrapping row of chips.

    The phrase window's panel (no menus) reports chip clicks through `onTagSelected`, and
    the window narrows the phrases to those carrying every selected tag. The phrase maker's
    panel (menus on) offers "Rename" on each chip through `onRenameRequested`; the maker
    reads the selected chips when it saves a phrase.

    Every layout rebuilds the chips unselected; bindFilter marks the filter's user tags
    again. Message thread only.
*/
class userTagPanel final : public juce::Component
{
public:
    /** Reads the user tags (kind 4) of `store`. No pointer is owned; `filterContext` may
        be null (nothing is marked). */
    userTagPanel (sqliteManager* store, config::Languge* language, config::PhraseFilterContext* filterContext, bool menuEnabled);
    ~userTagPanel() override = default;

    /** Empties the tag list, reads the user tags again and lays the chips out. */
    void reloadUserTags();

    /** Binds one new chip's callbacks to the panel's. */
    void bindLambda (userTagPad* chip);

    /**
        Keeps `context` and posts the marking of its user tags: every chip whose tag id is
        in the filter's list is selected; the others are left alone and nothing is raised.
        When the panel has not been laid out by the time the posted call runs, the marking
        is done at the end of the next layout instead.
    */
    void bindFilter (config::PhraseFilterContext* context);

    /** The tags of the chips now selected, in chip order. */
    juce::Array<ltPhrase::tag> getSelectedTags() const;

    config::Languge* language = nullptr;
    float fontHeight = 16.0f;
    bool menuEnabled = false;
    bool isBuilt = false;
    config::PhraseFilterContext* filterContext = nullptr;
    juce::OwnedArray<ltPhrase::tag> userTags;

    /** Holds the chips' shared menu look while the chips are rebuilt, so a menu opened by
        a chip of an earlier layout keeps its look. */
    juce::SharedResourcePointer<CustomLookAndFeel_Menu> chipMenuLook;
    juce::OwnedArray<userTagPad> pads;
    sqliteManager* store = nullptr;

    /** Raised by a chip click: a copy of the chip's tag and its new selection. */
    std::function<void (ltPhrase::tag& clicked, bool selected)> onTagSelected;

    /** Raised when "Rename" is chosen on a chip. */
    std::function<void (userTagPad* chip)> onRenameRequested;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void markFilter();

    PendingFilterMark marking { *this, isBuilt, [this] { markFilter(); } };
    RetiredComponents retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (userTagPanel)
};
} // namespace ltPhrase
