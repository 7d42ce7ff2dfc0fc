#pragma once

#include "core/ltMidiNote.h"

/**
    One step of whole-clip undo: a deep copy of the note list of the clip shown in the grid,
    as it was after one committed edit.

    A snapshot shares no note with the list it was taken from, so later edits of that list,
    or its deletion, never reach it. It does not change after it is made.

    @see ltUndoManager
*/
class ltUndo final
{
public:
    /** Makes a snapshot holding copies of every note of `source`, in order. */
    explicit ltUndo (const juce::OwnedArray<ltMidi::ltMidiNote>& source);

    /** The snapshot's own notes. */
    const juce::OwnedArray<ltMidi::ltMidiNote>& getNotes() const noexcept { return notes; }

    /** Replaces the contents of `outNotes` with fresh copies of this snapshot's notes. */
    void copyNotesTo (juce::OwnedArray<ltMidi::ltMidiNote>& outNotes) const;

private:
    juce::OwnedArray<ltMidi::ltMidiNote> notes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ltUndo)
};
