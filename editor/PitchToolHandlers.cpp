/*
 * Snaps or mirrors the notes of the clip the grid shows, and opens a chord page for the selected
 * ones. The two editing tools collect pairs of clip note and button, compute the new values for
 * the batch or note by note, and write them to both halves so that the clip and the screen agree.
 * Each edited note is reported through the grid's slots, followed by a report for the clip.
 * Mirroring also replaces every id through renewNote, then passes the collected id changes to the
 * context in one call. The chord lookup only reads the selection.
 */
#include "editor/PitchToolHandlers.h"

#include "core/NoteEditKind.h"
#include "editor/PitchToolRules.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/NoteGrid.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
using namespace config::noteEditKind;
using pianoroll::ClipParam;
using pianoroll::paramIndex;

/** A clip note and its button, either of which may be missing. */
struct NoteAndButton
{
    // At least one of the two has to be set, because reported() falls back to the button without
    // testing it. The pair owns neither.
    ltMidi::ltMidiNote* clipNote = nullptr;
    NoteButton* button = nullptr;

    /** The note reported for the pair: the clip note, else the button's copy. */
    ltMidi::ltMidiNote* reported() const { return clipNote != nullptr ? clipNote : &button->note; }
};

/** The first button of each note id. */
std::unordered_map<int, NoteButton*> buttonsById (const NoteButtonManager& manager)
{
    std::unordered_map<int, NoteButton*> map;
    map.reserve ((size_t) manager.buttons.size());

    // emplace leaves an existing entry alone, which is what makes the first button win when two
    // share an id.
    for (auto* button : manager.buttons)
        map.emplace (button->noteId, button);

    return map;
}

NoteButton* buttonOf (const std::unordered_map<int, NoteButton*>& map, int noteId)
{
    const auto found = map.find (noteId);
    return found != map.end() ? found->second : nullptr;
}

/** The selected buttons with their clip notes, in selection order (a button whose note
    the clip does not hold keeps a null clip note). */
std::vector<NoteAndButton> selectedPairs (NoteGrid& grid)
{
    std::vector<NoteAndButton> pairs;

    for (auto* button : grid.noteButtonManager.userSelectedArray)
        if (button != nullptr)
            pairs.push_back ({ pianoroll::findNoteById (*grid.currentNotes, button->noteId), button });

    return pairs;
}

/** Every clip note in clip order, with its button where it has one. */
std::vector<NoteAndButton> clipPairs (NoteGrid& grid)
{
    // Built once per call to spare a search through the buttons for each note. It must not be
    // kept, since renewNote changes the ids it is keyed by.
    const auto map = buttonsById (grid.noteButtonManager);
    std::vector<NoteAndButton> pairs;

    for (auto* note : *grid.currentNotes)
        if (note != nullptr)
            pairs.push_back ({ note, buttonOf (map, note->id) });

    return pairs;
}

int shownClip (const NoteGrid& grid)
{
    return grid.params[paramIndex (ClipParam::clipIndex)];
}

// Called once notes hold their new values, since handlers may read the clip.
void reportClipChanged (NoteGrid& grid)
{
    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, shownClip (grid));
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, shownClip (grid));
}

/** A mirrored note is a new note: it gets a fresh id and is reported as the old one
    deleted (under its old id, with its new values) and a copy added. Returns both ids. */
ltMidi::PadCurveStore::IdChange renewNote (NoteGrid& grid, NoteAndButton pair)
{
    // The caller writes the new key or times before calling this, because both reports carry the
    // note's current values. For a note with id 7 and a fresh id 42, the handlers see 7 deleted
    // and 42 added, and {7, 42} is returned.
    auto* reported = pair.reported();
    const auto oldId = reported->id;
    const auto copy = pianoroll::copyWithId (*reported, grid.noteButtonManager.getMaxID());

    // Sent while the note still has its old id, so the receiver can find what to delete. The copy
    // was taken beforehand, so the added note does not depend on what this handler does.
    NoteGridEventModel::callIfBound (grid.onGridNoteEdited, reported, noteDeleted);
    auto added = copy; // lent to the handlers for this call only
    NoteGridEventModel::callIfBound (grid.onGridNoteEdited, &added, noteAdded);

    if (pair.clipNote != nullptr)
        pair.clipNote->id = copy.id;

    if (pair.button != nullptr)
    {
        // The id is stored twice in a button, and both must change: lookups here go by noteId,
        // while reports may hand out the inner note.
        pair.button->note.id = copy.id;
        pair.button->noteId = copy.id;
    }

    return { oldId, copy.id };
}

