/*
 * Checks the scrolling note area from its arithmetic up to its pixels. Zoom steps and wheel shifts
 * are first tested as plain functions, then a viewport is driven by wheel events with its zoom
 * slots replaced by recorders, and last the complete area is laid out with a timeline strip above
 * the grid. There, zooming or scrolling the grid has to reach the ruler and the stored zoom
 * copies, or ruler and notes drift apart. The closing tests read drawn pixels and follow a message
 * bubble through mouse presses.
 */
#include "core/ComponentIds.h"
#include "core/Languge.h"
#include "pianoroll/ContentsArea.h"
#include "pianoroll/CustomLookAndFeel_ScrollBar2.h"
#include "pianoroll/CustomViewport.h"
#include "pianoroll/ViewportZoom.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using ViewTestEvents::mouseAt;
using ViewTestEvents::wheel;

//==============================================================================
TEST (ContentsAreaTest, VerticalZoomTakesTwelveStepsEachWay)
{
    for (const auto zoomIn : { true, false })
    {
        SCOPED_TRACE (zoomIn ? "in" : "out");
        auto zoom = 1.0f;
        auto steps = 0;

        // An empty optional is the refusal at the limit and ends the loop. Steps multiply by 1.1
        // or 0.9, so twelve of them lead from 1 to 1.1^12 = 3.138 or 0.9^12 = 0.2824.
        while (const auto next = ViewportZoom::verticalZoomStep (zoom, zoomIn))
        {
            zoom = *next;
            ++steps;
            // Ends the test if a limit is never reached; otherwise the loop would not stop.
            ASSERT_LT (steps, 100);
        }

        EXPECT_EQ (steps, 12);
        EXPECT_NEAR (zoom, zoomIn ? 3.138f : 0.2824f, 0.001f);
    }
}

TEST (ContentsAreaTest, HorizontalZoomInLimitGrowsWithBarsPerClip)
{
    struct Case
    {
        int barsPerClip;
        int expectedSteps;
        float limit;
    };

    // The limit is 12 per bar. From 2.0 in steps of 1.05, 36 steps reach about 11.6 and the 37th
    // about 12.2, which passes the limit for one bar. With 0 bars the limit is 0 and the first
    // step is refused.
    for (const auto& c : { Case { 1, 37, 12.0f }, Case { 2, 51, 24.0f }, Case { 0, 0, 0.0f } })
    {
        SCOPED_TRACE (c.barsPerClip);
        auto zoom = 2.0f;
        auto steps = 0;

        // Grid and viewport widths are passed as 0 because zooming in does not depend on them.
        while (const auto next = ViewportZoom::horizontalZoomStep (zoom, true, c.barsPerClip, 0, 0))
        {
            EXPECT_EQ (next->gridWidthPx, (int) (next->zoomX * 1920.0f));
            zoom = next->zoomX;
            ++steps;
            ASSERT_LT (steps, 200);
        }

        EXPECT_EQ (steps, c.expectedSteps);
        if (steps > 0)
        {
            EXPECT_GE (zoom, c.limit);
            // Undoing the last step lands below the limit, so the step that crosses it is allowed
            // and the next one is refused.
            EXPECT_LT (zoom / 1.05f, c.limit);
        }
    }
}

