#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase
{
/**
    One note or rest of a phrase, as read from one item of the phrase text by
    Phrase::getPhrase2.

    A plain record: the reader creates it with new and whoever receives the reader's array
    owns and deletes it. No field is range-checked here (offsets and ticks may be negative,
    lengths any finite value); the key and tick limits are applied where a phrase becomes
    notes of a clip.
*/
struct MidiNote_Phrase
{
    /** The articulation of a phrase note: token 4 of its item. The values are stored in
        packages and are not in the order of the channel map's articulation names. */
    enum noteStatus : int
    {
        Normal = 0,
        Accent = 1,
        Staccato = 2,
        Marcato = 3,
        Tremolo = 4,
        Trill = 5,
        Legato = 6,       /**< a note of a slur; groupMark 1 and 2 mark its ends */
        Triplet = 7,      /**< a note of a triplet group; groupMark 3 and 4 mark its ends */
        Rest = 8,         /**< a rest or a muted note */
        Pizzicato = 9,
        glissIn = 10,
        glissOut = 11,
        Crescendo = 12,
        Decrescendo = 13,
        CresDecres = 14,
        DecresCres = 15,
        glissTo = 16,
        Sustain = 17
    };

    /** Values of groupMark: the ends of a slur and of a triplet bracket. */
    enum groupMarkValue : int
    {
        noGroup = 0,
        legatoFirst = 1,
        legatoLast = 2,
        tripletFirst = 3,
        tripletLast = 4
    };

    juce::int32 pitchOffset = 0;   /**< token 1: semitones from the phrase's reference note */
    juce::uint8 velocity = 0;      /**< token 2, low 8 bits kept (256 reads as 0, -1 as 255) */
    juce::int32 startTick = 0;     /**< token 6: start in ticks at the phrase's resolution */
    juce::int32 durationTicks = 0; /**< token 7: length in ticks, always read as positive */
    float length = 0.0f;           /**< token 3: note value as a fraction of a whole note (0.25 a quarter) */
    juce::int32 status = 0;        /**< token 4: a noteStatus value; other values occur and mean Normal */
    juce::int32 groupMark = 0;     /**< token 5: a groupMarkValue */
    juce::int32 token8 = 0;        /**< token 8: 1 marks an accent on a triplet note; 0 when absent */
    juce::int32 token9 = 0;        /**< token 9: a second articulation (noteStatus) of a triplet note; 0 when absent */

    /** The articulation's name for any status value: "Normal" for 0, 7, 8 and every value
        that is not a noteStatus (negative ones included). */
    static juce::String getArcName (int status);
};
} // namespace ltPhrase
