#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
class AudioProcessorEditor;
}

/**
    The toolbar's record button: an image button whose left release runs its click
    handler and whose right click offers "Enable metronome" (text 236), which switches the
    recording metronome. The menu never shows a tick.
*/
class recButton final : public juce::ImageButton,
                        public config::Languge3
{
public:
    /** `editor` gives the language service (the editor viewed as config::Languge). */
    explicit recButton (juce::AudioProcessorEditor* editor);
    ~recButton() override;

    /** Run when the menu's item is chosen; bound by the toolbar. */
    std::function<void()> onMenuItemSelected;

    static constexpr const char* menuTextId = "236";

    //==============================================================================
    // juce::Component
    void mouseUp (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (recButton)
};
