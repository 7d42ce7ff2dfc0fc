/*
 * Carries note edits made on the grid to the undo history, the pads and the note lists the
 * processor plays from. The grid raises slots bound here; an edit report either refreshes the
 * arpeggio source or, during loop playback, updates the sounding notes under offlineNotesMutex.
 * The pad note cache is then rebuilt from the pads. Replacing a whole clip (undo, restoring the
 * slice, reverting that) follows one path: report the playing notes as deleted, write the pad's
 * notes, redraw. That mutex is not recursive, so methods ending in Locked expect it held, and
 * slots whose handlers take it are raised after it is released.
 */
#include "editor/GridEditCommit.h"

#include "core/ConfigMidi.h"
#include "core/NoteEditKind.h"
#include "core/NoteListUtils.h"
#include "core/PluginProcessor.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"

#include <memory>
#include <optional>

namespace
{
using pianoroll::ClipParam;
using pianoroll::clipParam;
using namespace config::noteEditKind;

/** Copies with the playback bookkeeping cleared, so the notes can be played again. */
void copyAsUnplayed (const juce::OwnedArray<ltMidi::ltMidiNote>& from, juce::OwnedArray<ltMidi::ltMidiNote>& to)
{
    ltMidi::copyNotes (from, to);

    for (auto* note : to)
    {
        note->isActived = false;
        note->isFinished = false;
        note->isStopped = false;
        note->StopNow = false;
    }
}

// Compares key, start, end and velocity only; id, channel, mute and playback flags play no part,
// so copies with different ids can still match.
bool sameSounding (const ltMidi::ltMidiNote& a, const ltMidi::ltMidiNote& b) noexcept
{
    return a.nKey == b.nKey && a.dStartTime == b.dStartTime && a.dEndTime == b.dEndTime
        && a.nVelocity == b.nVelocity;
}

// Leaves the target's id, mute state and playback flags alone, so a note keeps its identity and
// its progress while its values change.
void takeValues (ltMidi::ltMidiNote& target, const ltMidi::ltMidiNote& source) noexcept
{
    target.nKey = source.nKey;
    target.dStartTime = source.dStartTime;
    target.dEndTime = source.dEndTime;
    target.nVelocity = source.nVelocity;
    target.channel = source.channel;
}
} // namespace

GridEditCommit::GridEditCommit (PalvestrumAudioProcessor& processorToUse, GridEditCommitContext& contextToUse)
    : lastUndoPushMs (juce::Time::currentTimeMillis()),
      processor (processorToUse),
      context (contextToUse)
{
}

GridEditCommit::~GridEditCommit() = default;

//==============================================================================
void GridEditCommit::bindEditorRecord (NoteGridEventModel& ed)
{
    // Kept as a pointer for the later cache syncs, so the record must outlive their use; until
    // this is set, edits skip the sync.
    editorRecord = &ed;
    ed.pushPendingNoteChange = [this] (ltMidi::ltMidiNote* note)
    {
        if (note != nullptr)
            pushPendingNoteChange (*note);
    };
    ed.rebuildPadNoteCache = [this] { rebuildPadNoteCache(); };
    ed.syncPadNoteCache = [this] { syncPadNoteCache(); };
}

void GridEditCommit::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    // Looks up pushUndoNotes when raised, not when bound, so a later rebinding of that slot takes
    // effect here too. The edit kind and the text are ignored.
    grid.commitNoteEdit = [&grid] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minIntervalMs, int, juce::String)
    { NoteGridEventModel::callIfBound (grid.pushUndoNotes, notes, minIntervalMs); };
    grid.pushUndoNotes = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minIntervalMs)
    { pushUndoNotes (notes, minIntervalMs); };
    grid.pushUndoSnapshot = [this] { pushUndoSnapshot(); };
    grid.undoRedoNotes = [this] (bool undo) { undoRedoNotes (undo); };
    grid.onGridNoteEdited = [this] (ltMidi::ltMidiNote* note, int kind) { onGridNoteEdited (note, kind); };
    // Remembers the parameters of the last rendering; showPadNotes passes them back when it
    // redraws a replaced clip.
    grid.onGridNotesRendered = [this] (juce::Array<int> clipParams) { processor.gridClipParams = clipParams; };
    grid.copyClipNotesA = [this] (int padIndex) { restoreSlicedClip (padIndex); };
    grid.loadClipIntoGrid = [this] (int padIndex) { revertSlicedClipRestore (padIndex); };
    grid.deleteSelectedNotes = [this] { deleteAllShownNotes(); };
    grid.syncPadNoteCache = [&ed] { NoteGridEventModel::callIfBound (ed.syncPadNoteCache); };
}

