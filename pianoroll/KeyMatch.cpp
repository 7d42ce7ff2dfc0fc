/*
 * Looks up a scale's intervals and moves a key to the nearest pitch class of a scale. The list
 * from getKeyModeScale is what matchKeyToScale expects, and an empty one comes out as nullopt.
 */
#include "pianoroll/KeyMatch.h"

#include "core/ConfigGridModelScales.h"
#include "core/MidiRange.h"

#include <cstdlib>

namespace config
{
juce::Array<int> getKeyModeScale (int modeIndex)
{
    return GridModel::scaleForModeNumber (modeIndex).toArray();
}
} // namespace config

namespace pianoroll
{
namespace
{
    using config::midiRange::highestKey;
    using config::midiRange::lowestKey;

    int wrapPitchClass (int value) noexcept
    {
        // The remainder keeps the sign of the value, so -1 stays -1 and is lifted to 11.
        const int pc = value % pitchClassesPerOctave;
        return pc < 0 ? pc + pitchClassesPerOctave : pc;
    }
}

std::optional<int> matchKeyToScale (int key, int keyPitchClass, const juce::Array<int>& scale)
{
    if (scale.isEmpty() || key < lowestKey || key > highestKey)
        return std::nullopt;

    const int notePitchClass = key % pitchClassesPerOctave;
    int bestPitchClass = -1;
    int bestDistance = pitchClassesPerOctave + 1;

    for (const int interval : scale)
    {
        const int pc = wrapPitchClass (interval + keyPitchClass);
        // Distance does not wrap around the octave: key 71 against classes 0, 4 and 7 measures 11,
        // 7 and 4, and becomes 67.
        const int distance = std::abs (pc - notePitchClass);

        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestPitchClass = pc;
        }
    }

    int newKey = (key / pitchClassesPerOctave) * pitchClassesPerOctave + bestPitchClass;

    // Key 127 lies in the octave from 120, so a best class of 9 gives 129, lowered to 117.
    if (newKey > highestKey)
        newKey -= pitchClassesPerOctave;

    return newKey;
}

} // namespace pianoroll
