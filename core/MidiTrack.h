#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace ltMidi
{
/**
    Descriptive record of one track of a file, the element type of ltMidi::MidiFile's
    `tracks` list. Nothing fills it: the parser keeps everything it reads in the clip
    lists, so a parsed file's `tracks` stays empty.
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
