#pragma once

#include "core/ltMidiNote.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace pianoroll
{
/**
    Chord and scale insertion on one selected note (the anchor), free of any component.

    Both build a "run" from a list of semitone offsets whose first entry stands for the
    anchor itself. The modifiers held decide the order of the offsets and where the new
    notes go:
    - none: offsets in list order;
    - command alone: the same order, each note one anchor length after the previous one;
    - Shift alone: offsets sorted descending and every key an octave lower, so the run
      falls from the anchor down to the octave below;
    - command with Shift: list order followed by the descending copy without its first
      (largest) entry, so the run climbs and comes back.
    The first offset of that order is always skipped. Chords with no modifier sound with
    the anchor (its start and end); every other form places note j (1, 2, …) at
    anchor start + j · anchor length.

    Generated notes stay playable: a note whose key falls outside 0..127 or whose start is
    negative is left out, while the notes after it keep their places in the run. An anchor
    without a positive length gives no notes. The notes returned are copies of the anchor
    (velocity, channel, flags) with key, start and end set; their `id` is still the
    anchor's, and the caller gives each one a fresh identifier when it adds it to a clip.
*/

/** The order in which a run plays `offsets` for the modifiers held (see above). */
juce::Array<int> orderRunOffsets (const juce::Array<int>& offsets, bool command, bool shift);

/**
    The notes a chord item adds on `anchor`: `chordShape` holds semitones above the root,
    root first. With neither modifier held the chord sounds with the anchor; otherwise it
    is arpeggiated one anchor length per note.
*/
std::vector<ltMidi::ltMidiNote> chordNotes (const ltMidi::ltMidiNote& anchor, const juce::Array<int>& chordShape,
                                            bool command, bool shift);

/**
    The notes of a scale run on `anchor`: `scale` (ascending offsets from 0, possibly empty)
    with the octave 12 appended, always arpeggiated one anchor length per note. An empty
    scale gives no notes.
*/
std::vector<ltMidi::ltMidiNote> scaleRunNotes (const ltMidi::ltMidiNote& anchor, const juce::Array<int>& scale,
                                               bool command, bool shift);

} // namespace pianoroll
