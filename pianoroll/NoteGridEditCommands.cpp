/*
 * Applies note edits to the clip shown in the grid and to the buttons that draw it. A button
 * carries its own copy of its note, so an edit changes the copy and the clip note, or passes the
 * change on through a callback of the button, and then raises slots for the other parts of the
 * program. Paste, the split and generated notes go through addNoteWithSelectedButton(), which
 * makes the new notes the selection. Edits that belong in the undo history finish with commit(),
 * which does nothing while no clip is shown.
 */
#include "pianoroll/NoteGridEditCommands.h"

#include "core/NoteEditKind.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/NoteGridButtonHandlers.h"

#include <cmath>

namespace
{
using pianoroll::ClipParam;
using pianoroll::paramIndex;
using Panel = NoteGridEventModel::ComponentName;

constexpr int commitGapMs = 100;
constexpr int splitCommitGapMs = 200;

using namespace config::noteEditKind;
constexpr int pitchStepKind = 1;
constexpr int anyNoteId = -1;

constexpr int noteToolWidthPx = 180;
constexpr int noteToolHeightPx = 100;
constexpr int quartersPerClip = 4;
} // namespace

//==============================================================================
NoteGridEditCommands::NoteGridEditCommands (GridAccess gridAccess, GridOperations gridOperations)
    : operations (std::move (gridOperations)), grid (std::move (gridAccess))
{
}

//==============================================================================
void NoteGridEditCommands::deleteSelection()
{
    auto& manager = grid.noteButtonManager;
    // A copy, so the three passes below walk the same buttons whatever the slots and retireButton
    // do to the manager's own array. In the first pass handlers get null for a button whose id is
    // not in the clip.
    const auto selection = manager.userSelectedArray;

    // Every deletion is reported before anything is removed.
    if (grid.slots.onGridNoteEdited)
        for (auto* button : selection)
            grid.slots.onGridNoteEdited (grid.currentNotes != nullptr ? pianoroll::findNoteById (*grid.currentNotes, button->noteId)
                                                                 : nullptr,
                                   noteDeleted);

    if (grid.currentNotes != nullptr)
        for (auto* button : selection)
            grid.removeLtNoteByIndex (button->note.id);

    // Buttons go last because both passes above still read their ids.
    for (auto* button : selection)
        grid.retireButton (button);

    // The selection must not keep pointers to retired buttons. The pad cache is refreshed only
    // now, when the notes have left the clip.
    manager.userSelectedArray.clear();
    NoteGridEventModel::callIfBound (grid.slots.syncPadNoteCache);
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
    commit (commitGapMs);
}

void NoteGridEditCommands::toggleMuteOfSelection()
{
    // Walks a copy, so a handler of onGridNoteEdited that changes the selection cannot disturb the
    // loop.
    for (auto* button : juce::Array<NoteButton*> (grid.noteButtonManager.userSelectedArray))
    {
        button->isMuted = ! button->isMuted;
        button->note.isMute = button->isMuted;
        button->repaint();

        // The clip note takes the button's new state instead of being toggled itself, so the two
        // agree afterwards even if they differed before.
        if (grid.currentNotes != nullptr)
            for (auto* clipNote : *grid.currentNotes)
                if (clipNote != nullptr && clipNote->id == button->noteId)
                    clipNote->isMute = button->isMuted;

        NoteGridEventModel::raiseRequired (grid.slots.onGridNoteEdited, &button->note, noteMuteToggled);
    }

    // Outside the loop, so the whole selection makes one undo step.
    commit (commitGapMs);
}

void NoteGridEditCommands::selectAll()
{
    auto& manager = grid.noteButtonManager;
    manager.userSelectedArray.clear();
    manager.SelectAllButtons();

    if (manager.userSelectedArray.size() >= 2)
    {
        // The order matters to later commands that take the first selected button: after this,
        // samePitch() uses the key of the earliest note.
        noteButtonComparator byStart;
        manager.userSelectedArray.sort (byStart);
        NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, Panel::ZoomHorizontal, true, juce::String());
    }
}

void NoteGridEditCommands::copySelection()
{
    auto& manager = grid.noteButtonManager;

    // An empty selection leaves an earlier copy in place, ready to paste.
    if (manager.userSelectedArray.isEmpty())
        return;

    manager.copiedNotes.clear();

    // The copies are separate objects, so editing or deleting the source notes afterwards does not
    // change what paste() inserts.
    for (auto* button : manager.userSelectedArray)
        manager.copiedNotes.add (new ltMidi::ltMidiNote (pianoroll::copyWithId (button->note, manager.getMaxID())));

    manager.hasCopiedNotes = true;
}

