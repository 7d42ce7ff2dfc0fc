/*
 * Computes the 14-bit bend for a key from a ratio table and packs such a value into a MIDI
 * message. Ratios are relative to the key's own equal-tempered pitch, so 1.0 means no bend.
 */
#include "core/TuningBends.h"

#include "core/MidiRange.h"

#include <cmath>

namespace ltMidi::TuningBends
{
namespace
{
    constexpr int semitonesPerOctave = 12;
    constexpr int concertAKey = 69;
    constexpr double concertAHz = 440.0;
    constexpr int bendRangeSemitones = 2;
    constexpr int halfRange = 8191;
}

int getBendValue (int key, int root, const double* ratios) noexcept
{
    auto positiveMod = [] (int v) { return ((v % semitonesPerOctave) + semitonesPerOctave) % semitonesPerOctave; };

    auto distance = positiveMod (key) - positiveMod (root - 1);

    // Key 60 with root 8 gives 0 - 7 = -7, which wraps to entry 5.
    if (distance < 0)
        distance += semitonesPerOctave;

    const auto ratio = ratios[distance];
    const auto hz = concertAHz * std::pow (2.0, (key - concertAKey) / (double) semitonesPerOctave);
    const auto fullRangeHz = std::pow (2.0, bendRangeSemitones / (double) semitonesPerOctave) * hz - hz;

    // Negated so that NaN, from an extreme key overflowing to infinity, is caught along with zero.
    if (! (fullRangeHz > 0.0))
        return centreValue;

    // The frequency cancels out: ratio 1.01 gives 0.01 * 8191 / 0.12246 + 8192, truncated to 8860.
    const auto value = (ratio * hz - hz) * halfRange / fullRangeHz + centreValue;

    if (! std::isfinite (value))
        return centreValue;

    return (int) juce::jlimit (0.0, (double) maxValue, value);
}

void writePitchBend (juce::uint8* outBytes, int channel, int value) noexcept
{
    const auto v = juce::jlimit (0, maxValue, value);
    outBytes[0] = (juce::uint8) (0xe0 | (juce::jlimit (config::midiRange::lowestChannel, config::midiRange::highestChannel, channel) - 1));
    outBytes[1] = (juce::uint8) (v & 0x7f);
    outBytes[2] = (juce::uint8) ((v >> 7) & 0x7f);
}
} // namespace ltMidi::TuningBends
