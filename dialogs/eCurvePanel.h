#pragma once

#include "dialogs/canDragComment.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The offset-curve dialog of the slash tool: a square plot of how far each selected note
    moves (offsetCurve::weight), with a marker running along the curve. Dragging inside the
    plot changes the curve value (right or down raises it, left or up lowers it, faster
    the farther the mouse is from where it went down); a drag on the title band moves the
    dialog.

    The curve value lives only here: 0.01 in every new editor window. The editor's
    slash-tool handler reads `curveValue`, `curveMin`, `curveMax`, `sampleCount` and
    `samplePositions`.

    The marker's 16 ms timer runs only while the panel is shown: `startCurveTimer` starts
    it when the editor shows the panel, and hiding the panel by any path stops it.
    Message thread only.
*/
class eCurvePanel final : public config::canDragComment,
                          private juce::Timer
{
public:
    eCurvePanel();
    ~eCurvePanel() override;

    /** (Re)starts the marker's repaint timer; does nothing while the panel is hidden. */
    void startCurveTimer();

    /** True while the marker's timer runs. */
    bool isCurveTimerRunning() const noexcept { return isTimerRunning(); }

    /** The limits the curve value is clamped to wherever the exponent is formed. */
    float curveMin = -2.5f;
    float curveMax = 11.0f;

    /** The curve value; the exponent is clamp (curveValue, curveMin, curveMax) / e. */
    float curveValue = 0.01f;

    /** Sample index of the running marker. */
    int markerIndex = 0;

    /** Number of samples of the curve, and the positions 0.00, 0.01, ... 0.99. */
    int sampleCount = defaultSampleCount;
    juce::Array<float> samplePositions;

    /** A press inside the plot area is being dragged. */
    bool isAdjusting = false;

    static constexpr int defaultSampleCount = 100;
    static constexpr int timerIntervalMs = 16;

    //==============================================================================
    // juce::Component
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

private:
    //==============================================================================
    // juce::Timer
    void timerCallback() override;

    bool isInAdjustingArea (const juce::MouseEvent& event);
    juce::Point<float> curvePoint (int index, juce::Rectangle<int> plot) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (eCurvePanel)
};
