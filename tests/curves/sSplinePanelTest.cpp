/*
 * Drives the curve drawing panel with synthetic mouse events and key presses, then reads back
 * marker bounds, the selection and callback counts. Markers are 10 px square child components
 * placed by their top-left corner, so a position of -5 puts the centre on the panel's edge. The
 * marker list is guarded by panel.mutex: load and positions take it, while the handlers are called
 * with it free. The panel sits in a window component inside a host, because some input moves or
 * hides that window and not the panel.
 */
#include "curves/sSplinePanel.h"

#include "tests/pianoroll/ViewTestEvents.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

using ViewTestEvents::mouseAt;

namespace
{
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
const auto command = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
} // namespace

/** The drawing panel at its usual 384 × 252 inside a stand-in window, inside a host. */
class sSplinePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.setSize (1000, 800);
        host.addAndMakeVisible (window);
        window.setBounds (100, 100, 480, 300);
        window.addAndMakeVisible (panel);
        panel.setBounds (96, 0, 384, 252);
        // Points the spline at the panel's own mutex, so both work under the same lock that load
        // and positions take.
        panel.spline.mutex = &panel.mutex;
        // Each reading of this clock is a second later than the last, so pressing a key twice in a
        // test is not mistaken for auto-repeat.
        panel.nowMs = [this] { return clockMs += 1000; };
        panel.spline.onChanged = [this] { ++changes; };
    }

    void load (std::initializer_list<juce::Point<int>> positions) { load (pts (positions)); }

    // createPath rebuilds the markers, so it runs under the lock. Loading does not raise
    // onChanged, which lets the tests count just the edits they make.
    void load (const juce::Array<juce::Point<int>>& positions)
    {
        const std::lock_guard<std::mutex> lock (panel.mutex);
        panel.createPath (0, 0, 10.0f, positions);
    }

    juce::Array<juce::Point<int>> positions()
    {
        const std::lock_guard<std::mutex> lock (panel.mutex);
        return panel.spline.markerPositions();
    }

    bool press (const juce::KeyPress& key) { return panel.keyPressed (key); }

    // Declared before the panel and therefore destroyed after it, so the child goes before its
    // parents.
    juce::Component host, window;
    sSplinePanel panel { nullptr };
    juce::int64 clockMs = 0;
    int changes = 0;
};

TEST_F (sSplinePanelTest, DoubleClickAddsASnappedAnchorAndControlPoint)
{
    // Columns of 48 px and rows of 10.5 px: (50, 64) lies 2 px right of x 48 and 1 px
    // below y 63, so both snap and the markers centre on that crossing.
    panel.mouseDoubleClick (mouseAt (panel, { 50.0f, 64.0f }, { 50.0f, 64.0f }, left));

    ASSERT_EQ (panel.spline.points.size(), 2);
    EXPECT_EQ (changes, 1);

    juce::Array<int> ids;
    int controlPoints = 0;

    for (auto* marker : panel.spline.points)
    {
        // The crossing at (48, 63) is the markers' centre, so their corner is 5 px less each way:
        // (43, 58).
        EXPECT_EQ (marker->getBounds(), juce::Rectangle<int> (43, 58, 10, 10));
        EXPECT_EQ (marker->getParentComponent(), &panel);
        ids.add (marker->pointId);
        controlPoints += marker->isControlPoint ? 1 : 0;
    }

    // Sorted because the order in which the anchor and its control point enter the list is not
    // part of the rule; together they use ids 1 and 2.
    ids.sort();
    EXPECT_EQ (ids, (juce::Array<int> { 1, 2 }));
    EXPECT_EQ (controlPoints, 1);

    // Off the grid, the marker's corner lands on the click.
    panel.mouseDoubleClick (mouseAt (panel, { 72.0f, 37.0f }, { 72.0f, 37.0f }, left));
    EXPECT_EQ (panel.spline.points.size(), 4);
    // The column lines at 48 and 96 are 24 px away, and the row lines at 31.5 and 42 are 5.5 and 5
    // px away. That is too far to snap, so the click becomes the corner and not the centre.
    EXPECT_EQ (positions()[2], juce::Point<int> (72, 37));
    EXPECT_EQ (panel.spline.points[3]->pointId, 4);
}