TEST (ContentsAreaTest, HorizontalZoomOutKeepsGridAtLeastViewportWide)
{
    struct Case
    {
        const char* why;
        float zoom;
        int gridWidth, viewportWidth;
        std::optional<int> expectedWidth;
    };

    // In the first case 2.0 * 0.95 * 1920 gives 3648. In the second 0.285 * 1920 is 547, less than
    // the viewport, so the width is held at 600 although the zoom still drops to 0.285.
    const Case cases[] {
        { "wider grid zooms out", 2.0f, 3840, 600, 3648 },
        { "never narrower than the viewport", 0.3f, 700, 600, 600 },
        { "grid no wider than the viewport: refused", 2.0f, 600, 600, std::nullopt },
        { "at the lower limit: refused", 0.25f, 3840, 600, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto step = ViewportZoom::horizontalZoomStep (c.zoom, false, 1, c.gridWidth, c.viewportWidth);
        // Asserted because the expected width is dereferenced below whenever a step exists.
        ASSERT_EQ (step.has_value(), c.expectedWidth.has_value());

        if (step)
        {
            EXPECT_FLOAT_EQ (step->zoomX, c.zoom * 0.95f);
            EXPECT_EQ (step->gridWidthPx, *c.expectedWidth);
        }
    }
}

TEST (ContentsAreaTest, SpeedChoicesAndWheelShifts)
{
    // Choices 1 to 7 double from one to the next, with 4 as normal speed; 0 and 8 lie just outside
    // and give no factor.
    const std::optional<float> expected[] { std::nullopt, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, std::nullopt };

    for (int id = 0; id < 9; ++id)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (ViewportZoom::speedFactorForChoice (id), expected[id]);
    }

    // The shift depends on the third of the viewport under the pointer and on the zoom. At zoom 2
    // the left third gives -3 * 2 = -6 in both directions, the middle third 6 with the sign of the
    // wheel, and the right third 10 * 2 = 20 with that sign. Points outside behave like the right
    // third. A delta of -0.5 still gives the full -20, so its size does not matter.
    struct Case
    {
        const char* why;
        int px, py;
        float delta, expected;
    };

    // A 600 × 400 viewport, new zoom 2.
    const Case shifts[] {
        { "left third, wheel up: still left", 50, 100, 1.0f, -6.0f },
        { "left third, wheel down", 199, 100, -1.0f, -6.0f },
        { "middle third, wheel up", 200, 100, 1.0f, 6.0f },
        { "middle third, wheel down", 399, 100, -1.0f, -6.0f },
        { "right third", 400, 100, 1.0f, 20.0f },
        { "right third, wheel down", 599, 100, -0.5f, -20.0f },
        { "below the viewport", 50, 400, 1.0f, 20.0f },
        { "left of the viewport", -1, 100, 1.0f, 20.0f },
    };

    for (const auto& c : shifts)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FLOAT_EQ (ViewportZoom::wheelZoomShift (c.px, c.py, 600, 400, 2.0f, c.delta), c.expected);
    }

    // The strip takes the available height up to 50 pixels.
    EXPECT_EQ (ViewportZoom::stripHeight (40), 40);
    EXPECT_EQ (ViewportZoom::stripHeight (50), 50);
    EXPECT_EQ (ViewportZoom::stripHeight (51), 50);
}

//==============================================================================
/** A grid viewport over a plain component, with the editor's wheel slots recorded. */
class WheelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Much larger than the viewport, so the shifts tested from position 1000, 1000 are not cut
        // off at an edge.
        content.setSize (4000, 3000);
        viewport.setBounds (0, 0, 600, 400);
        viewport.setViewedComponent (&content, false);
        viewport.setViewPosition (1000, 1000);

        viewport.getGridZoom = [this] (bool horizontal) { return horizontal ? zoomX : zoomY; };
        viewport.applyWheelZoom = [this] (bool horizontal, float previous) { announced.push_back ({ horizontal, previous }); };
        // Step A changes the zoom without resizing the content, so a horizontal move seen in a
        // test comes from the viewport's own shift.
        viewport.zoomGridStepA = [this] (bool in) { zoomX *= in ? 1.05f : 0.95f; stepsA.push_back (in); };
        viewport.zoomGridStepB = [this] (bool in)
        {
            zoomY *= in ? 1.1f : 0.9f;
            // Step B does resize the content: from zoom 1 to 1.1 it grows from 3000 to 3300, and
            // the viewport has to scale its position to match.
            content.setSize (content.getWidth(), (int) (3000 * zoomY));
            stepsB.push_back (in);
        };
    }

    // The default pointer at x 300 lies in the middle third of the 600 pixel viewport, where the
    // shift follows the wheel direction.
    void turn (juce::ModifierKeys mods, float delta, juce::Point<float> pointer = { 300.0f, 200.0f })
    {
        viewport.mouseWheelMove (mouseAt (viewport, pointer, pointer, mods), wheel (delta));
    }

    juce::Component content;
    CustomViewport viewport;
    float zoomX = 2.0f, zoomY = 1.0f;
    std::vector<std::pair<bool, float>> announced;
    std::vector<bool> stepsA, stepsB;
};

