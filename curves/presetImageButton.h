#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    One thumbnail of the preset grid. Its button text is the preset name (not drawn). A
    click loads the preset; a press with Cmd deletes it instead: the button asks
    `onDeletePreset` and hides when the preset is gone, leaving a gap until the grid is
    opened again. Message thread only.
*/
class presetImageButton final : public juce::ImageButton
{
public:
    presetImageButton();
    ~presetImageButton() override;

    /** Delete the preset of this name; true when it is gone. Unbound, the button just
        hides. */
    std::function<bool (juce::String)> onDeletePreset;

    //==============================================================================
    // juce::Component
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (presetImageButton)
};
