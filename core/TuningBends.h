#pragma once

#include <juce_core/juce_core.h>

namespace ltMidi
{
/**
    Pitch bends of the just-intonation tuning mode.

    Each key is pulled towards the pure interval above the chosen root: the bend raises it
    by the ratio of the tuning table over its equal-tempered pitch. The value assumes the
    synthesiser's bend range is +/-2 semitones.

    Pure functions; safe on the audio thread.
*/
namespace TuningBends
{
    /** Number of entries of a tuning-ratio table: one per semitone above the root. */
    static constexpr int numRatios = 12;

    /** Value of a centred pitch bend. */
    static constexpr int centreValue = 8192;

    /** Largest 14-bit pitch-bend value. */
    static constexpr int maxValue = 16383;

    /** The 14-bit bend value that tunes a key.

        @param key      MIDI note number (any int; only its pitch class and octave matter)
        @param root     tuning root, 1 (C) to 12 (B); other values wrap modulo 12
        @param ratios   the tuning table, numRatios frequency ratios indexed by the
                        distance in semitones above the root
        @returns        a value in 0..16383, 8192 for the root itself
    */
    int getBendValue (int key, int root, const double* ratios) noexcept;

    /** The three bytes of a pitch bend on a channel.

        @param channel  MIDI channel 1..16 (clamped)
        @param value    14-bit value (clamped to 0..16383)
    */
    void writePitchBend (juce::uint8* outBytes, int channel, int value) noexcept;
} // namespace TuningBends
} // namespace ltMidi
