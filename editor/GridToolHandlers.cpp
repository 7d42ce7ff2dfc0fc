/*
 * Plays, cuts and shifts notes of the note grid in answer to the slots raised by the grid and the
 * play cursor. The two bind methods put a lambda into each slot, and each lambda leads to one
 * handler, which looks the grid up anew on every call. The razor and slash handlers change the
 * grid's buttons and the clip's notes together and report every changed clip note through
 * onGridNoteEdited. The listening handler instead adds temporary notes to the processor's
 * offlineNotes and remembers their ids in listenedNotes until the release. Locks are held only
 * around the shared state itself, one at a time.
 */
#include "editor/GridToolHandlers.h"

#include "core/NoteEditKind.h"
#include "core/PluginProcessor.h"
#include "dialogs/OffsetCurve.h"
#include "dialogs/eCurvePanel.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using pianoroll::clipParam;
using pianoroll::ClipParam;

using namespace config::noteEditKind;

/** A razor cut is one undo step, gated as a mouse edit. */
constexpr int razorCommitIntervalMs = 200;

/** The slash tool moves notes on every fifth mouse event only. */
constexpr int slashStepsPerMove = 5;

/** The hint's bubble keeps this far inside the grid's holder on every side. */
constexpr int hintInsetPx = 300;

/** The value that requestEditorDetach acts on. */
constexpr int detachRequest = 1;

/** A note that sounds from a press until its release sets its end. */
ltMidi::ltMidiNote makeHeldNote (int id, const ltMidi::ltMidiNote& from)
{
    // Copies only what decides the sound; every other field keeps its default. The infinite end
    // means no finite play position can reach it, so the note lasts until runListeningTool sets
    // the end to 0.
    ltMidi::ltMidiNote note;
    note.id = id;
    note.nKey = from.nKey;
    note.nVelocity = from.nVelocity;
    note.channel = from.channel;
    note.dStartTime = 0.0;
    note.dEndTime = std::numeric_limits<double>::infinity();
    return note;
}
} // namespace

GridToolHandlers::GridToolHandlers (PalvestrumAudioProcessor& processorToUse, GridToolHandlersContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

GridToolHandlers::~GridToolHandlers() = default;

//==============================================================================
void GridToolHandlers::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    // The slot names do not tell the tool: onNoteDrawPreview drives listening, addDrawnNote the
    // razor and selectNotesByRubberBand the slash tool. The lambdas hold this object and `ed` by
    // reference, so both must outlive the slots.
    grid.onNoteDrawPreview = [this] (bool on, juce::Rectangle<int> strip) { runListeningTool (on, strip); };
    grid.addDrawnNote = [this] (juce::Rectangle<int> strip) { runRazorTool (strip); };
    grid.selectNotesByRubberBand = [this] (bool isStart, juce::Point<int> p, bool shift) { runSlashTool (isStart, p, shift); };
    grid.showNoteHint = [this, &ed] (juce::Component* gridComponent) { showNoteHint (gridComponent, ed); };
}

void GridToolHandlers::bindPlayCursorRecord (NoteGridEventModel& playCursorRecord, NoteGridEventModel& ed)
{
    // The enum value is passed on as a plain int, which requestEditorDetach compares with
    // detachRequest.
    playCursorRecord.requestEditorDetach = [this, &ed] (NoteGridEventModel::ComponentName panel)
    { requestEditorDetach ((int) panel, ed); };
}

//==============================================================================
void GridToolHandlers::runListeningTool (bool on, juce::Rectangle<int> strip)
{
    auto* grid = context.findNoteGrid();

    // The release comes before the grid check, so sounding notes are stopped even when the grid is
    // gone.
    if (! on)
    {
        auto& audition = context.auditionRecord();
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (auto* playing : processor.offlineNotes)
        {
            for (const auto* listened : listenedNotes)
            {
                // Matching goes by id, not by pointer, because the two lists own separate copies
                // of each note.
                if (playing->id == listened->id)
                {
                    // The playing copy is only marked as ended and stays in offlineNotes. The
                    // audition record is reset to its "none" id as well, but only when a match was
                    // found.
                    playing->dEndTime = 0.0;
                    playing->nVelocity = 0;
                    audition.id = -1;
                }
            }
        }

        // Forgets the ids, so a second release finds nothing to stop.
        listenedNotes.clear();
        return;
    }

    if (grid == nullptr)
        return;

    for (auto* button : grid->noteButtonManager.buttons)
    {
        // Muted and filtered-out notes stay silent; of the rest, a button overlapping the strip by
        // one pixel is enough.
        if (button->isMuted || button->isFilteredOut || ! button->getBounds().intersects (strip))
            continue;

        // Sounds until the release; the processor ends it when its end and velocity go to 0.
        const auto note = makeHeldNote (grid->noteButtonManager.getMaxID(), button->note);

        {
            // The lock covers one add at a time. The heap copy belongs to offlineNotes;
            // listenedNotes gets its own copy below.
            const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
            processor.offlineNotes.add (new ltMidi::ltMidiNote (note));
        }

        listenedNotes.add (new ltMidi::ltMidiNote (note));
    }

    // Raised only after the notes are in the list, and not at all when the strip met none.
    if (! listenedNotes.isEmpty())
        processor.isOfflinePlaying = true;
}

