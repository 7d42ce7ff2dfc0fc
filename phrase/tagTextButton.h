#pragma once

#include "phrase/tag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    One tag of a tag bar shown as a text toggle: grey text, white while hovered, white with
    a rounded outline while on. No background is filled.

    Any press flips it. The press first raises `onSelected` (when `notifiesSelection`), which
    the bars bind to switch the other buttons of the same row off, then `onToggled` with
    the tag's kind, its id and whether the press turned the button off. Marking it from the
    filter (setOn) raises nothing. Message thread only.
*/
class tagTextButton final : public juce::Component
{
public:
    tagTextButton (const ltPhrase::tag& shownTag, juce::Colour normalTextColour);
    ~tagTextButton() override = default;

    /** Switches the button on or off and repaints; raises no callback. */
    void setOn (bool shouldBeOn);

    /** Switches off, with a repaint, every button of `row` that is on and shows a tag other
        than `keptTagId`: the one-of-a-kind rule of every tag bar. */
    static void switchOffOthers (juce::OwnedArray<tagTextButton>& row, int keptTagId);

    float fontHeight = 14.0f;       /**< text height in points */
    ltPhrase::tag tag;              /**< the tag shown (a copy) */
    juce::Colour textColour;        /**< text colour while neither hovered nor on */
    bool notifiesSelection = false; /**< raise onSelected on a press */
    bool isMouseOver = false;
    bool isOn = false;

    /** Raised by a press with the tag's id, before onToggled. */
    std::function<void (int tagId)> onSelected;

    /** Raised by every press: the tag's modelID, its id, true when the press turned it off. */
    std::function<void (int modelID, int tagId, bool switchedOff)> onToggled;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tagTextButton)
};
} // namespace ltPhrase
