#pragma once

#include "core/ltMidiNote.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

/**
    Orders note buttons by their note's start tick only, for juce::Array::sort.

    Buttons with equal starts keep no defined order (the sort is not stable and keys are
    not consulted); where a fixed order is needed use NoteButtonManager::sortByStartThenId.
*/
struct noteButtonComparator
{
    /** Negative when `a` starts before `b`, positive when after, 0 for equal starts. */
    static int compareElements (const NoteButton* a, const NoteButton* b) noexcept;
};

/** Orders note buttons by their note's key (`nKey`), lowest first, for juce::Array::sort. */
struct noteButtonComparatorKey
{
    /** Negative when `a`'s key is below `b`'s, positive when above, 0 for equal keys. */
    static int compareElements (const NoteButton* a, const NoteButton* b) noexcept;
};

/**
    The grid's bookkeeping of its note buttons.

    Owns every note button of the grid (`buttons`) except the pieces of the split preview,
    which stand in `editedArray` and are deleted by whoever made them. Keeps the user's
    selection, hands out note identifiers that none of its buttons holds, and keeps the
    note copies of the keyboard copy command and of the editor's tone, rhythm and phrase
    commands. Its WorldCoordinate holds the grid's zoom, written by the content area at
    every zoom step and read by the buttons through their getGridZoom callback.

    One per grid. Message thread only; getMaxID also holds `mutex` for its whole search,
    and the shared counter takes its own lock for each identifier drawn.
*/
class NoteButtonManager final : public WorldCoordinate
{
public:
    NoteButtonManager();

    /** Deletes every button of `buttons` and every stored note copy; `editedArray` is not
        touched. */
    ~NoteButtonManager();

    //==============================================================================
    /** A fresh note identifier that no button of this manager holds.

        Draws from this manager's own counter (shared by every grid in the process, counting
        from 1) and draws again while a button holds the value. Identifiers of notes outside
        the grid are not considered. Takes `mutex` for the whole search.
    */
    int getMaxID();

    /** Removes every button whose `noteId` equals `noteIdToRemove` from the selection and
        from `buttons`, and destroys it. An identifier no button holds changes nothing. */
    void removeByIndex (int noteIdToRemove);

    /** Selects (flag, repaint, append to `userSelectedArray`) every button not filtered
        out, in `buttons` order. Does not empty the selection first. */
    void SelectAllButtons();

    /** For each piece of `editedArray`, in order: makes a selected clone with the piece's
        identifier, note, rectangle and `tickScale`, appends it to `buttons` and to the
        selection and adds it to `grid` as a visible child at the piece's rectangle.
        `editedArray` is unchanged; the caller binds the clones. */
    void cloneEditedArrayToUserSelectedArray (juce::Component* grid);

    /** Stores `ticksPerQuarter` in `sourceTicksPerQuarter` and replaces `toneNotes` with
        copies of `notes`, in order, each with a fresh identifier from getMaxID. */
    void CopyUseTones (int ticksPerQuarter, const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    /** As CopyUseTones, into `rhythmNotes`. */
    void CopyUseRhythm (int ticksPerQuarter, const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    /** Empties `outNotes` (without deleting what it pointed to) and appends, for each of
        `sourceButtons` in order, a new copy of its `note` with a fresh identifier. The
        caller owns the new notes. Null buttons are skipped. */
    void CopyNoteButtons2pLtNoteArray (juce::Array<ltMidi::ltMidiNote*>& outNotes,
                                       const juce::Array<NoteButton*>& sourceButtons);

    /** Sorts `list` by start tick (noteButtonComparator), equal starts by note identifier:
        the fixed order used where a selection is confirmed. Never depends on addresses. */
    static void sortByStartThenId (juce::Array<NoteButton*>& list);

    //==============================================================================
    /** Every note button of the grid, owned. */
    juce::OwnedArray<NoteButton> buttons;

    /** The user's selection, in the order of selecting; not owned. */
    juce::Array<NoteButton*> userSelectedArray;

    /** The pieces of the split preview; not owned and never deleted by the manager. */
    juce::Array<NoteButton*> editedArray;

    /** Notes copied by the grid's keyboard copy command. */
    juce::OwnedArray<ltMidi::ltMidiNote> copiedNotes;

    /** Ticks per quarter note of the notes last stored by CopyUseTones or CopyUseRhythm. */
    juce::int32 sourceTicksPerQuarter = 96;

    /** Rhythm source stored by CopyUseRhythm. */
    juce::OwnedArray<ltMidi::ltMidiNote> rhythmNotes;

    /** Tone source stored by CopyUseTones. */
    juce::OwnedArray<ltMidi::ltMidiNote> toneNotes;

    /** Phrase text kept by the editor's copy-phrase command. */
    juce::String phraseClipboard;

    /** `copiedNotes` holds a copy to paste. */
    bool hasCopiedNotes = false;

    /** Held by getMaxID for its whole search; nothing else locks it. */
    std::mutex mutex;

    /** Length in ticks of the note last added to the selection by a note button, or of
        the notes last added by double click; the length of newly drawn notes. */
    juce::int32 lastNoteLength = 0;

private:
    void storeCopiesWithFreshIds (int ticksPerQuarter, const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                                  juce::OwnedArray<ltMidi::ltMidiNote>& outNotes);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteButtonManager)
};
