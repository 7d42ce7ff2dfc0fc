/*
 * Shows the selected notes split into equal pieces, then either makes the split final or takes it
 * back. showPreview() hides and mutes each source, adds the pieces to the clip and puts their
 * buttons in the manager's editedArray. The tool strip's callbacks then lead to confirmPieces()
 * and finishConfirm(), or to cancelPreview(). splitSourceIds links the two stages: it records
 * which sources really were split, so confirming deletes only those.
 */
#include "pianoroll/NoteSplitPreview.h"

#include "core/Languge.h"
#include "core/NoteEditKind.h"
#include "core/InterfaceText.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteSplitting.h"
#include "pianoroll/noteToolComponent.h"

#include <memory>

namespace
{
    using pianoroll::ClipParam;
    using pianoroll::paramIndex;
    using pianoroll::toRectangle;

    using namespace config::noteEditKind;

    constexpr int commitIntervalMs = 100;
    constexpr const char* tooShortTextId = "162";
}

//==============================================================================
NoteSplitPreview::NoteSplitPreview (GridParts gridParts, noteToolComponent& toolStrip)
    : parts (std::move (gridParts)), tool (toolStrip)
{
    tool.onConfirmPieces = [this] { confirmPieces(); };
    tool.onConfirmed = [this] { finishConfirm(); };
    tool.onCancelPreview = [this] { cancelPreview(); };
}

NoteSplitPreview::~NoteSplitPreview()
{
    // The callbacks capture `this`, so they must be gone before this object is; the tool strip is
    // held by reference and outlives it.
    tool.onConfirmPieces = nullptr;
    tool.onConfirmed = nullptr;
    tool.onCancelPreview = nullptr;
}

//==============================================================================
void NoteSplitPreview::showPreview()
{
    const int count = pianoroll::parseSplitCount (tool.countField.getText());

    // A zero count returns before anything is discarded, so a preview already on show stays as it
    // is.
    if (count == 0)
        return;

    discardPrevious();

    if (parts.manager.userSelectedArray.isEmpty())
    {
        tool.toFront (false);
        return;
    }

    // Looping over a copy keeps the iteration valid if a handler called during the split changes
    // the selection.
    for (auto* source : juce::Array<NoteButton*> (parts.manager.userSelectedArray))
    {
        if (source == nullptr || source->noteId < 0)
            continue;

        // The first failure ends the preview: pieces of earlier sources stay, and later sources
        // are not touched.
        if (! splitOne (*source, count))
            return;
    }
}

void NoteSplitPreview::discardPrevious()
{
    // The deletions are reported while the pieces are still listed, since each report passes a
    // pointer to the note inside a piece's button.
    for (auto* piece : juce::Array<NoteButton*> (parts.manager.editedArray))
        if (piece != nullptr)
            NoteGridEventModel::raiseRequired (parts.slots.onGridNoteEdited, &piece->note, (int) noteDeleted);

    splitSourceIds.clear();

    // The editor also clears the pieces from its own handlers, possibly off this thread.
    const juce::MessageManagerLock lock;

    if (parts.clearPreEdit != nullptr)
        parts.clearPreEdit();
}

bool NoteSplitPreview::splitOne (NoteButton& source, int count)
{
    // The source is muted both on its button and in the clip, so it does not sound together with
    // its pieces; confirming or cancelling works from this state.
    source.setVisible (false);
    source.isMuted = true;
    setClipMute (source.note.id, true);

    // The plan starts from the button's width in pixels, so the mapping has to use the grid's
    // current zoom to turn it back into ticks.
    const auto mapping = pianoroll::GridMapping::forClip (parts.params[paramIndex (ClipParam::clipTicks)], parts.zoom.zoomX, parts.zoom.zoomY);
    const auto plan = pianoroll::planEqualSplit (source.note.dStartTime, source.note.nKey, source.getWidth(),
                                                 count, mapping);

    if (plan.isTooShort)
    {
        const auto text = config::utils::interfaceText (parts.language, tooShortTextId);
        NoteGridEventModel::callIfBound (parts.slots.showBubbleMessageAt, source.getBounds(), text);
        return false;
    }

    auto* clip = parts.clipNotes;

    if (clip == nullptr)
        return false;

    // Recorded only once the plan and the clip have both passed. A source that failed above is
    // therefore missing from the list, and confirmPieces() restores it instead of deleting it.
    splitSourceIds.addIfNotAlreadyThere (source.note.id);

    for (const auto& piece : plan.pieces)
    {
        ltMidi::ltMidiNote pieceNote;
        pieceNote.id = parts.manager.getMaxID();
        pieceNote.nKey = source.note.nKey;
        pieceNote.nVelocity = source.note.nVelocity;
        pieceNote.channel = source.note.channel;
        pieceNote.dStartTime = piece.span.startTick;
        pieceNote.dEndTime = piece.span.endTick;

        // The clip gets its own copy of the note, and the button is built with the same id. That
        // id is the link by which cancelPreview() later finds the clip's note.
        auto* clipNote = clip->add (new ltMidi::ltMidiNote (pieceNote));
        NoteGridEventModel::raiseRequired (parts.slots.onGridNoteEdited, clipNote, (int) noteAdded);

        const auto rect = toRectangle (piece.box);
        auto button = std::make_unique<NoteButton> (pieceNote.id, pieceNote, rect);
        button->tickScale = parts.params[paramIndex (ClipParam::clipTicks)];
        button->isSelected = true;

        // From here the grid owns the piece through its pre-edit list.
        auto* pieceButton = button.release();
        parts.manager.editedArray.add (pieceButton);
        parts.grid.addAndMakeVisible (pieceButton);

        if (parts.bindButton != nullptr)
            parts.bindButton (pieceButton);

        // Set again after binding, so the planned rectangle holds whatever bindButton did to the
        // bounds.
        pieceButton->setBounds (rect);
    }

    return true;
}

