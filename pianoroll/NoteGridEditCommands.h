#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GridGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

class NoteButton;
class NoteButtonManager;

/**
    The note edits behind the grid's key commands and its right-click menu: delete, mute,
    select all, copy and paste, quick copy, same pitch, legato, quantize, pitch steps, the
    split at the mouse and the split tool, restore, undo and redo, and the adding of
    generated notes (chords, scale runs) with selected buttons.

    Each edit changes the shown clip's notes (the list the grid points at) and the grid's
    buttons, reports every note it adds, removes or changes through the grid's
    onGridNoteEdited slot and the pads through onClipNoteRangeChanged/onClipNotesChanged,
    and ends with the undo step (commitNoteEdit) where the command takes one. Buttons that
    go are retired through the grid (hidden and taken out at once, deleted from a posted
    call), so an edit may run while one of their own handlers is on the stack.

    Owned by the grid's key commands; message thread only.
*/
class NoteGridEditCommands final
{
public:
    /** What the edits read and change on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the parent of the note buttons */
        NoteGridEventModel& slots;                                /**< the grid's reports: edits, pads, undo, panels */
        NoteButtonManager& noteButtonManager;                     /**< the buttons, the selection and the copy */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip, edited; null while none is */
        const std::array<juce::int32, pianoroll::numClipParams>& params;
        const float& quantizeFraction;                            /**< the quantize step, a fraction of a whole note */
        juce::Component& playCursorLine;                          /**< paste goes to it and moves it */
        std::atomic<bool>& isPlaying;                             /**< kept across an undo step */
        std::function<pianoroll::GridMapping ()> getMapping;
        std::function<void (NoteButton*)> bindLamda;
        std::function<void (NoteButton*)> retireButton;
        std::function<void (int noteId)> removeLtNoteByIndex;
        std::function<ltMidi::ltMidiNote* (ltMidi::ltMidiNote)> add_New_LtNote;
        std::function<void ()> clear_Pre_Edit;
        std::function<void (int buttonTickScale, int targetX)> copySelectedNoteToPLtNotesAndButtons;
    };

    /** Operations of the grid that belong to other concerns (quantize, the note tool
        strip and its split preview). The grid binds its own; an unbound one is skipped. */
    struct GridOperations
    {
        /** Moves the given buttons' notes onto the quantize grid of this fraction of a whole
            note, reporting each changed note; commits nothing. */
        std::function<void (juce::Array<NoteButton*>, float)> quantifyNote;

        /** The note tool strip (a hidden child of the grid until shown), or null. */
        std::function<juce::Component* ()> getNoteTool;

        /** Re-runs the split preview with the count in the strip's number field. */
        std::function<void ()> previewSplit;

        /** Clicks the strip's confirm button. */
        std::function<void ()> confirmNoteTool;
    };

    /** The grid must outlive this object. */
    NoteGridEditCommands (GridAccess gridAccess, GridOperations gridOperations);

    //==============================================================================
    /** Deletes the selected notes (each reported before anything is removed), refreshes
        the pad cache and the pads, and commits. */
    void deleteSelection();

    /** Toggles the mute of each selected note by itself, reports each, and commits (also
        with nothing selected). */
    void toggleMuteOfSelection();

    /** Selects every note not hidden by the channel filter; with two or more, orders the
        selection by start and asks for the horizontal scaling control. */
    void selectAll();

    /** Copies the selected notes (fresh ids) for the next paste, in this or another clip. */
    void copySelection();

    /** Pastes the copy once at the play cursor (selected, cursor moved to its end); without
        a copy, duplicates the selection there. Commits. */
    void paste();

    /** Copies the selection to the first quarter of the clip at or after its last end. */
    void quickCopy();

    /** Gives every later selected note the first selected note's key. */
    void samePitch();

    /** Stretches each selected note to the start of the next one in time. */
    void legato();

    /** Quantizes the selection with the grid's current step, commits, then reports. */
    void quantizeSelection();

    /** Moves every selected note by this many semitones (through the first selected
        button's group edit); needs a selection. */
    void pitchStep (int semitones);

    /** Puts the clip's notes back as they were loaded (through the editor). */
    void restore();

    /** One step of whole-clip undo (true) or redo (false); playback keeps running. */
    void undoOrRedo (bool back);

    /** Splits the first note under `gridPoint` (grid pixels) at that x into two selected
        notes, and commits with a 200 ms gate (also when no note lies there). A note hidden
        by the channel filter stops the command without a commit. */
    void splitAt (juce::Point<int> gridPoint);

    /** Shows the note tool strip at `gridPoint` (180 × 100) and previews the split. */
    void showSplitToolAt (juce::Point<int> gridPoint);

    /** Shows the note tool strip where it stands and previews the split; nothing when it is
        already showing. */
    void showSplitTool();

    /**
        Adds one clip note made from `note` with a fresh identifier, reports it as added,
        and gives it a selected button (placed from its ticks and key, appended to the
        selection). Returns the button, or null when no clip is shown.
    */
    NoteButton* addNoteWithSelectedButton (const ltMidi::ltMidiNote& note);

    /** Adds each of `notes` with addNoteWithSelectedButton(). */
    void addNotesWithSelectedButtons (const std::vector<ltMidi::ltMidiNote>& notes);

    /** Raises onClipNoteRangeChanged, then onClipNotesChanged, with the clip index. */
    void reportClipChanged();

    /** Raises commitNoteEdit with the shown clip's notes and this gate interval in
        milliseconds (nothing while no clip is shown). */
    void commit (int gateMs);

    //==============================================================================
    /** Operations of the grid's other concerns; see GridOperations. */
    GridOperations operations;

private:
    GridAccess grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridEditCommands)
};