void NoteGridEditCommands::paste()
{
    auto& manager = grid.noteButtonManager;

    // A waiting copy wins over the selection. With a copy but no clip, nothing is inserted and the
    // selection is not duplicated either.
    if (manager.hasCopiedNotes && ! manager.copiedNotes.isEmpty())
    {
        // Without a clip the copy waits for one.
        if (grid.currentNotes != nullptr)
        {
            const auto mapping = grid.getMapping();
            std::vector<double> sourceStarts;

            for (const auto* source : manager.copiedNotes)
                sourceStarts.push_back (source->dStartTime);

            // Gives one start per copied note, in the order of copiedNotes; the loop below pairs
            // them by index.
            const auto starts = pianoroll::spacedCopyStarts (sourceStarts, mapping.xToTick (grid.playCursorLine.getX()));

            for (auto* previous : manager.userSelectedArray)
            {
                previous->isSelected = false;
                previous->repaint();
            }

            // Emptied so that only the pasted notes, appended by addNoteWithSelectedButton(), are
            // selected afterwards.
            manager.userSelectedArray.clear();
            auto lastEndTick = 0.0;

            for (int i = 0; i < manager.copiedNotes.size(); ++i)
            {
                ltMidi::ltMidiNote copy (*manager.copiedNotes.getUnchecked (i));
                // The end is worked out from the clamped start, so clamping does not shorten the
                // note: a start of -20 with a length of 240 becomes 0 to 240, not 0 to 220.
                copy.dStartTime = juce::jmax (0.0, starts[(size_t) i]);
                copy.dEndTime = copy.dStartTime + pianoroll::copyLengthTicks (*manager.copiedNotes.getUnchecked (i));

                if (addNoteWithSelectedButton (copy) != nullptr)
                    lastEndTick = copy.dEndTime;
            }

            if (manager.buttons.size() >= 2)
            {
                noteButtonComparator byStart;
                manager.buttons.sort (byStart);
            }

            // The cursor moves behind the pasted notes. As the copy is used up below and the
            // pasted notes are selected, pressing paste again takes the other branch and
            // duplicates them from here.
            grid.playCursorLine.setTopLeftPosition (mapping.tickToX (std::trunc (lastEndTick)), grid.playCursorLine.getY());
            // Newly added buttons lie in front of their siblings, so the line is raised above them
            // again, without being activated.
            grid.playCursorLine.toFront (false);
            reportClipChanged();
            manager.copiedNotes.clear();
            manager.hasCopiedNotes = false;
        }
    }
    else if (! manager.userSelectedArray.isEmpty())
    {
        grid.copySelectedNoteToPLtNotesAndButtons (grid.params[paramIndex (ClipParam::clipTicks)], grid.playCursorLine.getX());
    }

    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
    commit (commitGapMs);
}

void NoteGridEditCommands::quickCopy()
{
    const auto& selection = grid.noteButtonManager.userSelectedArray;

    if (selection.isEmpty())
        return;

    // Looks for the latest end, as the selection may be in the order of clicking and a long early
    // note can end after a later one.
    const NoteButton* last = selection.getFirst();

    for (const auto* button : selection)
        if (button->note.dEndTime > last->note.dEndTime)
            last = button;

    // A quarter of the clip; a clip shorter than 4 ticks has no such step.
    const auto stepTicks = static_cast<int> (grid.params[paramIndex (ClipParam::clipTicks)] / quartersPerClip);

    // Also keeps the division below from dividing by zero.
    if (stepTicks < 1)
        return;

    // Rounds the end up to a multiple of the step. With a clip of 3840 ticks the step is 960: an
    // end at 1000 gives 1920, while an end at exactly 960 stays at 960, so the copy follows
    // without a gap.
    const auto targetTick = std::ceil (last->note.dEndTime / stepTicks) * stepTicks;
    grid.copySelectedNoteToPLtNotesAndButtons (grid.params[paramIndex (ClipParam::clipTicks)], grid.getMapping().tickToX (targetTick));
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
    commit (commitGapMs);
}

void NoteGridEditCommands::samePitch()
{
    const auto selection = grid.noteButtonManager.userSelectedArray;

    if (selection.size() < 2)
        return;

    // The first button in selection order sets the key, and the loop therefore starts at the
    // second.
    const auto key = selection.getFirst()->note.nKey;
    const auto y = grid.getMapping().keyToY (key);

    for (int i = 1; i < selection.size(); ++i)
    {
        auto* button = selection.getUnchecked (i);

        if (button->note.nKey == key)
            continue;

        button->note.nKey = key;
        // This method does not touch the clip's note itself; the new key leaves through the
        // button's callback. Buttons already on the key are skipped and raise nothing.
        NoteGridEventModel::raiseRequired (button->onNoteButtonChanged, static_cast<int> (button->noteId), key);
        // The stored rectangle and the component's position are moved together; time and width
        // stay as they are.
        button->noteRect.setY (y);
        button->setTopLeftPosition (button->getX(), y);
    }

    reportClipChanged();
    commit (commitGapMs);
}