TEST_F (sSplinePanelTest, DragSnapsAndStaysBetweenNeighboursAndOnThePanel)
{
    load ({ { 40, 100 }, { 100, 100 }, { 200, 100 } });
    auto* middle = panel.spline.points[1];
    const auto drag = [&] (juce::Point<float> panelPos, juce::ModifierKeys mods)
    {
        // Marker events are relative to the marker, which moves with every drag, so the panel
        // position is converted again from its current place on each call.
        middle->mouseDrag (mouseAt (*middle, panelPos - middle->getPosition().toFloat(), {}, mods));
        return middle->getPosition();
    };

    middle->mouseDown (mouseAt (*middle, { 5.0f, 5.0f }, { 5.0f, 5.0f }, left));
    EXPECT_EQ (panel.spline.selection, (juce::Array<sPointButton*> { middle }));

    // The pointer holds the marker's centre: 127 - 5 = 122 and 80 - 5 = 75.
    EXPECT_EQ (drag ({ 127.0f, 80.0f }, held (left, command)), juce::Point<int> (122, 75)) << "Cmd: no snapping";
    // Snapping puts the centre on the lines: 144 - 5 = 139, and 73.5 - 5 = 68.5, which becomes 68.
    EXPECT_EQ (drag ({ 147.0f, 80.0f }, left), juce::Point<int> (139, 68))
        << "x 142 is 2 px from the column line at 144, y 75 1.5 px from the row line at 73.5";
    EXPECT_EQ (drag ({ 300.0f, 80.0f }, held (left, command)), juce::Point<int> (200, 75)) << "stops at the next marker";
    EXPECT_EQ (drag ({ 10.0f, 80.0f }, held (left, command)), juce::Point<int> (40, 75)) << "stops at the previous one";

    auto* last = panel.spline.points[2];
    last->mouseDrag (mouseAt (*last, { 500.0f, 500.0f }, {}, held (left, command)));
    // The furthest corner is the panel size less half a marker: 384 - 5 = 379 and 252 - 5 = 247.
    EXPECT_EQ (last->getPosition(), juce::Point<int> (379, 247)) << "its centre stops on the border";

    last->mouseUp (mouseAt (*last, {}, {}, left));
    // Five drags have passed without a report; the change is raised on release, once per gesture.
    EXPECT_EQ (changes, 1);
}

TEST_F (sSplinePanelTest, LoadedPositionsStopWhereADragWould)
{
    // The extreme ints catch arithmetic done before limiting: adding a marker's size to the
    // largest int would overflow.
    constexpr auto largest = std::numeric_limits<int>::max();
    constexpr auto smallest = std::numeric_limits<int>::min();

    struct Case
    {
        const char* why;
        juce::Point<int> loaded, shown;
    };

    // x ends up within -5 to 379 and y within -5 to 247. Note the fourth case: an x of -1 is shown
    // at -5 although it lies inside that range, while 0 stays at 0.
    const Case cases[] {
        { "centre on the top-left corner", { -5, -5 }, { -5, -5 } },
        { "inside", { 0, 121 }, { 0, 121 } },
        { "centre on the bottom-right corner", { 379, 247 }, { 379, 247 } },
        { "a little negative", { -1, -6 }, { -5, -5 } },
        { "just past the far edges", { 380, 248 }, { 379, 247 } },
        { "the largest int", { largest, largest }, { 379, 247 } },
        { "the smallest int", { smallest, smallest }, { -5, -5 } },
        { "one of each", { largest, smallest }, { 379, -5 } },
    };

    juce::Array<juce::Point<int>> loaded;

    for (const auto& c : cases)
        loaded.add (c.loaded);

    load (loaded);
    ASSERT_EQ (panel.spline.points.size(), (int) std::size (cases));

    for (int i = 0; i < panel.spline.points.size(); ++i)
    {
        SCOPED_TRACE (cases[i].why);
        // Index i still matches case i although the x values are not ascending, so loading keeps
        // the given order.
        EXPECT_EQ (panel.spline.points[i]->getBounds(), juce::Rectangle<int> (cases[i].shown.x, cases[i].shown.y, 10, 10));
    }
}

