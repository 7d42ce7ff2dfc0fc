#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GroupEdits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class NoteButton;
class NoteButtonManager;

/**
    The grid's side of its note buttons: the callbacks and slots it binds on every button
    it adopts, and what it does for each of them.

    A button edits only its own copy of its note. Through these handlers the grid writes the
    edit into the clip note with the same id, repeats each gesture step on the other
    selected notes (group key, edge, move and velocity steps, copy-drag ghosts and the copy
    drop), keeps the selection, deletes notes and trims the unselected note of the same key
    and channel that an edited note now covers. The arithmetic of each step comes from
    GroupEdits.h; this class applies it and raises the grid's slots.

    Owned by the grid, for the grid's lifetime; every bound callback captures only this
    object (so only the grid). Message thread only: the callbacks run synchronously inside
    the buttons' mouse handlers.
*/
class NoteGridButtonHandlers final
{
public:
    /** What the handlers read and change on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the parent of the buttons and their ghosts */
        NoteGridEventModel& slots;                                /**< the grid's reports: edits, pads, undo, auto-scroll */
        NoteButtonManager& noteButtonManager;                     /**< the buttons and the selection */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip, edited; null while none is */
        std::array<juce::int32, pianoroll::numClipParams>& params; /**< read; the key range widens with the notes */
        const float& zoomY;
        const juce::int32& rowHeight;
        const juce::int32& barsPerClip;
        std::function<pianoroll::GridMapping ()> getMapping;
        std::function<void (NoteButton*)> bindLamda;             /**< binds a new button (the copy-drop's copies) */
        std::function<void (NoteButton*)> retireButton;          /**< takes a button out, deleted later */
        std::function<void (int noteId)> removeLtNoteByIndex;    /**< removes a clip note by its id */
    };

    explicit NoteGridButtonHandlers (GridAccess gridAccess) : grid (std::move (gridAccess)) {}

    /** Binds the twelve callback members and the four slots of the button's own record. */
    void bind (NoteButton& button);

    /** Trims or removes the unselected note overlapped by an edited button's new rectangle. */
    void connect (NoteButton& edited, juce::Rectangle<int> newRect);

    /** One step of a gesture of the button with `senderId`, repeated on the other selected
        notes. Kinds other than 1 to 10 do nothing. */
    void groupEdit (int senderId, int kind, double value);

private:
    //==============================================================================
    // Callbacks of one button
    NoteButton* findOverlapping (NoteButton* self, juce::Rectangle<int> area,
                                 juce::Range<int>& overlap, bool& otherEndsInside);
    void deleteButton (NoteButton* button);
    void noteTimesChanged (int noteId, double startTick, double endTick);
    void noteKeyChanged (int noteId, int key);
    void noteEdited (ltMidi::ltMidiNote* note);
    void deselectOthers (int noteId);
    void addToSelection (NoteButton* button);
    bool isIdSelected (int noteId) const;

    //==============================================================================
    // Group edits
    void applyMemberSteps (int senderId, pianoroll::GroupEditKind kind, double value);
    void applyVelocityStep (int senderId, double value);
    void applyGhostSteps (int senderId, pianoroll::GroupEditKind kind, double value);
    void applyCopyDrop();
    void reportSelectionChanged();

    ltMidi::ltMidiNote* clipNoteFor (int noteId) const;
    NoteButton* findButton (int noteId) const;
    pianoroll::GroupMember memberOf (const NoteButton& button) const;
    void reportNote (ltMidi::ltMidiNote* note, int kind);

    /** Reports the clip note `noteId` deleted, removes it, then refreshes the pad cache. */
    void removeClipNote (int noteId);

    GridAccess grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridButtonHandlers)
};
