#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace ltMidi
{
/**
    Descriptive record of one track of a file. The parser does not fill it (a parsed
    file's `tracks` list stays empty); the clip pads and the file browser each hold one
    and hand it on by const reference, never by copy.
*/
struct MidiTrack final
{
    MidiTrack() = default;

    std::string name;                     /**< track name */
    std::string instrumentName;           /**< instrument name */
    std::vector<juce::int32> channels;    /**< MIDI channels 1..16 used by the track */
    std::vector<juce::int32> clipIndices; /**< indices of the track's clips */
    double lengthTicks = 0.0;             /**< length of the track in file ticks */

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrack)
};
} // namespace ltMidi
