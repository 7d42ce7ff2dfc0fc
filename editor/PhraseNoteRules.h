#pragma once

#include "core/ltMidiNote.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace ltPhrase
{
struct MidiNote_Phrase;
}

/**
    The arithmetic by which a clicked phrase becomes grid notes and preview notes: the
    articulation channel of each phrase note, the conversion to ticks of the grid, the key
    of a preview and its snap to the key-match scale, the start of preview notes after the
    play position, and the repeat period of the rhythm preview.

    Plain functions without state; the phrase handlers of the editor call them.
*/
namespace phraseNoteRules
{
/** The MIDI channel the channel map gives an articulation code (1 when it has none). */
using ChannelOfStatus = std::function<int (int status)>;

/**
    One channel per phrase note, in phrase order. A slur (status 6, marks 1 … 2) gives
    every note from its first to its last the channel of "Legato"; a triplet group (status
    7, marks 3 … 4, with a group articulation) gives its ends the channel of that
    articulation and the notes inside it the channel of their second code (or of their
    own); an accent with a second code takes that code's channel; any other note the
    channel of its own status. Groups never reach past the given phrase.
*/
juce::Array<int> articulationChannels (const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase,
                                       const ChannelOfStatus& channelOf);

/** Grid ticks per phrase tick: (float) gridTicksPerQuarter / (float) resolution; 0 when
    the resolution is not positive (such a phrase is refused before conversion). */
float phraseTickScale (double gridTicksPerQuarter, int resolution) noexcept;

/** How far outside 0..127 a key may lie: a phrase from a shared package may hold any
    32-bit offset, and a key beyond this reach is held at it. Every later step (adding the
    key of a selected note, an octave or semitone shift, a scale snap) moves it by less, so
    a held key stays outside 0..127 just as the exact one would, and is skipped or clamped
    alike, with no arithmetic near the int range. */
static constexpr int keyReach = 4096;

/** `pitchOffset` + `baseKey`, computed in 64 bits and held within
    [−keyReach, 127 + keyReach]. */
int phraseKey (int pitchOffset, int baseKey) noexcept;

/** `key` + `shift` held as phraseKey holds it (a preview's octave and semitone shift). */
int shiftKey (int key, int shift) noexcept;

/**
    Converts a phrase into `out` (emptied first). Each note gets a fresh id from `nextId`,
    key = phraseKey (its offset, `baseKey`), its velocity, start and end measured from the first
    note's start (a rest included) times `scale` in single precision, and its articulation
    channel. With `keepRests` rests (status 8) become muted notes; without it they are left
    out.
*/
void convertPhrase (const juce::Array<ltPhrase::MidiNote_Phrase*>& phrase, float scale, int baseKey, bool keepRests,
                    const ChannelOfStatus& channelOf, const std::function<int()>& nextId,
                    juce::OwnedArray<ltMidi::ltMidiNote>& out);

/** A new note with every flag false, `dAuxTime` 0 and `auxIndex` / `recordState` −1. */
ltMidi::ltMidiNote* makeNote (int id, int key, int velocity, double start, double end, int channel);

/** The key moved into the scale: pc = key % 12 (sign of the key); for each interval s in
    order, c = (s + keyId − 1) % 12; the first c nearest to pc (no wrap around the octave)
    replaces pc. An empty scale leaves the key unchanged. */
int snapKeyToScale (int key, int keyId, const juce::Array<int>& scale);

/** A preview key kept audible: 0 or below becomes 1, 128 or above 127. */
int clampPreviewKey (int key) noexcept;

/** Where preview notes begin, in ticks: the play position plus 3 ticks. Tempo and ticks per
    quarter are truncated to integers; a factor that is not positive counts as 120, 96 or 1. */
double previewStartTicks (double playPositionSeconds, double bpm, double ticksPerQuarter, double speed) noexcept;

/** The rhythm preview's repeat period: the smallest whole number of quarter notes
    (`ticksPerQuarter` each) not shorter than the span truncated to whole ticks; a span of 0
    gives 0. Without a usable quarter length the span itself. */
int rhythmRepeatPeriod (double spanTicks, int ticksPerQuarter) noexcept;

/** The index of the x nearest to `cursorX` (the first of equal distances); −1 when empty. */
int nearestIndex (const juce::Array<int>& xs, int cursorX);

/** The turn of a selection of `count` notes: `index` when below `count`, else 0; `index`
    then moves to the next turn (0 after the last). */
int takeTurn (int& index, int count) noexcept;
} // namespace phraseNoteRules
