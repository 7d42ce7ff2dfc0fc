#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The offset-curve dialog: the exponent curve the slash tool spreads notes by.

    For now the window holds the panel as an empty, hidden component of the size it is laid
    out at, so the editor's members, child order and layout are in place; the panel's
    controls come with its own class.
*/
class eCurvePanel final : public juce::Component
{
public:
    eCurvePanel();
    ~eCurvePanel() override;

    /** Number of points on the curve. */
    static constexpr int defaultCurveSize = 100;

    /** The limits the exponent is held within when the curve is read. */
    static constexpr float exponentMin = -2.5f;
    static constexpr float exponentMax = 11.0f;

    /** The curve: `curveSize` values, rising evenly from 0 (0.00, 0.01, ... 0.99). */
    juce::Array<float> curve;
    juce::int32 curveSize = defaultCurveSize;

    /** The power the curve values are raised to. */
    float exponent = 0.01f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (eCurvePanel)
};
