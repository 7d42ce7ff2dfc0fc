#pragma once

#include "core/ltMidiNote.h"

#include <vector>

namespace pianoroll
{
/**
    Operations on the grid's clip note lists, free of any component: the grid, its commands
    and the editor share them. All run on the message thread and lock nothing.
*/

/** The first note of `notes` with this id, or nullptr. */
ltMidi::ltMidiNote* findNoteById (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId) noexcept;

/**
    Removes and deletes the note with this id nearest the end of the list (the search runs
    from the last note to the first); the notes after it move up.

    @returns true when a note was removed; an id the list does not hold changes nothing
*/
bool removeNoteById (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId);

/**
    Appends to `to` copies of `count` notes of `from` starting at `startIndex`, keeping ids.

    A negative start counts as 0; a negative count, or one running past the end, means every
    note to the end. A null entry is appended as null, so positions stay aligned. Copies are
    made by the note's own copy (per-list playback bookkeeping reset).
*/
void appendNoteCopiesRange (const juce::OwnedArray<ltMidi::ltMidiNote>& from, int startIndex, int count,
                            juce::OwnedArray<ltMidi::ltMidiNote>& to);

/** A copy of `source` with a new id (the per-list bookkeeping reset as by every note copy). */
ltMidi::ltMidiNote copyWithId (const ltMidi::ltMidiNote& source, int newId);

/**
    Start ticks of copies that keep their sources' spacing: the first copy starts at
    `firstStartTick`, every later one at the previous copy's start plus the distance from the
    previous source's start to its own source's start (sources in the order given). A copy
    that would start before tick 0 (a selection made right to left, pasted near the start)
    starts at 0 instead; the copies after it keep their own spacing.
*/
std::vector<double> spacedCopyStarts (const std::vector<double>& sourceStarts, double firstStartTick);

/** The length a pasted or duplicated copy of `note` takes: the source's exact length, but
    never less than one tick, so a copy of a note shorter than a tick still sounds. */
double copyLengthTicks (const ltMidi::ltMidiNote& note) noexcept;

/** The highest and lowest key of a clip (clip parameters 4 and 5). */
struct KeyRange
{
    int highest = 0;
    int lowest = 0;
};

/** Widens `range` to include every note's key; it never narrows. */
KeyRange widenKeyRange (KeyRange range, const juce::OwnedArray<ltMidi::ltMidiNote>& notes) noexcept;

} // namespace pianoroll
