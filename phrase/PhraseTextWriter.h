#pragma once

#include "core/ltMidiNote.h"

#include <juce_core/juce_core.h>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    Writes phrase texts, the format Phrase::getPhrase2 reads (see Phrase.h): from notes of
    a clip, the way the editor fills its phrase clipboard and the phrase maker; and from
    the records of a phrase, the way the maker saves a phrase.

    Numbers are written the same whatever locale the host has set: a "." decimal point,
    never a thousands separator. Plain functions without state; any thread.
*/
namespace phraseTextWriter
{
/** A number as C's "%g" writes it in the classic locale: at most six significant digits,
    no trailing zeros, exponent form only for very small or large values (1, 0.75, 0.33,
    0.0078125, 1920.5, 1.23457e+06). */
juce::String formatNumber (double value);

/** A tick value: as formatNumber up to 999999, whole ticks beyond, so a late note keeps
    its exact tick (the reader takes whole ticks only). */
juce::String formatTicks (double ticks);

/** The note values a length can snap to, as fractions of one bar, in the order that
    decides ties; 1 stands twice and its second entry can never be chosen. */
inline constexpr float lengthTable[] { 1.0f, 0.75f, 0.5f, 0.375f, 0.33f, 0.25f, 0.16667f, 0.1875f,
                                       0.125f, 1.0f, 0.09375f, 0.0625f, 0.046875f, 0.03125f,
                                       0.015625f, 0.0078125f };

/** The shortest value of the table: lengths below it snap to it. */
inline constexpr float shortestLength = 0.0078125f;

/**
    A length in ticks as a fraction of a bar of `barTicks` ticks: the shortest value for
    anything shorter than that value's ticks, else the table entry whose ticks lie nearest
    (distances in single precision, cut to whole ticks; the earlier entry wins a tie; 1
    when every distance is 99999 ticks or more).
*/
float snapLength (double ticks, float barTicks) noexcept;

/**
    The phrase text of notes already sorted by start tick, for a bar of `barTicks` ticks.

    Each note gives one item "key offset, velocity, length, status, 0, start, duration":
    the key counted from the first note's, the snapped length, status 8 for a muted note
    and 0 otherwise, the start and the duration in ticks. Before every note but the first
    a rest item (status 8) fills the gap from the previous note's end (cut to whole ticks),
    with the following note's key offset and velocity, at least the shortest length even
    for touching or overlapping notes. Once a muted note has been written no further rest
    item is written. Empty for no notes.
*/
juce::String fromNotes (const juce::Array<const ltMidi::ltMidiNote*>& sortedNotes, float barTicks);

/**
    The phrase text of phrase records, in their order: per record its nine values
    (pitch offset, velocity, length, status, group mark, start tick, duration ticks as an
    absolute value, triplet accent, triplet articulation) joined by ","; records joined by
    ";". A text read by getPhrase2 and written again gives the same values back. Null
    records are skipped.
*/
juce::String fromPhraseNotes (const juce::Array<MidiNote_Phrase*>& notes);
} // namespace phraseTextWriter
} // namespace ltPhrase
