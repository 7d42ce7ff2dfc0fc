#include "curves/SplineComponent.h"

#include "core/ComponentIds.h"

SplineComponent::SplineComponent (juce::AudioProcessorEditor*)
{
    setSize (480, 300);
    setComponentID (config::componentIds::curveEditor);
}

SplineComponent::~SplineComponent() = default;
