#include "core/PadTrigger.h"
#include "pianoroll/GridNoteListOps.h"
#include "tests/RealWindow.h"
#include "tests/editor/GridEditFixture.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

/**
    The real editor in a real window, as a user edits a clip: a clip put on a pad, a click on a pad shows its clip in the grid, a note is dragged with the mouse, and
    Ctrl+Z takes the drag back. What the processor plays is checked through its own paths:
    the pad note cache a MIDI pad trigger plays, and, during loop playback, the pending
    change that reaches the sounding note.
*/
class GridEditRoadTest : public GridEditFixture
{
protected:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        GridEditFixture::SetUp();
        prepareProcessor (sampleRate, blockSize);
    }

    /** Runs blocks with `input` in the first one; the note-on keys sent at sample 0. */
    std::set<int> play (int numBlocks, const juce::MidiMessage& input)
    {
        std::set<int> keys;

        for (const auto& sent : runBlocks (numBlocks, blockSize, input))
        {
            EXPECT_EQ (sent.samplePosition, 0);
            keys.insert (sent.key);
        }

        return keys;
    }

    /** Triggers pad `padIndex` by MIDI, as a keyboard in the host would, and collects what sounds. */
    std::set<int> triggerPad (int padIndex, int numBlocks)
    {
        {
            const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
            processor->offlineNotes.clear();
        }

        return play (numBlocks, juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey + padIndex, (juce::uint8) 100));
    }

    /** The button of a note if the grid's viewport shows it whole, else nullptr. */
    NoteButton* visibleButton (juce::Viewport& viewport, int noteId)
    {
        auto* button = buttonFor (noteId);
        return button != nullptr && viewport.getViewArea().reduced (20).contains (button->getBounds()) ? button : nullptr;
    }

    /** The editor in a real window, its pointer driven through the window's peer. */
    struct ShownEditor
    {
        ShownEditor (const char* title, juce::Component& editor) : window (title, editor, 1200, 700), mouse (window) {}

        juce::ComponentPeer& peer() { return *window.getPeer(); }

        const RealWindow::TolerantXErrors tolerantXErrors;
        RealWindow::TestWindow window;
        RealWindow::PeerMouse mouse;
    };

    /** Shows the editor in a real window; its first showing deals no demo file onto the pads. */
    std::unique_ptr<ShownEditor> showEditor (const char* title)
    {
        processor->isDemoFileScheduled = true;
        return std::make_unique<ShownEditor> (title, *editor);
    }

    /** Pad 2 holding four notes (C, E, G and C a bar long) and pad 1 another clip; pad 2
        clicked, so its clip shows and the pad has the focus. */
    MidiClipButton& clickPadOfFourNotes (RealWindow::PeerMouse& mouse)
    {
        padWith (0, { { 11, 48, 0, 96 } });
        auto& pad = padWith (1, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 }, { 4, 72, 288, 384 } });
        RealWindow::pump (200);
        mouse.drag (pad, pad.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
        RealWindow::pump (200);
        return pad;
    }

    static bool pointerRestsOn (const juce::Component& c)
    {
        return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == &c;
    }

    /** A key typed wherever the focus is now, as the keyboard types it; the pause lets the
        grid take a repeated key as a new press. */
    static void type (juce::ComponentPeer& peer, const juce::KeyPress& key)
    {
        RealWindow::pump (150);
        peer.handleKeyPress (key);
        RealWindow::pump (100);
    }

    void snapshot (const char* stage)
    {
        RealWindow::pump (100);
        RealWindow::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                             (juce::String ("/tmp/korvanta_grid_road_") + stage + ".png").toRawUTF8());
    }
};