void GridEditCommit::bindSlicerBarRecord (NoteGridEventModel& slicerBar)
{
    slicerBar.getSlicerFlagF = [this] { return hasPadEdits(); };
}

//==============================================================================
void GridEditCommit::pushUndoNotes (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, int minIntervalMs)
{
    const auto now = clockMs();
    // The interval is measured from the previous call, whatever commit did with it: calls at 0,
    // 300 and 600 ms hand over gaps of 300 and 300, not 600.
    processor.undoManager.commit (notes, now, lastUndoPushMs, minIntervalMs);
    lastUndoPushMs = now;
}

void GridEditCommit::pushUndoSnapshot()
{
    if (auto* grid = context.findNoteGrid(); grid != nullptr && grid->currentNotes != nullptr)
        processor.undoManager.push (*grid->currentNotes);
}

void GridEditCommit::undoRedoNotes (bool undo)
{
    auto* grid = context.findNoteGrid();
    const auto* snapshot = undo ? processor.undoManager.undo() : processor.undoManager.redo();

    if (snapshot == nullptr || grid == nullptr)
        return;

    // An empty snapshot is applied too: a clip whose notes were all deleted is a state
    // the user can step back to.
    juce::OwnedArray<ltMidi::ltMidiNote> restored;
    snapshot->copyNotesTo (restored);

    auto& manager = grid->noteButtonManager;
    // The selection goes first, so it holds no pointer to a button retired below. The loop walks a
    // copy of editedArray, which stays valid if retiring a button alters the original.
    manager.userSelectedArray.clear();

    for (auto* piece : juce::Array<NoteButton*> (manager.editedArray))
        grid->retireButton (piece);

    manager.editedArray.clear();

    // Read once, so the deletions reported before the swap and the additions reported after it
    // belong together even if playback starts or stops in between.
    const auto isPlaying = processor.isOfflinePlaying.load();

    if (isPlaying)
        reportPlayingNotesDeleted (*grid);

    auto* pad = padToEdit (clipParam (grid->params, ClipParam::clipIndex), false);

    if (pad == nullptr)
        return;

    ltMidi::copyNotes (restored, pad->notes);

    // During loop playback each report adds one copy to the sounding notes and one to the arpeggio
    // source, taking the place of the notes just flagged as stopped.
    if (isPlaying)
        for (auto* note : pad->notes)
            NoteGridEventModel::callIfBound (grid->onGridNoteEdited, note, (int) noteAdded);

    showPadNotes (*grid, *pad);
}

//==============================================================================
bool GridEditCommit::isLoopPlaybackRunning()
{
    auto* grid = context.findNoteGrid();
    // Without a grid the answer is false, which sends onGridNoteEdited down its other branch,
    // where a missing grid is checked again.
    return processor.isLoopEnabled.load() && grid != nullptr && grid->isPlaying.load();
}

// Outside loop playback the note and kind are not looked at: the whole clip is copied, and an
// empty clip leaves the source as it was. In loop playback a null note changes neither list, but
// the cache sync still follows.
void GridEditCommit::onGridNoteEdited (ltMidi::ltMidiNote* note, int kind)
{
    auto* grid = context.findNoteGrid();

    if (! isLoopPlaybackRunning())
    {
        // Outside loop playback the arpeggio source simply becomes the clip as it now is.
        if (grid != nullptr && grid->currentNotes != nullptr && ! grid->currentNotes->isEmpty())
        {
            // clearQuick keeps the room the audio thread's appends were given.
            const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
            processor.arpSourceNotes.clearQuick (true);
            ltMidi::appendNoteCopies (*grid->currentNotes, processor.arpSourceNotes);
        }
    }
    else if (note != nullptr)
    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        followNoteLocked (*note, kind);
    }

    // Must stay outside the locked scopes above: the sync ends in rebuildPadNoteCache, which locks
    // the same mutex.
    if (editorRecord != nullptr)
        NoteGridEventModel::callIfBound (editorRecord->syncPadNoteCache);
}