TEST_F (WheelFixture, ModifierTable)
{
    using M = juce::ModifierKeys;

    struct Case
    {
        const char* why;
        int mods;
        float delta;
        juce::Point<int> expectedView;
        size_t expectedStepsA, expectedStepsB;
    };

    // A full wheel unit scrolls 120 pixels, so up from 1000 gives 880 and -0.5 gives 1060.
    // Vertical zoom scales the position, 1000 * 1.1 = 1100. Horizontal zoom shifts by three times
    // the new zoom: 2.1 gives 6.3 and x 1006, while 1.9 gives -5.7 and x 994. Combinations that
    // are not listed fall back to plain scrolling.
    const Case cases[] {
        { "plain wheel scrolls up", 0, 1.0f, { 1000, 880 }, 0, 0 },
        { "plain wheel scrolls down", 0, -0.5f, { 1000, 1060 }, 0, 0 },
        { "Alt scrolls horizontally", M::altModifier, 1.0f, { 1120, 1000 }, 0, 0 },
        { "Alt with a button held is not listed", M::altModifier | M::leftButtonModifier, 1.0f, { 1000, 880 }, 0, 0 },
        { "Shift with command is not listed", M::shiftModifier | M::commandModifier, 1.0f, { 1000, 880 }, 0, 0 },
        { "command zooms vertically", M::commandModifier, 1.0f, { 1000, 1100 }, 0, 1 },
        { "Shift zooms horizontally (middle third)", M::shiftModifier, 1.0f, { 1006, 1000 }, 1, 0 },
        { "command and Alt zoom horizontally", M::commandModifier | M::altModifier, -1.0f, { 994, 1000 }, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Run again for every case because the vertical zoom case resizes the content and most
        // cases move the view. SetUp does not touch the recordings and zooms, so they are reset by
        // hand.
        SetUp();
        stepsA.clear();
        stepsB.clear();
        announced.clear();
        zoomX = 2.0f;
        zoomY = 1.0f;

        turn (M (c.mods), c.delta);

        EXPECT_EQ (viewport.getViewPosition(), c.expectedView);
        EXPECT_EQ (stepsA.size(), c.expectedStepsA);
        EXPECT_EQ (stepsB.size(), c.expectedStepsB);
        // One announcement per zoom step and none for scrolling.
        EXPECT_EQ (announced.size(), c.expectedStepsA + c.expectedStepsB);
    }
}

TEST_F (WheelFixture, ShiftWheelInLeftThirdAlwaysMovesLeft)
{
    for (const auto delta : { 1.0f, -1.0f })
    {
        SCOPED_TRACE (delta);
        viewport.setViewPosition (1000, 1000);
        // Read before the turn because the step changes zoomX; the announcement has to carry this
        // earlier value.
        const auto before = zoomX;
        turn (juce::ModifierKeys::shiftModifier, delta, { 20.0f, 100.0f });

        // The zoom carries over between the rounds: 2.1 gives 1000 - 6.3, so 993, and then 1.995
        // gives 994. Both directions end left of 1000.
        EXPECT_EQ (viewport.getViewPositionX(), (int) (1000.0f - 3.0f * zoomX));
        ASSERT_FALSE (announced.empty());
        EXPECT_TRUE (announced.back().first);
        EXPECT_FLOAT_EQ (announced.back().second, before);
    }
}

TEST_F (WheelFixture, ZoomNeedsTheEditorSlots)
{
    // With this slot empty both step slots stay unused although they are still bound, and the
    // wheel does not fall back to scrolling.
    viewport.applyWheelZoom = nullptr;
    turn (juce::ModifierKeys::commandModifier, 1.0f);
    turn (juce::ModifierKeys::shiftModifier, 1.0f);

    EXPECT_TRUE (stepsA.empty());
    EXPECT_TRUE (stepsB.empty());
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (1000, 1000));
}