TEST_F (GridEditRoadTest, DraggedNoteReachesTheProcessorAndCtrlZBringsItBack)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;

    // The instance's first window would deal the demo file onto the pads over the clip
    // this test puts there.
    processor->isDemoFileScheduled = true;
    RealWindow::TestWindow window ("Grid edit road", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    RealWindow::PeerMouse mouse (window);

    // The clip goes onto a pad directly; slicing a file onto the pads is the browser's part.
    auto* pad = &padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 }, { 4, 72, 288, 384 } });
    RealWindow::pump (200);
    snapshot ("1_pads");

    // A click on the pad shows its clip in the grid.
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_EQ (grid().currentNotes, &pad->notes);
    ASSERT_EQ (grid().noteButtonManager.buttons.size(), pad->notes.size());
    editor->syncPadNoteCache();
    snapshot ("2_clip_in_grid");

    auto& viewport = editor->getGridViewport();
    const auto noteId = 2;
    auto* button = visibleButton (viewport, noteId);
    ASSERT_NE (button, nullptr);
    const auto before = *pianoroll::findNoteById (pad->notes, noteId);
    const auto oldKey = before.nKey;

    // Two rows up and a little to the right, with the mouse.
    const auto rowPx = juce::roundToInt (20.0f * grid().zoomY);
    const auto from = button->getLocalBounds().getCentre();
    mouse.drag (*button, from, { from.translated (10, -rowPx), from.translated (30, -2 * rowPx) },
                juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    snapshot ("3_dragged");

    const auto* edited = pianoroll::findNoteById (pad->notes, noteId);
    ASSERT_NE (edited, nullptr);
    EXPECT_EQ (edited->nKey, oldKey + 2);
    EXPECT_GT (edited->dStartTime, before.dStartTime);
    const auto newKey = edited->nKey;
    const auto newStart = edited->dStartTime;

    // The processor's pad note cache, which a MIDI pad trigger plays, has the edit.
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        ASSERT_EQ (processor->padNotes.count (pad->padIndex), 1u);
        const auto* cached = pianoroll::findNoteById (*processor->padNotes.at (pad->padIndex), noteId);
        ASSERT_NE (cached, nullptr);
        EXPECT_EQ (cached->nKey, newKey);
        EXPECT_EQ (cached->dStartTime, newStart);
    }

    auto sounded = triggerPad (pad->padIndex, 2000);
    EXPECT_EQ (sounded.count (newKey), 1u);
    EXPECT_EQ (sounded.count (oldKey), 0u);

    // Loop playback: the pad plays again, and a drag reaches the sounding note through the
    // processor's pending changes.
    processor->isLoopEnabled = true;
    grid().isPlaying = true;
    triggerPad (pad->padIndex, 4);

    button = visibleButton (viewport, noteId);
    ASSERT_NE (button, nullptr);
    mouse.drag (*button, button->getLocalBounds().getCentre(),
                { button->getLocalBounds().getCentre().translated (0, rowPx) }, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    snapshot ("4_dragged_while_looping");
    const auto loopKey = pianoroll::findNoteById (pad->notes, noteId)->nKey;
    EXPECT_EQ (loopKey, newKey - 1);

    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        const auto* pending = pianoroll::findNoteById (processor->pendingNoteChanges, noteId);
        ASSERT_NE (pending, nullptr);
        EXPECT_EQ (pending->nKey, loopKey);
    }

    auto reachedSoundingNote = false;
    for (int i = 0; i < 4000 && ! reachedSoundingNote; ++i)
    {
        play (1, juce::MidiMessage::controllerEvent (1, 1, 0));
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        const auto* sounding = pianoroll::findNoteById (processor->offlineNotes, noteId);
        reachedSoundingNote = sounding != nullptr && sounding->nKey == loopKey;
    }
    EXPECT_TRUE (reachedSoundingNote);

    // A loop range dragged on the timeline with the mouse becomes the processor's and the
    // pad's: the pad played again wraps inside it, from tick 96 to tick 264.
    auto& timeline = editor->getTimeline();
    const auto pixelAt = [&timeline] (double tick)
    { return juce::roundToInt (tick / (timeline.tickScale / 240.0) * timeline.zoomX); };
    const auto rulerY = timeline.getHeight() / 2;
    mouse.drag (timeline, { pixelAt (96.0), rulerY }, { { pixelAt (180.0), rulerY }, { pixelAt (264.0), rulerY } },
                juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    snapshot ("5_loop_range");

    EXPECT_TRUE (processor->isLoopRangeOn.load());
    EXPECT_EQ (processor->loopRangeStart.load(), 96.0);
    EXPECT_EQ (processor->loopRangeEnd.load(), 264.0);
    EXPECT_EQ (pad->loopStart, 96.0);
    EXPECT_EQ (pad->loopEnd, 264.0);
    EXPECT_TRUE (timeline.loopArea.isVisible());

    std::map<int, int> noteOns;
    for (const auto key : triggerPad (pad->padIndex, 1))
        ++noteOns[key];
    for (int i = 0; i < 400; ++i) // about four passes
        for (const auto key : play (1, juce::MidiMessage::controllerEvent (1, 1, 0)))
            ++noteOns[key];

    EXPECT_EQ (noteOns[60], 1) << "before the range: the first pass only";
    EXPECT_GE (noteOns[67], 3) << "inside the range: every pass";
    EXPECT_EQ (noteOns[72], 0) << "after the range: never";

    // Ctrl+Z, twice: the loop drag, then the first drag, taken back in grid, pad and processor.
    processor->isLoopEnabled = false;
    grid().isPlaying = false;
    for (int i = 0; i < 2; ++i)
    {
        RealWindow::pump (150); // beyond the grid's key-repeat filter
        ASSERT_TRUE (RealWindow::pressKey (window, grid(), juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0)));
    }
    RealWindow::pump (200);
    snapshot ("6_undone");

    const auto* restored = pianoroll::findNoteById (pad->notes, noteId);
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->nKey, oldKey);
    EXPECT_EQ (restored->dStartTime, before.dStartTime);

    auto* restoredButton = buttonFor (noteId);
    ASSERT_NE (restoredButton, nullptr);
    EXPECT_EQ (restoredButton->note.nKey, oldKey);

    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        const auto* cached = pianoroll::findNoteById (*processor->padNotes.at (pad->padIndex), noteId);
        ASSERT_NE (cached, nullptr);
        EXPECT_EQ (cached->nKey, oldKey);
    }

    sounded = triggerPad (pad->padIndex, 2000);
    EXPECT_EQ (sounded.count (oldKey), 1u);
    EXPECT_EQ (sounded.count (newKey), 0u);
}

