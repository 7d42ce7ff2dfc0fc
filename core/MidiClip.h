#pragma once

#include "core/ltMidiNote.h"

#include <juce_core/juce_core.h>

namespace ltMidi
{
/**
    One slice of one track of a parsed MIDI file: `barsPerClip` bars starting at
    `startTick`, with the notes whose note-on lies in [startTick, endTick).

    All times are absolute file ticks. Notes are never cut at the clip end, so a note's
    `dEndTime` may lie beyond `endTick`. The clip owns its notes.

    Both key bounds start at 64 and are only widened by the notes, so a clip whose notes
    all lie above 64 still reports 64 as its lowest key (and likewise below).
*/
class MidiClip final
{
public:
    MidiClip() = default;
    ~MidiClip();

    juce::String name;                  /**< text of the track's first track-name event; empty when none */
    juce::int32 clipIndex = 0;          /**< position among the clips kept for its track (0, 1, 2, ...) */
    juce::uint8 highestKey = 64;        /**< highest note number, widened from 64 */
    juce::uint8 lowestKey = 64;         /**< lowest note number, narrowed from 64 */
    juce::int32 numerator = 4;          /**< time-signature numerator in force for the clip */
    juce::int32 denominator = 4;        /**< time-signature denominator (a power of two) */
    juce::int32 ticksPerQuarter = 96;   /**< the file's time format */
    juce::int32 bpm = 120;              /**< tempo at the clip start, whole beats per minute */
    juce::int32 key = 0;                /**< key signature at the clip start: sharps > 0, flats < 0 */
    bool isMajor = true;                /**< mode of that key signature */
    double startTick = 0.0;             /**< clip start, file ticks */
    double endTick = 0.0;               /**< clip end (exclusive), file ticks */
    juce::int32 lengthTicks = 0;        /**< clip length in ticks, truncated */
    juce::OwnedArray<ltMidiNote> notes; /**< the clip's notes in note-on order; owned */

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiClip)
};
} // namespace ltMidi
