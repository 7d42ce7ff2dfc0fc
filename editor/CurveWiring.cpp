/*
 * Turns the curve lists held by note buttons into queued controller events and per-pad stored
 * records, and moves those lists between notes, the copy source and the store. The commands work
 * in two steps: they change the lists under `offlineNotesMutex`, release it, and then call
 * `applyNoteCurves`, which takes it again. Applying goes through the list overload of
 * `applyNoteCurvesLocked`, which rebuilds the notes' events in the queue first and writes the
 * store second, when asked to. That mutex is a plain `std::mutex`, so locking it twice on one
 * thread would be undefined behaviour.
 */
#include "editor/CurveWiring.h"

#include "core/ConfigMidi.h"
#include "core/NoteCurveEvents.h"
#include "core/PadCurveStore.h"
#include "core/PluginProcessor.h"
#include "curves/SplineComponent.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace
{
/** Stands in for the lists of a note that has never had a curve. */
const NoteButton::CurveLists noCurves;

// Read access without a null check: the result may be the shared empty lists, hence const. Code
// that changes a note's curves goes through `button.curves()` instead.
const NoteButton::CurveLists& curvesOf (const NoteButton& button)
{
    const auto* lists = button.findCurves();
    return lists != nullptr ? *lists : noCurves;
}

void emptyCurveLists (NoteButton& button)
{
    // A note without lists is already empty, so it is left without them.
    if (button.findCurves() == nullptr)
        return;

    for (const auto type : config::midi::curveTypeOrder)
    {
        // `clearQuick` keeps the arrays' storage, so drawing a new curve on the note can reuse it.
        button.curves().pointsOf (type)->clearQuick();
        button.curves().curveOf (type)->clearQuick();
    }
}
} // namespace