// Needs offlineNotesMutex held by the caller. Sounding notes are found by id, their arpeggio
// copies by value, since those are matched on what the note sounded like before the edit.
void GridEditCommit::followNoteLocked (const ltMidi::ltMidiNote& note, int kind)
{
    if (kind == noteAdded)
    {
        processor.offlineNotes.add (new ltMidi::ltMidiNote (note));
        processor.arpSourceNotes.add (new ltMidi::ltMidiNote (note));
        return;
    }

    // The sounding copy keeps its values until it falls silent; the values it had are what
    // the arpeggio source's copies of it are recognised by.
    std::optional<ltMidi::ltMidiNote> before;

    for (auto* playing : processor.offlineNotes)
    {
        if (playing->id != note.id)
            continue;

        // Taken before the branches below touch the note. If several sounding notes share the id,
        // the last one's values are used.
        before = *playing;

        // The variant without a lock, as the mutex is already held. Repeated calls for one id
        // still leave a single pending entry.
        if (kind == noteChanged)
            pushPendingNoteChangeLocked (note);
        else if (kind == noteMuteToggled)
            playing->isMute = ! playing->isMute;
        else if (kind == noteDeleted)
        {
            // Deletion only raises flags; the entry stays in the list, so pointers into it remain
            // valid here.
            playing->isStopped = true;
            playing->StopNow = true;
        }
    }

    // Nothing with this id is sounding, so there are no old values to recognise the arpeggio
    // copies by, and they are left alone.
    if (! before.has_value())
        return;

    for (auto* source : processor.arpSourceNotes)
    {
        // Example: a note with key 60 is dragged to 62. The sounding copy still says 60, so the
        // arpeggio copies with key 60 and the same times and velocity match and become 62.
        if (! sameSounding (*source, *before))
            continue;

        if (kind == noteChanged)
            takeValues (*source, note);
        else if (kind == noteMuteToggled)
            source->isMute = ! source->isMute;
        else if (kind == noteDeleted)
            source->StopNow = true;
    }
}

void GridEditCommit::pushPendingNoteChange (const ltMidi::ltMidiNote& note)
{
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    pushPendingNoteChangeLocked (note);
}

// Keeps one entry per id, overwritten by later edits: if note 7 moves to key 62 and then to 64
// while its entry is still listed, the list holds one entry with key 64. Needs the mutex held.
void GridEditCommit::pushPendingNoteChangeLocked (const ltMidi::ltMidiNote& note)
{
    auto found = false;

    for (auto* pending : processor.pendingNoteChanges)
    {
        if (pending->id == note.id)
        {
            takeValues (*pending, note);
            found = true;
        }
    }

    if (! found)
        processor.pendingNoteChanges.add (new ltMidi::ltMidiNote (note));
}

//==============================================================================
void GridEditCommit::rebuildPadNoteCache()
{
    // Rebuilds without looking at isPadSnapshotPending; callers that must respect a waiting
    // snapshot go through syncPadNoteCache.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    rebuildPadNoteCacheLocked();
}

void GridEditCommit::syncPadNoteCache()
{
    // A snapshot taken before the pads were rebuilt waits for the pad restore.
    if (processor.isPadSnapshotPending)
        return;

    rebuildPadNoteCache();
}

void GridEditCommit::rebuildPadNoteCacheLocked()
{
    processor.releaseCache();

    for (auto* pad : context.findPads())
    {
        if (pad == nullptr || pad->notes.isEmpty())
            continue;

        // The unique_ptr owns the list until the slot takes it over, so it is freed if copying
        // throws.
        auto copies = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
        ltMidi::copyNotes (pad->notes, *copies);

        // Two pads of one index: the later one is kept, and the earlier list is not lost.
        auto& slot = processor.padNotes[pad->padIndex];
        // The slot is an owning raw pointer; deleting a null one does nothing, so a first entry
        // needs no special case.
        delete slot;
        slot = copies.release();
    }

    // Runs once the lists are in place and still under the caller's lock.
    processor.reservePadStarts();
}

//==============================================================================
void GridEditCommit::restoreSlicedClip (int padIndex)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    // The current notes are saved before the pad is overwritten, for revertSlicedClipRestore to
    // bring back. With no current notes the copy stays empty, and a revert then does nothing.
    processor.clipNotesCopy.clear();

    if (grid->currentNotes != nullptr)
        copyAsUnplayed (*grid->currentNotes, processor.clipNotesCopy);

    reportPlayingNotesDeleted (*grid);

    auto* pad = padToEdit (padIndex, true);

    if (pad == nullptr)
        return;

    ltMidi::copyNotes (pad->loadedNotes, pad->notes);

    {
        // The scope ends before showPadNotes, whose cache sync takes this mutex again.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        ltMidi::appendNoteCopies (pad->loadedNotes, processor.offlineNotes);
    }

    showPadNotes (*grid, *pad);
}

// Mirrors restoreSlicedClip with the saved copy as the source. The copy is not cleared, so the
// same state can be brought back again.
void GridEditCommit::revertSlicedClipRestore (int padIndex)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr || processor.clipNotesCopy.isEmpty())
        return;

    reportPlayingNotesDeleted (*grid);

    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        ltMidi::appendNoteCopies (processor.clipNotesCopy, processor.offlineNotes);
    }

    if (auto* pad = padToEdit (padIndex, false))
    {
        ltMidi::copyNotes (processor.clipNotesCopy, pad->notes);
        showPadNotes (*grid, *pad);
    }
}

