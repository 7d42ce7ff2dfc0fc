#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    A small text button of the phrase window ("O", "?", "C", "R"): only its text is drawn,
    green while toggled on and white otherwise, with no background.

    With mode 1 (the "?" button) hovering shows `linkedComponent` in front and leaving
    hides it again. The button does not own the linked component, which must outlive it or
    be cleared first. Message thread only.
*/
class keyMatchTextButton final : public juce::TextButton
{
public:
    keyMatchTextButton() = default;
    ~keyMatchTextButton() override = default;

    /** Mode of the help button: hovering shows the linked component. */
    static constexpr int helpMode = 1;

    juce::int32 mode = 0;                       /**< which of the window's buttons this is */
    juce::Component* linkedComponent = nullptr; /**< shown on hover in helpMode; may be null */

    //==============================================================================
    // juce::Button
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (keyMatchTextButton)
};
} // namespace ltPhrase
