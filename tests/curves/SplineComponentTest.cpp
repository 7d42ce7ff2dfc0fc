/*
 * Drives the curve window through its demo buttons, controller box, text boxes, keys and mouse,
 * then looks at both the panel's markers and the curve data on the note. Points go into the
 * panel's spline first, and from there to the current note if it can be edited; the apply callback
 * then fires, and the fixture counts it. The panel's mutex guards the spline, so the markers are
 * read under it, while the callback must run with it released. Text typed into a box takes effect
 * only once the message loop has run. The last two tests render the window to an image and probe
 * single pixels.
 */
#include "curves/SplineComponent.h"
#include "curves/presetComponent.h"

#include "core/ConfigMidi.h"
#include "curves/DemoCurves.h"
#include "curves/PresetFiles.h"
#include "pianoroll/NoteButton.h"

#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using ViewTestEvents::mouseAt;

namespace
{
// Channel 2 differs from the 1 that the channel box shows at first, so a test can tell that
// rejected text left the note alone.
ltMidi::ltMidiNote noteWithId (int id)
{
    ltMidi::ltMidiNote note;
    note.id = id;
    note.channel = 2;
    return note;
}

// The attempt has to come from a second thread, because try_lock on a std::mutex that the calling
// thread already owns is undefined. The join makes the result ready before it is read, and a lock
// that was taken is given back at once.
bool isHeldElsewhere (std::mutex& mutex)
{
    bool took = false;
    std::thread ([&] { took = mutex.try_lock(); if (took) mutex.unlock(); }).join();
    return ! took;
}

// Runs the message loop for 30 ms so that messages already posted reach their components before
// the test goes on.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}
} // namespace

/** The curve window at its usual size on one note, its apply callback counted. */
class SplineComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.currentNote = &note;
        window.onApplyNoteCurves = [this] (NoteButton* applied, bool store)
        {
            EXPECT_EQ (applied, &note);
            EXPECT_TRUE (store);
            // The callback runs on the thread that applied the curve, so the check needs the
            // helper's own thread to see a lock left held.
            EXPECT_FALSE (isHeldElsewhere (window.splinePanel.mutex)) << "applied with the panel's mutex released";
            ++applies;
        };
        // Each reading is a second later than the one before, so nothing timed with this clock
        // depends on how fast the test runs.
        window.splinePanel.nowMs = [this] { return clockMs += 1000; };
    }

    void clickDemo (const juce::String& id) { window.demoPanel.applyDemo (id); }

    // Returns a copy made under the lock. Don't call it with the mutex already held: a std::mutex
    // can't be locked twice by one thread.
    juce::Array<juce::Point<int>> markers()
    {
        const std::lock_guard<std::mutex> lock (window.splinePanel.mutex);
        return window.splinePanel.spline.markerPositions();
    }

    // By default the box's change handler has run by the time this returns. With
    // dontSendNotification the box shows the new id but no switch takes place, so tests that need
    // it set window.controlType themselves.
    void select (int controlType, juce::NotificationType notification = juce::sendNotificationSync)
    {
        window.controlTypeBox.setSelectedId (controlType, notification);
    }

    // The editor posts its change message instead of calling the handler directly, so without the
    // pump the checks would still see the old values.
    void type (juce::TextEditor& box, const juce::String& text)
    {
        box.setText (text, true);
        pump();
    }

    // Declared before the window, so it is destroyed after it and the window's pointer to the note
    // stays valid throughout.
    NoteButton note { 0, noteWithId (7), { 0, 0, 40, 10 } };
    SplineComponent window { nullptr };
    int applies = 0;
    juce::int64 clockMs = 0;
};

TEST_F (SplineComponentTest, BuiltOnPitchBendWithTheDefaultBoxes)
{
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 480, 300));
    EXPECT_EQ (window.splinePanel.getBounds(), juce::Rectangle<int> (96, 0, 384, 252));
    EXPECT_EQ (window.closeButton.getBounds(), juce::Rectangle<int> (2, 231, 92, 21));
    EXPECT_EQ (window.controlTypeBox.getSelectedId(), config::midi::PitchBend);
    EXPECT_EQ (window.controlTypeBox.getNumItems(), 4);
    // Takes an index counted from 0, so this is the third entry.
    EXPECT_EQ (window.controlTypeBox.getItemId (2), config::midi::Volume);
    EXPECT_EQ (window.pitchRangeEditor.getText(), "12");
    EXPECT_EQ (window.gridEditor.getText(), "8");
    EXPECT_EQ (window.channelEditor.getText(), "1");
    EXPECT_FLOAT_EQ (window.splinePanel.curveStep, 0.011f);
    EXPECT_EQ (applies, 0);
}

