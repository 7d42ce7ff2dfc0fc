#pragma once

#include "dialogs/animationMovetor.h"
#include "editor/EditorLookups.h"
#include "editor/ShowWaiter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Header;
class MidiRecorder;
class MyConfig;
class sanFenSunYiPanel;
class NoteGridEventModel;

/**
    What the toolbar's handlers reach: the toolbar, the grid and the pads, the panels its
    buttons show, the records its requests pass through, and the processor's REC recorder.
*/
class ToolbarWiringContext : public virtual EditorLookups
{
public:
    virtual Header& toolbar() = 0;

    /** The editor's own record: its requestShowPanel takes the toolbar's requests. */
    virtual NoteGridEventModel& editorRecord() = 0;

    /** The piano-roll page's record: its toggleQuantizeSnap passes the snap on to the grid. */
    virtual NoteGridEventModel& pianoRollPageRecord() = 0;

    /** The panels the settings, tuning and two help buttons show. */
    virtual MyConfig& settingsPanel() = 0;
    virtual sanFenSunYiPanel& tuningDialog() = 0;
    virtual juce::Component& shortcutHelp() = 0;
    virtual juce::Component& introductionHelp() = 0;

    /** Repaints the recording indicator. */
    virtual void repaintRecordingIndicator() = 0;

    /** The recorder the toolbar's REC button arms. */
    virtual MidiRecorder& recRecorder() = 0;
};

/**
    The toolbar's slots as the editor binds them: the mode toggles reach the processor
    (and the grid's mirror where the grid keeps one), REC arms and disarms the REC
    recorder, and the settings, tuning and help buttons show their panels. The settings
    panel's bubbles and the tuning panel's help request reach the editor's record from
    here; showing the tuning panel puts the processor's tonic into its box.

    The settings and tuning panels slide in the first time each is opened in an editor:
    300 px to the left and 630 px down, over two seconds, on animationMovetor. The slide
    waits, without blocking, until its panel can move (the settings panel showing and
    enabled, the tuning panel enabled), checking every 50 ms for at most five seconds; a
    wait that gives up puts the panel where the slide would have ended. Finished movers are
    deleted from a posted call, never inside their own callback. Nothing posted or timed
    here runs once this object is gone.
    Message thread only.
*/
class ToolbarWiring final : private juce::AsyncUpdater
{
public:
    explicit ToolbarWiring (ToolbarWiringContext& context);
    ~ToolbarWiring() override;

    /** Binds the toolbar record's panel, grid-snap and recording slots, the help slot of
        the editor's record, the settings panel's bubble and the tuning panel's panel
        request (both forwarded to the editor's record). */
    void bind();

    //==============================================================================
    void showConfigPanel();
    void showSanFenSunYiPanel (bool show);
    void toggleSanFenSunYiPanel();
    void showHelpPanel (bool shortcuts);
    void setRecordArmed (bool armed);

    /** Locks the pad of the clip the grid shows, so a new file leaves it, and repaints it;
        nothing when the grid shows no clip or no pad has its index. */
    void lockShownPad();

    //==============================================================================
    /** The slide-ins, running or finished and not yet purged. */
    juce::OwnedArray<animationMovetor> panelMovers;

    /** Each panel slides in only the first time it is opened in an editor. */
    bool configPanelShownOnce = false;
    bool tuningPanelShownOnce = false;

    /** How the slide-ins wait for their panel and which clock they run on; tests set them. */
    int slideWaitStepMs = 50;
    int slideWaitLimitMs = 5000;
    std::function<juce::int64()> clock = [] { return juce::Time::currentTimeMillis(); };

    static constexpr int settingsSlideXPx = -300;
    static constexpr int tuningSlideYPx = 630;

private:
    void handleAsyncUpdate() override;
    void slide (juce::Component& panel, juce::Point<int> by, bool canStart);

    ToolbarWiringContext& context;

public:
    /** The slide-ins' waits (public so tests can check them at once). Declared after the
        movers' list: they stop before the movers go. */
    ShowWaiter settingsSlideWait, tuningSlideWait;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolbarWiring)
};
