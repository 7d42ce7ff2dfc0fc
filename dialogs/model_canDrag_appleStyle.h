#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The draggable frame without title text, logo drawing or close callback: the close
    button only hides the dialog. The base of the large message panel.

    Message thread only.
*/
class model_canDrag_appleStyle : public juce::Component
{
public:
    /** Builds the close button and loads the logo (for derived classes); sets no size. */
    model_canDrag_appleStyle();
    ~model_canDrag_appleStyle() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    juce::ImageButton closeButton;

    /** Loaded, not drawn by this class. */
    juce::Image logoImage;

    juce::Point<int> dragOffset;

    int titleHeight = 30;
    int bottomHeight = 40;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (model_canDrag_appleStyle)
};