//==============================================================================
void GridToolHandlers::runRazorTool (juce::Rectangle<int> strip)
{
    auto* grid = context.findNoteGrid();

    if (! processor.isRazorMode || grid == nullptr)
        return;

    // Ids are gathered first because cutNote adds buttons to this same list and retires others,
    // which would upset a loop running over it.
    juce::Array<int> ids;

    for (auto* button : grid->noteButtonManager.buttons)
        if (! button->isFilteredOut && button->getBounds().intersects (strip))
            ids.add (button->noteId);

    if (ids.isEmpty())
        return;

    // Cleared so that the selection list ends up holding just the pieces that addCutPiece adds.
    grid->noteButtonManager.userSelectedArray.clear();

    for (const auto id : ids)
        cutNote (*grid, id, strip.getX());

    // Each cut note was reported deleted while it was still in the clip.
    NoteGridEventModel::callIfBound (grid->syncPadNoteCache);
    grid->highlightCursor.toFront (false);

    // The slots are raised once after all cuts, not once per note, so a line through five notes
    // leads to one commitNoteEdit call.
    const auto padIndex = clipParam (grid->params, ClipParam::clipIndex);
    NoteGridEventModel::callIfBound (grid->onClipNotesChanged, padIndex);

    if (grid->currentNotes != nullptr)
        NoteGridEventModel::callIfBound (grid->commitNoteEdit, *grid->currentNotes, razorCommitIntervalMs, -1, juce::String());
}

// Replaces one note by two with new ids. It works on copies of the old note, adds both pieces to
// the clip, reports the changes, builds the new buttons and only then removes the old button and
// note. The cut is left undone when the button is missing, has no width, or would leave the left
// piece without length.
void GridToolHandlers::cutNote (NoteGrid& grid, int noteId, int razorX)
{
    auto& buttons = grid.noteButtonManager.buttons;
    const auto* found = std::find_if (buttons.begin(), buttons.end(), [noteId] (NoteButton* b) { return b->noteId == noteId; });

    if (found == buttons.end())
        return;

    auto* old = *found;
    const auto oldNote = old->note;
    const auto bounds = old->getBounds();

    if (bounds.getWidth() <= 0)
        return;

    // Maps the pixel to ticks in proportion to the button's width. A note from 0 to 960 drawn at x
    // 100 with width 96 and cut at x 148 gives 0 + 48 * 960 / 96 = 480.
    const auto split = oldNote.dStartTime
                     + (double) (razorX - bounds.getX()) * (oldNote.dEndTime - oldNote.dStartTime) / (double) bounds.getWidth();

    // The strip may overlap a note whose left edge lies to the right of razorX; split then falls
    // before the start and the note stays whole. The negated form also rejects a split that is not
    // a number.
    if (! (split < oldNote.dEndTime) || ! (oldNote.dStartTime < split - 1.0))
        return;

    auto left = oldNote;
    left.id = grid.noteButtonManager.getMaxID();
    // The left piece stops one tick before the right one starts: 0 to 479 and 480 to 960 in the
    // example above.
    left.dEndTime = split - 1.0;

    auto right = oldNote;
    right.id = grid.noteButtonManager.getMaxID();
    right.dStartTime = split;

    // With no clip loaded the reports point at these local copies, which are valid only during the
    // calls. Otherwise they point at the notes the clip owns.
    const ltMidi::ltMidiNote* leftReported = &left;
    const ltMidi::ltMidiNote* rightReported = &right;

    if (grid.currentNotes != nullptr)
    {
        leftReported = grid.currentNotes->add (new ltMidi::ltMidiNote (left));
        rightReported = grid.currentNotes->add (new ltMidi::ltMidiNote (right));
    }

    old->isSelected = false;
    old->setVisible (false);

    // The slot takes a non-const pointer, so it gets a spare copy and a handler cannot alter
    // oldNote. The deletion is reported before the two additions.
    auto reportedOld = oldNote;
    NoteGridEventModel::callIfBound (grid.onGridNoteEdited, &reportedOld, noteDeleted);
    NoteGridEventModel::callIfBound (grid.onGridNoteEdited, const_cast<ltMidi::ltMidiNote*> (leftReported), noteAdded);
    NoteGridEventModel::callIfBound (grid.onGridNoteEdited, const_cast<ltMidi::ltMidiNote*> (rightReported), noteAdded);

    // The pieces' rectangles share the edge at razorX: x 100 to 148 and 148 to 196 in the example.
    const auto leftWidth = juce::jmin (razorX - bounds.getX(), bounds.getWidth());
    addCutPiece (grid, left, bounds.withWidth (leftWidth));
    addCutPiece (grid, right, bounds.withTrimmedLeft (leftWidth));

    // Loops over a copy of the pointer list, so retireButton may change the original. The new
    // pieces have other ids and are not touched.
    for (auto* button : juce::Array<NoteButton*> (buttons.getRawDataPointer(), buttons.size()))
        if (button->noteId == noteId)
            grid.retireButton (button);

    // The argument is the note's id, not a position in the list.
    grid.removeLtNoteByIndex (noteId);
}