TEST_F (SplineComponentTest, FlatLineAppliesOnePitchBendSampleAtTheMiddle)
{
    clickDemo ("splineDemoImgButtom_0");

    EXPECT_EQ (applies, 1);
    EXPECT_EQ (note.curveType, config::midi::PitchBend);
    EXPECT_EQ (note.curves().pitchBendPoints, curves::demoCurvePoints ("splineDemoImgButtom_0", config::midi::PitchBend));
    // Every point lies at the same height, so a single sample at time 0 is enough; 0.5 is the
    // middle of the value range.
    EXPECT_EQ (note.curves().pitchBendCurve, (vals ({ { 0.0f, 0.5f } })));
    EXPECT_TRUE (note.curves().modulationPoints.isEmpty()) << "only the kind on screen is written";
    // Setting A carries the pitch range and setting B the grid, here still the values the boxes
    // start with.
    EXPECT_EQ (note.curveSettingA, 12);
    EXPECT_EQ (note.curveSettingB, 8);
}

TEST_F (SplineComponentTest, ModulationStartsFromTheBottomLine)
{
    select (config::midi::Modulation, juce::dontSendNotification);

    // Must be a named list, since loadCurvePoints fills an empty one in place with the default
    // line.
    juce::Array<juce::Point<int>> empty;
    window.loadCurvePoints (empty);
    EXPECT_EQ (empty.size(), 7) << "the default line, changed in the caller's list";

    for (const auto& p : markers())
        EXPECT_EQ (p.y, 247);

    EXPECT_EQ (note.curves().modulationPoints.getFirst(), juce::Point<int> (-5, 247));
    EXPECT_EQ (note.curveType, config::midi::Modulation);
    EXPECT_EQ (applies, 1);

    // A demo around the middle: the middle goes to the bottom, the rest stays.
    clickDemo ("splineDemoImgButtom__1");
    // Marker positions are top left corners, 5 px before the centre: -5 puts the centre on the top
    // border at 0, and 247 puts it on the bottom border at 252.
    for (const auto& p : markers())
        EXPECT_TRUE (p.y == -5 || p.y == 247) << p.toString();

    // A volume flat line is higher than the middle.
    select (config::midi::Volume, juce::dontSendNotification);
    window.controlType = config::midi::Volume;
    clickDemo ("splineDemoImgButtom_0");
    // Smaller y is higher up: 70 against 121 for the middle line.
    EXPECT_EQ (markers().getFirst().y, 70);
}

TEST_F (SplineComponentTest, DemoListsLoadUnchangedAndAPresetsHugeCoordinatesStopOnThePanel)
{
    using namespace config::midi;

    for (const auto kind : { PitchBend, Modulation, Volume, Pan })
    {
        // The silent selection keeps the switch from loading the kind's stored markers, so the
        // controller type is set by hand.
        select (kind, juce::dontSendNotification);
        window.controlType = kind;

        for (const auto bottomRow : { false, true })
        {
            for (int i = 0; i < curves::demoButtonsPerRow; ++i)
            {
                SCOPED_TRACE (juce::String (kind) + " " + curves::demoButtonId (bottomRow, i));
                // Not const, because loading may change it. The checks below compare with the list
                // as it is after the call.
                auto list = curves::demoCurvePoints (curves::demoButtonId (bottomRow, i), kind);
                ASSERT_FALSE (list.isEmpty());

                // The list as the window hands it on (for modulation its middle moved down).
                window.loadCurvePoints (list);
                EXPECT_EQ (markers(), list);
                EXPECT_EQ (*note.curves().pointsOf (kind), list);
            }
        }
    }

    // A preset read as atoi reads it: the coordinates saturate, and the markers stop where
    // a drag would, their centres on the border.
    select (PitchBend, juce::dontSendNotification);
    window.controlType = PitchBend;
    // The first point has no y, which reads as 0, and its x stops at 379, where the centre is on
    // the right border at 384. The second saturates both ways and ends at (-5, 247). The points
    // keep the file's order and aren't sorted by x.
    const auto preset = juce::parseXML ("<a><b x=\"2147483647\"/><b x=\"-99999999999\" y=\"99999999999\"/></a>");
    ASSERT_NE (preset, nullptr);
    auto points = curves::presets::xmlToPoints (*preset);
    window.loadCurvePoints (points);

    EXPECT_EQ (markers(), pts ({ { 379, 0 }, { -5, 247 } }));
    EXPECT_EQ (note.curves().pitchBendPoints, markers());
}