TEST (ContentsAreaTest, ScrollBarLookDrawsFaintThumbOnly)
{
    CustomLookAndFeel_ScrollBar2 look;
    juce::ScrollBar bar (true);
    juce::Image image (juce::Image::ARGB, 5, 100, true);

    {
        juce::Graphics g (image);
        // The thumb covers y 20 to 49 with the mouse away, which leaves y 10 to show whether a
        // track was drawn.
        look.drawScrollbar (g, bar, 0, 0, 5, 100, true, 20, 30, false, false);
    }

    EXPECT_EQ (image.getPixelAt (2, 10).getAlpha(), 0) << "no track";
    const auto thumb = image.getPixelAt (2, 30);
    // The tolerances allow for rounding, since a colour at 0.3 alpha is stored in eight-bit
    // channels.
    EXPECT_NEAR (thumb.getFloatAlpha(), 0.3f, 0.02f);
    EXPECT_NEAR (thumb.getRed(), juce::Colours::yellowgreen.getRed(), 3);
    EXPECT_NEAR (thumb.getGreen(), juce::Colours::yellowgreen.getGreen(), 3);
    EXPECT_NEAR (thumb.getBlue(), juce::Colours::yellowgreen.getBlue(), 3);

    {
        juce::Graphics g (image);
        // With the mouse over the bar the thumb must be fully opaque. It covers y 60 to 69, clear
        // of the first thumb still in the image, so the exact colour can be compared.
        look.drawScrollbar (g, bar, 0, 0, 5, 100, true, 60, 10, true, false);
    }
    EXPECT_EQ (image.getPixelAt (2, 65).getARGB(), juce::Colours::yellowgreen.getARGB());
}

//==============================================================================
/** A content area laid out on a page under an editor-like component. */
class ContentsAreaFixture : public DataFolderFixture
{
protected:
    // Adds nothing of its own; the fixture does the recording by filling the slots that the editor
    // inherits.
    struct RecordingEditor final : juce::Component, NoteGridEventModel
    {
    };

    void SetUp() override
    {
        DataFolderFixture::SetUp();
        language = std::make_unique<config::Languge>();
        area = std::make_unique<ContentsArea> (nullptr, language.get());

        editor.setSize (800, 650);
        // The area receives no pointer to the editor. The chain of editor, page and area is what
        // connects them, so the speed test relies on this nesting.
        editor.addAndMakeVisible (page);
        page.setBounds (0, 0, 800, 650);
        page.addAndMakeVisible (*area);

        area->onViewPositionChanged = [this] (int x, int y) { viewMoves.push_back ({ x, y }); };
        area->showFooterMessage = [this] (juce::String text) { footer = text; };
        area->timeline.onZoomChanged = [this] { ++timelineZooms; };
        editor.setPlaybackSpeedFactor = [this] (float factor) { speeds.push_back (factor); };

        // The editor answers the grid's painting questions directly: no voice range, no slash.
        area->grid.isScaleNote = [] (int) { return false; };
        // An empty range for every key means that no voice range is drawn.
        area->grid.getVoiceRange = [] (int) { return juce::Range<int>(); };
        area->grid.isSlashModeOn = [] { return false; };

        // Done last so that the first layout already finds its slots bound. The size gives a strip
        // of 50 pixels and a grid view of 400.
        area->setBounds (0, 0, 600, 450);
    }

    void TearDown() override
    {
        // The area was built on the language pointer, so it is deleted before the language.
        area.reset();
        language.reset();
        DataFolderFixture::TearDown();
    }

    RecordingEditor editor;
    juce::Component page;
    std::unique_ptr<config::Languge> language;
    std::unique_ptr<ContentsArea> area;

    std::vector<juce::Point<int>> viewMoves;
    // Optional, so that an empty footer text, which clears the footer, can be told from no call at
    // all.
    std::optional<juce::String> footer;
    std::vector<float> speeds;
    int timelineZooms = 0;
};