TEST_F (sSplinePanelTest, RightDragBandSelectsWhatItTouches)
{
    load ({ { 40, 100 }, { 100, 100 }, { 200, 100 }, { 300, 100 }, { 360, 100 } });

    const juce::Point<float> from (90.0f, 90.0f), to (210.0f, 120.0f);
    panel.mouseDown (mouseAt (panel, from, from, right));
    panel.mouseDrag (mouseAt (panel, to, from, right));
    EXPECT_TRUE (panel.selectionRectangle.isVisible());
    EXPECT_EQ (panel.selectionRectangle.getBounds(), juce::Rectangle<int> (90, 90, 120, 30));
    panel.mouseUp (mouseAt (panel, to, from, right));

    // Markers at x 100 and 200 cover 100 to 110 and 200 to 210, inside the band from 90 to 210.
    // Those at 40 and 300 lie clear of it.
    EXPECT_EQ (panel.spline.selection, (juce::Array<sPointButton*> { panel.spline.points[1], panel.spline.points[2] }));
    EXPECT_TRUE (panel.spline.points[1]->isSelected);
    EXPECT_TRUE (panel.selectionRectangle.isVisible()) << "the band stays for dragging";

    // With Cmd the band covers whole columns of the full height.
    panel.mouseDown (mouseAt (panel, from, from, held (right, command)));
    panel.mouseDrag (mouseAt (panel, { 260.0f, 95.0f }, from, held (right, command)));
    // The drag from x 90 to 260 becomes four whole columns of 48, from 96 to 288, and its y values
    // are ignored.
    EXPECT_EQ (panel.selectionRectangle.getBounds(), juce::Rectangle<int> (96, 0, 192, 252));

    // A plain left click outside hides it and clears the selection.
    panel.mouseDown (mouseAt (panel, { 350.0f, 10.0f }, { 350.0f, 10.0f }, left));
    EXPECT_FALSE (panel.selectionRectangle.isVisible());
    EXPECT_TRUE (panel.selectionRectangle.getBounds().isEmpty());
    EXPECT_TRUE (panel.spline.selection.isEmpty());
}

TEST_F (sSplinePanelTest, LeftDragOnThePanelMovesTheWindow)
{
    const juce::Point<float> from (50.0f, 50.0f);
    panel.mouseDown (mouseAt (panel, from, from, left));
    panel.mouseDrag (mouseAt (panel, from + juce::Point<float> (30.0f, -20.0f), from, left));
    // The window moves by the drag distance, from (100, 100) by (30, -20); the panel keeps its
    // place inside it.
    EXPECT_EQ (window.getPosition(), juce::Point<int> (130, 80));
}

// Paste and undo do not change the curve themselves: they hand a list to onApplyPoints, and the
// owner rebuilds. The handler here just records the lists, so the second curve stays loaded
// throughout.
TEST_F (sSplinePanelTest, CopyPasteAndUndoGoThroughTheWindow)
{
    juce::Array<juce::Array<juce::Point<int>>> applied;
    int copied = 0;
    panel.onApplyPoints = [&] (juce::Array<juce::Point<int>>& p) { applied.add (p); };
    panel.onPointsCopied = [&] { ++copied; };

    press (juce::KeyPress ('z', command, 0));
    press (juce::KeyPress ('a', command, 0));
    EXPECT_TRUE (applied.isEmpty()) << "nothing to undo yet";
    EXPECT_EQ (copied, 1);
    EXPECT_TRUE (panel.copiedPoints.isEmpty()) << "no markers: nothing copied";

    const auto first = pts ({ { -5, 121 }, { 100, 20 }, { 379, 121 } });
    load (first);
    // This key does two jobs: with nothing selected it selects every marker, and it copies the
    // positions of the selection.
    press (juce::KeyPress ('a', command, 0));
    EXPECT_EQ (panel.copiedPoints, first);
    EXPECT_EQ (panel.spline.selection.size(), 3) << "nothing selected: all are";

    load ({ { -5, 200 }, { 50, 200 }, { 379, 200 } });
    EXPECT_TRUE (panel.spline.selection.isEmpty()) << "a rebuilt curve keeps no stale selection";

    press (juce::KeyPress ('v', command, 0));
    ASSERT_EQ (applied.size(), 1);
    EXPECT_EQ (applied[0], first);
    // Paste remembers the positions it is about to replace; undo sends this list.
    EXPECT_EQ (panel.pointsBeforePaste, (pts ({ { -5, 200 }, { 50, 200 }, { 379, 200 } })));

    press (juce::KeyPress ('z', command, 0));
    press (juce::KeyPress ('z', command, 0));
    ASSERT_EQ (applied.size(), 3) << "the undo can be repeated";
    EXPECT_EQ (applied[2], panel.pointsBeforePaste);
}

