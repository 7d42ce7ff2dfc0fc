#include "dialogs/MyConfig.h"

MyConfig::MyConfig (juce::AudioProcessorEditor*)
{
    setSize (300, 600);
}

MyConfig::~MyConfig() = default;