TEST_F (ContentsAreaFixture, LayoutPlacesStripAndShowsGridMiddleFirst)
{
    EXPECT_EQ (area->timelineViewport.getBounds(), juce::Rectangle<int> (0, 0, 600, 50));
    EXPECT_EQ (area->gridViewport.getBounds(), juce::Rectangle<int> (0, 50, 600, 400));
    EXPECT_EQ (area->grid.getBounds().getWidth(), 1920);
    // JUCE puts a holder component between a viewport and its content, hence the two parent steps.
    EXPECT_EQ (area->grid.getParentComponent()->getParentComponent(), &area->gridViewport);
    EXPECT_EQ (area->grid.getComponentID(), config::componentIds::noteGrid);
    // The tolerance of 8 leaves room for rounding and for the scroll bar's share of the height.
    EXPECT_NEAR (area->gridViewport.getViewPositionY(), (2560 - area->gridViewport.getViewHeight()) / 2, 8);
    EXPECT_EQ (area->gridViewport.getScrollBarThickness(), 5);
    EXPECT_EQ (&area->gridViewport.getLookAndFeel(), &area->scrollBarLook);
    EXPECT_FALSE (area->timelineViewport.isVerticalScrollBarShown());

    // Moves away from the middle first; a layout that centred the grid again would be noticed
    // below.
    area->gridViewport.setViewPosition (300, 700);
    area->setBounds (0, 0, 700, 500);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (300, 700)) << "a later layout keeps the view";

    // With less than 50 pixels the strip takes everything and the grid view ends up with no height
    // instead of a negative one.
    area->setBounds (0, 0, 700, 40);
    EXPECT_EQ (area->timelineViewport.getHeight(), 40);
    EXPECT_EQ (area->gridViewport.getHeight(), 0);
}

TEST_F (ContentsAreaFixture, TimelineFollowsGridHorizontally)
{
    // Drops the moves reported while the area was being set up, so those checked below come from
    // this scroll.
    viewMoves.clear();
    area->gridViewport.setViewPosition (300, 900);

    ASSERT_FALSE (viewMoves.empty());
    EXPECT_EQ (viewMoves.back(), juce::Point<int> (300, 900));
    EXPECT_EQ (area->timelineViewport.getViewPositionX(), 300);
}

TEST_F (ContentsAreaFixture, GridZoomStepsUpdateEveryCopyAndKeepTheMusicInView)
{
    area->gridViewport.setViewPosition (1000, 900);
    area->grid.zoomGridStepA (true);

    const auto zoom = 2.0f * 1.05f;
    EXPECT_FLOAT_EQ (area->grid.zoomX, zoom);
    // The zoom is stored in several objects that each compute positions from it, so one missed
    // copy would put its drawing out of step with the notes.
    for (const auto copy : { area->gridViewport.zoomX, area->grid.noteButtonManager.zoomX, area->timeline.zoomX,
                             area->timeline.loopArea.zoomX })
        EXPECT_FLOAT_EQ (copy, zoom);

    EXPECT_EQ (area->grid.getWidth(), (int) (zoom * 1920.0f));
    // The vertical scroll bar narrows the grid's view but not the strip's. Without the extra width
    // the ruler would stop scrolling earlier than the grid at the right end.
    const auto scrollBarWidth = area->timelineViewport.getWidth() - area->gridViewport.getMaximumVisibleWidth();
    EXPECT_EQ (area->timeline.getBounds().getWidth(), area->grid.getWidth() + scrollBarWidth)
        << "the ruler also spans the width the grid's vertical scroll bar takes from its view";
    EXPECT_EQ (area->timelineViewport.getViewPositionX(), area->gridViewport.getViewPositionX()) << "ruler stays over the notes";
    EXPECT_EQ (timelineZooms, 1);
    // The x position grows with the zoom, 1000 * 1.05 = 1050, so the same music stays at the left
    // edge; y is untouched.
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> ((int) (1000.0f * zoom / 2.0f), 900));

    area->grid.zoomGridStepB (false);
    EXPECT_FLOAT_EQ (area->grid.zoomY, 0.9f);
    EXPECT_FLOAT_EQ (area->grid.noteButtonManager.zoomY, 0.9f);
    EXPECT_EQ (area->grid.getHeight(), (int) (0.9f * 2560.0f));
    // A step called on the grid leaves y as it was. Scaling the vertical position belongs to the
    // viewport's wheel handling, which is not involved here.
    EXPECT_EQ (area->gridViewport.getViewPositionY(), 900);
}

