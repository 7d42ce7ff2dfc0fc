#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    The state a host keeps in its project for the plug-in: the five parameters, their
    layout, and how their tree is written and read back.

    Kept apart from the processor so that what a host hands back can be exercised (and
    fuzzed) with the real parameters and nothing else of the plug-in.
*/
namespace SavedState
{
    /** The five parameters: four floats and the detector's model choice, whose three item
        names come from the interface texts of the instance (`modelNames`). */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const juce::StringArray& modelNames);

    /** Appends the parameters' state to `destData` as JUCE's binary value-tree stream.
        Message thread (the host asks there). */
    void write (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData);

    /**
        Replaces the parameters' state with the tree in the bytes, when they hold exactly one
        tree of the state's own type in the form a save writes (ValueTreeStreamCheck). Any
        other bytes (null, empty, damaged, another plug-in's) change nothing. A parameter
        the tree lacks, or whose value is not a finite number, takes its default, so the
        state saved next holds all five values.

        @returns true when the state was replaced
    */
    bool restore (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);

    /** The child of a state tree that holds the parameter `paramID`: the last child with that
        id, whatever its type, as JUCE's parameter state takes it. Invalid when none has it. */
    juce::ValueTree findParameterTree (const juce::ValueTree& state, const juce::String& paramID);
} // namespace SavedState
