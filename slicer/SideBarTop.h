#pragma once

#include "slicer/myAnimatorComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The box above the keyboard column, as tall as the grid's timeline strip: the window
    background with the product's logo stretched over it.
*/
class SideBarTop final : public juce::Component
{
public:
    SideBarTop();
    ~SideBarTop() override;

    /** The logo, filling the whole box. */
    myAnimatorComponent logo;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideBarTop)
};
