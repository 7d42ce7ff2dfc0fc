/*
 * Tests three small controls with simulated mouse events: a zoom strip, a column of tool buttons
 * and a button with a context menu. The zoom strip turns a press in one of its hot zones into drag
 * reports in the grid's coordinates, followed by one end report, and ZoomRig collects both. The
 * tool menu is checked for layout, painted pixels and hiding when the pointer leaves it. The
 * button is checked for keeping left and menu clicks apart, with the pop-up replaced by a counter
 * so that no window opens.
 */
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "dialogs/imageButtonWithMenu.h"
#include "dialogs/pianoMenu1.h"
#include "dialogs/zoomHorizontal.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ViewTestEvents::mouseAt;

const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

// One onDrag report. Equality lets a test compare the whole recorded sequence at once, so a
// missing, extra or reordered step fails.
struct Step
{
    dragDirectionEnum direction;
    juce::Point<int> press, previous, current;
    bool operator== (const Step& o) const
    {
        return direction == o.direction && press == o.press && previous == o.previous && current == o.current;
    }
};

/** The zoom control at (200, 100) inside a grid, recording what it reports. */
struct ZoomRig
{
    ZoomRig()
    {
        grid.setBounds (0, 0, 800, 600);
        grid.addAndMakeVisible (zoom);
        zoom.setBounds (200, 100, 100, 20);
        // Reported points are relative to this component. With the control at (200, 100), a local
        // (10, 10) becomes (210, 110).
        zoom.referenceComponent = &grid;
        // The callbacks capture this, so a rig must stay where it was built and not be copied or
        // moved.
        zoom.onDrag = [this] (dragDirectionEnum d, juce::Point<int> press, juce::Point<int> previous, juce::Point<int> now)
        {
            steps.push_back ({ d, press, previous, now });
        };
        zoom.onDragEnd = [this] { ++ends; };
    }

    // Remembers the press point, because later drag and release events have to carry it as their
    // mouse-down position.
    void press (juce::Point<float> local, juce::ModifierKeys mods = leftButton)
    {
        down = local;
        zoom.mouseDown (mouseAt (zoom, local, local, mods));
    }

    void dragTo (juce::Point<float> local) { zoom.mouseDrag (mouseAt (zoom, local, down, leftButton)); }
    // Releases at the press point, wherever the drag got to; the tests check the end of the drag,
    // not its place.
    void release() { zoom.mouseUp (mouseAt (zoom, down, down, leftButton)); }

    // Declared before zoom, so the child is destroyed first and leaves a parent that still exists.
    juce::Component grid;
    zoomHorizontal zoom;
    std::vector<Step> steps;
    int ends = 0;
    juce::Point<float> down;
};

