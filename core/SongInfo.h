#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ltMidi
{
/**
    Song-level facts of one MIDI file, embedded in ltMidi::MidiFile.

    Each parse sets `numTracks`, `timeFormat` and the three event lists, and leaves in
    `numerator`, `denominator` and `ticksPerBar` the values it used for the last clip it
    cut; `key`, `isMajor` and `name` are never changed by the parser.
*/
class SongInfo final
{
public:
    /** Builds the defaults: 4/4, key 0 major, time format 0, no tracks, name "C". */
    SongInfo();
    ~SongInfo();

    SongInfo (const SongInfo&) = default;
    SongInfo& operator= (const SongInfo&) = default;

    /** The pitch-class name of a note number, without octave: "C", "#C", "D", ... "B".
        The remainder of truncating division by 12 picks the name, so a negative number
        that is not a multiple of 12 gives "C".
    */
    static juce::String getNoteName (int noteNumber);

    juce::int32 numerator = 4;                 /**< time-signature numerator of the last clip cut */
    juce::int32 denominator = 4;               /**< time-signature denominator of the last clip cut */
    juce::int32 key = 0;                       /**< key signature: sharps > 0, flats < 0 */
    juce::MidiMessageSequence tempoEvents;     /**< every tempo event of the file, all tracks, time order */
    juce::MidiMessageSequence timeSigEvents;   /**< every time-signature event, likewise */
    juce::MidiMessageSequence keySigEvents;    /**< every key-signature event, likewise */
    bool isMajor = true;                       /**< mode of `key` */
    juce::int16 timeFormat = 0;                /**< the file's ticks per quarter note */
    juce::int32 numTracks = 0;                 /**< number of tracks in the file */
    juce::String name { "C" };                 /**< a text of the song */
    juce::int32 ticksPerBar = 0;               /**< ticks per bar of the last clip cut */

private:
    JUCE_LEAK_DETECTOR (SongInfo)
};
} // namespace ltMidi