//==============================================================================
void NoteSplitPreview::confirmPieces()
{
    auto& manager = parts.manager;

    for (auto* source : juce::Array<NoteButton*> (manager.userSelectedArray))
    {
        if (source == nullptr)
            continue;

        if (! splitSourceIds.contains (source->note.id))
        {
            // The preview stopped before this note: it stays, visible and sounding.
            source->setVisible (true);
            source->isMuted = false;
            source->isSelected = false;
            setClipMute (source->note.id, false);
            source->repaint();
            continue;
        }

        // Reported first, while the source's button and its note still exist; the clip's note, the
        // child component and the button follow in that order.
        NoteGridEventModel::raiseRequired (parts.slots.onGridNoteEdited, &source->note, (int) noteDeleted);

        if (auto* clip = parts.clipNotes)
            pianoroll::removeNoteById (*clip, source->note.id);

        parts.grid.removeChildComponent (source);

        // This deletes the button, leaving its pointer in userSelectedArray dangling until the
        // clear() after the loop. Nothing in between may go through that array.
        if (manager.buttons.contains (source))
            manager.buttons.removeObject (source, true);
    }

    manager.userSelectedArray.clear();
    // Needs editedArray still filled, so it has to run before deletePieces() frees the pieces.
    manager.cloneEditedArrayToUserSelectedArray (&parts.grid);

    if (manager.buttons.size() >= 2)
    {
        noteButtonComparator byStart;
        manager.buttons.sort (byStart);
    }

    // A fixed order (start, then id) keeps later group edits independent of addresses.
    NoteButtonManager::sortByStartThenId (manager.userSelectedArray);

    // The pieces bound during the preview are freed just below, so the buttons now selected need a
    // binding of their own.
    if (parts.bindButton != nullptr)
        for (auto* copy : manager.userSelectedArray)
            parts.bindButton (copy);

    deletePieces();
    splitSourceIds.clear();
}

void NoteSplitPreview::finishConfirm()
{
    // Piece buttons were added above the existing children, so the play cursor is raised over them
    // again; `true` also asks for the keyboard focus.
    parts.playCursor.toFront (true);

    if (auto* clip = parts.clipNotes)
        NoteGridEventModel::raiseRequired (parts.slots.commitNoteEdit, *clip, commitIntervalMs, -1, juce::String());
}

void NoteSplitPreview::cancelPreview()
{
    // Covers the whole selection, not just splitSourceIds, so a source hidden by a failed split
    // comes back too.
    for (auto* source : parts.manager.userSelectedArray)
    {
        if (source == nullptr)
            continue;

        source->setVisible (true);
        source->isMuted = false;
        setClipMute (source->note.id, false);
        source->repaint();
    }

    for (auto* piece : juce::Array<NoteButton*> (parts.manager.editedArray))
    {
        if (piece == nullptr)
            continue;

        // The clip's note goes first; the report after it stays valid because it points to the
        // button's own note, which lives until deletePieces().
        if (auto* clip = parts.clipNotes)
            pianoroll::removeNoteById (*clip, piece->noteId);

        NoteGridEventModel::raiseRequired (parts.slots.onGridNoteEdited, &piece->note, (int) noteDeleted);
    }

    const juce::MessageManagerLock lock;
    deletePieces();
    splitSourceIds.clear();
}

//==============================================================================
void NoteSplitPreview::deletePieces()
{
    auto& pieces = parts.manager.editedArray;

    for (auto* piece : pieces)
    {
        // Takes ownership for one pass: the piece leaves the grid, then is deleted at the end of
        // the iteration. The array holds dangling pointers until it is cleared after the loop.
        const std::unique_ptr<NoteButton> owned (piece);

        if (owned != nullptr)
            parts.grid.removeChildComponent (owned.get());
    }

    pieces.clear();
}

void NoteSplitPreview::setClipMute (int noteId, bool muted)
{
    // Does nothing without a clip. The scan does not stop at a match, so every note carrying this
    // id is changed.
    if (auto* clip = parts.clipNotes)
        for (auto* note : *clip)
            if (note != nullptr && note->id == noteId)
                note->isMute = muted;
}
