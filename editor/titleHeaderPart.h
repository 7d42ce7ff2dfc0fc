#pragma once

#include "core/Languge2.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The strip at the left end of the toolbar that shows the product title in white on
    black, with a grey drop shadow. It takes no input and keeps no state: what it draws
    comes from its size, its position in the toolbar and constants.
*/
class titleHeaderPart final : public juce::Component,
                              public config::Languge2
{
public:
    titleHeaderPart();
    ~titleHeaderPart() override;

    /** Three spaces and the product name, as drawn. */
    static constexpr const char* titleText = "   Korvanta";

    /** The face the title asks for; an installed face with CJK glyphs stands in for it. */
    static constexpr const char* titleTypefaceName = "阿里巴巴普惠体";

    static constexpr float titleHeightPx = 18.0f;

    /** How far right and down the grey shadow copy lies from the white title. */
    static constexpr int shadowOffsetPx = 2;

    //==============================================================================
    // juce::Component

    /** Black fill, a faint outline, then the title twice: grey, shifted by
        `shadowOffsetPx` plus the part's own position (zero where the toolbar puts it),
        and white at the origin; both cut with an ellipsis when too long. */
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (titleHeaderPart)
};
