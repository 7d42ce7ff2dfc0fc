#pragma once

#include "core/ltMidiNote.h"

namespace ltMidi
{
/**
    Appends to `to` a new copy of every note of `from`, in order.

    Each copy is made by the note's own copy, so the identifiers are kept and the per-list
    bookkeeping (auxiliary time, stop request, auxiliary index, record state) starts at its
    defaults. Null entries of `from` are skipped. `from` and `to` may be the same list: the
    notes it held before the call are copied once.
*/
void appendNoteCopies (const juce::OwnedArray<ltMidiNote>& from, juce::OwnedArray<ltMidiNote>& to);

/**
    Replaces the notes of `to` with copies of the notes of `from` (deleting the old ones).

    The one deep copy of a note list: undo snapshots, pad caches and the playing lists all
    copy through here, so no copy ever shares a note with its source. Copying a list onto
    itself changes nothing.

    @see appendNoteCopies
*/
void copyNotes (const juce::OwnedArray<ltMidiNote>& from, juce::OwnedArray<ltMidiNote>& to);
} // namespace ltMidi
