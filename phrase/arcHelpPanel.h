#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    The articulation help picture of the phrase window, at the picture's own size. The "?"
    button shows it while hovered; a click on the picture hides it. Message thread only.
*/
class arcHelpPanel final : public juce::ImageComponent
{
public:
    /** Loads the embedded articulation picture and takes its size; starts visible, the
        window adds it hidden. */
    arcHelpPanel();
    ~arcHelpPanel() override = default;

    //==============================================================================
    // juce::Component
    void mouseUp (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (arcHelpPanel)
};
} // namespace ltPhrase