void placeButton (NoteButton& button, juce::Rectangle<int> bounds)
{
    // Both rectangles are set together so that the stored one matches the component's real bounds.
    button.noteRect = bounds;
    button.setBounds (bounds);
}
} // namespace

// The context is held by reference and has to outlive this object.
PitchToolHandlers::PitchToolHandlers (PitchToolHandlersContext& contextToUse)
    : launchBrowser ([] (const juce::URL& page) { return page.launchInDefaultBrowser(); }),
      context (contextToUse)
{
}

PitchToolHandlers::~PitchToolHandlers() = default;

void PitchToolHandlers::bindGridRecord (NoteGridEventModel& grid)
{
    // The slots capture this object, so the grid must not call them after it is gone.
    grid.applyKeyMatchScale = [this] (juce::Array<int>& request) { applyKeyMatchScale (request); };
    grid.insertGeneratedNotes = [this] (int axis) { mirrorNotes (axis); };
    grid.openChordLookup = [this] { openChordLookup(); };
}

//==============================================================================
void PitchToolHandlers::applyKeyMatchScale (const juce::Array<int>& request)
{
    auto* grid = context.findNoteGrid();

    if (request.isEmpty() || grid == nullptr || grid->currentNotes == nullptr)
        return;

    // The whole clip counts only the notes the grid shows as buttons.
    const auto allNotes = request[0] != 0;
    // The two sources differ in what may be missing: clipPairs always has a clip note,
    // selectedPairs always has a button.
    auto pairs = allNotes ? clipPairs (*grid) : selectedPairs (*grid);

    // After this every pair has a button in either mode, which the loop below relies on when it
    // writes to the button untested.
    if (allNotes)
        pairs.erase (std::remove_if (pairs.begin(), pairs.end(), [] (const NoteAndButton& p) { return p.button == nullptr; }),
                     pairs.end());

    const auto keyPitchClass = request[1];
    const auto scale = NoteGrid::getKeyModeScale (request[2]);

    // Nothing to snap, or no scale to snap to: not even an undo step.
    if (pairs.empty() || scale.isEmpty())
        return;

    for (const auto& pair : pairs)
    {
        // For a selection the key comes from the button, since its clip note may be null.
        const auto key = allNotes ? pair.clipNote->nKey : pair.button->note.nKey;
        const auto snapped = pianoroll::matchKeyToScale (key, keyPitchClass, scale);

        // A key without a match stays as it is and is not reported.
        if (! snapped.has_value())
            continue;

        if (pair.clipNote != nullptr)
            pair.clipNote->nKey = *snapped;

        pair.button->note.nKey = *snapped;
        NoteGridEventModel::callIfBound (grid->onGridNoteEdited, pair.reported(), noteChanged);
    }

    // Buttons are laid out again once, after all keys are written. The undo snapshot comes last,
    // so it follows the finished edit.
    grid->reBoundsButtons();
    reportClipChanged (*grid);
    NoteGridEventModel::callIfBound (grid->pushUndoSnapshot);
}

//==============================================================================
void PitchToolHandlers::mirrorNotes (int axis)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr || grid->currentNotes == nullptr)
        return;

    if (axis == mirrorKeysAxis)
        mirrorKeys (*grid);
    else if (axis == mirrorTimesAxis)
        mirrorTimes (*grid);
}

