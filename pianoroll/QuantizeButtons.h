#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/GridGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

class NoteButton;

namespace pianoroll
{
/**
    Quantizes note buttons and their clip notes: the grid's quantize command.

    The new times come from quantizeSpans() (step = ticks per quarter · 4 · fraction). Each
    button's own note and every clip note with its id take them; the button moves to its new
    x (keeping y and size; it stays put when `mapping` is invalid), and onGridNoteEdited,
    when bound, hears of the clip note (null when the clip has none) with kind 0 (changed).
    An empty list, or a step below one tick, changes nothing. Nothing is committed: the
    callers take the undo snapshot themselves.

    @param buttons          the buttons to quantize, in order (a copy of the selection)
    @param wholeNoteFraction the step as a fraction of a whole note
    @param ticksPerQuarter  clip parameter 6
    @param mapping          the grid's tick/pixel mapping at its current zoom
    @param clipNotes        the shown clip, or nullptr
    @param gridSlots        the grid's slot record

    Message thread only.
*/
void quantifyNoteButtons (const juce::Array<NoteButton*>& buttons, float wholeNoteFraction, int ticksPerQuarter,
                          const GridMapping& mapping, juce::OwnedArray<ltMidi::ltMidiNote>* clipNotes,
                          NoteGridEventModel& gridSlots);
} // namespace pianoroll