CurveWiring::CurveWiring (PalvestrumAudioProcessor& processorToUse, CurveWiringContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

CurveWiring::~CurveWiring() = default;

//==============================================================================
void CurveWiring::bindGridRecord (NoteGridEventModel& grid)
{
    grid.touchPadPitchBends = [] (int, int) {};
    grid.applyCcCurvePoints = [this] (int pad, int noteId, int type, juce::Array<juce::Point<int>>& points,
                                      juce::Array<juce::Point<float>>& values)
    { lookUpStoredCurve (pad, noteId, type, points, values); };
    grid.showComponentForNote = [this] (int pad, juce::Component* component) { restoreNoteCurves (pad, component); };
    // Enter goes to the locked variant and exit to the one that locks, so whoever calls
    // `onNoteButtonEnter` must already hold `offlineNotesMutex`, and whoever calls
    // `onNoteButtonExit` must not. A component that is no NoteButton casts to null and is ignored.
    grid.onNoteButtonEnter = [this] (juce::Component* component, bool store)
    { applyNoteCurvesLocked (dynamic_cast<NoteButton*> (component), store); };
    grid.onNoteButtonExit = [this] (juce::Component* component, bool store)
    { applyNoteCurves (dynamic_cast<NoteButton*> (component), store); };
    grid.gridCommandA = [this] { copyCcCurveToSelected(); };
    grid.gridCommandB = [this] { copyAllCcToSelected(); };
    grid.gridCommandC = [this] { takeCcCopySource(); };
    grid.gridCommandD = [this] { clearCcCurves(); };
}

void CurveWiring::bindCurveEditor (SplineComponent& curveEditor)
{
    // The same split as for the grid: only the NoLock callback may be called with
    // `offlineNotesMutex` held.
    curveEditor.onApplyNoteCurves = [this] (NoteButton* button, bool store) { applyNoteCurves (button, store); };
    curveEditor.onApplyNoteCurvesNoLock = [this] (NoteButton* button, bool store) { applyNoteCurvesLocked (button, store); };
}

//==============================================================================
bool CurveWiring::isGridClosing()
{
    // A missing grid counts as closing, so applying stops in both cases.
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return true;

    // Held only for this read. `applyNoteCurvesLocked` gets here with `offlineNotesMutex` held, so
    // code that holds `stateMutex` must not wait for `offlineNotesMutex`, or the two can deadlock.
    const std::lock_guard<std::mutex> lock (grid->stateMutex);
    return grid->isClosing;
}

juce::Array<NoteButton*> CurveWiring::selectedNotes()
{
    // A copy of the selection in its own order without null entries; it is empty when there is no
    // grid.
    juce::Array<NoteButton*> selected;

    if (auto* grid = context.findNoteGrid())
        for (auto* button : grid->noteButtonManager.userSelectedArray)
            if (button != nullptr)
                selected.add (button);

    return selected;
}

void CurveWiring::applyNoteCurves (NoteButton* button, bool store)
{
    if (button != nullptr)
        applyNoteCurves (juce::Array<NoteButton*> { button }, store);
}

void CurveWiring::applyNoteCurvesLocked (NoteButton* button, bool store)
{
    if (button != nullptr)
        applyNoteCurvesLocked (juce::Array<NoteButton*> { button }, store);
}

void CurveWiring::applyNoteCurves (const juce::Array<NoteButton*>& buttons, bool store)
{
    if (isGridClosing())
        return;

    // Held while storing too: the spare records for the stored curves are made under it.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    // Tests for closing a second time, now under the lock, because the locked variant can also be
    // called directly.
    applyNoteCurvesLocked (buttons, store);
}

void CurveWiring::applyNoteCurvesLocked (const juce::Array<NoteButton*>& buttons, bool store)
{
    if (isGridClosing())
        return;

    queueCurvesLocked (buttons);

    if (store)
        storeCurves (buttons);
}

void CurveWiring::queueCurvesLocked (const juce::Array<NoteButton*>& buttons)
{
    std::vector<int> ids;
    ids.reserve ((size_t) buttons.size());

    for (const auto* button : buttons)
        if (button != nullptr)
            ids.push_back (button->note.id);

    // Sorting puts equal ids side by side, which both `adjacent_find` and `unique` need. Buttons
    // with ids 7, 3, 7 give 3, 7, 7: the repeat is noted and the list shrinks to 3, 7 for a single
    // cancel call.
    std::sort (ids.begin(), ids.end());
    const auto hasRepeatedIds = std::adjacent_find (ids.begin(), ids.end()) != ids.end();
    ids.erase (std::unique (ids.begin(), ids.end()), ids.end());

    auto& queue = processor.previewNotes;
    ltMidi::NoteCurveEvents::cancel (queue, ids);

    // Two buttons of one id, applied one after the other, leave only the later one's events.
    std::unordered_set<int> queuedIds;

    for (const auto* button : buttons)
    {
        if (button == nullptr)
            continue;

        // With ids 7, 3, 7 the third button fails to insert 7, so the events just appended for the
        // first button are cancelled before its own go in. Without repeats the set is never
        // touched.
        if (hasRepeatedIds && ! queuedIds.insert (button->note.id).second)
            ltMidi::NoteCurveEvents::cancel (queue, button->note.id);

        const auto& lists = curvesOf (*button);

        for (const auto type : config::midi::curveTypeOrder)
            ltMidi::NoteCurveEvents::append (queue, button->note, type, *lists.curveOf (type));
    }

    // Called once, after the last cancel and append, so that it sees the finished queue.
    processor.indexControllerEvents();
}

void CurveWiring::storeCurves (const juce::Array<NoteButton*>& buttons)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    // One entry per note and curve type: three notes with four types reserve room for 12. The
    // entries are built from the buttons' own lists, so those must stay unchanged until the store
    // call returns.
    std::vector<ltMidi::PadCurveStore::CurveToStore> curves;
    curves.reserve ((size_t) buttons.size() * std::size (config::midi::curveTypeOrder));

    for (const auto* button : buttons)
    {
        if (button == nullptr)
            continue;

        const auto& lists = curvesOf (*button);
        const ltMidi::PadCurveStore::NoteSettings settings { button->curveSettingA, button->curveSettingB,
                                                             button->note.channel };

        // Empty lists are passed on as well; this is how a cleared curve reaches the store.
        for (const auto type : config::midi::curveTypeOrder)
            curves.push_back ({ button->note.id, type, settings, lists.pointsOf (type), lists.curveOf (type) });
    }

    const auto pad = pianoroll::clipParam (grid->params, pianoroll::ClipParam::clipIndex);

    {
        // The inner scope releases the store's mutex before `reservePadStarts` runs, while the
        // caller still holds `offlineNotesMutex`.
        const std::lock_guard<std::mutex> lock (processor.padPitchBendsMutex);
        ltMidi::PadCurveStore::store (processor.padPitchBends, pad, curves);
    }

    processor.reservePadStarts();
}

void CurveWiring::carryCurvesToNewIds (int pad, const std::vector<ltMidi::PadCurveStore::IdChange>& changes)
{
    if (changes.empty())
        return;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    {
        // Nested in the same order as in `storeCurves`; reversing it in one place could deadlock.
        const std::lock_guard<std::mutex> storeLock (processor.padPitchBendsMutex);
        ltMidi::PadCurveStore::copyToNewIds (processor.padPitchBends, pad, changes);
    }

    processor.reservePadStarts();
}

