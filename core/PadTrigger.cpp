/*
 * Reads the status, key and velocity of a raw message and keeps no state.
 */
#include "core/PadTrigger.h"

namespace ltMidi::PadTrigger
{
namespace
{
    constexpr int noteMessageBytes = 3;
    constexpr juce::uint8 noteOffStatus = 0x80;
    constexpr juce::uint8 noteOnStatus = 0x90;
}

bool isPadKey (int key) noexcept
{
    return key >= firstPadKey && key <= lastPadKey;
}

// Does no range check, so test the key with isPadKey() first.
int getPadIndex (int key) noexcept
{
    return key - firstPadKey;
}

Kind classify (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < noteMessageBytes)
        return Kind::none;

    // Drops the channel: 0x93, 26, 100 becomes 0x90 and starts pad 2.
    const auto status = (juce::uint8) (data[0] & 0xf0);

    if (status != noteOnStatus && status != noteOffStatus)
        return Kind::none;

    if (! isPadKey (data[1]))
        return Kind::none;

    return (status == noteOnStatus && data[2] > 0) ? Kind::start : Kind::stop;
}
} // namespace ltMidi::PadTrigger