TEST_F (sSplinePanelTest, DeleteAndRepeatRightEditTheSelection)
{
    load ({ { 0, 100 }, { 20, 100 }, { 40, 100 } });
    panel.spline.selection.add (panel.spline.points[1]);

    // Delete edits the spline directly and raises onChanged, unlike paste.
    press (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_EQ (positions(), (pts ({ { 0, 100 }, { 40, 100 } })));
    EXPECT_TRUE (panel.spline.selection.isEmpty());
    EXPECT_EQ (changes, 1);

    // Cmd+D needs the band: it repeats the selected markers one band width to the right.
    panel.spline.selection.add (panel.spline.points[0]);
    press (juce::KeyPress ('d', command, 0));
    EXPECT_EQ (panel.spline.points.size(), 2) << "no band, no repeat";

    panel.selectionRectangle.setBounds (0, 90, 30, 20);
    panel.selectionRectangle.setVisible (true);
    press (juce::KeyPress ('d', command, 0));
    // The band is 30 wide, so the marker at x 0 is repeated at 30. It goes between 0 and 40 to
    // keep the list ordered by x, and band and selection move on to the copy.
    EXPECT_EQ (positions(), (pts ({ { 0, 100 }, { 30, 100 }, { 40, 100 } })));
    ASSERT_EQ (panel.spline.selection.size(), 1);
    EXPECT_EQ (panel.spline.selection[0]->getPosition(), juce::Point<int> (30, 100));
    EXPECT_TRUE (panel.spline.points[1]->isControlPoint);
    EXPECT_EQ (panel.selectionRectangle.getX(), 30);
    // Still 1 from the deletion: repeating does not raise onChanged.
    EXPECT_EQ (changes, 1);
}

TEST_F (sSplinePanelTest, KeysReachTheWindowOncePerHeldKey)
{
    int controllerKeys = 0, presetKeys = 0, closeKeys = 0, saveKeys = 0;
    panel.onControllerKey = [&] { ++controllerKeys; };
    panel.onCloseKey = [&] { ++closeKeys; };
    panel.onSaveKey = [&] { ++saveKeys; };

    EXPECT_TRUE (press (juce::KeyPress ('p'))) << "P with nothing bound is skipped, still handled";
    panel.onPresetsKey = [&] { ++presetKeys; };

    // Slows the clock to 100 ms per reading, so the presses of B below fall within the 300 ms
    // limit.
    panel.nowMs = [this] { return clockMs += 100; };
    press (juce::KeyPress ('b'));
    press (juce::KeyPress ('b'));
    press (juce::KeyPress ('b'));
    EXPECT_EQ (controllerKeys, 1) << "auto-repeat within 300 ms acts once";
    // P acts although B was pressed just before: the limit holds back repeats of the same key.
    press (juce::KeyPress ('p'));
    press (juce::KeyPress ('s', command, 0));
    EXPECT_EQ (presetKeys, 1);
    EXPECT_EQ (saveKeys, 1);

    press (juce::KeyPress ('h'));
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (closeKeys, 1);

    EXPECT_TRUE (press (juce::KeyPress ('q'))) << "every key stays with the panel";
}

TEST_F (sSplinePanelTest, PaintsGridCurveAndTheSamplesItDrew)
{
    // 1 / 0.011 is about 90.9, so the parameter takes 91 values, from 0 to 0.99.
    panel.curveStep = 0.011f;
    load ({ { -5, 247 }, { 187, 20 }, { 379, 247 } });

    juce::Image image (juce::Image::ARGB, 384, 252, true);
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }

    EXPECT_EQ (panel.spline.curveSamples.size(), 91);
    EXPECT_EQ (panel.spline.curveSamples[0], juce::Point<float> (0.0f, 0.0f));

    // The top of the arch (its centre line at y 138.5), between the grid lines, is the
    // curve's green.
    const auto apex = image.getPixelAt (190, 138);
    // The marker centres are (0, 252), (192, 25) and (384, 252). With the middle one as control
    // point, halfway along y is 252 / 4 + 25 / 2 + 252 / 4 = 138.5. Sampling at x 190 keeps clear
    // of the column line at 192.
    EXPECT_GT (apex.getGreen(), 140);
    EXPECT_LT (apex.getRed(), 150);

    // A major grid line at the middle, a minor one a row above it.
    EXPECT_GT (image.getPixelAt (30, 126).getGreen(), image.getPixelAt (30, 115).getGreen());
}
