/*
 * Toolbar buttons are worked here by calling their click and menu callbacks directly, with no
 * window or mouse, and the effects are read back from the processor, the grid, the pads and the
 * panels. The sliding panels take two stages: a click starts a wait, and the wait's check either
 * starts a mover or puts the panel straight at its end position. Tests that measure a slide
 * replace the clock first, then step the waits and movers by hand. Where a result arrives through
 * the message loop, they pump it before looking.
 */
#include "tests/editor/EditorFixture.h"

#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "tests/RealWindow.h"

#include <functional>

class ToolbarWiringTest : public EditorFixture
{
protected:
    // These accessors go through the editor on each call, so none may be used once a test has
    // reset it.
    Header& header() { return editor->getToolbar(); }
    NoteGrid& grid() { return editor->getNoteGrid(); }
    ToolbarWiring& wiring() { return editor->getToolbarWiring(); }

    /** Puts `count` notes into a recorder's list, as the audio thread would. */
    static void record (MidiRecorder& recorder, int count)
    {
        for (int i = 0; i < count; ++i)
            recorder.recordedNotes.add (new ltMidi::ltMidiNote());
    }

    /** Shows clip 2 in the grid: pad 2 is the shown pad. */
    MidiClipButton& showPad2()
    {
        // Only the shown pad's number is set; no notes are loaded into the grid. The same slot
        // holds -1 when no clip is shown.
        grid().params[0] = 2;
        auto* pad = editor->getPadPanel().getPad (2);
        EXPECT_NE (pad, nullptr);
        return *pad;
    }

    /** A clock the slide-ins read, moved by hand. */
    juce::int64 nowMs = 1'000'000;

    void useManualClock()
    {
        // The lambda reads the member at each call, so adding to nowMs is enough to move time on.
        // Install it before the click that starts a slide, so that all readings come from one
        // clock.
        wiring().clock = [this] { return nowMs; };
    }
};

