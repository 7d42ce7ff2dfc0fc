// A host's saved state: restored into the five parameters as the processor restores it,
// saved again, restored into a second set and saved once more. Whatever the bytes, the
// second save must equal the first (nothing is lost at the next restore) and hold all
// five parameters.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StandInProcessor.h"

#include "core/ConfigValueTreeParmeterName.h"
#include "core/SavedState.h"

namespace
{
/** The parameters with no processor behind them but this stand-in. */
class ParameterHost final : public fuzz::StandInProcessor
{
public:
    ParameterHost()
        : parameters (*this, nullptr, juce::Identifier (config::ValueTreeParmeterName::AudioProcessorValueTreeStateName),
                      SavedState::createParameterLayout ({ "one", "two", "three" }))
    {
    }

    void getStateInformation (juce::MemoryBlock& destData) override { SavedState::write (parameters, destData); }
    void setStateInformation (const void* data, int size) override { SavedState::restore (parameters, data, size); }

    juce::AudioProcessorValueTreeState parameters;
};

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    ParameterHost first, second;
    first.setStateInformation (data, (int) size);
    const auto saved = stateOf (first);

    second.setStateInformation (saved.getData(), (int) saved.getSize());

    if (stateOf (second) != saved)
        std::abort();

    const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());

    for (const auto* id : { "2", "3", "4", "5", "6" })
    {
        const auto child = SavedState::findParameterTree (tree, id);

        if (! child.isValid() || ! child.hasProperty ("value") || ! std::isfinite ((double) child["value"]))
            std::abort();
    }

    for (auto* parameter : first.getParameters())
        if (! std::isfinite (parameter->getValue()))
            std::abort();

    return 0;
}
