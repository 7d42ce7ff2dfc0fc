#pragma once

#include "core/PhraseFilterContext.h"
#include "phrase/PendingFilterMark.h"
#include "phrase/RetiredComponents.h"
#include "phrase/sqliteManager.h"
#include "phrase/tagTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    The feel and meter bars of the phrase window: a column of feel tags (kind 2) in the
    upper half and a column of meter tags (kind 3) in the lower half, one lit tag at most
    per column. Nested in the type bar and shown only while phrases are shown.

    A click is reported through `onTagToggled` with 0 as its kind: the receiver tells feel
    and meter apart by the standard tag ids. The buttons are rebuilt, all off, at every
    layout; bindFilter marks the filter's choices again. Message thread only.
*/
class phrase_feel_meter final : public juce::Component
{
public:
    phrase_feel_meter() = default;
    ~phrase_feel_meter() override = default;

    /** Empties both tag lists and reads kinds 2 and 3 again from `store` (may be null:
        the lists stay empty). The owner lays the bar out afterwards. */
    void updateTagData (sqliteManager* store);

    /** Binds one new feel button: one lit feel tag at most, clicks forwarded. */
    void bindLambda1 (tagTextButton* button);

    /** Binds one new meter button: one lit meter tag at most, clicks forwarded. */
    void bindLambda2 (tagTextButton* button);

    /**
        Keeps `context` and posts the marking of its feel and meter choices. The marking
        runs on a later turn of the message loop; when the bar has not been laid out by
        then, it is done at the end of the next layout instead. Marking raises nothing.
    */
    void bindFilter (config::PhraseFilterContext* context);

    bool isBuilt = false;                                 /**< buttons exist for the current layout */
    config::PhraseFilterContext* filterContext = nullptr; /**< not owned; set by bindFilter */
    juce::OwnedArray<ltPhrase::tag> feelTags, meterTags;
    juce::OwnedArray<tagTextButton> feelButtons, meterButtons;

    /** Raised by every click: (0, tag id, true when the click switched the tag off). */
    std::function<void (int modelID, int tagId, bool switchedOff)> onTagToggled;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void bindExclusive (tagTextButton* button, juce::OwnedArray<tagTextButton>& row);
    void buildColumn (const juce::OwnedArray<ltPhrase::tag>& tags, juce::OwnedArray<tagTextButton>& row,
                      juce::Rectangle<int> area, bool isFeel);
    void markFilter();

    PendingFilterMark marking { *this, isBuilt, [this] { markFilter(); } };
    RetiredComponents retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (phrase_feel_meter)
};
} // namespace ltPhrase
