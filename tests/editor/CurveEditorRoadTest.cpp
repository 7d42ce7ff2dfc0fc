#include "core/ConfigMidi.h"
#include "core/PadTrigger.h"
#include "curves/DemoCurves.h"
#include "curves/sPointButton.h"
#include "tests/RealWindow.h"
#include "tests/editor/GridEditFixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

/**
    The curve editor in the real editor window, driven by the mouse and keys as a user
    draws curves: one note selected in the grid, H opens the curve editor (it slides in),
    double clicks put markers in, one is dragged, a demo curve replaces them, B switches to
    Modulation for a curve there and back, the curve is saved as a preset and loaded onto
    another note from the preset grid, and that note's curves are taken as the source
    (Ctrl+X) and copied onto two selected notes (Shift+X). After each step the pad,
    started by its MIDI note, sends the curves on the notes' channels.
*/
class CurveEditorRoadTest : public GridEditFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        GridEditFixture::SetUp();
        prepareProcessor (sampleRate, blockSize);
        processor->isMidiChannelEnabled = true;
        processor->ticksPerQuarter = 96.0;
    }

    /** The pitch bends and modulation values the pad sends, by channel. */
    struct Sent
    {
        std::map<int, std::vector<int>> bends, modulation;
    };

    Sent playPad()
    {
        editor->syncPadNoteCache();
        processor->playPosition = 0.0;
        Sent sent;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int block = 0; block < 200; ++block)
        {
            juce::MidiBuffer midi;

            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100), 0);

            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                const auto m = metadata.getMessage();

                if (m.isPitchWheel())
                    sent.bends[m.getChannel()].push_back (m.getPitchWheelValue());
                else if (m.isControllerOfType (1))
                    sent.modulation[m.getChannel()].push_back (m.getControllerValue());
            }
        }

        processor->tidyPlayingLists();

        // The one centring bend after the last curve goes on the channel of whichever
        // note's events end last; the curves are what is compared.
        for (auto& [channel, values] : sent.bends)
            if (! values.empty() && values.back() == centre)
                values.pop_back();

        return sent;
    }

    static constexpr int centre = 8192;

    SplineComponent& curves() { return editor->getCurveEditor(); }
    sSplinePanel& panel() { return curves().splinePanel; }

    juce::Array<sPointButton*> markers()
    {
        const std::lock_guard<std::mutex> lock (panel().mutex);
        juce::Array<sPointButton*> all;

        for (auto* marker : panel().spline.points)
            all.add (marker);

        return all;
    }

    /** A point of `button` that no other component covers, for a click on it. */
    juce::Point<int> uncovered (juce::Component& button)
    {
        for (const auto& p : { button.getLocalBounds().getCentre(), juce::Point<int> (4, button.getHeight() / 2),
                               juce::Point<int> (button.getWidth() - 4, button.getHeight() / 2) })
            if (editor->getComponentAt (editor->getLocalPoint (&button, p)) == &button)
                return p;

        ADD_FAILURE() << "the note button is covered";
        return button.getLocalBounds().getCentre();
    }

    void clickNote (RealWindow::PeerMouse& mouse, int noteId, juce::ModifierKeys mods = {})
    {
        auto* button = buttonFor (noteId);
        ASSERT_NE (button, nullptr);
        // Keys held during the click are the keyboard's state, as JUCE reads it.
        juce::ModifierKeys::currentModifiers = mods;
        mouse.drag (*button, uncovered (*button), {}, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        juce::ModifierKeys::currentModifiers = {};
        RealWindow::pump (100);
    }

    /** A key typed while `target` has the keyboard focus. A click on one of the curve
        window's buttons takes the focus, so it goes back to the grid or the drawing panel
        first, as the user's click on an empty spot of it would. */
    void key (juce::ComponentPeer& peer, juce::Component& target, int code, juce::ModifierKeys mods = {})
    {
        if (! target.hasKeyboardFocus (false))
            target.grabKeyboardFocus();

        ASSERT_TRUE (target.hasKeyboardFocus (false));
        peer.handleKeyPress (juce::KeyPress (code, mods, 0));
        RealWindow::pump (100);
    }

    void snapshot (const char* stage)
    {
        RealWindow::pump (100);
        RealWindow::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                             (juce::String ("/tmp/korvanta_curve_road_") + stage + ".png").toRawUTF8());
    }

    /** The curve's own colour on the drawing panel: green, brighter than any grid line. */
    static bool isCurvePixel (juce::Colour c)
    {
        return c.getGreen() >= 145 && c.getRed() < 100 && c.getBlue() < 100;
    }

    /** The drawing panel as shown: every anchor marker is a light grey disc at its
        centre, and the curve passes next to it. */
    void expectMarkersAndCurveDrawn (const char* stage)
    {
        RealWindow::pump (100);
        const auto picture = panel().createComponentSnapshot (panel().getLocalBounds());
        RealWindow::savePng (picture, (juce::String ("/tmp/korvanta_curve_road_panel_") + stage + ".png").toRawUTF8());

        int anchors = 0, curvePixels = 0;

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                curvePixels += isCurvePixel (picture.getPixelAt (x, y)) ? 1 : 0;

        EXPECT_GT (curvePixels, 200) << stage;

        for (auto* marker : markers())
        {
            if (marker->isControlPoint)
                continue;

            ++anchors;
            const auto at = marker->getBounds().getCentre();

            if (! picture.getBounds().contains (at))
                continue; // an end marker may sit beyond the edge

            const auto c = picture.getPixelAt (at.x, at.y);
            const auto isMarkerFill = c.getRed() > 120 && std::abs (c.getRed() - c.getGreen()) < 16 && std::abs (c.getGreen() - c.getBlue()) < 16;
            EXPECT_TRUE (isMarkerFill) << stage << " marker at " << at.toString() << ": " << c.toDisplayString (false);

            bool curveNear = false;

            for (int dy = -12; dy <= 12 && ! curveNear; ++dy)
                for (int dx = -12; dx <= 12 && ! curveNear; ++dx)
                    if (picture.getBounds().contains (at.translated (dx, dy)))
                        curveNear = isCurvePixel (picture.getPixelAt (at.x + dx, at.y + dy));

            EXPECT_TRUE (curveNear) << stage << " curve near " << at.toString();
        }

        EXPECT_GT (anchors, 0) << stage;
    }
};