TEST_F (ContentsAreaFixture, HorizontalZoomOutStopsAtViewportWidth)
{
    // Makes the grid as wide as the viewport, the point from which a further step outwards is
    // refused.
    area->grid.setSize (600, 2560);
    area->grid.zoomGridStepA (false);

    EXPECT_FLOAT_EQ (area->grid.zoomX, 2.0f);
    EXPECT_EQ (area->grid.getWidth(), 600);
    // A refused step must not tell the timeline that the zoom changed.
    EXPECT_EQ (timelineZooms, 0);
}

TEST_F (ContentsAreaFixture, SpeedChoiceReachesTheEditor)
{
    area->onSpeedChoiceChanged (4);
    area->onSpeedChoiceChanged (7);
    // Choice 9 has no factor, so the grid keeps 8. The editor is told all the same, which gives
    // the third entry.
    area->onSpeedChoiceChanged (9);

    EXPECT_FLOAT_EQ (area->grid.speedFactor, 8.0f);
    EXPECT_EQ (speeds, (std::vector<float> { 1.0f, 8.0f, 8.0f }));
}

TEST_F (ContentsAreaFixture, RepaintRequestStopsThePlayCursor)
{
    area->grid.isPlaying = true;
    area->requestGridRepaint();
    EXPECT_FALSE (area->grid.isPlaying.load());

    area->grid.isPlaying = true;
    area->grid.requestGridRepaint();
    EXPECT_FALSE (area->grid.isPlaying.load()) << "the grid's request reaches the same handler";
}

TEST_F (ContentsAreaFixture, ScrollProportionsMoveOnlyTheirOwnAxis)
{
    // The formulas use the viewport's full size, not the part left beside the scroll bars: 0.5 *
    // (2560 - 400) = 1080 and 0.25 * (1920 - 600) = 330.
    const auto viewWidth = area->gridViewport.getWidth();
    const auto viewHeight = area->gridViewport.getHeight();

    area->gridViewport.setViewPosition (700, 900);
    area->grid.setVerticalScrollProportion (0.5f);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (700, juce::roundToInt (0.5 * (2560 - viewHeight))));

    // Back to the starting point, so the unchanged 900 shows that the horizontal call left y
    // alone.
    area->gridViewport.setViewPosition (700, 900);
    area->grid.setHorizontalScrollProportion (0.25f);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (juce::roundToInt (0.25 * (1920 - viewWidth)), 900));
}

TEST_F (ContentsAreaFixture, AutoScrollFollowsDraggedNotesOnlyWhenOutside)
{
    area->gridViewport.setViewPosition (500, 900);
    const auto view = area->gridViewport.getViewArea();

    area->grid.requestAutoScroll (view.getCentre(), 10.0f, 10.0f);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (500, 900));

    // getRight() is the first x outside the view. The side decides the direction and the amount
    // loses its sign and fraction, so -12.5 moves the view right by 12. The 7 is ignored because
    // the point is inside vertically.
    area->grid.requestAutoScroll ({ view.getRight(), view.getCentreY() }, -12.5f, 7.0f);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (512, 900));

    // One pixel above the view moves it up by 8, from 900 to 892. The rectangle was taken before
    // the last scroll, but its centre is still inside horizontally.
    area->grid.requestAutoScroll ({ view.getCentreX(), view.getY() - 1 }, 3.0f, 8.0f);
    EXPECT_EQ (area->gridViewport.getViewPosition(), juce::Point<int> (512, 892));
}

