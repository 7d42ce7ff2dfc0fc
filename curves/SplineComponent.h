#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce { class AudioProcessorEditor; }

/**
    The controller-curve window: a note's pitch-bend and controller curves drawn as spline chains.

    For now the window holds the panel as an empty, hidden component of the size it is laid
    out at, so the editor's members, child order and layout are in place; the panel's
    controls come with its own class.
*/
class SplineComponent final : public juce::Component
{
public:
    explicit SplineComponent (juce::AudioProcessorEditor* editor);
    ~SplineComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplineComponent)
};
