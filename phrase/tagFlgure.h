#pragma once

#include "core/PhraseFilterContext.h"
#include "phrase/PendingFilterMark.h"
#include "phrase/RetiredComponents.h"
#include "phrase/phrase_feel_meter.h"
#include "phrase/sqliteManager.h"
#include "phrase/tagTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
/**
    The type-tag bar of the phrase window: "Phrase" and "Figure" switches at the top, below
    them a column of the shown kind's type tags (kind 0 for phrases, kind 1 for figures),
    one lit at most, and on the right the nested feel and meter bar, shown only with
    phrases.

    The bar never writes the filter: it reports clicks through `onTagToggled` (its own and
    the feel and meter bar's) and switches through `onModelChanged`; the window turns them
    into the filter and refills the phrase pads. It reads the filter only to mark the
    chosen tags again (bindFilter), because every layout rebuilds its buttons, all off.
    Message thread, or a thread holding the message manager's lock: a Linux host builds
    the plug-in's window, and so lays this bar out, on its own thread under that lock
    before the plug-in's messages move to that thread.
*/
class tagFlgure final : public juce::Component
{
public:
    /** None of the pointers is owned; `filterContext` may be null (nothing is marked). */
    tagFlgure (sqliteManager* store, config::Languge* language, config::PhraseFilterContext* filterContext);
    ~tagFlgure() override = default;

    /** Empties both type lists and reads kinds 0 and 1 again from the store. The owner
        lays the bar out afterwards. */
    void updateData();

    /** Binds one new type button: one lit type tag at most, clicks forwarded unchanged. */
    void bindLambda (tagTextButton* button);

    /**
        Posts the marking of the filter's type choice (the phrase or figure type, by the
        mode shown), which then posts the feel and meter bar's own marking. When the bar
        has not been laid out by the time the posted call runs, the marking is done at the
        end of the next layout instead. Marking raises nothing.
    */
    void bindFilter (config::PhraseFilterContext* context);

    /** The "Phrase" switch: shows phrase types and the feel and meter bar. Nothing when
        phrases are shown already. */
    void showPhrases();

    /** The "Figure" switch: shows figure types and hides the feel and meter bar. Nothing
        when figures are shown already. */
    void showFigures();

    config::Languge* language = nullptr;
    config::PhraseFilterContext* filterContext = nullptr;

    /** Kind of type tags shown: 0 phrases, 1 figures. */
    int shownModel = 0;

    juce::TextButton phraseButton, figureButton;

    /** Buttons exist for the current layout. */
    bool isBuilt = false;

    juce::OwnedArray<ltPhrase::tag> phraseTypeTags, figureTypeTags;

    /** The list `shownModel` selects; rebuilt buttons show these tags. */
    juce::OwnedArray<ltPhrase::tag>* shownTags = &phraseTypeTags;

    juce::OwnedArray<tagTextButton> typeButtons;
    phrase_feel_meter feelMeter;
    sqliteManager* store = nullptr;

    /** Raised with 0 when the user switches to phrases, 1 for figures. */
    std::function<void (sqliteManager::tagModel)> onModelChanged;

    /** Raised by every type, feel or meter click: (kind, tag id, switched off). Feel and
        meter clicks report kind 0. */
    std::function<void (int modelID, int tagId, bool switchedOff)> onTagToggled;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void switchTo (int model);
    void markFilter();

    PendingFilterMark marking { *this, isBuilt, [this] { markFilter(); } };
    RetiredComponents retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tagFlgure)
};
} // namespace ltPhrase
