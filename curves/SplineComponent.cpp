#include "curves/SplineComponent.h"

#include "editor/EditorComponentIds.h"

SplineComponent::SplineComponent (juce::AudioProcessorEditor*)
{
    setSize (480, 300);
    setComponentID (editor::ids::curveEditor);
}

SplineComponent::~SplineComponent() = default;