TEST_F (GridEditRoadTest, PressingTheShownPadAfterAnEditKeepsItsUndoHistory)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    processor->isDemoFileScheduled = true;
    RealWindow::TestWindow window ("Pad pressed again", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    RealWindow::PeerMouse mouse (window);

    auto* pad = &padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 } });
    RealWindow::pump (200);
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_EQ (grid().currentNotes, &pad->notes);

    // The note goes two rows up: another key than the clip had when it was shown.
    auto& viewport = editor->getGridViewport();
    auto* button = visibleButton (viewport, 2);
    ASSERT_NE (button, nullptr);
    const auto rowPx = juce::roundToInt (20.0f * grid().zoomY);
    const auto from = button->getLocalBounds().getCentre();
    mouse.drag (*button, from, { from.translated (0, -rowPx), from.translated (0, -2 * rowPx) },
                juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_EQ (pianoroll::findNoteById (pad->notes, 2)->nKey, 66);

    // Pressed to hear it, then Ctrl+Z.
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_TRUE (RealWindow::pressKey (window, grid(), juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0)));
    RealWindow::pump (200);

    EXPECT_EQ (pianoroll::findNoteById (pad->notes, 2)->nKey, 64);
    auto* undone = buttonFor (2);
    ASSERT_NE (undone, nullptr);
    EXPECT_EQ (undone->note.nKey, 64);
}