void NoteGridEditCommands::legato()
{
    grid.clear_Pre_Edit();

    // Pairs follow time, not the order of selecting; equal starts have nothing to join.
    auto ordered = grid.noteButtonManager.userSelectedArray;
    // Sorts a local copy, so the selection keeps its own order.
    NoteButtonManager::sortByStartThenId (ordered);

    // Only ends are written and only starts compared, so the direction of the loop does not affect
    // the ticks. Starts of 0, 480 and 960 give ends of 480 and 960, and the last note keeps its
    // length. A note that overlaps its successor is shortened in the same way.
    for (int i = ordered.size() - 1; i >= 1 && ordered.size() >= 2; --i)
    {
        auto* first = ordered.getUnchecked (i - 1);
        const auto* second = ordered.getUnchecked (i);

        if (! (second->note.dStartTime > first->note.dStartTime))
            continue;

        first->note.dEndTime = second->note.dStartTime;
        auto* clipNote = grid.currentNotes != nullptr ? pianoroll::findNoteById (*grid.currentNotes, first->noteId) : nullptr;

        if (clipNote != nullptr)
            clipNote->dEndTime = second->note.dStartTime;

        // Raised with null when the clip has no note of this id, so handlers must accept that.
        NoteGridEventModel::callIfBound (grid.slots.onGridNoteEdited, clipNote, noteChanged);
        // The width is the distance between the two buttons in pixels, kept from going below zero.
        first->setSize (juce::jmax (0, second->getX() - first->getX()), first->getHeight());
        first->noteRect = first->getBounds();
        reportClipChanged();
    }

    commit (commitGapMs);
}

void NoteGridEditCommands::quantizeSelection()
{
    NoteGridEventModel::callIfBound (operations.quantifyNote, grid.noteButtonManager.userSelectedArray, grid.quantizeFraction);
    commit (commitGapMs);
    reportClipChanged();
}

void NoteGridEditCommands::pitchStep (int semitones)
{
    // The array gives null when it is empty and the pointer is used at once, so callers check the
    // selection first. One call on the first button covers the whole group; there is no loop here.
    auto* first = grid.noteButtonManager.userSelectedArray.getFirst();
    NoteGridEventModel::raiseRequired (first->onGroupEdit, anyNoteId, pitchStepKind, static_cast<double> (semitones));
    reportClipChanged();
    commit (commitGapMs);
}

