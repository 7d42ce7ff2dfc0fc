#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The thin line laid over the grid that marks the mouse position while the listening or
    razor tool is on, and flashes an orange glow that fades out after a click.

    The timer is a public base on purpose: whoever shows the line (the grid when it builds
    it, the tool buttons when they switch it on and off) starts and stops it at 16 ms.

    The grid owns it, places it centred on the mouse and starts the flash by setting
    `flashAlpha` to 1 and `isFlashing` to true. Every mouse event that lands on the line is
    handed to its parent (the grid) in the parent's coordinates, so the line never takes a
    gesture for itself. The timer only repaints; each paint fades the flash by `fadeStep`,
    so at 16 ms per repaint a flash lasts about one second. Message thread only.
*/
class highLineCursor final : public juce::Component,
                             public juce::Timer
{
public:
    highLineCursor();
    ~highLineCursor() override;

    /** Opacity removed from the flash at each paint. */
    float fadeStep = 1.0f / 60.0f;

    /** Current opacity of the flash, 0..1. */
    float flashAlpha = 1.0f;

    /** True while the flash is drawn; cleared by paint once the opacity falls below 0. */
    bool isFlashing = false;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    //==============================================================================
    // juce::Timer
    /** Repaints the line; the fade itself advances in paint. */
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (highLineCursor)
};