NoteButton* GridToolHandlers::addCutPiece (NoteGrid& grid, const ltMidi::ltMidiNote& note, juce::Rectangle<int> rect)
{
    // The buttons list owns the new button, while userSelectedArray just refers to it.
    auto* button = grid.noteButtonManager.buttons.add (new NoteButton (note.id, note, rect));
    button->tickScale = clipParam (grid.params, ClipParam::clipTicks);
    button->isMuted = note.isMute;
    grid.addAndMakeVisible (button);
    grid.bindLamda (button);
    button->isSelected = true;
    button->setBounds (rect);
    grid.noteButtonManager.userSelectedArray.add (button);
    return button;
}

//==============================================================================
double GridToolHandlers::slashFactor (int rank, int count, const eCurvePanel* curvePanel)
{
    if (curvePanel == nullptr)
        return offsetCurve::slashWeight (rank, count, {}, 0, 1.0f, 1.0f, 1.0f);

    return offsetCurve::slashWeight (rank, count, curvePanel->samplePositions, curvePanel->sampleCount,
                                     curvePanel->curveValue, curvePanel->curveMin, curvePanel->curveMax);
}

void GridToolHandlers::runSlashTool (bool isStart, juce::Point<int> p, bool shift)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    (isStart ? grid->slashStart : grid->slashEnd) = p;
    // The previous x is read before it is overwritten, since the drag direction is taken from it.
    const auto previousX = grid->slashLastPoint.x;
    grid->slashLastPoint = p;

    auto& selection = grid->noteButtonManager.userSelectedArray;

    if (selection.isEmpty())
        return;

    // The index in this order becomes the rank, lowest key first. The stable sort keeps notes of
    // equal key in their present order, so their ranks do not swap between events.
    if (selection.size() >= 2)
        std::stable_sort (selection.begin(), selection.end(),
                          [] (const NoteButton* a, const NoteButton* b) { return a->note.nKey < b->note.nKey; });

    // The counter runs 0 to 4 and notes move on the event that finds it at 4. Events with an empty
    // selection return earlier and do not count.
    const auto counter = grid->slashStepCounter;
    grid->slashStepCounter = (counter + 1) % slashStepsPerMove;

    if (counter != slashStepsPerMove - 1)
        return;

    const auto* curvePanel = context.findOffsetCurvePanel();

    // Ticks per pixel at zoom 1; the clip length spans the grid's base width.
    const auto ticksPerPixel = (double) clipParam (grid->params, ClipParam::clipTicks) / (double) grid->pixelsPerClip;
    const auto bars = (double) juce::jmax (1, (int) grid->barsPerClip);
    const auto zoom = (double) grid->zoomX;
    const auto count = selection.size();

    // Starts at 1, so the lowest note, rank 0, stays put as the anchor and a single selected note
    // never moves.
    for (int rank = 1; rank < count; ++rank)
    {
        auto* button = selection.getUnchecked (rank);
        const auto factor = slashFactor (rank, count, curvePanel);

        // The weight can be infinite or not a number, and adding it would ruin the note's times
        // for good.
        if (! std::isfinite (factor))
            continue;

        // Signed pixels; an unchanged x counts as a move to the right. Rank 3 with factor 0.5
        // gives 1.5 px.
        const auto step = (previousX <= p.x ? 1.0 : -1.0) * rank * factor;
        const auto width = button->getWidth();

        // Without Shift only the start moves, so a step that would leave less than one pixel is
        // refused: width 10 and step 9.5 leave (int) 0.5 = 0.
        if (shift ? (step == 0.0 || width == 0) : (int) (width - step) <= 0)
            continue;

        if (ticksPerPixel <= 0.0 || zoom <= 0.0)
            continue;

        // With 3840 ticks over 960 px (4 per pixel), 1 bar and zoom 2, a step of 1.5 px becomes
        // 1.5 * 4 / 1 / 2 = 3 ticks.
        const auto stepTicks = step * ticksPerPixel / bars / zoom;
        button->note.dStartTime += stepTicks;

        if (shift)
            button->note.dEndTime += stepTicks;

        auto* clipNote = grid->currentNotes != nullptr ? pianoroll::findNoteById (*grid->currentNotes, button->noteId) : nullptr;

        if (clipNote != nullptr)
        {
            clipNote->dStartTime = button->note.dStartTime;
            clipNote->dEndTime = button->note.dEndTime;
            NoteGridEventModel::callIfBound (grid->onGridNoteEdited, clipNote, noteChanged);

            // The rectangle is derived afresh from the clip note's ticks, so pixel rounding does
            // not add up over a drag. Start 483 at 4 ticks per pixel and zoom 2 gives 241.5, cut
            // to 241.
            const auto x = (int) (std::trunc (clipNote->dStartTime) / ticksPerPixel * zoom);
            const auto w = (int) (std::trunc (clipNote->dEndTime - clipNote->dStartTime) / ticksPerPixel * zoom);
            button->noteRect = { x, button->getY(), w, button->getHeight() };
        }
        else
        {
            // Without a clip note the button is shifted by whole pixels. When only the start
            // moves, the width shrinks by the same amount and the right edge stays.
            const auto dx = (int) step;
            button->noteRect = { button->getX() + dx, button->getY(), shift ? width : width - dx, button->getHeight() };
        }

        button->setBounds (button->noteRect);
        grid->slashChanged = true;
    }
}

