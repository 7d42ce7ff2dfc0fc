/*
 * Opens the curve editor for the single selected note and links it with the preset panel. Opening
 * copies the note's curves and settings into the window, then shows it. Until the intro has run,
 * opening also starts a wait that ends in slideIn, which moves the window to its place and leaves
 * the closing steps to finishSlide; later openings just hand the keyboard to the grid. Closing
 * hides the window and the preset panel together.
 */
#include "editor/CurveEditorWiring.h"

#include "core/ConfigMidi.h"
#include "curves/SplineComponent.h"
#include "curves/presetComponent.h"
#include "pianoroll/NoteGrid.h"

#include <mutex>

namespace
{
constexpr float markerSize = 10.0f;

/** What the Pitch Range box reads once the first slide has ended. */
constexpr const char* pitchRangeAfterSlide = "12";

bool isCurveKind (int type)
{
    using namespace config::midi;
    return type == PitchBend || type == Modulation || type == Pan || type == Volume;
}

juce::Array<juce::TextEditor*> boxesOf (SplineComponent& window)
{
    return { &window.pitchRangeEditor, &window.channelEditor, &window.gridEditor };
}
} // namespace

CurveEditorWiring::CurveEditorWiring (CurveEditorWiringContext& contextToUse)
    : context (contextToUse),
      introWait ([this]() -> juce::Component* { return &context.curveEditorWindow(); },
                 [this] (bool showed) { slideIn (showed); },
                 // isEnabled answers false as well when a parent is disabled.
                 [] (juce::Component& window) { return window.isShowing() && window.isEnabled(); })
{
}

CurveEditorWiring::~CurveEditorWiring() = default;

void CurveEditorWiring::bindGridRecord (NoteGridEventModel& grid)
{
    grid.openCcCurveEditor = [this] { openCcCurveEditor(); };
    grid.closeCcCurveEditor = [this] { closeCcCurveEditor(); };
    grid.isCcCurveEditorVisible = [this] { return isCcCurveEditorVisible(); };
}

void CurveEditorWiring::bindCurveEditor (SplineComponent& window, presetComponent& presets)
{
    window.onSaveCurve = [this] { savePreset(); };
    window.onTogglePresets = [this] { togglePresets(); };
    window.onClose = [this] { hidePresets(); };

    // Holds the window by reference, so the window must exist for as long as this handler can be
    // raised.
    presets.onPresetSelected = [&window] (juce::Array<juce::Point<int>> points) { window.loadCurvePoints (points); };
}

//==============================================================================
void CurveEditorWiring::openCcCurveEditor()
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    const auto& selection = grid->noteButtonManager.userSelectedArray;

    if (selection.size() != 1 || selection.getFirst() == nullptr)
    {
        NoteGridEventModel::callIfBound (context.editorRecord().showBubbleMessage, grid, context.text ("206"));
        return;
    }

    auto& window = context.curveEditorWindow();
    // Filled before it is made visible, so a hidden window does not come up with the curves of the
    // note shown before.
    fillWindow (*selection.getFirst());

    window.setVisible (true);
    window.toFront (true);
    window.splinePanel.repaint();

    // The flag is set in slideIn and not here, so the window can be opened again while the wait is
    // still running; the isWaiting test keeps that from starting a second one.
    if (ccEditorIntroShown)
    {
        if (grid->isShowing())
            grid->grabKeyboardFocus();
    }
    else if (! introWait.isWaiting())
        introWait.start (showWaitStepMs, showWaitLimitMs);
}

void CurveEditorWiring::fillWindow (NoteButton& note)
{
    auto& window = context.curveEditorWindow();
    auto& panel = window.splinePanel;
    const auto pitchRange = (int) note.curveSettingA, columns = (int) note.curveSettingB;

    panel.pitchRange = panel.spline.pitchRange = pitchRange;
    panel.grid = panel.spline.grid = columns;

    if (auto* previous = window.currentNote; previous != nullptr && previous != &note)
    {
        previous->curveSettingA = pitchRange;
        previous->curveSettingB = columns;
    }

    // The box decides: the note takes over the control type selected there, whatever type it had.
    note.curveType = window.controlTypeBox.getSelectedId();

    {
        // savePreset reads the marker positions under the same mutex, so it cannot meet a
        // half-replaced set of points.
        const std::lock_guard<std::mutex> lock (panel.mutex);

        window.currentNote = &note;
        window.pitchRangeEditor.setText (juce::String (pitchRange), false);
        window.gridEditor.setText (juce::String (columns), false);
        window.channelEditor.setText (juce::String (note.note.channel), false);

        // The lists of all the ordered types are copied, not just the one on display; a type for
        // which the spline has no list is skipped.
        for (const auto type : config::midi::curveTypeOrder)
            if (auto* stored = panel.spline.storedPoints (type))
                *stored = *note.curves().pointsOf (type);

        // The box answers 0 when nothing is selected, so the type is checked before its points are
        // looked up and drawn.
        if (isCurveKind (note.curveType))
        {
            const auto& points = *note.curves().pointsOf (note.curveType);

            // An empty list would keep the markers of the note shown before.
            if (points.isEmpty())
                panel.clearMarkers();

            panel.createPath (0, 0, markerSize, points);
        }
    }
}

