#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MidiClipButton;
class NoteGrid;
class PalvestrumAudioProcessor;

/**
    What the grid-edit handlers reach besides the processor: the note grid and the clip pads
    alone. A lookup answers nullptr while its panel is not built; the handler then skips the
    steps that need it.
*/
class GridEditCommitContext : public virtual EditorLookups
{
};

/**
    The handlers that turn the grid's edits into undo snapshots and keep the notes the
    processor plays in step with them.

    - Every committed edit becomes a whole-clip snapshot in the processor's ltUndoManager,
      through a time gate: edits closer together than the caller's interval fold into one
      snapshot holding the latest state, so a drag is one undo step and can still be redone.
    - Undo and redo copy a snapshot back into the shown pad and re-render the grid.
    - A single-note edit reaches the sounding copy of the note while loop playback runs
      (through the processor's pending changes for a changed note), and otherwise refreshes
      the arpeggio source from the clip.
    - The pad note cache (the lists that MIDI-triggered pads play) is rebuilt after edits.
    - Restoring a clip to its sliced notes and taking that back, deleting every shown note,
      and telling whether any pad was edited.

    The handlers capture this object, which the editor owns and which outlives every record
    it binds. Message thread only. Every change of a list the audio thread reads is made
    holding the processor's `offlineNotesMutex`, which is released before a slot whose
    handler takes it is raised.
*/
class GridEditCommit final
{
public:
    GridEditCommit (PalvestrumAudioProcessor& processor, GridEditCommitContext& context);
    ~GridEditCommit();

    /** The wall clock in milliseconds that the undo time gate reads; replaceable in tests. */
    std::function<juce::int64 ()> clockMs = [] { return juce::Time::currentTimeMillis(); };

    /** Time of the last commit that reached the history (pushed or folded). */
    juce::int64 lastUndoPushMs = 0;

    //==============================================================================
    /** The editor's pushPendingNoteChange, rebuildPadNoteCache and syncPadNoteCache. */
    void bindEditorRecord (NoteGridEventModel& editorRecord);

    /** The grid's commit, undo, note-follow, restore and delete slots, and
        its syncPadNoteCache forwarder to `editorRecord`. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    /** The slicer bar's question whether any pad was edited (getSlicerFlagF). */
    void bindSlicerBarRecord (NoteGridEventModel& slicerBar);

    //==============================================================================
    // Handlers, named after what they do.

    /** Time-gated snapshot of `notes`; `minIntervalMs` 0 (a load) or below always pushes. */
    void pushUndoNotes (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minIntervalMs);

    /** Snapshot of the shown clip without the time gate; nothing when no clip is shown. */
    void pushUndoSnapshot();

    /** One step back (true) or forward; the snapshot replaces the shown pad's notes. */
    void undoRedoNotes (bool undo);

    /** Follows one edited note: 0 changed, 1 deleted, 2 added, 3 mute toggled. */
    void onGridNoteEdited (ltMidi::ltMidiNote* note, int kind);

    /** Queues a changed note for its sounding copy (same id). */
    void pushPendingNoteChange (const ltMidi::ltMidiNote& note);

    /** Replaces the pad note cache with copies of every pad's notes. */
    void rebuildPadNoteCache();

    /** As rebuildPadNoteCache, unless a pad snapshot waits for its restore. */
    void syncPadNoteCache();

    /** Puts pad `padIndex`'s sliced notes back (the X key), keeping the shown notes aside. */
    void restoreSlicedClip (int padIndex);

    /** Brings the notes set aside by restoreSlicedClip back into pad `padIndex`. */
    void revertSlicedClipRestore (int padIndex);

    /** Deletes every note the channel filter does not hide; no undo step. */
    void deleteAllShownNotes();

    /** True when some pad's notes differ from its sliced notes or carry a stored curve. */
    bool hasPadEdits();

    /** Loop playback runs: the loop is on and the grid's clip is playing. */
    bool isLoopPlaybackRunning();

private:
    /** Pad `padIndex`, when it keeps its sliced notes (or `needsSlicedNotes` is false). */
    MidiClipButton* padToEdit (int padIndex, bool needsSlicedNotes);
    void reportPlayingNotesDeleted (NoteGridEventModel& grid);
    void showPadNotes (NoteGrid& grid, MidiClipButton& pad);
    void rebuildPadNoteCacheLocked();
    void pushPendingNoteChangeLocked (const ltMidi::ltMidiNote& note);
    void followNoteLocked (const ltMidi::ltMidiNote& note, int kind);

    PalvestrumAudioProcessor& processor;
    GridEditCommitContext& context;
    NoteGridEventModel* editorRecord = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridEditCommit)
};
