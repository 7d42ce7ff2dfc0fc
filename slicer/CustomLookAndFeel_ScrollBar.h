#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace config::styleSheet
{
/**
    The look of the MIDI file browser's scroll bars: a plain black thumb with no track,
    outline or buttons, faint until the mouse is over the bar or presses it. Everything
    else is JUCE's LookAndFeel_V4.

    The file browser owns one as a member and sets it on its file list; the list must be
    destroyed before it.
*/
class CustomLookAndFeel_ScrollBar final : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel_ScrollBar() = default;

    /** Opacity of the thumb while the mouse is neither over nor pressing the bar. */
    static constexpr float idleThumbAlpha = 0.3f;

    //==============================================================================
    // juce::ScrollBar::LookAndFeelMethods
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel_ScrollBar)
};
} // namespace config::styleSheet
