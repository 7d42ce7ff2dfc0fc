#pragma once

#include "core/ltUndoManager.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/KeyBoardPanel.h"

/** Binds the few editor answers a note grid needs to show a clip outside the editor:
    tempo 120, `undo` as the undo history, no scale or voice-range tints, no slash, listen
    or razor tool (a pointer passing over the grid in a real window asks for the tools).
    `undo` must outlive the grid's use of it. */
inline void bindGridEditorAnswers (NoteGrid& grid, ltUndoManager& undo)
{
    grid.getTempo = [] { return 120; };
    grid.getUndoManager = [&undo] { return &undo; };
    grid.pushUndoNotes = [&undo] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int) { undo.push (notes); };
    grid.onGridNotesRendered = [] (juce::Array<int>) {};
    grid.gridCommandT = [] {};
    grid.isSlashModeOn = [] { return false; };
    grid.isListeningOn = [] { return false; };
    grid.isRazorModeOn = [] { return false; };
    grid.isScaleNote = [] (int) { return false; };
    grid.getVoiceRange = [] (int) { return juce::Range<int>(); };
}

/** The same, and the keyboard beside the grid asks the grid's answers. */
inline void bindGridEditorAnswers (NoteGrid& grid, KeyBoardPanel& keyboard, ltUndoManager& undo)
{
    bindGridEditorAnswers (grid, undo);
    keyboard.isScaleNote = grid.isScaleNote;
    keyboard.getVoiceRange = grid.getVoiceRange;
}