void NoteGridEditCommands::restore()
{
    auto& manager = grid.noteButtonManager;

    // Pre-edit pieces are retired with the list, so none stays behind on the grid.
    for (auto* piece : juce::Array<NoteButton*> (manager.editedArray))
        grid.retireButton (piece);

    manager.editedArray.clear();
    // Emptied before the notes are reloaded, so it holds no button that the reload may replace.
    manager.userSelectedArray.clear();
    NoteGridEventModel::callIfBound (grid.slots.copyClipNotesA, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
    reportClipChanged();
    commit (commitGapMs);
}

void NoteGridEditCommands::undoOrRedo (bool back)
{
    // Showing the snapshot rewrites the play flag; a running playback goes on.
    const bool wasPlaying = grid.isPlaying;
    // No commit() follows: walking through the history must not itself be recorded as a new edit.
    NoteGridEventModel::callIfBound (grid.slots.undoRedoNotes, back);
    reportClipChanged();
    grid.isPlaying = wasPlaying;
}

//==============================================================================
void NoteGridEditCommands::splitAt (juce::Point<int> gridPoint)
{
    if (grid.currentNotes == nullptr)
        return;

    auto& manager = grid.noteButtonManager;
    const auto mapping = grid.getMapping();

    // The first note in list order whose box holds the point is taken, unless the cut fails the
    // test below, in which case the search goes on.
    for (int i = 0; i < grid.currentNotes->size(); ++i)
    {
        const auto* candidate = grid.currentNotes->getUnchecked (i);

        if (candidate == nullptr)
            continue;

        const auto box = mapping.noteBox (candidate->dStartTime, candidate->dEndTime, candidate->nKey);

        // Left and top edges belong to the box, right and bottom do not, so a point on the border
        // of two adjoining notes hits just one of them.
        if (! (box.x <= gridPoint.x && gridPoint.x < box.getRight() && box.y <= gridPoint.y && gridPoint.y < box.getBottom()))
            continue;

        NoteButton* button = nullptr;

        for (auto* b : manager.buttons)
        {
            if (b != nullptr && b->noteId == candidate->id)
            {
                button = b;
                break;
            }
        }

        if (button == nullptr || button->isFilteredOut)
            return;

        // Done before the cut is tested, so a hit on the very edge of a note clears the selection
        // even though nothing is split.
        for (auto* selected : manager.userSelectedArray)
        {
            selected->isSelected = false;
            selected->repaint();
        }

        manager.userSelectedArray.clear();

        const auto splitTick = mapping.xToTick (gridPoint.x);

        // Only a cut strictly inside the note makes two notes of positive length.
        if (! (splitTick > candidate->dStartTime && splitTick < candidate->dEndTime))
            continue;

        // Copied by value, so the times and the id stay available while the clip's list changes
        // below.
        ltMidi::ltMidiNote original (*candidate);
        ltMidi::ltMidiNote left (original), right (original);
        // Both halves keep the other properties of the note: 0 to 960 cut at 300 gives 0 to 300
        // and 300 to 960.
        left.dEndTime = splitTick;
        right.dStartTime = splitTick;
        addNoteWithSelectedButton (left);
        addNoteWithSelectedButton (right);

        // Index i must still name the original here, so the two added notes have to land behind it
        // in the list.
        NoteGridEventModel::raiseRequired (grid.slots.onGridNoteEdited, grid.currentNotes->getUnchecked (i), noteDeleted);
        grid.retireButton (button);
        grid.removeLtNoteByIndex (original.id);

        // Reported while it was still in the clip: the pads' note cache follows its removal.
        NoteGridEventModel::callIfBound (grid.slots.syncPadNoteCache);
        // The list has changed and a new half lies under the same point; going on could hit it and
        // clear the fresh selection.
        break;
    }

    commit (splitCommitGapMs);
}

void NoteGridEditCommands::showSplitToolAt (juce::Point<int> gridPoint)
{
    auto* tool = operations.getNoteTool != nullptr ? operations.getNoteTool() : nullptr;

    if (tool == nullptr)
        return;

    // Moves the strip even if it is already showing, unlike showSplitTool(). It is placed and
    // visible before the preview runs.
    tool->setBounds (gridPoint.x, gridPoint.y, noteToolWidthPx, noteToolHeightPx);
    tool->setVisible (true);
    tool->toFront (false);
    NoteGridEventModel::callIfBound (operations.previewSplit);
}

void NoteGridEditCommands::showSplitTool()
{
    auto* tool = operations.getNoteTool != nullptr ? operations.getNoteTool() : nullptr;

    // A strip already showing keeps its count and its preview.
    if (tool == nullptr || tool->isVisible())
        return;

    tool->setVisible (true);
    tool->toFront (false);
    NoteGridEventModel::callIfBound (operations.previewSplit);
}

NoteButton* NoteGridEditCommands::addNoteWithSelectedButton (const ltMidi::ltMidiNote& note)
{
    // Returns the clip's own note with its new id; the report and the button are built from that
    // one, not from the argument.
    auto* clipNote = grid.add_New_LtNote (note);

    if (clipNote == nullptr)
        return nullptr;

    NoteGridEventModel::raiseRequired (grid.slots.onGridNoteEdited, clipNote, noteAdded);

    auto& manager = grid.noteButtonManager;
    const auto rect = pianoroll::toRectangle (
        grid.getMapping().noteBox (clipNote->dStartTime, clipNote->dEndTime, clipNote->nKey));
    auto* button = manager.buttons.add (new NoteButton (clipNote->id, *clipNote, rect));
    button->tickScale = grid.params[paramIndex (ClipParam::clipTicks)];
    button->isMuted = clipNote->isMute;
    grid.component.addAndMakeVisible (button);
    grid.bindLamda (button);
    // Being selected is recorded twice, in this flag and in userSelectedArray. Code that changes
    // one has to change the other, as the deselecting loops in paste() and splitAt() do.
    button->isSelected = true;
    button->setBounds (rect);
    manager.userSelectedArray.add (button);
    return button;
}

void NoteGridEditCommands::addNotesWithSelectedButtons (const std::vector<ltMidi::ltMidiNote>& notes)
{
    // Neither informs the pads nor commits; the caller does that once after the batch, so a whole
    // chord or run is one undo step.
    for (const auto& note : notes)
        addNoteWithSelectedButton (note);
}

void NoteGridEditCommands::reportClipChanged()
{
    NoteGridEventModel::callIfBound (grid.slots.onClipNoteRangeChanged, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]));
}

void NoteGridEditCommands::commit (int gateMs)
{
    // Passes the clip's whole note list, not just the notes that changed.
    if (grid.currentNotes != nullptr)
        NoteGridEventModel::raiseRequired (grid.slots.commitNoteEdit, *grid.currentNotes, gateMs, -1, juce::String());
}