TEST_F (ToolbarWiringTest, TogglesReachTheProcessorAndTheGridMirror)
{
    auto& h = header();
    auto& p = *processor;

    struct Case
    {
        const char* name;
        juce::Button& button;
        // A function rather than a value, so the flag is read afresh after each click.
        std::function<bool()> flag;
        std::function<bool()> mirror; // empty where the grid keeps no copy
    };

    const Case cases[] {
        { "loop", h.loopButton, [&p] { return p.isLoopEnabled.load(); }, [this] { return grid().isLoopEnabled; } },
        { "pad click silent", h.padClickNoSoundButton, [&p] { return p.isPadClickNoSound.load(); },
          [this] { return grid().isPadClickNoSound; } },
        { "MIDI trigger", h.midiTriggerButton, [&p] { return p.isMidiEnable.load(); }, {} },
        { "arpeggio", h.arpButton, [&p] { return p.isArpEnabled.load(); }, {} },
        { "grid snap", h.gridButton, [&p] { return p.isQuantizeSnap; }, [this] { return grid().gridSnap; } },
        { "play cursor style", h.playCursorStyleButton, [&p] { return p.playCursorMode; }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (int click = 0; click < 2; ++click)
        {
            // The flag is compared with the button and not with a fixed value, so a case may start
            // in either state. The second click repeats the check from the state the first one
            // left.
            c.button.onClick();
            EXPECT_EQ (c.flag(), c.button.getToggleState());

            // Calling an empty std::function throws, so cases without a grid copy have to skip
            // this check.
            if (c.mirror)
                EXPECT_EQ (c.mirror(), c.button.getToggleState());
        }
    }

    // Host sync flips the processor's flag on every click whatever the toolbar passes.
    for (const bool expected : { true, false, true })
    {
        // The sequence on, off, on relies on host sync being off when the test starts.
        h.hostSyncButton.onClick();
        EXPECT_EQ (p.isHostPlaySync.load(), expected);
    }

    // The metronome menu item flips the REC recorder's metronome and leaves REC alone.
    const auto metronome = p.recMidiRecorder->isMetronomeOn.load();
    h.recordButton.onMenuItemSelected();
    EXPECT_NE (p.recMidiRecorder->isMetronomeOn.load(), metronome);
    EXPECT_FALSE (h.recordButton.getToggleState());
}

TEST_F (ToolbarWiringTest, TwoClicksWithinTheRepeatGapCountOnce)
{
    int rewinds = 0;
    // The counter takes the place of the grid's own callback, so a rewind is counted and not
    // carried out.
    grid().setReturnCursorX = [&rewinds] (int) { ++rewinds; };

    header().backToStartButton.onClick();
    header().backToStartButton.onClick();
    EXPECT_EQ (rewinds, 1);

    // The same press after the gap acts again.
    grid().lastKeyTimeMs -= 200;
    header().backToStartButton.onClick();
    EXPECT_EQ (rewinds, 2);
}

TEST_F (ToolbarWiringTest, RecordArmsLocksTheShownPadAndDisarmingDropsTheTake)
{
    auto& rec = *processor->recMidiRecorder;
    auto& pad = showPad2();
    ASSERT_FALSE (pad.isLocked);
    record (rec, 3);

    header().recordButton.onClick();
    EXPECT_TRUE (header().recordButton.getToggleState());
    EXPECT_EQ (rec.state.load(), MidiRecorder::recordingState);
    EXPECT_TRUE (pad.isLocked);
    EXPECT_EQ (rec.recordedNotes.size(), 3) << "arming keeps what was recorded";

    // A value other than -1, so that the reset by disarming can be seen.
    rec.lastBeat = 7;
    header().recordButton.onClick();
    EXPECT_EQ (rec.state.load(), MidiRecorder::idleState);
    EXPECT_EQ (rec.lastBeat.load(), -1);
    EXPECT_TRUE (rec.recordedNotes.isEmpty());
    EXPECT_TRUE (pad.isLocked);

    // With no clip shown only the recorder changes.
    grid().params[0] = -1;
    // Disarming left the pad locked, so the lock is cleared by hand; otherwise the last check
    // would see the old lock.
    pad.isLocked = false;
    header().recordButton.onClick();
    EXPECT_EQ (rec.state.load(), MidiRecorder::recordingState);
    EXPECT_FALSE (pad.isLocked);
}

TEST_F (ToolbarWiringTest, SettingsPanelSlidesInOnceAndThenToggles)
{
    useManualClock();
    auto& panel = editor->getConfigPanel();
    const auto start = panel.getPosition();

    header().configButton.onClick();
    EXPECT_TRUE (panel.isVisible());
    ASSERT_TRUE (wiring().settingsSlideWait.isWaiting());

    // The editor is not on a desktop, so the panel never shows: the wait gives up and the
    // panel lands where the slide would have taken it.
    nowMs += wiring().slideWaitLimitMs;
    wiring().settingsSlideWait.check();
    EXPECT_EQ (panel.getPosition(), start + juce::Point<int> (ToolbarWiring::settingsSlideXPx, 0));
    EXPECT_TRUE (wiring().panelMovers.isEmpty());

    // Hiding must leave the panel at its slid position: if the next opening slid again, the offset
    // from the start would be doubled.
    header().configButton.onClick();
    EXPECT_FALSE (panel.isVisible());

    header().configButton.onClick();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FALSE (wiring().settingsSlideWait.isWaiting()) << "a second opening does not slide";
    EXPECT_EQ (panel.getPosition(), start + juce::Point<int> (ToolbarWiring::settingsSlideXPx, 0));
}

TEST_F (ToolbarWiringTest, TuningPanelSlidesDownOnAMoverThatIsPurgedWhenDone)
{
    useManualClock();
    auto& panel = editor->getTuningPanel();
    const auto start = panel.getPosition();
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (400, -600, 600, 600)) << "waits above the window";
    auto& h = header();

    // First press with the tuning mode off: the panel stays hidden but its slide starts.
    h.sanFenSunYiButton.onClick();
    EXPECT_FALSE (panel.isVisible());
    // Unlike the settings slide, this one starts at the first check, with no time passed and the
    // panel still hidden.
    wiring().tuningSlideWait.check();
    ASSERT_EQ (wiring().panelMovers.size(), 1);

    auto* mover = wiring().panelMovers.getFirst();
    mover->tick();
    // The slide is sampled at 1000 ms, where the panel must be strictly between its two ends, and
    // again at 2000 ms, where it must have arrived.
    nowMs += 1000;
    mover->tick();
    RealWindow::pump (20);
    const auto halfway = panel.getY();
    EXPECT_GT (halfway, start.y);
    EXPECT_LT (halfway, start.y + ToolbarWiring::tuningSlideYPx);

    nowMs += 1000;
    // This tick finishes the slide, and the mover is deleted by the time the pump returns, so the
    // pointer must not be used after it.
    mover->tick();
    RealWindow::pump (20);
    EXPECT_EQ (panel.getPosition(), start + juce::Point<int> (0, ToolbarWiring::tuningSlideYPx));
    EXPECT_TRUE (wiring().panelMovers.isEmpty()) << "finished movers are deleted after their callback";

    // Later presses only toggle the panel.
    h.sanFenSunYiButton.onClick();
    EXPECT_TRUE (panel.isVisible());
    h.sanFenSunYiButton.onClick();
    EXPECT_FALSE (panel.isVisible());

    // The tuning toggle shows the panel and switches the tuning mode together.
    h.sanFenSunYiToggle.setToggleState (true, juce::dontSendNotification);
    // The state was set without a notification, so the handler runs once, from this call, and
    // finds the button already on.
    h.sanFenSunYiToggle.onClick();
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (processor->isSanFenSunYiEnabled.load());
    EXPECT_TRUE (wiring().panelMovers.isEmpty()) << "only the first showing slides";
}

