/*
 * Checks the curve window's state directly, through the grid's open and close calls, button
 * triggers and one preset callback, with no mouse, key or audio involved. A test puts notes into
 * the grid's selection, opens the window, then compares its fields, markers and position with the
 * selected note. Opening reads the selection, so that has to be set first. Steps that finish on
 * the message thread, such as the wait before the slide and button clicks, need the dispatch loop
 * run before their result can be checked.
 */
#include "core/ConfigMidi.h"
#include "curves/PresetFiles.h"
#include "tests/curves/CurveTestPoints.h"
#include "tests/editor/GridEditFixture.h"

#include <vector>

/** The curve window as the editor opens, fills, slides and closes it, and its presets. */
class CurveEditorWiringTest : public GridEditFixture
{
protected:
    void SetUp() override
    {
        GridEditFixture::SetUp();
        // Two notes end to end on pad 0: id 1 on channel 3 and id 2 on channel 5. The channels
        // differ so that the channel field tells which note the window was filled from.
        show (padWith (0, { { 1, 60, 0, 96, 3 }, { 2, 62, 96, 192, 5 } }));
        // Messages are collected instead of shown, so a test can compare their exact text and
        // count.
        editor->showBubbleMessage = [this] (juce::Component*, juce::String text) { bubbles.push_back (text); };
    }

    SplineComponent& window() { return editor->getCurveEditor(); }
    CurveEditorWiring& wiring() { return editor->getCurveEditorWiring(); }

    // Replaces the grid's selection without a click. Each id must belong to a shown note, because
    // the button found for it is added unchecked.
    void select (std::initializer_list<int> noteIds)
    {
        auto& selection = grid().noteButtonManager.userSelectedArray;
        selection.clear();

        for (const auto id : noteIds)
            selection.add (buttonFor (id));
    }

    juce::Array<juce::Point<int>> shownMarkers()
    {
        // The lock is held until the returned array has been built, so the markers cannot change
        // halfway through the copy by code that takes the same mutex.
        const std::lock_guard<std::mutex> lock (window().splinePanel.mutex);
        return window().splinePanel.spline.markerPositions();
    }

    std::vector<juce::String> bubbles;
};

TEST_F (CurveEditorWiringTest, OpeningNeedsExactlyOneSelectedNote)
{
    for (const auto& selection : { std::vector<int> {}, std::vector<int> { 1, 2 } })
    {
        auto& selected = grid().noteButtonManager.userSelectedArray;
        selected.clear();

        for (const auto id : selection)
            selected.add (buttonFor (id));

        // Emptied for each selection, since the check below expects exactly one message; the first
        // round's would otherwise still be there in the second.
        bubbles.clear();
        grid().openCcCurveEditor();

        EXPECT_EQ (bubbles, std::vector<juce::String> { "[Midi CC] Please select one note first, please do not select multiple notes!" });
        EXPECT_FALSE (window().isVisible());
        EXPECT_EQ (window().currentNote, nullptr);
        EXPECT_FALSE (wiring().isWaitingToSlide());
    }
}

TEST_F (CurveEditorWiringTest, OpeningFillsTheWindowFromTheNoteAndHandsItsSettingsToThePreviousNote)
{
    auto& a = *buttonFor (1);
    auto& b = *buttonFor (2);
    *a.curves().pointsOf (config::midi::PitchBend) = pts ({ { -5, 121 }, { 100, 20 }, { 379, 121 } });
    *a.curves().pointsOf (config::midi::Modulation) = pts ({ { -5, 247 }, { 379, 10 } });
    // Both values differ from the 12 and 8 that note A shows, so a field left over from A would be
    // noticed.
    b.curveSettingA = 24;
    b.curveSettingB = 16;

    select ({ 1 });
    grid().openCcCurveEditor();

    ASSERT_TRUE (window().isVisible());
    EXPECT_TRUE (bubbles.empty());
    EXPECT_EQ (window().currentNote, &a);
    EXPECT_EQ (window().channelEditor.getText(), "3");
    EXPECT_EQ (window().pitchRangeEditor.getText(), "12");
    EXPECT_EQ (window().gridEditor.getText(), "8");
    EXPECT_EQ (shownMarkers(), *a.curves().pointsOf (config::midi::PitchBend));
    // Pitch bend is the type on display; the modulation points must be loaded too, though they are
    // not the ones shown.
    EXPECT_EQ (*window().splinePanel.spline.storedPoints (config::midi::Modulation), *a.curves().pointsOf (config::midi::Modulation));
    EXPECT_TRUE (grid().isCcCurveEditorVisible());

    // Note B has no curve: A's markers must not stay on screen as B's.
    select ({ 2 });
    grid().openCcCurveEditor();

    EXPECT_EQ (window().currentNote, &b);
    EXPECT_TRUE (shownMarkers().isEmpty());
    EXPECT_TRUE (window().splinePanel.spline.storedPoints (config::midi::Modulation)->isEmpty());
    EXPECT_EQ (window().channelEditor.getText(), "5");
    EXPECT_EQ (window().pitchRangeEditor.getText(), "24");
    EXPECT_EQ (window().gridEditor.getText(), "16");
    EXPECT_EQ (window().splinePanel.pitchRange, 24);
    EXPECT_EQ (window().splinePanel.grid, 16);
    // The settings travel backwards: A was showing 12 and 8, and after the switch to B it holds
    // B's 24 and 16.
    EXPECT_EQ ((int) a.curveSettingA, 24);
    EXPECT_EQ ((int) a.curveSettingB, 16);
    EXPECT_EQ (a.findCurves()->pitchBendPoints.size(), 3) << "opening another note leaves A's curves alone";

    grid().closeCcCurveEditor();
    EXPECT_FALSE (window().isVisible());
    EXPECT_FALSE (grid().isCcCurveEditorVisible());
}