TEST_F (SplineComponentTest, SwitchingControllersKeepsEachKindsMarkers)
{
    clickDemo ("splineDemoImgButtom_3");
    const auto pitchBend = markers();
    ASSERT_EQ (applies, 1);

    // The switch stores the pitch bend markers under their own kind before the panel shows pan's
    // empty list.
    select (config::midi::Pan);
    EXPECT_TRUE (markers().isEmpty()) << "pan has no curve yet";
    EXPECT_EQ (window.splinePanel.spline.pitchBendPoints, pitchBend);
    EXPECT_EQ (window.controlType, config::midi::Pan);
    EXPECT_EQ (applies, 1) << "an empty kind leaves the note alone";

    clickDemo ("splineDemoImgButtom__6");
    EXPECT_EQ (note.curveType, config::midi::Pan);
    EXPECT_FALSE (note.curves().panCurve.isEmpty());

    select (config::midi::PitchBend);
    EXPECT_EQ (markers(), pitchBend);
    EXPECT_EQ (window.splinePanel.spline.panPoints, curves::demoCurvePoints ("splineDemoImgButtom__6", 0));
    // One apply for the pitch bend demo, one for the pan demo and one for the return to pitch
    // bend. The switch to the empty pan added none.
    EXPECT_EQ (applies, 3) << "the restored curve is applied again";
    EXPECT_EQ (note.curveType, config::midi::PitchBend);
}

TEST_F (SplineComponentTest, NoNoteOrANegativeIdIsNeverWritten)
{
    // A negative id means the note can't be edited: the panel takes the demo's 7 markers, but
    // nothing reaches the note's curves.
    note.note.id = -1;
    clickDemo ("splineDemoImgButtom_0");
    EXPECT_EQ (markers().size(), 7) << "the panel still shows it";
    EXPECT_TRUE (note.curves().pitchBendPoints.isEmpty());

    select (config::midi::Pan);
    EXPECT_EQ (window.controlType, config::midi::PitchBend) << "no switch without an editable note";

    window.currentNote = nullptr;
    // With no note at all, the update has to return without firing the callback.
    window.updateNoteButton();
    EXPECT_EQ (applies, 0);
}

TEST_F (SplineComponentTest, KeyBStepsTheControllerWhileShown)
{
    // The key works only while the window is visible, as the last part of the test shows.
    window.setVisible (true);
    juce::Array<int> seen;

    for (int i = 0; i < 4; ++i)
    {
        window.splinePanel.keyPressed (juce::KeyPress ('b'));
        // Lets a change that the box sends later arrive before the next key is pressed.
        pump();
        seen.add (window.controlTypeBox.getSelectedId());
    }

    using namespace config::midi;
    EXPECT_EQ (seen, (juce::Array<int> { Modulation, Volume, Pan, PitchBend }));
    EXPECT_EQ (window.controlType, PitchBend) << "each step ran the switch";

    window.setVisible (false);
    window.splinePanel.keyPressed (juce::KeyPress ('b'));
    pump();
    EXPECT_EQ (window.controlTypeBox.getSelectedId(), PitchBend);
}