TEST_F (GridEditRoadTest, AHeldPadOfAOneBarClipKeepsTheCursorViewAndTimeDisplayInTheClip)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    processor->isDemoFileScheduled = true;
    processor->isLoopEnabled = false;
    RealWindow::TestWindow window ("Held pad", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    RealWindow::PeerMouse mouse (window);

    // One bar of 4/4 at 96 ticks per quarter: 2 s at 120 bpm.
    auto* pad = &padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 }, { 4, 72, 288, 384 } });
    RealWindow::pump (200);
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_EQ (grid().currentNotes, &pad->notes);
    editor->syncPadNoteCache();
    grid().isPlaying = false;

    auto& monitor = editor->getTopPanel().runTimeMonitor;
    auto& viewport = editor->getGridViewport();
    const auto clipWidthPx = juce::roundToInt (240.0f * grid().zoomX);
    const auto standingText = monitor.positionText;
    juce::StringArray barTexts;
    int furthestCursorX = 0, furthestViewX = 0;

    // The pad held by a MIDI key, as a keyboard in the host holds it, with the audio and
    // the interface running side by side.
    const auto holdFor = [&] (double seconds, bool pressFirst)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        const auto blocks = (int) (seconds * sampleRate / blockSize);

        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer midi;
            if (i == 0 && pressFirst)
                midi.addEvent (juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100), 0);

            processor->processBlock (audio, midi);
            RealWindow::pump ((int) (1000.0 * blockSize / sampleRate));
            barTexts.addIfNotAlreadyThere (monitor.positionText);
            furthestCursorX = juce::jmax (furthestCursorX, grid().playCursorLine.getX());
            furthestViewX = juce::jmax (furthestViewX, viewport.getViewPositionX());
        }
    };

    holdFor (1.0, true);
    ASSERT_TRUE (grid().isPlaying.load()) << "the held key runs the cursor";
    EXPECT_GT (grid().playCursorLine.getX(), 0);

    // W, as the toolbar's back-to-start button sends it, while the cursor runs.
    grid().keyPressed (juce::KeyPress ('W', {}, 0));
    RealWindow::pump (10);
    EXPECT_TRUE (monitor.timeText.startsWith ("00:00:0")) << monitor.timeText;
    EXPECT_TRUE (monitor.positionText.startsWith ("001:1:")) << monitor.positionText;

    // Held on well past the clip's end.
    holdFor (3.5, false);
    RealWindow::savePng (editor->createComponentSnapshot (editor->getLocalBounds()), "/tmp/korvanta_grid_road_held_pad.png");

    for (const auto& text : barTexts)
        EXPECT_TRUE (text == standingText || text.startsWith ("001:")) << text;

    EXPECT_LE (furthestCursorX, clipWidthPx);
    EXPECT_LT (furthestViewX, clipWidthPx);
    EXPECT_FALSE (grid().isPlaying.load());
    EXPECT_EQ (grid().playCursorLine.getX(), 0);
    EXPECT_EQ (monitor.positionText, "001:1:00");
}