//==============================================================================
void GridToolHandlers::showNoteHint (juce::Component* gridComponent, NoteGridEventModel& ed)
{
    auto* grid = context.findNoteGrid();

    // A missing grid counts as having no clip, so the hint is still shown then.
    if (gridComponent == nullptr || (grid != nullptr && grid->currentNotes != nullptr))
        return;

    auto* parent = gridComponent->getParentComponent();

    if (parent == nullptr)
        return;

    // A holder of 1000 by 700 gives an area of 400 by 100 at (300, 300); one smaller than 600
    // gives size 0 instead of a negative one.
    const juce::Rectangle<int> area (hintInsetPx, hintInsetPx, juce::jmax (0, parent->getWidth() - 2 * hintInsetPx),
                                     juce::jmax (0, parent->getHeight() - 2 * hintInsetPx));
    NoteGridEventModel::callIfBound (ed.showBubbleMessageAt, area, context.text (noPadHintTextId));
}

void GridToolHandlers::requestEditorDetach (int panel, NoteGridEventModel& ed)
{
    if (panel != detachRequest)
        return;

    {
        // The slot and the record pointer are cleared under the same mutex, so code holding it
        // sees either both or neither. The lock ends with this block, before the grid's stateMutex
        // is taken, so the two are never nested here.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        ed.setPadButtonState = nullptr;
        processor.isEditorClosing = true;
        processor.editorEventModel = nullptr;
    }

    if (auto* grid = context.findNoteGrid())
    {
        const std::lock_guard<std::mutex> lock (grid->stateMutex);
        grid->isClosing = true;
        processor.isEditorClosing = true;
    }
}