TEST (ZoomHorizontalTest, HotZonesAreTheOuterFortyPercents)
{
    zoomHorizontal zoom;
    EXPECT_TRUE (zoom.getImage().isValid()) << "the zoom picture from the embedded resources";
    zoom.setSize (100, 20);

    struct Case { int x, y; bool hot; };
    // At a width of 100 the hot columns are 0 to 39 and 76 to 99, with 40 to 75 inert between
    // them. The pairs 39/40 and 75/76 pin both borders, and the last rows step one pixel outside
    // the control on each side.
    const Case cases[] = {
        { 0, 0, true }, { 39, 10, true }, { 40, 10, false }, { 75, 10, false },
        { 76, 10, true }, { 99, 19, true }, { 100, 10, false }, { -1, 10, false },
        { 10, -1, false }, { 10, 20, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        EXPECT_EQ (zoom.isInHotZone ({ c.x, c.y }), c.hot);
    }

    zoom.mouseMove (mouseAt (zoom, { 10, 10 }, { 10, 10 }));
    EXPECT_EQ (zoom.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftEdgeResizeCursor));
    // Moving on to the inert band must bring the normal cursor back, not leave the resize cursor
    // from the hot zone.
    zoom.mouseMove (mouseAt (zoom, { 50, 10 }, { 50, 10 }));
    EXPECT_EQ (zoom.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

// The distance is taken from the last reported point, not from the last event. After the report at
// (12, 10), the move to (13, 11) is about 1.4 away and dropped. The one to (14, 10) is 2 away and
// reported, though it is just 1.4 from the dropped point.
TEST (ZoomHorizontalTest, StepsBelowTwoPixelsAreIgnoredAndPointsAreInGridCoordinates)
{
    ZoomRig rig;
    rig.press ({ 10, 10 });
    EXPECT_TRUE (rig.zoom.isDragging);
    EXPECT_EQ (rig.zoom.dragDirection, dragStretchHorizontal);
    EXPECT_EQ (rig.zoom.pressPoint, juce::Point<int> (210, 110));

    rig.dragTo ({ 11, 10 });   // 1 pixel: nothing
    rig.dragTo ({ 12, 10 });   // 2 from the last reported point
    rig.dragTo ({ 13, 11 });   // 1.4 from it: nothing, and not measured from here next
    rig.dragTo ({ 14, 10 });   // 2 from the last reported point

    // The press point stays the same in both steps, while each previous point is the current point
    // of the report before it.
    const std::vector<Step> expected {
        { dragStretchHorizontal, { 210, 110 }, { 210, 110 }, { 212, 110 } },
        { dragStretchHorizontal, { 210, 110 }, { 212, 110 }, { 214, 110 } },
    };
    EXPECT_EQ (rig.steps, expected);

    // The handler fills the scratch list on its first step; the release then ends the drag.
    rig.zoom.startBounds.add ({ 1, 2, 3, 4 });
    // Ending the drag also empties startBounds, so the next drag does not start with rectangles
    // from this one.
    rig.release();
    EXPECT_EQ (rig.ends, 1);
    EXPECT_TRUE (rig.zoom.startBounds.isEmpty());
    EXPECT_FALSE (rig.zoom.isDragging);
    EXPECT_EQ (rig.zoom.dragDirection, dragReleased);

    // The control is no longer dragging, so this release must not reach onDragEnd again.
    rig.release();
    EXPECT_EQ (rig.ends, 1) << "a second release raises nothing";
}

TEST (ZoomHorizontalTest, PressesOutsideTheHotZonesOrWithoutGridStartNothing)
{
    struct Case { const char* why; juce::Point<float> at; bool withGrid; };
    // The first press is at x = 50, between the hot zones; the second is in the left zone but has
    // no component to measure against.
    const Case cases[] = {
        { "inert middle band", { 50, 10 }, true },
        { "no grid", { 10, 10 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ZoomRig rig;
        if (! c.withGrid)
            rig.zoom.referenceComponent = nullptr;

        rig.press (c.at);
        // A move of 30 is far over the 2 pixel threshold, so an empty list can only come from the
        // refused press. In the first row it ends at x = 80, inside the right zone: entering a
        // zone mid-drag starts nothing.
        rig.dragTo (c.at + juce::Point<float> (30, 0));
        rig.release();

        EXPECT_TRUE (rig.steps.empty());
        EXPECT_EQ (rig.ends, 0);
        EXPECT_EQ (rig.zoom.dragDirection, dragReleased);
        EXPECT_FALSE (rig.zoom.isDragging);
    }
}

//==============================================================================
class ToolMenuTest : public DialogTestSupport::EnglishEditorFixture {};

TEST_F (ToolMenuTest, FiveRowsOfTwentyPixelsInADarkFrame)
{
    pianoMenu1 menu (editor.get());
    // The size fits the rows exactly: 4 + 20 + 4 = 28 across and 3 + 5 * 20 + 3 = 106 down.
    menu.setSize (28, 106);

    juce::Component* rows[] = { &menu.violinButton, &menu.violaButton, &menu.celloButton, &menu.contrabassButton, &menu.eraseButton };
    const int tops[] = { 3, 23, 43, 63, 83 };
    const char* tooltips[] = { "Violin Area", "Viola Area", "Cello Area", "Contrabasso Area", "Erase background" };

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (tooltips[i]);
        EXPECT_EQ (rows[i]->getBounds(), juce::Rectangle<int> (4, tops[i], 20, 20));
        // The rows are held as plain components, so the tooltip is reached by a cast across to the
        // tooltip base class of juce::Button.
        EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient*> (rows[i])->getTooltip(), tooltips[i]);
    }

    EXPECT_EQ (menu.voiceButton (2), &menu.celloButton);
    // The erase button is the fifth row but not a voice, so index 4 gives null and callers have to
    // check for it.
    EXPECT_EQ (menu.voiceButton (4), nullptr);
    EXPECT_TRUE (menu.violinButton.getNormalImage().isValid());

    menu.violaButton.setClickingTogglesState (false);
    // Puts the viola row in its switched-on state for the picture, without notifying anyone.
    menu.violaButton.setToggleState (true, juce::dontSendNotification);
    const auto image = DialogTestSupport::render (menu);
    // Enlarged four times: 28 * 4 = 112 and 106 * 4 = 424.
    DialogTestSupport::saveScreenshot (image.rescaled (112, 424, juce::Graphics::lowResamplingQuality), "tool_menu");

    EXPECT_EQ (image.getPixelAt (1, 50), juce::Colours::black.brighter (0.3f)) << "grey edge";
    // The same grey in numbers: brighter (0.3) on black gives 255 - 255 / 1.3, about 58.8, cut to
    // 58.
    EXPECT_EQ (image.getPixelAt (1, 50), juce::Colour (58, 58, 58));
    EXPECT_EQ (image.getPixelAt (5, 104), juce::Colours::black.brighter (0.3f)) << "grey bottom margin";

    int iconPixels = 0;
    // Scans the 20 x 100 area of the five rows, inside the grey frame, so the frame cannot add to
    // the count.
    for (int y = 3; y < 103; ++y)
        for (int x = 4; x < 24; ++x)
            iconPixels += image.getPixelAt (x, y) != juce::Colours::black ? 1 : 0;
    EXPECT_GT (iconPixels, 100) << "icons drawn on the black inner area";

    // The first row starts at 3 and still has room in 22 pixels, while the second would start at
    // 23, below the edge.
    menu.setSize (28, 22);
    EXPECT_GT (menu.violinButton.getHeight(), 0);
    EXPECT_EQ (menu.violaButton.getHeight(), 0) << "below 23 pixels only the first row has a height";
}

// JUCE also sends mouseExit to a parent when the pointer moves on to one of its children, so the
// menu has to look at the position before hiding. Since x = 28 and y = 106 are the first
// coordinates outside, those rows test the exact edge.
TEST_F (ToolMenuTest, LeavingThroughTheEdgeHidesMovingOntoAButtonDoesNot)
{
    pianoMenu1 menu (editor.get());
    menu.setSize (28, 106);

    struct Case { const char* why; juce::Point<float> at; bool staysShown; };
    const Case cases[] = {
        { "onto a button, still inside", { 10, 30 }, true },
        { "past the right edge", { 28, 30 }, false },
        { "past the top", { 10, -1 }, false },
        { "past the bottom", { 10, 106 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Shown again for each row, since the row before may have hidden it.
        menu.setVisible (true);
        menu.mouseExit (mouseAt (menu, c.at, c.at));
        EXPECT_EQ (menu.isVisible(), c.staysShown);
    }
}

/** Records the menu instead of opening a pop-up window. */
struct MenuRecordingButton final : public imageButtonWithMenu
{
    using imageButtonWithMenu::imageButtonWithMenu;
    // Stands in for the real pop-up, so a right click can be tested without opening a window.
    void showMenu() override { ++menusShown; }
    int menusShown = 0;
};

TEST_F (ToolMenuTest, LeftReleaseClicksMenuReleaseOffersTheRangeDialogOnly)
{
    MenuRecordingButton button (editor.get());
    // With this on, a click handled by juce::Button itself would flip the toggle state and call
    // the listeners. Both staying unchanged shows that the release calls onClick by another way.
    button.setClickingTogglesState (true);
    button.setSize (20, 20);

    int clicks = 0, items = 0, listenerClicks = 0;
    button.onClick = [&] { ++clicks; };
    button.onMenuItem = [&] { ++items; };
    button.onStateChange = [] {};

    struct Counter : juce::Button::Listener { int& n; explicit Counter (int& c) : n (c) {} void buttonClicked (juce::Button*) override { ++n; } } counter (listenerClicks);
    button.addListener (&counter);

    juce::Component& asComponent = button;
    asComponent.mouseDown (mouseAt (button, { 5, 5 }, { 5, 5 }, leftButton));
    asComponent.mouseUp (mouseAt (button, { 5, 5 }, { 5, 5 }, leftButton));
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (button.getToggleState()) << "the release never goes through the button's own click";
    EXPECT_EQ (listenerClicks, 0);
    // Although the button's own click is bypassed, the pressed look must still be cleared on
    // release.
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);

    asComponent.mouseDown (mouseAt (button, { 5, 5 }, { 5, 5 }, rightButton));
    asComponent.mouseUp (mouseAt (button, { 5, 5 }, { 5, 5 }, rightButton));
    EXPECT_EQ (clicks, 1) << "a menu click is no click";
    EXPECT_EQ (button.menusShown, 1) << "the menu opened";
    EXPECT_FALSE (button.getToggleState());

    const auto menu = button.buildMenu();
    // An ASSERT, because the iterator below relies on there being an item to read.
    ASSERT_EQ (menu.getNumItems(), 1);
    juce::PopupMenu::MenuItemIterator item (menu);
    ASSERT_TRUE (item.next());
    EXPECT_EQ (item.getItem().itemID, imageButtonWithMenu::rangeItemId);
    EXPECT_EQ (item.getItem().text, "Set four part range");

    button.menuItemChosen (imageButtonWithMenu::rangeItemId);
    // A JUCE pop-up reports 0 when it is dismissed without a choice, so this must not count as an
    // item.
    button.menuItemChosen (0);
    EXPECT_EQ (items, 1);

    const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
   #if JUCE_MAC
    // On macOS, Ctrl with the left button is the usual gesture for a context menu, so the expected
    // answer depends on the platform.
    EXPECT_TRUE (imageButtonWithMenu::isMenuClick (ctrlLeft));
   #else
    EXPECT_FALSE (imageButtonWithMenu::isMenuClick (ctrlLeft)) << "Ctrl with the left button is a plain click here";
   #endif
    EXPECT_TRUE (imageButtonWithMenu::isMenuClick (rightButton));

    // The counter is declared after the button and so destroyed before it; removing it here keeps
    // the button from holding a dangling listener.
    button.removeListener (&counter);
}
} // namespace