TEST_F (ToolbarWiringTest, ClosingTheEditorDuringASlideLeavesNothingBehind)
{
    // Two kinds of unfinished work are left open: the settings panel is still waiting to slide,
    // while the tuning panel already has a mover that has ticked.
    header().configButton.onClick();
    header().sanFenSunYiButton.onClick();
    wiring().tuningSlideWait.check();
    ASSERT_EQ (wiring().panelMovers.size(), 1);
    wiring().panelMovers.getFirst()->tick();

    editor.reset();
    // Pumping gives late timers and posted calls a chance to run after the editor is gone; the
    // test passes by getting through this without a crash.
    RealWindow::pump (100);
    SUCCEED();
}

TEST_F (ToolbarWiringTest, HelpButtonsShowOneHelpPanelAtATime)
{
    auto& shortcuts = editor->getShortcutPanel();
    auto& introduction = editor->getIntroductionPanel();
    EXPECT_FALSE (shortcuts.isVisible());
    EXPECT_FALSE (introduction.isVisible());
    EXPECT_EQ (shortcuts.getBounds().getCentre(), editor->getLocalBounds().getCentre());

    header().introductionButton.onClick();
    EXPECT_TRUE (introduction.isVisible());
    EXPECT_FALSE (shortcuts.isVisible());

    header().shortcutButton.onClick();
    header().shortcutButton.onClick();
    // The panels are looked at only after the second press, so what the first press does alone is
    // not fixed here.
    EXPECT_TRUE (shortcuts.isVisible());
    EXPECT_FALSE (introduction.isVisible());
}

TEST_F (ToolbarWiringTest, OffsetCurveMenuItemGoesToTheEditorsPanelRequest)
{
    juce::StringArray requests;
    editor->requestShowPanel = [&requests] (NoteGridEventModel::ComponentName panel, bool show, juce::String text)
    { requests.add (juce::String ((int) panel) + "," + juce::String ((int) show) + "," + text); };

    header().slashToolButton.onMenuItemSelected();
    // One comparison covers the number of requests and their contents: a single request for panel
    // 8, show set to true (1), and an empty text after the last comma.
    EXPECT_EQ (requests, juce::StringArray ("8,1,"));
}