TEST_F (SplineComponentTest, BoxesApplyOnlyUsableValues)
{
    // Too small a number is ignored and the old value stays, while too large a one is cut to the
    // limit: 1 leaves the range at 12, but 400 gives 48. The grid does the same, with 0 leaving 8
    // and 99999 giving 384.
    type (window.pitchRangeEditor, "1");
    EXPECT_EQ (window.splinePanel.pitchRange, 12);

    type (window.pitchRangeEditor, "24");
    EXPECT_EQ (window.splinePanel.pitchRange, 24);
    EXPECT_EQ (window.splinePanel.spline.pitchRange, 24);
    // The setting reaches the note at once, without an apply.
    EXPECT_EQ (note.curveSettingA, 24);

    type (window.pitchRangeEditor, "400");
    EXPECT_EQ (window.splinePanel.pitchRange, 48);

    type (window.gridEditor, "0");
    EXPECT_EQ (window.splinePanel.grid, 8);
    type (window.gridEditor, "99999");
    EXPECT_EQ (window.splinePanel.grid, 384);
    EXPECT_EQ (note.curveSettingB, 384);

    int channelEdits = 0;
    // Id 7 is the fixture's note, and the value is the channel as typed. The kind is also 10, but
    // it is a separate argument.
    note.onGroupEdit = [&] (int id, int kind, double value)
    {
        EXPECT_EQ (id, 7);
        EXPECT_EQ (kind, 10);
        EXPECT_EQ (value, 10.0);
        ++channelEdits;
    };

    // Neither 17 nor an empty box changes the note or reports an edit. Only the 10 below does,
    // which leaves the count at 1.
    type (window.channelEditor, "17");
    type (window.channelEditor, "");
    EXPECT_EQ (note.note.channel, 2);
    type (window.channelEditor, "10");
    EXPECT_EQ (note.note.channel, 10);
    EXPECT_EQ (channelEdits, 1);
    EXPECT_EQ (applies, 0) << "boxes change the curve only at the next apply";
}

TEST_F (SplineComponentTest, CloseHidesTheWindowAndThePresets)
{
    int closes = 0, toggles = 0;
    window.onClose = [&] { ++closes; };
    window.onTogglePresets = [&] { ++toggles; };

    window.setVisible (true);
    window.closeButton.onClick();
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closes, 1);

    window.setVisible (true);
    // The key goes the same way as the button: the window hides and onClose fires again.
    window.splinePanel.keyPressed (juce::KeyPress ('h'));
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closes, 2);

    // The window is hidden by now, yet P still toggles the presets, unlike B, which does nothing
    // then.
    window.splinePanel.keyPressed (juce::KeyPress ('p'));
    window.presetsButton.onClick();
    EXPECT_EQ (toggles, 2);
}

TEST_F (SplineComponentTest, CommandACopiesTheSourceNote)
{
    clickDemo ("splineDemoImgButtom_3");
    window.splinePanel.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (window.copySourceNote, &note);

    NoteButton other { 0, noteWithId (8), { 0, 0, 40, 10 } };
    window.currentNote = &other;
    // Cmd+A remembers the note itself, so changing the current note doesn't move the copy source
    // along.
    EXPECT_EQ (window.copySourceNote, &note) << "kept until the next Cmd+A";
}

TEST_F (SplineComponentTest, ShiftCommandDragCopiesTheSelectionToTheDropPlace)
{
    auto curve = pts ({ { -5, 121 }, { 100, 50 }, { 200, 121 }, { 360, 50 }, { 379, 121 } });
    window.loadCurvePoints (curve);
    ASSERT_EQ (applies, 1);

    auto& panel = window.splinePanel;
    auto& band = panel.selectionRectangle;
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // A right drag on the panel draws the selection. From (90, 40) to (370, 70) it takes in the
    // markers at (100, 50) and (360, 50) and leaves out the three at y 121.
    panel.mouseDown (mouseAt (panel, { 90.0f, 40.0f }, { 90.0f, 40.0f }, right));
    panel.mouseDrag (mouseAt (panel, { 370.0f, 70.0f }, { 90.0f, 40.0f }, right));
    panel.mouseUp (mouseAt (panel, { 370.0f, 70.0f }, { 90.0f, 40.0f }, right));
    ASSERT_EQ (panel.spline.selection.size(), 2);

    const auto copyMods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier
                                              | juce::ModifierKeys::commandModifier);
    // Counted from the band's own corner, because the band receives these events and not the
    // panel.
    const juce::Point<float> grab (20.0f, 10.0f);
    band.mouseDown (mouseAt (band, grab, grab, copyMods));
    EXPECT_TRUE (panel.dragImage.isVisible());
    band.mouseDrag (mouseAt (band, grab + juce::Point<float> (40.0f, 0.0f), grab, copyMods));
    // The band's left edge is at 90, so a drag of 40 px puts the image at 130. The markers stay
    // put until the release.
    EXPECT_EQ (panel.dragImage.getX(), 130);
    band.mouseUp (mouseAt (band, grab + juce::Point<float> (40.0f, 0.0f), grab, copyMods));

    // 100 + 40 = 140, while 360 + 40 = 400 stops at 379. At equal x the marker that was already
    // there comes before the copy.
    EXPECT_EQ (markers(), (pts ({ { -5, 121 }, { 100, 50 }, { 140, 50 }, { 200, 121 },
                                                           { 360, 50 }, { 379, 121 }, { 379, 50 } })))
        << "copies 40 px to the right, clamped at the right edge, sorted in";
    ASSERT_EQ (panel.spline.selection.size(), 2);
    // The selection has moved from the originals to the copies.
    EXPECT_EQ (panel.spline.selection[0]->getPosition(), juce::Point<int> (140, 50));
    EXPECT_EQ (band.getX(), 130) << "the band goes to the drop place";
    EXPECT_FALSE (panel.dragImage.isVisible());
    EXPECT_EQ (applies, 2);
    EXPECT_EQ (note.curves().pitchBendPoints.size(), 7);
}

