#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    The look of the phrase library's popup menus and combo boxes: a plain black menu
    background with square corners, grey scroll-bar thumbs, everything else as
    juce::LookAndFeel_V4 draws it.

    Each owner keeps its own instance as a member declared before the components and menus
    that use it, and clears it from them before it goes. Message thread only.
*/
class CustomLookAndFeel_Menu final : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel_Menu();
    ~CustomLookAndFeel_Menu() override;

    //==============================================================================
    // juce::LookAndFeel_V4
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel_Menu)
};
} // namespace ltPhrase