void GridEditCommit::deleteAllShownNotes()
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    auto& manager = grid->noteButtonManager;
    manager.userSelectedArray.clear();

    for (auto* button : manager.buttons)
    {
        // Notes hidden by the filter are neither selected nor deleted.
        if (button->isFilteredOut)
            continue;

        button->isSelected = true;
        button->repaint();
        manager.userSelectedArray.add (button);
    }

    // A copy to iterate over, so changes to userSelectedArray made by the handlers or the removals
    // cannot disturb the three loops.
    const auto selection = manager.userSelectedArray;

    // Reports come before the removals, because the handler needs the clip's note and findNoteById
    // could no longer find it afterwards.
    for (auto* button : selection)
    {
        auto* clipNote = grid->currentNotes != nullptr ? pianoroll::findNoteById (*grid->currentNotes, button->noteId) : nullptr;
        NoteGridEventModel::callIfBound (grid->onGridNoteEdited, clipNote, (int) noteDeleted);
    }

    for (auto* button : selection)
        grid->removeLtNoteByIndex (button->noteId);

    // Retired buttons are deleted from a posted call, so a button whose own handler is
    // running survives until it returns.
    for (auto* button : selection)
        grid->retireButton (button);

    manager.userSelectedArray.clear();

    // Each report above already synced the cache, but with the notes still in the clip; this sync
    // picks up the pads after the removal.
    NoteGridEventModel::callIfBound (grid->syncPadNoteCache);
    NoteGridEventModel::callIfBound (grid->onClipNotesChanged, clipParam (grid->params, ClipParam::clipIndex));
}

bool GridEditCommit::hasPadEdits()
{
    const auto pads = context.findPads();
    auto* grid = context.findNoteGrid();

    // The arrays start empty, so an unbound slot counts as no curve; the first type that yields
    // points ends the search.
    const auto hasStoredCurve = [grid] (int padIndex, int noteId)
    {
        if (grid == nullptr)
            return false;

        for (const auto type : config::midi::curveTypeOrder)
        {
            juce::Array<juce::Point<int>> points;
            juce::Array<juce::Point<float>> curve;
            NoteGridEventModel::callIfBound (grid->applyCcCurvePoints, padIndex, noteId, type, points, curve);

            if (! points.isEmpty())
                return true;
        }

        return false;
    };

    for (auto* pad : pads)
    {
        if (pad == nullptr || pad->notes.isEmpty())
            continue;

        // Besides spotting added or removed notes, equal sizes are what make the unchecked
        // indexing of both lists below valid.
        if (pad->notes.size() != pad->loadedNotes.size())
            return true;

        for (int i = 0; i < pad->notes.size(); ++i)
        {
            const auto& now = *pad->notes.getUnchecked (i);
            const auto& sliced = *pad->loadedNotes.getUnchecked (i);

            // Notes are compared position by position. The curve lookup comes last, so it runs
            // only for notes whose values and mute state are unchanged.
            if (! sameSounding (now, sliced) || now.isMute != sliced.isMute || hasStoredCurve (pad->padIndex, now.id))
                return true;
        }
    }

    return false;
}

//==============================================================================
MidiClipButton* GridEditCommit::padToEdit (int padIndex, bool needsSlicedNotes)
{
    // With needsSlicedNotes set, a pad without loaded notes counts as no pad, so a restore cannot
    // replace its clip with nothing.
    auto* pad = context.findPad (padIndex);
    return pad != nullptr && (! needsSlicedNotes || ! pad->loadedNotes.isEmpty()) ? pad : nullptr;
}

void GridEditCommit::reportPlayingNotesDeleted (NoteGridEventModel& grid)
{
    // Copied under the lock and reported after it: the report's handler takes the lock.
    juce::OwnedArray<ltMidi::ltMidiNote> playing;

    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        ltMidi::copyNotes (processor.offlineNotes, playing);
    }

    // The copies serve as messages: in loop playback followNoteLocked uses their ids to find the
    // originals and flag them as stopped.
    for (auto* note : playing)
        NoteGridEventModel::callIfBound (grid.onGridNoteEdited, note, (int) noteDeleted);
}

void GridEditCommit::showPadNotes (NoteGrid& grid, MidiClipButton& pad)
{
    // A local copy, since the onGridNotesRendered handler assigns this very field and could
    // otherwise change the list while the grid is using it.
    auto clipParams = processor.gridClipParams;
    grid.renderNotes (pad.notes, clipParams);
    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, clipParam (grid.params, ClipParam::clipIndex));
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, clipParam (grid.params, ClipParam::clipIndex));

    // The pads a MIDI trigger plays follow the replaced notes as they follow every edit,
    // also when nothing was playing to report them (or the pad is now empty).
    if (editorRecord != nullptr)
        NoteGridEventModel::callIfBound (editorRecord->syncPadNoteCache);
}
