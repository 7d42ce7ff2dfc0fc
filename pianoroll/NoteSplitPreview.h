#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace config
{
class Languge;
}

class NoteButton;
class noteToolComponent;

/**
    The grid's preview of splitting the selected notes into N equal pieces, and its ending by
    the note tool strip's Confirm, Cancel and close picture.

    While a preview lasts, each note being split is hidden and muted, and its pieces stand as
    pre-edit buttons (the manager's `editedArray`) whose notes are already in the clip. A new
    count discards the previous preview first. Confirm deletes the notes that were split and
    makes selected grid notes of the pieces; Cancel deletes the pieces and brings the notes
    back. The arithmetic of the pieces is pianoroll::planEqualSplit.

    The preview works on the grid through the references in GridParts, so it needs no grid
    class of its own and can be driven headless. The grid holds one, declared after every
    member it refers to and after its tool strip, and forwards its text-editor listener call
    to showPreview(). The constructor binds the tool strip's callbacks; the destructor
    unbinds them.

    Ownership: the pieces it creates are owned by the grid while they stand in `editedArray`
    (the grid's clear_Pre_Edit and its destructor delete them); confirmPieces() and
    cancelPreview() delete them directly. Message thread only.
*/
class NoteSplitPreview final
{
public:
    /** The grid members the preview reads and changes; all must outlive the preview. */
    struct GridParts
    {
        juce::Component& grid;                                  /**< parent of the note buttons */
        NoteGridEventModel& slots;                              /**< the grid's slot record */
        NoteButtonManager& manager;                             /**< buttons, selection, pieces, ids */
        const WorldCoordinate& zoom;                            /**< the grid's zoom */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& clipNotes; /**< the shown clip, or nullptr */
        const std::array<juce::int32, pianoroll::numClipParams>& params; /**< clip parameters, by pianoroll::ClipParam */
        config::Languge* const& language;                       /**< interface texts; may be null */
        juce::Component& playCursor;                            /**< takes the focus after a confirm */
        std::function<void (NoteButton*)> bindButton;           /**< the grid's bindLamda */
        std::function<void ()> clearPreEdit;                    /**< the grid's clear_Pre_Edit */
    };

    /** Keeps the references and binds `tool`'s confirm, confirmed and cancel callbacks. */
    NoteSplitPreview (GridParts parts, noteToolComponent& tool);

    /** Unbinds the tool strip's callbacks. */
    ~NoteSplitPreview();

    //==============================================================================
    /**
        Previews the split with the count now in the tool strip's number field.

        A field without a leading number (count 0) changes nothing, the previous preview
        included. Otherwise the previous preview is discarded (each piece reported as
        deleted), and every selected note (in selection order, skipping negative ids) is
        hidden, muted and replaced by its pieces, each reported as added. When a piece would
        be too narrow the user is told (text 162 at the note) and the remaining notes are
        not processed. With nothing selected the tool strip is only brought to the front.
    */
    void showPreview();

    /**
        Makes the pieces the clip's notes: each note that was split is reported as deleted
        and leaves the clip and the grid; each piece gets a selected grid button of its own
        (the pieces' pre-edit buttons are deleted, their notes stay in the clip). Selected
        notes that have no pieces (the preview stopped before them) are shown, unmuted and
        deselected again instead of being lost.
    */
    void confirmPieces();

    /** After a confirm: focus to the play cursor, then an undo snapshot of the clip
        (commitNoteEdit with 100 ms, −1 and an empty text). */
    void finishConfirm();

    /** Brings the notes that were being split back (shown, unmuted, still selected) and
        deletes the pieces, reporting each as deleted. */
    void cancelPreview();

private:
    void discardPrevious();
    bool splitOne (NoteButton& source, int count);
    void deletePieces();
    void setClipMute (int noteId, bool muted);

    GridParts parts;
    noteToolComponent& tool;

    /** Note ids of the notes that the current preview has pieces for. */
    juce::Array<int> splitSourceIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteSplitPreview)
};