TEST_F (ContentsAreaFixture, QueryGridEditableDependsOnNoteTool)
{
    EXPECT_TRUE (area->queryGridEditable());
    EXPECT_EQ (footer, juce::String());

    area->grid.noteTool.setBounds (100, 1000, 300, 40);
    area->grid.noteTool.setVisible (true);
    // Forgets the earlier empty text, so the value checked below comes from the next query.
    footer.reset();

    EXPECT_FALSE (area->queryGridEditable()) << "the open tool strip blocks the pads";
    const auto text66 = juce::String::fromUTF8 (language->GetLanguage ("66"));
    // Guards the comparison that follows: if the text were missing, two empty strings would match
    // and prove nothing.
    EXPECT_FALSE (text66.isEmpty());
    EXPECT_EQ (footer, text66);
    EXPECT_TRUE (area->bubble.isVisible());

    area->grid.noteTool.setVisible (false);
    EXPECT_TRUE (area->queryGridEditable());
    EXPECT_EQ (footer, juce::String()) << "closing the strip clears the footer again";
}

TEST_F (ContentsAreaFixture, GridAndRulerStayAlignedThroughZoomStepsAndResizes)
{
    // Each step is followed by the same checks: the grid keeps the size its zoom gives it,
    // the ruler is as wide as the grid's scrolling range needs, and with the view at the
    // grid's far right end the ruler still stands over the same music.
    struct Step
    {
        const char* why;
        std::function<void (ContentsArea&)> apply;
    };

    const Step steps[] = {
        { "first layout", [] (ContentsArea&) {} },
        { "three horizontal zoom-in steps", [] (ContentsArea& a) { for (int i = 0; i < 3; ++i) a.grid.zoomGridStepA (true); } },
        { "window grows", [] (ContentsArea& a) { a.setBounds (0, 0, 780, 600); } },
        { "two vertical zoom-in steps", [] (ContentsArea& a) { a.grid.zoomGridStepB (true); a.grid.zoomGridStepB (true); } },
        { "window shrinks", [] (ContentsArea& a) { a.setBounds (0, 0, 500, 300); } },
        { "horizontal zoom-out step", [] (ContentsArea& a) { a.grid.zoomGridStepA (false); } },
        { "vertical zoom out below 1", [] (ContentsArea& a) { for (int i = 0; i < 5; ++i) a.grid.zoomGridStepB (false); } },
        { "window grows again", [] (ContentsArea& a) { a.setBounds (0, 0, 640, 480); } },
    };

    // Carried from step to step and changed just when the zoom changes, so a resize that altered
    // the grid's width would be caught.
    auto expectedWidth = 1920;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.why);
        const auto zoomBefore = area->grid.zoomX;
        step.apply (*area);

        if (area->grid.zoomX != zoomBefore)
            expectedWidth = std::max ((int) (area->grid.zoomX * 1920.0f), 0);

        auto& grid = area->grid;
        EXPECT_EQ (grid.getWidth(), expectedWidth) << "a layout never undoes the zoom";
        EXPECT_EQ (grid.getHeight(), area->grid.zoomY == 1.0f ? 2560 : (int) (area->grid.zoomY * 2560.0f));
        // Row height and grid height are rounded separately, and at zooms other than 1 the bottom
        // row could otherwise stick out.
        EXPECT_LE (grid.getMapping().keyToY (0) + grid.getMapping().rowHeightPx(), grid.getHeight())
            << "the lowest key stays inside the grid";

        const auto scrollBarWidth = area->timelineViewport.getWidth() - area->gridViewport.getMaximumVisibleWidth();
        // The ruler is never narrower than the grid, even if the difference were negative.
        EXPECT_EQ (area->timeline.getWidth(), grid.getWidth() + std::max (0, scrollBarWidth));

        // The last value lies far beyond the grid, so the viewport limits it to its right end,
        // where a ruler that is too short would show. Half of the maximum leaves room for
        // additions without overflow.
        for (const auto x : { 0, 700, std::numeric_limits<int>::max() / 2 })
        {
            area->gridViewport.setViewPosition (x, 400);
            EXPECT_EQ (area->timelineViewport.getViewPositionX(), area->gridViewport.getViewPositionX()) << "view x " << x;
        }
    }
}

