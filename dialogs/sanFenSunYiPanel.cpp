#include "dialogs/sanFenSunYiPanel.h"

sanFenSunYiPanel::sanFenSunYiPanel (juce::AudioProcessorEditor*)
{
    setSize (600, 600);
}

sanFenSunYiPanel::~sanFenSunYiPanel() = default;
