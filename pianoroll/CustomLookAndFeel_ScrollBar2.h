#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The look of the grid viewport's scroll bars: a thin yellow-green thumb with no track,
    faint until the mouse is over the bar.

    The viewport that uses it does not own it; the content area declares it before the
    viewport so that it outlives every component it is set on.
*/
class CustomLookAndFeel_ScrollBar2 final : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel_ScrollBar2() = default;

    /** Opacity of the thumb while the mouse is neither over nor pressing the bar. */
    static constexpr float idleThumbAlpha = 0.3f;

    //==============================================================================
    // juce::ScrollBar::LookAndFeelMethods
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel_ScrollBar2)
};
