/*
 * Both directions go through the note-list helpers: one fills the snapshot, the other the caller's
 * list.
 */
#include "core/ltUndo.h"

#include "core/NoteListUtils.h"

ltUndo::ltUndo (const juce::OwnedArray<ltMidi::ltMidiNote>& source)
{
    ltMidi::appendNoteCopies (source, notes);
}

void ltUndo::copyNotesTo (juce::OwnedArray<ltMidi::ltMidiNote>& outNotes) const
{
    ltMidi::copyNotes (notes, outNotes);
}