//==============================================================================
void CurveWiring::lookUpStoredCurve (int pad, int noteId, int type, juce::Array<juce::Point<int>>& outPoints,
                                     juce::Array<juce::Point<float>>& outValues)
{
    // The message thread is the only one that changes the store: reading it needs no lock.
    ltMidi::PadCurveStore::appendStored (processor.padPitchBends, pad, noteId, type, outPoints, outValues);
}

void CurveWiring::restoreNoteCurves (int pad, juce::Component* component)
{
    auto* button = dynamic_cast<NoteButton*> (component);

    if (button == nullptr)
        return;

    auto restoredAny = false;

    for (const auto type : config::midi::curveTypeOrder)
    {
        juce::Array<juce::Point<int>> points;
        juce::Array<juce::Point<float>> values;
        lookUpStoredCurve (pad, button->note.id, type, points, values);

        if (points.isEmpty() && values.isEmpty())
            continue;

        // Must come before the button's lists are replaced, and is reached only when the store has
        // something for this type.
        context.waitForCurveEditorUpdate();

        // Values and points are replaced independently: if the store holds points but no values,
        // the button keeps its present values.
        if (! values.isEmpty())
            *button->curves().curveOf (type) = std::move (values);

        if (! points.isEmpty())
            *button->curves().pointsOf (type) = std::move (points);

        restoredAny = true;
    }

    // A curve's marker appears on the note.
    if (restoredAny)
        button->repaint();
}

//==============================================================================
void CurveWiring::takeCcCopySource()
{
    const auto selected = selectedNotes();

    if (selected.size() != 1)
        return;

    // The lists are copied by value, so later edits of the note leave the source as it was. A note
    // without curves is a valid source too: copying it empties the targets.
    const auto& lists = curvesOf (*selected.getFirst());

    for (const auto type : config::midi::curveTypeOrder)
    {
        *ccCopySource.pointsOf (type) = *lists.pointsOf (type);
        *ccCopySource.curveOf (type) = *lists.curveOf (type);
    }

    hasCcCopySource = true;
}

void CurveWiring::replaceCurve (NoteButton& button, int type)
{
    *button.curves().pointsOf (type) = *ccCopySource.pointsOf (type);
    *button.curves().curveOf (type) = *ccCopySource.curveOf (type);
}

void CurveWiring::copyAllCcToSelected()
{
    const auto selected = selectedNotes();
    auto* grid = context.findNoteGrid();

    if (! hasCcCopySource || selected.isEmpty() || grid == nullptr)
        return;

    // Null when no source button is remembered or it has been deleted; then no selected note is
    // skipped.
    const auto* source = grid->ccSourceButton.getComponent();

    {
        // The scope ends before `applyNoteCurves`, which locks the same mutex itself.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (auto* button : selected)
            if (button != source)
                for (const auto type : config::midi::curveTypeOrder)
                    replaceCurve (*button, type);
    }

    juce::Array<NoteButton*> changed;
    const auto* shown = context.curveEditorNote();

    for (auto* button : selected)
    {
        button->repaint();

        if (button != shown)
            changed.add (button);
    }

    applyNoteCurves (changed, true);
}

void CurveWiring::copyCcCurveToSelected()
{
    const auto selected = selectedNotes();
    const auto* marked = context.curveEditorMarkedNote();

    // Tests the marked note's id as well, since a negative one does not count as a note to copy
    // from.
    if (marked == nullptr || marked->note.id < 0 || ! context.hasSelectedCurveMarkers() || selected.isEmpty())
        return;

    const auto type = context.curveEditorType();
    const auto* shown = context.curveEditorNote();
    juce::Array<NoteButton*> changed;

    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (auto* button : selected)
        {
            if (button == shown)
                continue;

            changed.add (button);

            // For a type that is no curve type the lists stay as they are, yet the notes are still
            // repainted and applied.
            if (config::midi::isCurveType (type))
                replaceCurve (*button, type);
        }
    }

    for (auto* button : changed)
        button->repaint();

    applyNoteCurves (changed, true);
}

void CurveWiring::clearCcCurves()
{
    const auto selected = selectedNotes();

    if (selected.isEmpty())
        return;

    {
        // Released before applying, as in the copy commands.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (auto* button : selected)
            emptyCurveLists (*button);
    }

    for (auto* button : selected)
        button->repaint();

    // With the curves empty, this stops what was queued for them and stores them empty.
    applyNoteCurves (selected, true);
    context.emptyCurveEditorPanel();
}