//==============================================================================
class SplineComponentScreenshotTest : public DialogTestSupport::EnglishEditorFixture
{
};

TEST_F (SplineComponentScreenshotTest, DrawsTheCurveMarkersAndControls)
{
    SplineComponent window (editor.get());
    NoteButton note { 0, noteWithId (3), { 0, 0, 40, 10 } };
    window.currentNote = &note;
    window.demoPanel.applyDemo ("splineDemoImgButtom__2");

    const auto image = DialogTestSupport::render (window);
    DialogTestSupport::saveScreenshot (image, "curve_editor");

    EXPECT_EQ (window.controlTypeBox.getText().trim(), "Pitch Bend");
    EXPECT_EQ (window.saveButton.getButtonText().trim(), "Save");

    // The sine falling from its crest: the curve's green at a sample of the second segment.
    ASSERT_GT (note.curves().pitchBendCurve.size(), 4);
    // The panel starts 96 px into the window, so this is x 168 on the panel itself.
    const auto crest = image.getPixelAt (96 + 168, 68);
    EXPECT_GT (crest.getGreen(), 120);
    EXPECT_LT (crest.getRed(), 120);

    // A marker: white, on the panel's left edge at the middle line.
    const auto marker = image.getPixelAt (96 + 1, 126);
    EXPECT_GT (marker.getRed(), 200);
    EXPECT_GT (marker.getBlue(), 200);

    // The demo strip shows its pictures: not one flat colour.
    const auto strip = image.getClippedImage ({ 0, 252, 480, 48 });
    std::set<juce::uint32> colours;

    // Every third pixel each way gives 160 by 16 samples, enough to find the colours without
    // reading the whole strip.
    for (int y = 0; y < strip.getHeight(); y += 3)
        for (int x = 0; x < strip.getWidth(); x += 3)
            colours.insert (strip.getPixelAt (x, y).getARGB());

    EXPECT_GT (colours.size(), 20u);
}

TEST_F (SplineComponentScreenshotTest, SaveBoxSitsOverTheMiddleOfThePanel)
{
    SplineComponent window (editor.get());
    presetComponent presets { editor.get() };
    window.demoPanel.getControllerType = [] { return (int) config::midi::PitchBend; };
    window.demoPanel.applyDemo ("splineDemoImgButtom_2");

    // Left empty, since only the box's place and look are checked and nothing is saved.
    juce::Array<juce::Point<int>> points;
    auto picture = window.splinePanel.createComponentSnapshot (window.splinePanel.getLocalBounds());
    presets.showCreatePresetBox (&window.splinePanel, points, picture);
    presets.saveBox.textEditor.setText ("Swell", false);

    const auto image = DialogTestSupport::render (window);
    DialogTestSupport::saveScreenshot (image, "curve_editor_save_box");

    // Relative to the panel, not the window: (384 - 200) / 2 = 92 and (252 - 120) / 2 = 66.
    EXPECT_EQ (presets.saveBox.getBounds(), juce::Rectangle<int> (92, 66, 200, 120));
    EXPECT_EQ (presets.saveBox.confirmButton.getButtonText(), "Confirm");
    EXPECT_EQ (presets.saveBox.cancelButton.getButtonText(), "Cancel");

    // The box covers the curve: its field and buttons, not the panel's grid, at the centre.
    const auto centre = image.getPixelAt (96 + 192, 126);
    EXPECT_NE (centre.getARGB(), image.getPixelAt (96 + 20, 126).getARGB());
}
