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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (eCurvePanel)
};