TEST_F (ContentsAreaFixture, ZoomedGridScreenshotKeepsTheRulerOverTheGridsLines)
{
    juce::Array<int> params { 0, 4, 4, 384, 72, 48, 96, 120, 0 };
    area->setTimeLineMarks (params);
    area->grid.zoomGridStepA (true);

    const auto zoomX = area->grid.zoomX;
    ASSERT_GT (zoomX, 2.0f) << "the step zoomed in";

    const auto image = area->createComponentSnapshot (area->getLocalBounds());
    // The picture is a by-product for looking at; if the file cannot be opened, the test carries
    // on with the image in memory.
    juce::FileOutputStream out (juce::File ("/tmp/contents_area_zoomed.png"));
    if (out.openedOk())
    {
        // A FileOutputStream starts at the end of an existing file, so without rewinding and
        // truncating a second run would append its PNG to the first.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // The ruler is 50 pixels high, its beat ticks run from y 40 down; the grid starts below.
    constexpr int rulerTickY = 45;
    constexpr int gridY = 150;

    for (int beat = 1; beat <= 3; ++beat)
    {
        SCOPED_TRACE (beat);
        // A beat is 60 units wide, so at zoom 2.1 the lines stand near x 126, 252 and 378. The
        // view has not been scrolled, so grid x and image x are the same.
        const auto x = (int) std::floor (60.0f * zoomX * (float) beat);
        EXPECT_EQ (image.getPixelAt (x, gridY), juce::Colours::black) << "the grid's beat line at x " << x;
        // Two pixels further must not be black, which rules out a thick line or a black area
        // passing as a line.
        EXPECT_NE (image.getPixelAt (x + 2, gridY), juce::Colours::black) << "a line of one pixel";
        EXPECT_EQ (image.getPixelAt (x, rulerTickY), juce::Colours::black) << "the ruler's beat tick right over it";
        EXPECT_NE (image.getPixelAt (x + 2, rulerTickY), juce::Colours::black);
    }

    // Four beats of 60 units, about x 504 at zoom 2.1, still within the 600 pixel image. The check
    // at y 35 lies above the beat ticks, so they cannot be taken for the section line.
    const auto barX = (int) std::floor (240.0f * zoomX);
    ASSERT_LT (barX, image.getWidth());
    EXPECT_EQ (image.getPixelAt (barX, 35), juce::Colour (0xFF333333)) << "the ruler's next section line";
    // Compares with a neighbouring pixel instead of a fixed colour, so it asks just that a line is
    // there.
    EXPECT_NE (image.getPixelAt (barX, gridY), image.getPixelAt (barX + 2, gridY)) << "over the grid's unit line";
}

//==============================================================================
TEST_F (ContentsAreaFixture, BubbleStaysUntilTheNextClick)
{
    // Builds the event by hand because the press time matters: it is what distinguishes the press
    // that caused the bubble from a later one.
    const auto pressAt = [this] (juce::Time downTime)
    {
        const juce::Point<float> p { 20.0f, 300.0f };
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                 &area->grid, &area->grid, downTime, p, downTime, 1, false);
    };

    // The press during which the bubble appears is the mouse source's last press.
    const auto causingPress = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();

    area->setBubbleMessageBox ("note tool open");
    ASSERT_TRUE (area->bubble.isVisible());
    EXPECT_GT (area->bubble.getWidth(), 0);
    EXPECT_EQ (area->bubble.findColour (juce::BubbleComponent::backgroundColourId), juce::Colours::white);

    // Global listeners get every press anywhere; the causing press must not remove it.
    area->mouseDown (pressAt (causingPress));
    EXPECT_TRUE (area->bubble.isVisible()) << "no timeout, and not removed by its own press";

    // A press time 400 ms later counts as a new press, and that removes the bubble.
    area->mouseDown (pressAt (causingPress + juce::RelativeTime::milliseconds (400)));
    EXPECT_FALSE (area->bubble.isVisible());

    area->setBubbleMessageBox ("again");
    EXPECT_TRUE (area->bubble.isVisible()) << "a new message shows again";
}
} // namespace
