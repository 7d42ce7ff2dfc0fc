#pragma once

#include "core/ltMidiNote.h"

#include <juce_core/juce_core.h>

/**
    The one way tests build notes: a row of a table names the fields that matter to the
    case, in this order, and leaves the rest at a plain quarter note.
*/
namespace testNotes
{
/** What a row leaves out is note id 0, key 60 from tick 0 to 96, channel 1, velocity 100,
    not muted. */
struct NoteSpec
{
    int id = 0;
    int key = 60;
    double start = 0.0;
    double end = 96.0;
    int channel = 1;
    int velocity = 100;
    bool muted = false;
};

/** The note a row describes. */
inline ltMidi::ltMidiNote make (const NoteSpec& spec)
{
    ltMidi::ltMidiNote note;
    note.id = spec.id;
    note.nKey = spec.key;
    note.dStartTime = spec.start;
    note.dEndTime = spec.end;
    note.channel = spec.channel;
    note.nVelocity = (juce::uint8) spec.velocity;
    note.isMute = spec.muted;
    return note;
}

/** Appends the note a row describes to `list` (which owns it) and answers it. */
inline ltMidi::ltMidiNote* add (juce::OwnedArray<ltMidi::ltMidiNote>& list, const NoteSpec& spec)
{
    return list.add (new ltMidi::ltMidiNote (make (spec)));
}
} // namespace testNotes
