#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The strip of ready-made curves under the curve panel: two rows of seven picture
    buttons, each showing one curve's shape. A click hands that curve's marker list
    (curves::demoCurvePoints) to the window, which draws it for the controller shown.
    The strip keeps no curve state. Message thread only.
*/
class demoSplineImageBoxPanel final : public juce::Component
{
public:
    demoSplineImageBoxPanel();
    ~demoSplineImageBoxPanel() override;

    /** What a click on the button with that component ID does: builds its list and raises
        `onApplyPoints`. The first top-row button asks `getControllerType` (volume gets a
        higher line) and does nothing when that is unbound; an unknown ID does nothing. */
    void applyDemo (const juce::String& buttonId);

    /** Hands a fresh copy of a demo list to the window. */
    std::function<void (juce::Array<juce::Point<int>>&)> onApplyPoints;

    /** The window's current controller (config::midi::MidiControlType). */
    std::function<int()> getControllerType;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void addRow (bool bottomRow, const char* sheetName);

    juce::FlexBox topRow, bottomRow;
    juce::OwnedArray<juce::ImageButton> topButtons, bottomButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (demoSplineImageBoxPanel)
};