TEST_F (CurveEditorRoadTest, DrawSwitchSavePresetLoadItAndCopyCurvesWithTheMouseAndKeys)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    processor->isDemoFileScheduled = true;
    RealWindow::TestWindow window ("Curve editor road", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    auto& peer = *window.getPeer();
    RealWindow::PeerMouse mouse (window);

    constexpr int chA = 3, chB = 5, chC = 7;
    auto* pad = &padWith (0, { { 1, 60, 0, 96, chA }, { 2, 62, 96, 192, chB }, { 3, 64, 192, 288, chC } });
    RealWindow::pump (200);
    mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    RealWindow::pump (200);
    ASSERT_EQ (grid().noteButtonManager.buttons.size(), 3);
    EXPECT_TRUE (playPad().bends.empty()) << "no curves yet";

    // One note selected, H: the curve editor slides in to the editor's centre.
    clickNote (mouse, 1);
    ASSERT_EQ (grid().noteButtonManager.userSelectedArray.size(), 1);
    key (peer, grid(), 'H');
    ASSERT_TRUE (curves().isVisible());
    EXPECT_EQ (curves().currentNote, buttonFor (1));
    RealWindow::pump (2400);
    EXPECT_EQ (curves().getPosition(), juce::Point<int> (editor->getWidth() / 2, editor->getHeight() / 2));
    EXPECT_TRUE (curves().pitchRangeEditor.isEnabled());

    // The slid-in window covers part of the grid; it moves aside so the notes take clicks.
    curves().setTopLeftPosition (editor->getWidth() - curves().getWidth() - 10, editor->getHeight() - curves().getHeight() - 10);

    // Double clicks put markers in: note A bends.
    for (const auto& at : { juce::Point<int> (80, 60), juce::Point<int> (200, 200), juce::Point<int> (300, 40) })
        mouse.doubleClick (panel(), at);

    RealWindow::pump (100);
    ASSERT_GE (markers().size(), 3);
    auto sent = playPad();
    ASSERT_FALSE (sent.bends[chA].empty());
    EXPECT_EQ (sent.bends.count (chB) + sent.bends.count (chC), 0u);
    const auto drawnBends = sent.bends[chA];
    expectMarkersAndCurveDrawn ("1_double_clicked");

    // One anchor dragged down: other bends.
    sPointButton* anchor = nullptr;

    for (auto* marker : markers())
        if (! marker->isControlPoint && marker->getX() > 150 && marker->getX() < 250)
            anchor = marker;

    ASSERT_NE (anchor, nullptr);
    const auto grab = anchor->getLocalBounds().getCentre();
    mouse.drag (*anchor, grab, { grab.translated (0, 10), grab.translated (0, 30) }, juce::ModifierKeys::leftButtonModifier);
    sent = playPad();
    ASSERT_FALSE (sent.bends[chA].empty());
    EXPECT_NE (sent.bends[chA], drawnBends);
    const auto draggedBends = sent.bends[chA];

    // A demo curve replaces them: the sine, whose many distinct bends make every later
    // comparison (preset, copy) a comparison of the whole shape, not of one value.
    auto* demo = dynamic_cast<juce::Button*> (curves().demoPanel.findChildWithID (curves::demoButtonId (true, 2)));
    ASSERT_NE (demo, nullptr);
    mouse.drag (*demo, demo->getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    sent = playPad();
    ASSERT_FALSE (sent.bends[chA].empty());
    EXPECT_NE (sent.bends[chA], draggedBends);
    const auto demoBends = sent.bends[chA];
    ASSERT_GT (demoBends.size(), 10u);
    EXPECT_GT (*std::max_element (demoBends.begin(), demoBends.end()), 15000) << "the crest";
    EXPECT_LT (*std::min_element (demoBends.begin(), demoBends.end()), 1000) << "the trough";
    expectMarkersAndCurveDrawn ("2_demo");

    // B: Modulation, drawn with two double clicks; the bends stay.
    mouse.drag (panel(), { 10, 10 }, {}, juce::ModifierKeys::leftButtonModifier);
    key (peer, panel(), 'B');
    ASSERT_EQ (curves().controlType, config::midi::Modulation);
    EXPECT_TRUE (markers().isEmpty());

    for (const auto& at : { juce::Point<int> (60, 200), juce::Point<int> (320, 30) })
        mouse.doubleClick (panel(), at);

    sent = playPad();
    EXPECT_FALSE (sent.modulation[chA].empty());
    EXPECT_EQ (sent.bends[chA], demoBends);

    // And back to Pitch Bend (B steps through the four kinds): the demo curve shows again.
    for (int i = 0; i < 3; ++i)
    {
        RealWindow::pump (350); // the panel takes a key again only after a pause
        key (peer, panel(), 'B');
    }

    ASSERT_EQ (curves().controlType, config::midi::PitchBend);
    expectMarkersAndCurveDrawn ("3_back_to_bend");
    sent = playPad();
    EXPECT_EQ (sent.bends[chA], demoBends);
    EXPECT_FALSE (sent.modulation[chA].empty());
    snapshot ("3_back_to_bend");

    // Save as a preset named "Rise".
    mouse.drag (curves().saveButton, curves().saveButton.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    auto& saveBox = editor->getPresetPanel().saveBox;
    ASSERT_TRUE (saveBox.isShowing());
    saveBox.textEditor.setText ("Rise");
    mouse.drag (saveBox.confirmButton, saveBox.confirmButton.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FALSE (saveBox.isVisible());
    ASSERT_TRUE (editor->getPresetPanel().store.folder.getChildFile ("Rise.xml").existsAsFile());

    // Note B selected (the open editor follows it), the preset grid opened, the preset loaded.
    clickNote (mouse, 2);
    EXPECT_EQ (curves().currentNote, buttonFor (2));
    mouse.drag (curves().presetsButton, curves().presetsButton.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    auto& presets = editor->getPresetPanel();
    ASSERT_TRUE (presets.isVisible());
    ASSERT_EQ (presets.thumbnails.size(), 1);
    snapshot ("4_preset_grid");
    auto& thumbnail = *presets.thumbnails[0];
    mouse.drag (thumbnail, thumbnail.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    sent = playPad();
    EXPECT_EQ (sent.bends[chB], demoBends) << "the preset is note A's pitch-bend curve";
    EXPECT_EQ (sent.bends[chA], demoBends);
    expectMarkersAndCurveDrawn ("4_preset_loaded");
    mouse.drag (curves().presetsButton, curves().presetsButton.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_FALSE (presets.isVisible());

    // The curve editor closed; note B as the source (Ctrl+X), its curves onto A and C (Shift+X).
    mouse.drag (curves().closeButton, curves().closeButton.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_FALSE (curves().isVisible());
    clickNote (mouse, 2);
    key (peer, grid(), 'X', juce::ModifierKeys::ctrlModifier);
    clickNote (mouse, 1);
    clickNote (mouse, 3, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (grid().noteButtonManager.userSelectedArray.size(), 2);
    key (peer, grid(), 'X', juce::ModifierKeys::shiftModifier);

    sent = playPad();
    EXPECT_EQ (sent.bends[chC], demoBends);
    EXPECT_EQ (sent.bends[chA], demoBends);
    EXPECT_TRUE (sent.modulation[chA].empty()) << "B has no modulation curve: copying all of its curves clears A's";
    EXPECT_TRUE (sent.modulation[chC].empty());
    snapshot ("5_copied");
}

TEST_F (CurveEditorRoadTest, TheGridsHClosesThePresetPanelWithTheCurveWindow)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    processor->isDemoFileScheduled = true;
    RealWindow::TestWindow window ("Presets closed with the curve window", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    auto& peer = *window.getPeer();
    RealWindow::PeerMouse mouse (window);
    auto& presets = editor->getPresetPanel();
    const auto click = [&mouse] (juce::Component& c)
    { mouse.drag (c, c.getLocalBounds().getCentre(), {}, juce::ModifierKeys::leftButtonModifier); };

    auto* pad = &padWith (0, { { 1, 60, 0, 96 }, { 2, 62, 96, 192 } });
    RealWindow::pump (200);
    click (*pad);
    RealWindow::pump (200);
    clickNote (mouse, 1);
    key (peer, grid(), 'H');
    ASSERT_TRUE (curves().isVisible());
    RealWindow::pump (2400); // the first opening slides the window in

    click (curves().presetsButton);
    ASSERT_TRUE (presets.isShowing());

    key (peer, grid(), 'H');
    ASSERT_FALSE (curves().isVisible());
    EXPECT_FALSE (presets.isVisible()) << "the preset panel left over the file browser";

    // Opened again, the window comes without the panel, and one press of User Presets shows it.
    RealWindow::pump (150); // beyond the grid's key-repeat filter
    key (peer, grid(), 'H');
    ASSERT_TRUE (curves().isVisible());
    EXPECT_FALSE (presets.isVisible());
    click (curves().presetsButton);
    EXPECT_TRUE (presets.isShowing());
}