TEST_F (GridEditRoadTest, KeysReachTheGridWhileThePointerRestsOnANote)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto shown = showEditor ("Keys over a note");
    ASSERT_NE (shown->window.getPeer(), nullptr);
    auto& peer = shown->peer();
    auto& mouse = shown->mouse;
    auto& viewport = editor->getGridViewport();
    const auto type = [&peer] (const juce::KeyPress& key) { GridEditRoadTest::type (peer, key); };

    // Pad 2 clicked: its clip shows, and the pad has the focus.
    auto* pad = &clickPadOfFourNotes (mouse);
    ASSERT_EQ (grid().currentNotes, &pad->notes);
    ASSERT_FALSE (grid().hasKeyboardFocus (true));

    // A note clicked, the pointer left on it: Delete deletes it.
    auto* button = visibleButton (viewport, 2);
    ASSERT_NE (button, nullptr);
    mouse.drag (*button, button->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (pointerRestsOn (*button));
    EXPECT_TRUE (grid().hasKeyboardFocus (false));
    type (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_EQ (pianoroll::findNoteById (pad->notes, 2), nullptr);
    EXPECT_EQ (buttonFor (2), nullptr);

    // Another note clicked: H opens the curve window and H again closes it.
    button = visibleButton (viewport, 3);
    ASSERT_NE (button, nullptr);
    mouse.drag (*button, button->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (pointerRestsOn (*button));
    type (juce::KeyPress ('h'));
    EXPECT_TRUE (editor->getCurveEditor().isVisible());
    RealWindow::pump (2400); // its first opening slides it in, and the grid takes the focus after that
    type (juce::KeyPress ('h'));
    EXPECT_FALSE (editor->getCurveEditor().isVisible());

    // The pad clicked again takes the focus; the pointer only moved onto a note, and
    // Ctrl+A selects every note.
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_FALSE (grid().hasKeyboardFocus (true));
    ASSERT_LT (grid().noteButtonManager.userSelectedArray.size(), 3);
    button = visibleButton (viewport, 4);
    ASSERT_NE (button, nullptr);
    mouse.send (*button, button->getLocalBounds().getCentre(), {});
    ASSERT_TRUE (pointerRestsOn (*button));
    type (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ (grid().noteButtonManager.userSelectedArray.size(), 3);
}

TEST_F (GridEditRoadTest, KeysReachTheGridAfterAChoiceInASlicerBarComboWithThePointerOnTheGrid)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto shown = showEditor ("Keys after a combo");
    const RealWindow::DismissMenusOnExit dismissMenus;
    ASSERT_NE (shown->window.getPeer(), nullptr);
    auto& peer = shown->peer();
    auto& mouse = shown->mouse;
    auto& bar = editor->getSlicerBar();
    const auto type = [&peer] (const juce::KeyPress& key) { GridEditRoadTest::type (peer, key); };

    // The choice is made in the box's own menu, by keys, from the item it opens on. The
    // boxes whose choice deals the pads anew choose their current item again: the focus
    // is left on the box all the same.
    const struct
    {
        const char* why;
        juce::ComboBox& box;
        int stepsDown;
    } cases[] = {
        { "the key box, C to D", bar.keyCombo, 2 },
        { "the mode box", bar.modeCombo, 1 },
        { "the speed box", bar.speedCombo, 1 },
        { "the transposition box", bar.transposeCombo, 1 },
        { "the bars box", bar.barsCombo, 0 },
        { "the pad count box", bar.padCountBox.combo, 0 },
    };

    auto* pad = &clickPadOfFourNotes (mouse);
    ASSERT_EQ (grid().currentNotes, &pad->notes);
    const auto gridPoint = editor->getGridViewport().getViewArea().getBottomRight() - juce::Point<int> (60, 60);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // A click on the empty grid selects nothing; pad 2 clicked then has the focus.
        mouse.drag (grid(), gridPoint, {}, juce::ModifierKeys::leftButtonModifier);
        mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
        RealWindow::pump (200);
        ASSERT_EQ (grid().currentNotes, &pad->notes);
        ASSERT_TRUE (grid().noteButtonManager.userSelectedArray.isEmpty());
        ASSERT_FALSE (grid().hasKeyboardFocus (true));

        // The box opened with the mouse; the pointer leaves the menu for the grid while the
        // menu is still up, as it does when an item over the grid is clicked.
        const auto itemBefore = c.box.getSelectedItemIndex();
        mouse.drag (c.box, c.box.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
        RealWindow::pump (400); // a menu ignores keys in its first moments
        auto* menuWindow = RealWindow::findOpenMenuWindow();
        ASSERT_NE (menuWindow, nullptr);
        mouse.send (grid(), gridPoint, {});

        for (int i = 0; i < c.stepsDown; ++i)
            menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return RealWindow::findOpenMenuWindow() == nullptr; }));
        RealWindow::pump (200);
        const auto chosen = c.box.getSelectedItemIndex();
        EXPECT_EQ (chosen != itemBefore, c.stepsDown > 0) << "the menu made the choice";

        // The pointer moves a little on the grid, and the keys are the grid's: Ctrl+A
        // selects every note, and Down leaves the box alone.
        mouse.send (grid(), gridPoint.translated (4, 2), {});
        ASSERT_TRUE (pointerRestsOn (grid()));
        type (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        EXPECT_EQ (grid().noteButtonManager.userSelectedArray.size(), pad->notes.size());
        type (juce::KeyPress (juce::KeyPress::downKey));
        EXPECT_EQ (c.box.getSelectedItemIndex(), chosen);
        EXPECT_TRUE (grid().hasKeyboardFocus (true));
    }

    // A text box that has the focus keeps it while the pointer moves on the grid.
    auto& offsetBox = bar.offsetBox;
    ASSERT_TRUE (RealWindow::pressKey (shown->window, offsetBox, juce::KeyPress (juce::KeyPress::endKey)));
    mouse.send (grid(), gridPoint, {});
    ASSERT_TRUE (pointerRestsOn (grid()));
    EXPECT_TRUE (offsetBox.hasKeyboardFocus (false));
    const auto textBefore = offsetBox.getText();
    type (juce::KeyPress ('4', {}, '4'));
    EXPECT_EQ (offsetBox.getText(), textBefore + "4");
}
