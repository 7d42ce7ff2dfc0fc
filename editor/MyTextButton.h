#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A text button drawn as white centred text, on grey while the mouse is over it and on
    nothing otherwise; pressing does not change its look.
*/
class MyTextButton final : public juce::TextButton
{
public:
    MyTextButton();
    ~MyTextButton() override;

    /** The face the text asks for; an installed face with CJK glyphs stands in for it. */
    static constexpr const char* textTypefaceName = "阿里巴巴普惠体";

    static constexpr float textHeightPx = 16.0f;

    //==============================================================================
    // juce::Button
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyTextButton)
};
