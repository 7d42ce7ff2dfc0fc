#pragma once

#include "curves/sPointMember.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <mutex>

/**
    One draggable marker of the curve panel: an anchor the curve passes through (white) or
    a control point that bends it (grey), depending on its place in the spline.

    A drag moves the marker under the mouse, snapped to the panel's grid unless Cmd is
    held, kept between its neighbours along x and inside the panel. The marker knows
    neither the spline nor the panel's other markers: it asks through the callbacks the
    spline binds (sSpline::bindLambda). Its parent is the curve panel. Message thread only.
*/
class sPointButton final : public juce::Component,
                           public sPointMember
{
public:
    /** A marker that is neither selected nor a control point, with empty callbacks. */
    sPointButton (int pointId, float pointSize);
    ~sPointButton() override;

    /** Unique within its panel: one more than the largest id present when it was made. */
    int pointId = 0;

    /** Drawn with a thick green outline. */
    bool isSelected = false;

    /** Odd index in the spline's `points`; drawn grey. */
    bool isControlPoint = false;

    /** The panel's mutex, guarding the markers' order while a drag reads the neighbours;
        not owned. */
    std::mutex* mutex = nullptr;

    /** A press made this marker the selection. */
    std::function<void (sPointButton*)> onPressed;

    /** Rows of the panel's grid are 2 × this. */
    std::function<int()> getPitchRange;

    /** Columns of the panel's grid. */
    std::function<int()> getGrid;

    /** The neighbour before (true) or after (false) `marker` in curve order; see
        sSpline::findNeighbour. Called with the mutex held. */
    std::function<sPointButton* (bool before, const sPointButton* marker, sPointButton*& other)> findNeighbour;

    /** The button went up after a press or drag. */
    std::function<void()> onReleased;

    //==============================================================================
    // juce::Component
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sPointButton)
};