//==============================================================================
void CurveEditorWiring::slideIn (bool showed)
{
    auto& window = context.curveEditorWindow();
    auto* parent = window.getParentComponent();

    // Without a parent there is no target position. The intro flag stays false here, so the next
    // opening tries again.
    if (parent == nullptr)
        return;

    const auto from = window.getPosition();
    const juce::Point<int> to (parent->getWidth() / 2, parent->getHeight() / 2);
    ccEditorIntroShown = true;

    // When `showed` is false the window jumps to its target without animation: in a parent of 800
    // by 600 its top left corner lands at (400, 300). finishSlide still runs, as it does after a
    // slide.
    if (! showed)
    {
        window.setTopLeftPosition (to);
        finishSlide();
        return;
    }

    // The boxes take no input while the window moves; finishSlide enables them again.
    for (auto* box : boxesOf (window))
        box->setEnabled (false);

    auto* mover = animationMovers.add (new animationMovetor (&window, from.toFloat(), to.toFloat()));
    mover->durationMs = slideDurationMs;

    // The mover's callback and the queued purge can both run after this object is gone, so each
    // tests the weak reference before using it.
    const juce::WeakReference<CurveEditorWiring> self (this);
    mover->onFinished = [self]
    {
        if (self == nullptr)
            return;

        self->finishSlide();

        // Raised from the mover's own timer: the purge runs later.
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr)
                self->purgeFinishedMovers();
        });
    };
}

void CurveEditorWiring::finishSlide()
{
    auto& window = context.curveEditorWindow();

    if (auto* grid = context.findNoteGrid(); grid != nullptr && grid->isShowing())
        grid->grabKeyboardFocus();

    for (auto* box : boxesOf (window))
        box->setEnabled (true);

    window.pitchRangeEditor.setText (pitchRangeAfterSlide, false);
}

void CurveEditorWiring::purgeFinishedMovers()
{
    // Runs backwards because removing an entry shifts those after it: with entries 1 and 2
    // finished, removing 2 first leaves 1 in place. Removal also deletes the mover, which the
    // array owns.
    for (int i = animationMovers.size(); --i >= 0;)
        if (animationMovers.getUnchecked (i)->finished)
            animationMovers.remove (i);
}

animationMovetor* CurveEditorWiring::runningMover() const
{
    // A finished mover stays in the list until the queued purge runs, so it has to be passed over
    // here.
    for (auto* mover : animationMovers)
        if (! mover->finished)
            return mover;

    return nullptr;
}

//==============================================================================
void CurveEditorWiring::closeCcCurveEditor()
{
    context.curveEditorWindow().setVisible (false);
    hidePresets(); // it would stay over the file browser, beside no window
}

bool CurveEditorWiring::isCcCurveEditorVisible()
{
    return context.curveEditorWindow().isVisible();
}

void CurveEditorWiring::savePreset()
{
    auto& panel = context.curveEditorWindow().splinePanel;
    juce::Array<juce::Point<int>> points;

    {
        const std::lock_guard<std::mutex> lock (panel.mutex);
        points = panel.spline.markerPositions();
    }

    // The snapshot paints the panel, so the lock is released first: a std::mutex cannot be taken
    // twice by one thread, should painting need it.
    auto picture = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    context.curvePresetPanel().showCreatePresetBox (&panel, points, picture);
}

void CurveEditorWiring::togglePresets()
{
    auto& presets = context.curvePresetPanel();
    auto& panel = context.curveEditorWindow().splinePanel;

    if (! presets.isVisible())
    {
        // The panel takes its parent's height, or keeps its own when it has no parent; its
        // position is unchanged.
        const auto height = presets.getParentComponent() != nullptr ? presets.getParentComponent()->getHeight() : presets.getHeight();
        presets.setBounds (presets.getX(), presets.getY(), presetPanelWidthPx, height);
        presets.rebuildFromFolder();
        presets.setVisible (true);
        presets.toFront (false);
    }
    else
    {
        presets.setVisible (false);
    }

    // Runs after hiding as well as after showing, so the curve panel has the keyboard in both
    // cases, provided it is on screen.
    panel.setWantsKeyboardFocus (true);

    if (panel.isShowing())
        panel.grabKeyboardFocus();
}

void CurveEditorWiring::hidePresets()
{
    if (auto& presets = context.curvePresetPanel(); presets.isVisible())
        presets.setVisible (false);
}