// Works from clip notes alone: a selected button whose note the clip lacks is left out, so each
// pair has a clip note to write to.
void PitchToolHandlers::mirrorKeys (NoteGrid& grid)
{
    // The selection's clip notes, in clip order; every clip note when nothing is selected.
    auto pairs = clipPairs (grid);

    if (const auto& selection = grid.noteButtonManager.userSelectedArray; ! selection.isEmpty())
    {
        // Serves as a set of ids; the bool is never read.
        std::unordered_map<int, bool> selectedIds;

        for (const auto* button : selection)
            if (button != nullptr)
                selectedIds.emplace (button->noteId, true);

        pairs.erase (std::remove_if (pairs.begin(), pairs.end(),
                                     [&selectedIds] (const NoteAndButton& p) { return selectedIds.count (p.clipNote->id) == 0; }),
                     pairs.end());
    }

    juce::Array<int> keys;

    for (const auto& pair : pairs)
        keys.add (pair.clipNote->nKey);

    // All keys are computed before any is written, because the mirror range comes from the lowest
    // and highest original keys.
    const auto mirrored = pitchToolRules::mirroredKeys (keys);
    const auto mapping = grid.getMapping();
    std::vector<ltMidi::PadCurveStore::IdChange> renewed;

    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const auto key = mirrored[(int) i];
        pairs[i].clipNote->nKey = key;

        if (auto* button = pairs[i].button)
        {
            button->note.nKey = key;
            // Only the row changes; the horizontal position and width stay, as the times are
            // untouched.
            placeButton (*button, button->getBounds().withY (mapping.keyToY (key)));
        }

        renewed.push_back (renewNote (grid, pairs[i]));
    }

    // One call after the loop, with every old and new id, so the curves move as a batch.
    context.carryNoteCurves (shownClip (grid), renewed);
    reportClipChanged (grid);
}

void PitchToolHandlers::mirrorTimes (NoteGrid& grid)
{
    // Decides both where the notes come from and whether the mirror range starts at tick 0 or at
    // the earliest selected start.
    const auto wholeClip = grid.noteButtonManager.userSelectedArray.isEmpty();
    const auto pairs = wholeClip ? clipPairs (grid) : selectedPairs (grid);

    if (pairs.empty())
        return;

    std::vector<pitchToolRules::TickSpan> spans;

    for (const auto& pair : pairs)
    {
        // The selection is read from the buttons, as a clip note may be missing there.
        const auto& note = wholeClip ? *pair.clipNote : pair.button->note;
        spans.push_back ({ note.dStartTime, note.dEndTime });
    }

    // The result has one span per pair in the same order, so the loop can use one index for both.
    const auto mirrored = pitchToolRules::mirroredSpans (spans, wholeClip);
    const auto mapping = grid.getMapping();
    std::vector<ltMidi::PadCurveStore::IdChange> renewed;

    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const auto& pair = pairs[i];
        const auto span = mirrored[i];

        // Both halves get the new times before renewNote copies and reports the note.
        for (auto* note : { pair.clipNote, pair.button != nullptr ? &pair.button->note : nullptr })
        {
            if (note != nullptr)
            {
                note->dStartTime = span.start;
                note->dEndTime = span.end;
            }
        }

        renewed.push_back (renewNote (grid, pair));

        // Unlike the key mirror, the whole box is computed anew, since the times set its
        // horizontal position and width.
        if (pair.button != nullptr)
            placeButton (*pair.button,
                         pianoroll::toRectangle (mapping.noteBox (span.start, span.end, pair.reported()->nKey)));

        // Runs inside the loop, so handlers are called while later notes still have their old
        // times. They must not delete notes or buttons, because the remaining pairs hold plain
        // pointers to them.
        reportClipChanged (grid);
    }

    context.carryNoteCurves (shownClip (grid), renewed);
}

//==============================================================================
void PitchToolHandlers::openChordLookup()
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    const auto& selection = grid->noteButtonManager.userSelectedArray;

    // Too few notes end the call silently, while too many give a bubble.
    if (selection.size() < pitchToolRules::fewestChordNotes)
        return;

    if (selection.size() > pitchToolRules::mostChordNotes)
    {
        context.showGridBubble (context.text (tooManyNotesTextId));
        return;
    }

    juce::Array<int> keys;

    for (const auto* button : selection)
        keys.add (button != nullptr ? button->note.nKey : 0);

    const juce::URL page (pitchToolRules::chordFinderAddress (chordFinderBase, keys));

    // An empty launchBrowser counts as a failed start and is tested first, as calling an empty
    // std::function throws.
    if (! launchBrowser || ! launchBrowser (page))
        context.showGridBubble (context.text (browserFailedTextId));
}
