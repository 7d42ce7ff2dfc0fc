/*
 * Wires the toolbar's slots to the panels, the help pages and the REC recorder, and slides two
 * panels into place on first use. That first use starts a ShowWaiter, which ends in slide(): an
 * animation if the panel became ready, a direct jump to the same end position if not. Finished
 * animations are deleted later, in handleAsyncUpdate(). Later calls only change visibility or
 * refresh the root key, because the shown-once flags keep the offset from being added again.
 */
#include "editor/ToolbarWiring.h"

#include "core/MidiRecorder.h"
#include "dialogs/MyConfig.h"
#include "dialogs/sanFenSunYiPanel.h"
#include "editor/Header.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"

// The two waits differ in what counts as ready: the settings panel must be showing and enabled,
// while the tuning dialog need only be enabled, so it can slide even while hidden.
ToolbarWiring::ToolbarWiring (ToolbarWiringContext& contextToUse)
    : context (contextToUse),
      settingsSlideWait ([this] { return &context.settingsPanel(); },
                         [this] (bool ready)
                         { slide (context.settingsPanel(), { settingsSlideXPx, 0 }, ready); },
                         [] (juce::Component& panel) { return panel.isShowing() && panel.isEnabled(); }),
      tuningSlideWait ([this] { return &context.tuningDialog(); },
                       [this] (bool ready) { slide (context.tuningDialog(), { 0, tuningSlideYPx }, ready); },
                       [] (juce::Component& panel) { return panel.isEnabled(); })
{
}

ToolbarWiring::~ToolbarWiring()
{
    // An animation may have finished and posted an update that has not been delivered yet; it must
    // not arrive once this object is gone.
    cancelPendingUpdate();
}

void ToolbarWiring::bind()
{
    auto& toolbar = context.toolbar();

    toolbar.toggleQuantizeSnap = [this] { NoteGridEventModel::callIfBound (context.pianoRollPageRecord().toggleQuantizeSnap); };
    toolbar.showConfigPanel = [this] { showConfigPanel(); };
    toolbar.showSanFenSunYiPanel = [this] (bool show) { showSanFenSunYiPanel (show); };
    toolbar.toggleSanFenSunYiPanel = [this] { toggleSanFenSunYiPanel(); };
    toolbar.requestShowPanel = [this] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { NoteGridEventModel::callIfBound (context.editorRecord().requestShowPanel, panel, show, text); };
    toolbar.setRecordArmed = [this] (bool armed) { setRecordArmed (armed); };
    context.editorRecord().showHelpPanel = [this] (bool shortcuts) { showHelpPanel (shortcuts); };

    // The two panels keep a reference to this record, so it must outlive their slots. The record's
    // own slots are read at call time and may be bound later.
    auto& ed = context.editorRecord();
    context.settingsPanel().onShowBubble = [&ed] (juce::Component* target, juce::String text)
    { NoteGridEventModel::callIfBound (ed.showBubbleMessage, target, text); };
    context.tuningDialog().requestShowPanel = [&ed] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { NoteGridEventModel::callIfBound (ed.requestShowPanel, panel, show, text); };
}

//==============================================================================
void ToolbarWiring::showConfigPanel()
{
    auto& panel = context.settingsPanel();

    if (panel.isVisible())
    {
        panel.setVisible (false);
        return;
    }

    // Made visible before the wait starts, since the readiness test asks isShowing(). Hiding the
    // panel during the wait does not cancel it: if it stays hidden, the limit passes and it is
    // moved without animation.
    panel.setVisible (true);
    panel.toFront (true);

    if (! configPanelShownOnce)
    {
        configPanelShownOnce = true;
        settingsSlideWait.start (slideWaitStepMs, slideWaitLimitMs, clock);
    }
}

void ToolbarWiring::showSanFenSunYiPanel (bool show)
{
    // The box shows the processor's tonic, whatever was last chosen in it: the key may have
    // changed in the slicer bar since.
    context.tuningDialog().setVisible (show);
    context.tuningDialog().selectRootKey();

    // A first call with show set to false counts too, so the hidden panel still moves to its
    // place.
    if (! tuningPanelShownOnce)
    {
        tuningPanelShownOnce = true;
        tuningSlideWait.start (slideWaitStepMs, slideWaitLimitMs, clock);
    }
}

void ToolbarWiring::toggleSanFenSunYiPanel()
{
    auto& toolbar = context.toolbar();

    // Before its first slide the panel opens only while the tuning mode is on.
    if (! tuningPanelShownOnce)
        NoteGridEventModel::callIfBound (toolbar.showSanFenSunYiPanel, toolbar.sanFenSunYiToggle.getToggleState());
    else
    {
        auto& panel = context.tuningDialog();
        panel.setVisible (! panel.isVisible());

        // Shown again, it shows the tonic as it is now, not as it was when it was hidden.
        if (panel.isVisible())
            panel.selectRootKey();
    }
}

void ToolbarWiring::showHelpPanel (bool shortcuts)
{
    auto& shown = shortcuts ? context.shortcutHelp() : context.introductionHelp();
    auto& hidden = shortcuts ? context.introductionHelp() : context.shortcutHelp();

    // The other page is hidden first, so the two help pages are not up together.
    if (hidden.isVisible())
        hidden.setVisible (false);

    shown.setVisible (true);
    shown.toFront (true);
}

// The end of a recording and the step-input toggle also come here through the toolbar's slot, with
// false. Nothing here changes the REC button, so those callers reset it themselves.
void ToolbarWiring::setRecordArmed (bool armed)
{
    auto& recorder = context.recRecorder();

    if (armed)
    {
        // Recorded notes stay: arming again goes on where the last take stopped.
        recorder.state = MidiRecorder::recordingState;
        lockShownPad();
        return;
    }

    recorder.disarm();
    context.repaintRecordingIndicator();
}

void ToolbarWiring::lockShownPad()
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    const auto clipIndex = pianoroll::clipParam (grid->params, pianoroll::ClipParam::clipIndex);

    // A negative index names no clip; 0 is a valid one and is looked up.
    if (clipIndex < 0)
        return;

    if (auto* pad = context.findPad (clipIndex))
    {
        pad->isLocked = true;
        pad->repaint();
    }
}

//==============================================================================
void ToolbarWiring::slide (juce::Component& panel, juce::Point<int> by, bool canStart)
{
    // The target is relative to where the panel stands when the wait ends: from (300, 50), an
    // offset of (-40, 0) leads to (260, 50). A second slide would shift it again.
    const auto from = panel.getPosition();
    const auto to = from + by;

    if (! canStart)
    {
        panel.setTopLeftPosition (to);
        return;
    }

    auto* mover = panelMovers.add (new animationMovetor (&panel, from.toFloat(), to.toFloat(), clock));
    // Removing the mover here would destroy it while its own callback is still running, so the
    // callback only posts an update.
    mover->onFinished = [this] { triggerAsyncUpdate(); };
}

void ToolbarWiring::handleAsyncUpdate()
{
    // Several animations may finish before one update arrives, so the whole list is searched.
    // Going backwards, a removal shifts only entries already checked.
    for (int i = panelMovers.size(); --i >= 0;)
        if (panelMovers.getUnchecked (i)->finished)
            panelMovers.remove (i);

    panelMovers.minimiseStorageOverheads();
}
