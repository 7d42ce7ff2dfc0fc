#include "core/PluginProcessor.h"

PalvestrumAudioProcessor::PalvestrumAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

PalvestrumAudioProcessor::~PalvestrumAudioProcessor() = default;

void PalvestrumAudioProcessor::prepareToPlay (double, int) {}

void PalvestrumAudioProcessor::releaseResources() {}

bool PalvestrumAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void PalvestrumAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessorEditor* PalvestrumAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void PalvestrumAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void PalvestrumAudioProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PalvestrumAudioProcessor();
}
