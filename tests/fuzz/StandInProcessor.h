#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace fuzz
{
/**
    A processor that does nothing, for targets that need one behind something else (a
    parameter tree, an editor). Its state is empty unless a target overrides the two
    state functions.
*/
class StandInProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "fuzz"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace fuzz
