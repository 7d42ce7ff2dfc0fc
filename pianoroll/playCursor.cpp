/*
 * Fills its area with green and lets mouse clicks pass through.
 */
#include "pianoroll/playCursor.h"

playCursor::playCursor()
{
    setInterceptsMouseClicks (false, false);
}

void playCursor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::green);
}
