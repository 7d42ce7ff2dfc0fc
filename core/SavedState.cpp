#include "core/SavedState.h"

#include "core/ConfigValueTreeParmeterName.h"
#include "core/ValueTreeStreamCheck.h"

#include <cmath>
#include <limits>

namespace SavedState
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const juce::StringArray& modelNames)
{
    namespace ids = config::ValueTreeParmeterName;
    constexpr int versionHint = 0;
    constexpr int defaultModel = 1;

    const auto floatParameter = [] (const char* id, float min, float max, float step, float skew, float initial)
    {
        return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, versionHint }, id,
                                                            juce::NormalisableRange<float> (min, max, step, skew),
                                                            initial);
    };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (floatParameter (ids::audioDetectorMaxNotes, 3.0f, 8.0f, 1.0f, 1.0f, 6.0f),
                floatParameter (ids::audioDetectorMaxCheckWinFrame, 0.0f, 100.0f, 1.0f, 0.25f, 3.0f),
                floatParameter (ids::audioDetectorNumsThreshold, 1.0f, 6.0f, 1.0f, 1.0f, 4.0f),
                floatParameter (ids::audioDetectorGainThreshold, 0.0f, 1.0f, 0.01f, 1.5f, 0.6f),
                std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ids::audioDetectorModel, versionHint },
                                                              ids::audioDetectorModel, modelNames, defaultModel));
    return layout;
}

void write (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream stream (destData, true);
    parameters.copyState().writeToStream (stream);
}

namespace
{
    // The names JUCE's parameter state gives a parameter's tree and its two properties.
    const juce::Identifier parameterType { "PARAM" }, idProperty { "id" }, valueProperty { "value" };

    /** A value JUCE's parameter state can take: a number, finite, and within float range
        (it is read as a float; beyond that range the conversion is undefined, and a value
        that is not a number trips the parameter's range). */
    bool isUsableValue (const juce::var& value)
    {
        if (value.isVoid())
            return false;

        const auto number = (double) value;
        return std::isfinite (number) && std::abs (number) <= (double) std::numeric_limits<float>::max();
    }

    /** Gives every parameter a tree with a usable value: one missing, or holding no usable
        number (a state edited by hand or by another program), takes the parameter's default.
        The parameter state writes back only values that change, so without this such a state
        would be saved again without the value, and every later restore would miss it too.
        JUCE's parameter state sets the parameter from every child carrying its id, one after
        the other (the last one stays attached), so each such child is completed. */
    void completeParameterValues (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
    {
        for (auto* parameter : parameters.processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

            if (ranged == nullptr)
                continue;

            const juce::var id (ranged->paramID);
            const auto defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());
            auto hasTree = false;

            for (auto child : tree)
            {
                if (child[idProperty] != id)
                    continue;

                hasTree = true;

                if (! isUsableValue (child[valueProperty]))
                    child.setProperty (valueProperty, defaultValue, nullptr);
            }

            if (! hasTree)
            {
                juce::ValueTree child (parameterType);
                child.setProperty (idProperty, id, nullptr);
                child.setProperty (valueProperty, defaultValue, nullptr);
                tree.appendChild (child, nullptr);
            }
        }
    }
} // namespace

bool restore (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return false;

    // The bytes come from the host's project file: checked before the reader trusts the
    // counts they hold, and taken only in the form a save writes, so the next save keeps
    // what this restore read.
    auto tree = ValueTreeStreamCheck::readExactTree (data, (size_t) sizeInBytes);

    if (! tree.isValid() || ! tree.hasType (parameters.state.getType()))
        return false;

    completeParameterValues (tree, parameters);
    parameters.replaceState (tree);
    return true;
}

juce::ValueTree findParameterTree (const juce::ValueTree& state, const juce::String& paramID)
{
    juce::ValueTree found;

    for (const auto& child : state)
        if (child[idProperty] == juce::var (paramID))
            found = child;

    return found;
}
} // namespace SavedState
