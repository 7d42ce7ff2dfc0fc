#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    The look of the phrase window's scroll bars: grey thumbs, everything else as
    juce::LookAndFeel_V4 draws it.

    The window keeps it as a member declared before the viewport that uses it and clears it
    from the viewport before it goes. Message thread only.
*/
class CustomLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel();
    ~CustomLookAndFeel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
} // namespace ltPhrase
