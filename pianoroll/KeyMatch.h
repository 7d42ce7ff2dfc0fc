#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace config
{
/**
    The interval list (semitone offsets from the key, ascending from 0) of the key-match
    scale with this mode index, as a new copy.

    The index is the mode box's item id minus 1: 0..29 select the thirty scales, 99 and 100
    (ids 100 and 101) are second numbers of `Five_Gong` and `Five_Yu`. Every other index,
    including the -1 of a box without a selection, gives an empty list, which callers read
    as "no scale". Safe on any thread.
*/
juce::Array<int> getKeyModeScale (int modeIndex);
} // namespace config

namespace pianoroll
{
/** Number of pitch classes in an octave. */
static constexpr int pitchClassesPerOctave = 12;

/**
    The key a note takes when it is matched to a scale.

    Each interval v of `scale` gives the pitch class (v + keyPitchClass) mod 12; the note
    takes the one nearest its own pitch class (|pc − key mod 12|, the first entry winning a
    tie) inside its own octave. A result above 127 (possible only in the top octave) is
    taken an octave lower, so the note stays playable.

    @param key            the note's key, 0..127
    @param keyPitchClass  the key-match key as a pitch class, 0 (C) .. 11 (B); a key-match
                          key id (1 = C … 12 = B) is this plus 1
    @param scale          the interval list from config::getKeyModeScale
    @returns the new key, or nothing when the scale is empty or the key is outside 0..127
             (the note is then left as it is)
*/
std::optional<int> matchKeyToScale (int key, int keyPitchClass, const juce::Array<int>& scale);

} // namespace pianoroll
