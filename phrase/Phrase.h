#pragma once

#include "phrase/MidiNote_Phrase.h"

#include <juce_graphics/juce_graphics.h>

namespace ltPhrase
{
/**
    The phrase text: how a phrase is written into a package's `phease` column and into the
    editor's phrase clipboard, and how it is read back.

    The text is a list of items separated by ";", one per note or rest in time order; an
    item is a list of up to nine comma-separated decimal numbers, read by position:

        pitch offset, velocity, length, status, group mark, start tick, duration ticks
        [, triplet accent, triplet articulation]

    For example "0,87,0.09375,1,0,0,360" is the reference note, velocity 87, a dotted
    sixteenth with an accent, starting at tick 0 and 360 ticks long; "0,62,0.03125,8,0,360,-120"
    is a rest (status 8) at tick 360 lasting 120 ticks.

    Stateless; every function is safe on any thread except getArcImg2, which uses JUCE's
    image cache and belongs to the message thread.
*/
class Phrase final
{
public:
    /** Reads a phrase text into one new record per item, in item order; the caller owns
        the records and deletes them.

        Never fails, whatever the text: items that are empty or hold only white space give
        no record; in an item, white space before a number is skipped and anything after
        the number ignored; a missing token, or one that does not start with a number,
        reads as 0; tokens after the ninth are ignored. Integers beyond the 32-bit range
        saturate; the velocity keeps the low 8 bits of its integer; the length reads as a
        decimal number (sign, digits, point, exponent), limited to the finite float range;
        the two tick tokens read as decimal numbers cut to their integer part, and the
        duration is taken as its absolute value.
    */
    static juce::Array<MidiNote_Phrase*> getPhrase2 (const juce::String& phraseText);

    /** The small articulation picture drawn for a note of that status, cut from the
        embedded "string_arc.png" (twelve frames side by side); a null image for statuses
        without a picture (0, 6, 7, 8 and every value outside 1 to 17).

        The four two-part articulations (glissIn, glissOut, Cres-decres, Decres-cres) also
        assign their second picture to `second`; every other status leaves it untouched.
        The frames share the cached picture's pixels. Message thread only.
    */
    static juce::Image getArcImg2 (int status, juce::Image& second);

    /** Number of frames in the articulation picture strip. */
    static constexpr int arcImageFrames = 12;

private:
    Phrase() = delete;
};
} // namespace ltPhrase