TEST_F (CurveEditorWiringTest, TheFirstOpeningThatNeverShowsPlacesTheWindowAtTheCentreOnce)
{
    // Headless, the window never shows: the wait gives up and places it without a slide.
    wiring().showWaitLimitMs = 0;
    const auto waiting = window().getPosition();
    // An x equal to the editor's width puts the window just past the right edge, out of sight
    // until it is placed.
    EXPECT_EQ (waiting, juce::Point<int> (editor->getWidth(), editor->getHeight() / 2));

    select ({ 1 });
    grid().openCcCurveEditor();
    ASSERT_TRUE (wiring().isWaitingToSlide());
    EXPECT_FALSE (wiring().isIntroShown());

    // A marker value: once the wait is over the field must read 12 again, which shows that the
    // note's settings are written back into it.
    window().pitchRangeEditor.setText ("30", false);
    // The wait ends on the message thread, so nothing moves until the loop runs.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    EXPECT_FALSE (wiring().isWaitingToSlide());
    EXPECT_TRUE (wiring().isIntroShown());
    EXPECT_EQ (window().getPosition(), juce::Point<int> (editor->getWidth() / 2, editor->getHeight() / 2));
    EXPECT_EQ (wiring().runningMover(), nullptr);
    EXPECT_TRUE (window().pitchRangeEditor.isEnabled());
    EXPECT_EQ (window().pitchRangeEditor.getText(), "12");

    // Later openings neither wait nor move.
    window().setTopLeftPosition (10, 10);
    grid().closeCcCurveEditor();
    grid().openCcCurveEditor();
    EXPECT_FALSE (wiring().isWaitingToSlide());
    EXPECT_EQ (window().getPosition(), juce::Point<int> (10, 10));
}

TEST_F (CurveEditorWiringTest, UserPresetsListsAtMostFiftyAndTogglesAndCloseHidesThem)
{
    auto& presets = editor->getPresetPanel();
    const auto folder = presets.store.folder;
    // The test writes 60 presets, so it stops here unless the store lies under the fixture's home
    // folder.
    ASSERT_TRUE (folder.isAChildOf (home));

    juce::Image picture (juce::Image::RGB, 384, 252, true);
    auto points = pts ({ { -5, 121 }, { 379, 121 } });

    // Padding gives p00 to p59, names of equal length whose text order is also their number order.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ (presets.store.savePresetAndThumnail ("p" + juce::String (i).paddedLeft ('0', 2), points, picture),
                   presetsBrowse::saved);

    select ({ 1 });
    grid().openCcCurveEditor();

    window().presetsButton.triggerClick();
    // triggerClick only posts the click; the loop has to run before the panel reacts.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (presets.isVisible());
    EXPECT_EQ (presets.thumbnails.size(), 50);
    EXPECT_EQ (presets.getWidth(), CurveEditorWiring::presetPanelWidthPx);
    EXPECT_EQ (presets.getHeight(), editor->getHeight());

    window().presetsButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (presets.isVisible());

    // Opened a third time so that the close button has a visible panel to hide.
    window().presetsButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (presets.isVisible());
    window().closeButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (window().isVisible());
    EXPECT_FALSE (presets.isVisible());
}

TEST_F (CurveEditorWiringTest, APresetChosenOrSavedCarriesTheShownMarkers)
{
    auto& presets = editor->getPresetPanel();
    select ({ 1 });
    grid().openCcCurveEditor();

    auto drawn = pts ({ { -5, 121 }, { 150, 30 }, { 379, 121 } });
    // Calls the panel's callback directly, standing in for a click on a thumbnail.
    presets.onPresetSelected (drawn);
    EXPECT_EQ (shownMarkers(), drawn);
    EXPECT_EQ (*buttonFor (1)->curves().pointsOf (config::midi::PitchBend), drawn) << "the chosen preset is the note's curve";

    window().saveButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (presets.saveBox.isVisible());
    EXPECT_EQ (presets.saveBox.getParentComponent(), &window().splinePanel);
    EXPECT_EQ (presets.saveBox.points, drawn);
    // The picture to be saved covers the whole drawing panel, at the panel's own size.
    EXPECT_EQ (presets.saveBox.image.getBounds(), window().splinePanel.getLocalBounds());
}
