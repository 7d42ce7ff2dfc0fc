/*
 * Tests the timeline bar and its loop area, first as arithmetic and then as components. Tables
 * check the functions in TimelineMath, which turn pixels into ticks, snap them and decide whether
 * a drag places, hides or leaves the loop area. TimeLineBarFixture then sends mouse events to a
 * real timeline and records the ranges it reports, so the same numbers can be followed from press
 * to callback. Painting is checked by reading single pixels from an image. The highlight cursor is
 * covered at the end: it passes mouse events to its parent and fades its flash as it is painted.
 */
#include "pianoroll/TimeLineBar.h"
#include "pianoroll/TimelineMath.h"
#include "pianoroll/highLineCursor.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
using ViewTestEvents::mouseAt;
using Kind = TimelineMath::LoopAreaUpdate::Kind;

// With these values one pixel is 384 / (240 * 2) = 0.8 tick, and a snap step is 96 * 4 / 16 = 24
// ticks, or 30 pixels. The pixel tables below that use these defaults follow from those two
// numbers.
const TimelineMath::SnapSettings defaults {}; // tick scale 384, 96 ticks per quarter, 1/16, zoom 2

//==============================================================================
TEST (TimeLineBarTest, SnapTickRoundsHalvesUpAndSkipsSubTickLengths)
{
    struct Case
    {
        const char* why;
        float tick, snap, expected;
    };

    // A tick of 80 is 3.33 steps of 24 and goes to 72, while 84 is exactly 3.5 steps and goes up
    // to 96. A snap length below one tick, 0 included, switches snapping off, which also avoids a
    // division by zero.
    const Case cases[] {
        { "below half a step rounds down", 80.0f, 24.0f, 72.0f },
        { "exactly half a step rounds up", 84.0f, 24.0f, 96.0f },
        { "fraction below the half rounds down", 83.9f, 24.0f, 72.0f },
        { "on a step stays", 144.0f, 24.0f, 144.0f },
        { "a snap length below one tick leaves the tick alone", 5.3f, 0.75f, 5.3f },
        { "a zero snap length leaves the tick alone", 37.0f, 0.0f, 37.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FLOAT_EQ (TimelineMath::snapTick (c.tick, c.snap), c.expected);
    }
}

TEST (TimeLineBarTest, SnapPixelSurvivesDegenerateClipValues)
{
    struct Case
    {
        const char* why;
        TimelineMath::SnapSettings settings;
        int x, expected;
    };

    // Pixel 100 is 80 ticks, snaps to 72 and comes back as pixel 90. With 3 ticks per quarter the
    // step is 3 * 4 / 16 = 0.75 tick, so the pixel passes through. Without a tick scale or zoom
    // there is no way to convert between pixels and ticks, and the pixel also comes back as it
    // was.
    const Case cases[] {
        { "defaults snap to 30-pixel steps", defaults, 100, 90 },
        { "no ticks per quarter: no snapping", { 384, 0, 0.0625f, 2.0f }, 101, 101 },
        { "resolution below 4: snap length under a tick", { 384, 3, 0.0625f, 2.0f }, 101, 101 },
        { "no tick scale", { 0, 96, 0.0625f, 2.0f }, 77, 77 },
        { "no zoom", { 384, 96, 0.0625f, 0.0f }, 77, 77 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (TimelineMath::snapPixel (c.x, c.settings), c.expected);
    }

    // The plain conversion has no pixel to fall back on, so a zoom of 0 gives tick 0 and not an
    // infinite value.
    EXPECT_FLOAT_EQ (TimelineMath::pixelToTick (50.0f, { 384, 96, 0.0625f, 0.0f }), 0.0f);
}

TEST (TimeLineBarTest, TimelineDragTable)
{
    struct Case
    {
        const char* why;
        int press, mouse;
        Kind kind;
        int left, width;
    };

    // The distance test uses the raw mouse positions, and snapping comes after it. From 100 to 105
    // is 5 pixels and counts: 105 is 84 ticks, goes up to 96 and so to pixel 120, which leaves a
    // width of 30. From 95 to 101 is 6 pixels, but both ends snap to 90, so nothing is left and
    // the area hides. A mouse at -50 is treated as 0.
    const Case cases[] {
        { "rightwards drag snaps both ends", 100, 190, Kind::place, 90, 90 },
        { "leftwards drag selects the same span", 190, 100, Kind::place, 90, 90 },
        { "a drag of 4 pixels is ignored", 100, 104, Kind::unchanged, 0, 0 },
        { "a drag of 5 pixels counts", 100, 105, Kind::place, 90, 30 },
        { "a drag that snaps to nothing hides", 95, 101, Kind::hide, 0, 0 },
        { "left of the strip counts as its edge", 20, -50, Kind::place, 0, 30 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto update = TimelineMath::areaFromTimelineDrag (c.press, c.mouse, defaults);
        EXPECT_EQ (update.kind, c.kind);

        // The pixel values only mean something for a placed area, so they are not checked for the
        // other kinds.
        if (c.kind == Kind::place)
        {
            EXPECT_EQ (update.leftPx, c.left);
            EXPECT_EQ (update.widthPx, c.width);
        }
    }
}

TEST (TimeLineBarTest, ReportedRangeIsSnappedTicksOrZero)
{
    // Pixels 90 and 180 are 72 and 144 ticks. A hidden area reports 0 to 0 whatever its bounds
    // are, and that pair stands for no range.
    EXPECT_EQ (TimelineMath::reportedRange (true, 90, 180, defaults), std::make_pair (72.0, 144.0));
    EXPECT_EQ (TimelineMath::reportedRange (false, 90, 180, defaults), std::make_pair (0.0, 0.0));

    // One clip of 1920 ticks at zoom 1: 8 ticks per pixel, quarter-note snapping.
    const TimelineMath::SnapSettings quarters { 1920, 480, 0.25f, 1.0f };
    // Pixel 61 is 488 ticks and snaps down to 480, and pixel 119 is 952 ticks and snaps up to 960.
    EXPECT_EQ (TimelineMath::reportedRange (true, 61, 119, quarters), std::make_pair (480.0, 960.0));
}

// The collapse test compares the raw mouse position with the opposite edge. With the left flag,
// 171 is 9 pixels from the right end at 180 and hides the area. 169 is 11 pixels away and is
// placed, although it also snaps to 180 and leaves a width of 0. A right flag pulled past the left
// end takes the left edge along: 40 is 32 ticks, snaps to 24 and gives pixel 30 with no width.
TEST (TimeLineBarTest, FlagDragTable)
{
    struct Case
    {
        const char* why;
        bool left;
        int mouse;
        Kind kind;
        int newLeft, newWidth;
    };

    // The area spans 90..180.
    const Case cases[] {
        { "left flag moves the left edge", true, 62, Kind::place, 60, 120 },
        { "left flag onto the right end hides", true, 171, Kind::hide, 0, 0 },
        { "left flag just outside the collapse distance", true, 169, Kind::place, 180, 0 },
        { "right flag moves the right edge", false, 250, Kind::place, 90, 150 },
        { "right flag onto the left end hides", false, 99, Kind::hide, 0, 0 },
        { "right flag beyond the left end shrinks to nothing", false, 40, Kind::place, 30, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The left flag function needs the width as well, because the right end must stay where it
        // is while the left edge moves. For the right flag the left edge is enough.
        const auto update = c.left ? TimelineMath::areaFromLeftFlagDrag (90, 90, c.mouse, defaults)
                                   : TimelineMath::areaFromRightFlagDrag (90, c.mouse, defaults);
        EXPECT_EQ (update.kind, c.kind);

        if (c.kind == Kind::place)
        {
            EXPECT_EQ (update.leftPx, c.newLeft);
            EXPECT_EQ (update.widthPx, c.newWidth);
        }
    }
}

TEST (TimeLineBarTest, FlagGrabUsesNarrowedGripsOnSmallAreas)
{
    using TimelineMath::FlagGrab;
    // The area covers pixels 90 to 179 and each grip is 10 wide, so the left one takes 90 to 99
    // and the right one starts at 170. The end is exclusive: 180 is already outside. On an area of
    // 6 pixels two full grips would overlap, and its last pixel, 95, goes to the left flag. An
    // area without width can't be grabbed.
    EXPECT_EQ (TimelineMath::flagAt (90, 90, 10, 90), FlagGrab::left);
    EXPECT_EQ (TimelineMath::flagAt (90, 90, 10, 99), FlagGrab::left);
    EXPECT_EQ (TimelineMath::flagAt (90, 90, 10, 100), FlagGrab::none);
    EXPECT_EQ (TimelineMath::flagAt (90, 90, 10, 170), FlagGrab::right);
    EXPECT_EQ (TimelineMath::flagAt (90, 90, 10, 180), FlagGrab::none);
    EXPECT_EQ (TimelineMath::flagAt (90, 6, 10, 95), FlagGrab::left);
    EXPECT_EQ (TimelineMath::flagAt (90, 0, 10, 90), FlagGrab::none);
}

TEST (TimeLineBarTest, SecondsPerTickNeedsPositiveTempoAndResolution)
{
    // 120 beats per minute with 96 ticks each are 11520 ticks in 60 seconds, about 5.2 ms per
    // tick. A tempo or resolution of 0 or less gives an empty optional, so callers have to check
    // it before use.
    EXPECT_DOUBLE_EQ (*TimelineMath::secondsPerTick (120, 96), 60.0 / (120.0 * 96.0));
    EXPECT_FALSE (TimelineMath::secondsPerTick (0, 96).has_value());
    EXPECT_FALSE (TimelineMath::secondsPerTick (120, -1).has_value());
}

TEST (TimeLineBarTest, RulerGeometryAtDefaultAndSmallZoom)
{
    // Four beats are split into 16 sub-steps, and 480 pixels shared by 16 gives 30 pixels each. At
    // zoom 0.5 the section is 120 pixels wide and a sub-step only 7.5, too narrow for its own
    // tick.
    const auto wide = TimelineMath::rulerGeometry (4, 50, 2.0f, 1.0f);
    EXPECT_EQ (wide.topPx, 30);
    EXPECT_EQ (wide.tickTopPx, 40);
    EXPECT_EQ (wide.bottomPx, 50);
    EXPECT_FLOAT_EQ (wide.sectionWidthPx, 480.0f);
    EXPECT_EQ (wide.subStepCount, 16);
    EXPECT_FLOAT_EQ (wide.subStepWidthPx, 30.0f);

    for (long long s = 1; s < wide.subStepCount; ++s)
    {
        EXPECT_TRUE (TimelineMath::drawsSubStepTick (wide, s));
        EXPECT_TRUE (TimelineMath::drawsSubStepLabel (wide, s, 4));
    }

    // Sub-step 0 falls on the section's own line, so it gets no separate tick.
    EXPECT_FALSE (TimelineMath::drawsSubStepTick (wide, 0));

    const auto narrow = TimelineMath::rulerGeometry (4, 50, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ (narrow.subStepWidthPx, 7.5f);

    for (long long s = 0; s < narrow.subStepCount; ++s)
    {
        EXPECT_FALSE (TimelineMath::drawsSubStepTick (narrow, s));
        // At the narrow zoom labels thin out to every fourth sub-step, 0, 4, 8 and 12, so that
        // they don't run into each other.
        EXPECT_EQ (TimelineMath::drawsSubStepLabel (narrow, s, 4), s % 4 == 0);
    }

    const auto empty = TimelineMath::rulerGeometry (0, 50, 2.0f, 1.0f);
    EXPECT_EQ (empty.subStepCount, 0);
    // With 0 beats the answer has to come before any remainder by the beat count is taken, since a
    // remainder by zero is undefined.
    EXPECT_FALSE (TimelineMath::drawsSubStepLabel (empty, 0, 0));
}

//==============================================================================
/** A timeline laid out as the content area does, with its range reports recorded. */
class TimeLineBarFixture : public ::testing::Test
{
protected:
    // The loop area has a range callback of its own. It gets the timeline's, so drags on the strip
    // and drags on a flag end up in the same reports list, and it is assigned second because the
    // timeline's callback must already be set by then.
    void SetUp() override
    {
        timeline.setBounds (0, 0, 1920, 50);
        timeline.onLoopRangeSelected = [this] (double start, double end) { reports.emplace_back (start, end); };
        timeline.loopArea.onLoopRangeSelected = timeline.onLoopRangeSelected;
        timeline.loopArea.onFlagPressed = [this] (int x) { pressedFlagX = x; };
    }

    /** Drags a flag of the loop area, giving positions in timeline pixels. */
    void dragFlag (int fromX, std::initializer_list<int> toXs)
    {
        auto& area = timeline.loopArea;
        const auto y = (float) area.getY() + 5.0f;
        // The area is captured by reference and its x is read again on each call, because dragging
        // the left flag moves the area itself. The same timeline pixel then has a different local
        // position from one drag to the next.
        const auto toLocal = [&area, y] (int x) { return juce::Point<float> ((float) (x - area.getX()), y - (float) area.getY()); };

        const auto down = toLocal (fromX);
        area.mouseDown (mouseAt (area, down, down));

        for (auto x : toXs)
            area.mouseDrag (mouseAt (area, toLocal (x), down));

        // The release is sent with the press position, not the last drag position. The reported
        // range must therefore come from the area as the drags left it.
        area.mouseUp (mouseAt (area, down, down));
    }

    TimeLineBar timeline;
    std::vector<std::pair<double, double>> reports;
    std::optional<int> pressedFlagX;
};

TEST_F (TimeLineBarFixture, DragShowsSnappedAreaAndReleaseReportsTicks)
{
    // Two drag steps produce a single report, because the range is sent on release. Pixels 100 and
    // 190 snap to 90 and 180, and those are 72 and 144 ticks.
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 150.0f, 20.0f }, { 190.0f, 22.0f } });

    EXPECT_TRUE (timeline.loopArea.isVisible());
    EXPECT_EQ (timeline.loopArea.getBounds(), juce::Rectangle<int> (90, 37, 90, 12));
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports.back(), std::make_pair (72.0, 144.0));
}

TEST_F (TimeLineBarFixture, ClickReportsCurrentRangeOrNothing)
{
    // An empty list means a press and a release without any movement. Even this reports once, and
    // as no area has been set the range is 0 to 0.
    ViewTestEvents::dragAlong (timeline, { 600.0f, 10.0f }, {});
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports.back(), std::make_pair (0.0, 0.0));

    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });
    ViewTestEvents::dragAlong (timeline, { 600.0f, 10.0f }, { { 603.0f, 10.0f } });
    // Three gestures have given three reports. The last one moved only 3 pixels, so it repeats the
    // range of the area that is already there.
    ASSERT_EQ (reports.size(), 3u);
    EXPECT_EQ (reports.back(), std::make_pair (72.0, 144.0)) << "a short drag leaves the area as it was";

    ViewTestEvents::dragAlong (timeline, { 95.0f, 20.0f }, { { 101.0f, 20.0f } });
    EXPECT_FALSE (timeline.loopArea.isVisible());
    EXPECT_EQ (reports.back(), std::make_pair (0.0, 0.0));
}

TEST_F (TimeLineBarFixture, RightFlagOntoLeftEndClearsTheRange)
{
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });

    // Pixel 175 lies in the right grip, 170 to 179. The drag ends at 99, which is 9 pixels from
    // the left end and so within the collapse distance.
    dragFlag (175, { 140, 99 });

    // The callback gets the edge the flag stands for, 180, and not the pixel that was pressed.
    EXPECT_EQ (pressedFlagX, 180);
    EXPECT_FALSE (timeline.loopArea.isVisible());
    EXPECT_EQ (reports.back(), std::make_pair (0.0, 0.0));
    EXPECT_FALSE (timeline.loopArea.isDraggingRight);
}

TEST_F (TimeLineBarFixture, LeftFlagDragReportsNewRange)
{
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });

    // Pixel 32 is 25.6 ticks and snaps to 24, which is pixel 30. The right end stays at 180, so
    // the range becomes 24 to 144.
    dragFlag (92, { 70, 32 });

    EXPECT_EQ (pressedFlagX, 90);
    EXPECT_EQ (timeline.loopArea.getBounds().getX(), 30);
    EXPECT_EQ (timeline.loopArea.getBounds().getRight(), 180);
    EXPECT_EQ (reports.back(), std::make_pair (24.0, 144.0));
}

TEST_F (TimeLineBarFixture, PressBetweenFlagsGrabsNothing)
{
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });
    const auto reportsBefore = reports.size();

    // Pixel 130 is between the two grips. The whole gesture has to be ignored from the press on:
    // no flag callback, no change to the area and no report on release.
    dragFlag (130, { 300 });

    EXPECT_FALSE (pressedFlagX.has_value());
    EXPECT_EQ (timeline.loopArea.getBounds(), juce::Rectangle<int> (90, 37, 90, 12));
    EXPECT_EQ (reports.size(), reportsBefore);
}

TEST_F (TimeLineBarFixture, ClipParametersFeedRulerAndLoopArea)
{
    // The list is read by position: index 1 is the beats per bar, index 3 the tick scale and index
    // 6 the ticks per quarter. The loop area must receive the last two as well, because it
    // converts and snaps its flag drags by itself.
    juce::Array<int> params { 0, 3, 4, 1440, 72, 48, 480, 100, 0 };
    timeline.setTimeLineMarks (params);

    EXPECT_EQ (timeline.beatsPerBar, 3);
    EXPECT_EQ (timeline.tickScale, 1440);
    EXPECT_EQ (timeline.ticksPerQuarter, 480);
    EXPECT_EQ (timeline.loopArea.tickScale, 1440);
    EXPECT_EQ (timeline.loopArea.ticksPerQuarter, 480);

    // juce::Array returns a default value for an index past its end, so the entries absent from
    // this list read as 0.
    juce::Array<int> shortList { 0, 6 };
    timeline.setTimeLineMarks (shortList);
    EXPECT_EQ (timeline.beatsPerBar, 6);
    EXPECT_EQ (timeline.tickScale, 0);
    EXPECT_EQ (timeline.ticksPerQuarter, 0);

    // Nothing to snap with: the drag still works, unsnapped, and reports whole pixels' ticks.
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });
    EXPECT_EQ (timeline.loopArea.getBounds().getX(), 100);
    // A tick scale of 0 makes the tick of any pixel 0, so the report is 0 to 0 although the area
    // is on screen at 100.
    EXPECT_EQ (reports.back(), std::make_pair (0.0, 0.0));
}

//==============================================================================
juce::Image paintTimeline (TimeLineBar& timeline)
{
    juce::Image image (juce::Image::ARGB, timeline.getWidth(), timeline.getHeight(), true);
    juce::Graphics g (image);
    timeline.paintEntireComponent (g, false);
    return image;
}

TEST_F (TimeLineBarFixture, PaintsTicksAtDefaultZoomOnly)
{
    // This mirrors the colour the timeline fills its background with, so an untouched pixel can be
    // recognised under any look and feel.
    const auto background = timeline.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).brighter (0.1f);

    const auto wide = paintTimeline (timeline);
    juce::PNGImageFormat png;
    {
        juce::FileOutputStream out (juce::File ("/tmp/timeline_zoom2.png"));
        if (out.openedOk())
        {
            // The stream opens an existing file at its end. Going back to 0 and cutting the rest
            // off makes the new picture replace the old one.
            out.setPosition (0);
            out.truncate();
            png.writeImageToStream (wide, out);
        }
    }

    // With sub-steps of 30 pixels a beat falls on every 120 and a section on every 480. Ticks
    // start at y 40 while section lines start at y 30, so a probe at y 32 sees only the section
    // lines.
    EXPECT_EQ (wide.getPixelAt (30, 45).getARGB(), 0xFF666666u) << "sub-step tick";
    EXPECT_EQ (wide.getPixelAt (90, 48).getARGB(), 0xFF666666u) << "sub-step tick";
    EXPECT_EQ (wide.getPixelAt (120, 45).getARGB(), 0xFF000000u) << "beat tick";
    EXPECT_EQ (wide.getPixelAt (480, 32).getARGB(), 0xFF333333u) << "section line";
    EXPECT_EQ (wide.getPixelAt (0, 32).getARGB(), 0xFF000000u) << "bar line";
    EXPECT_EQ (wide.getPixelAt (45, 5).getARGB(), background.getARGB());

    // At this zoom a sub-step is 7.5 pixels, a beat 30 and a section 120. Pixel 22 is where the
    // third sub-step would be drawn.
    timeline.zoomX = 0.5f;
    const auto narrow = paintTimeline (timeline);
    EXPECT_EQ (narrow.getPixelAt (22, 48).getARGB(), background.getARGB()) << "no sub-step ticks below 9 pixels";
    EXPECT_EQ (narrow.getPixelAt (30, 45).getARGB(), 0xFF000000u) << "beat ticks stay";
    EXPECT_EQ (narrow.getPixelAt (120, 32).getARGB(), 0xFF333333u);
}

TEST_F (TimeLineBarFixture, OddNumeratorsPaintSafely)
{
    const auto background = timeline.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).brighter (0.1f);

    // A negative count draws no line at all, while 0 still draws the first bar line but nothing at
    // 480, where the next section would begin.
    timeline.beatsPerBar = -1;
    const auto none = paintTimeline (timeline);
    EXPECT_EQ (none.getPixelAt (0, 40).getARGB(), background.getARGB());

    timeline.beatsPerBar = 0;
    const auto single = paintTimeline (timeline);
    EXPECT_EQ (single.getPixelAt (0, 40).getARGB(), 0xFF000000u);
    EXPECT_EQ (single.getPixelAt (480, 40).getARGB(), background.getARGB());

    // A huge numerator must not walk millions of sub-steps that are never seen.
    timeline.beatsPerBar = 50000;
    // Only the first line is checked in the picture. The main point is that painting comes back at
    // all with such a count.
    const auto dense = paintTimeline (timeline);
    EXPECT_EQ (dense.getPixelAt (0, 40).getARGB(), 0xFF000000u);
}

TEST (TimeLineBarTest, LoopAreaPaintsGoldBarAndFlags)
{
    loopAreaFlag area;
    area.setBounds (0, 0, 90, 12);

    juce::Image image (juce::Image::ARGB, 90, 12, true);
    {
        juce::Graphics g (image);
        area.paintEntireComponent (g, false);
    }

    // The gold bar runs along the bottom row and the middle above it stays transparent, so the
    // ruler underneath shows through. Each flag is 10 pixels wide, which puts the right one at 90
    // - 10 = 80.
    EXPECT_EQ (image.getPixelAt (45, 11).getARGB(), 0xFFFFD700u);
    EXPECT_EQ (image.getPixelAt (45, 5).getAlpha(), 0);
    EXPECT_EQ (area.leftFlagArea, juce::Rectangle<int> (0, 0, 10, 12));
    EXPECT_EQ (area.rightFlagArea, juce::Rectangle<int> (80, 0, 10, 12));

    // Counting any visible pixels in the left flag's upper part, and not comparing colours, keeps
    // the check independent of how the flag is drawn. Stopping at y 10 leaves the gold bottom row
    // out of the count.
    auto flagPixels = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            flagPixels += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    EXPECT_GT (flagPixels, 5) << "a flag is drawn with or without the picture";

    // A close-up of the area on the ruler, to look at.
    TimeLineBar timeline;
    timeline.setBounds (0, 0, 300, 50);
    ViewTestEvents::dragAlong (timeline, { 100.0f, 20.0f }, { { 190.0f, 20.0f } });
    // 1200 by 200 is the 300 by 50 timeline enlarged by the factor 4 set on the graphics below.
    juce::Image closeUp (juce::Image::ARGB, 1200, 200, true);
    {
        juce::Graphics g (closeUp);
        g.addTransform (juce::AffineTransform::scale (4.0f));
        timeline.paintEntireComponent (g, false);
    }
    juce::FileOutputStream out (juce::File ("/tmp/loop_area.png"));
    if (out.openedOk())
    {
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (closeUp, out);
    }
}

//==============================================================================
/** Records the mouse events its children hand it. */
struct RecordingParent final : juce::Component
{
    void mouseDown (const juce::MouseEvent& e) override { downs.push_back (e.getPosition()); }
    void mouseDrag (const juce::MouseEvent& e) override { drags.push_back (e.getPosition()); }
    void mouseUp (const juce::MouseEvent& e) override { ups.push_back (e.getPosition()); }
    void mouseMove (const juce::MouseEvent& e) override { moves.push_back (e.getPosition()); }

    std::vector<juce::Point<int>> downs, drags, ups, moves;
};

TEST (TimeLineBarTest, HighlightCursorHandsMouseToItsParent)
{
    RecordingParent grid;
    highLineCursor cursor;
    grid.setBounds (0, 0, 500, 400);
    grid.addAndMakeVisible (cursor);
    cursor.setBounds (100, 0, 20, 400);

    // The cursor stands at x 100 in the grid, so its local point (3, 7) must arrive as (103, 7).
    // An event passed on without conversion would still say (3, 7), and the grid would act on the
    // wrong place.
    cursor.mouseMove (mouseAt (cursor, { 3.0f, 7.0f }, { 3.0f, 7.0f }));
    ViewTestEvents::dragAlong (cursor, { 1.0f, 5.0f }, { { 4.0f, 9.0f } });

    ASSERT_EQ (grid.downs.size(), 1u);
    EXPECT_EQ (grid.downs[0], juce::Point<int> (101, 5));
    ASSERT_EQ (grid.drags.size(), 1u);
    EXPECT_EQ (grid.drags[0], juce::Point<int> (104, 9));
    EXPECT_EQ (grid.ups.size(), 1u);
    ASSERT_EQ (grid.moves.size(), 1u);
    EXPECT_EQ (grid.moves[0], juce::Point<int> (103, 7));
}

TEST (TimeLineBarTest, HighlightFlashFadesOverSixtyPaints)
{
    highLineCursor cursor;
    cursor.setBounds (0, 0, 20, 100);
    // The flash is started by setting its state directly. Each paint lowers flashAlpha a little,
    // and isFlashing goes off when the fade is over.
    cursor.flashAlpha = 1.0f;
    cursor.isFlashing = true;

    juce::Image image (juce::Image::ARGB, 20, 100, true);
    juce::Graphics g (image);

    cursor.paintEntireComponent (g, false);
    EXPECT_GT (image.getPixelAt (9, 50).getRed(), 200) << "glow next to the line";
    EXPECT_EQ (image.getPixelAt (10, 50).getARGB(), 0xFFFFFFFFu) << "white line in the middle";

    // The paint above already counts as the first. The limit of 1000 ends the loop even if the
    // flash never stops, and the range check below then fails.
    auto paints = 1;
    while (cursor.isFlashing && paints < 1000)
    {
        cursor.paintEntireComponent (g, false);
        ++paints;
    }

    // The upper limit of 62 leaves room for rounding, since a float lowered in small steps may
    // need a paint or two more to reach its end.
    EXPECT_GE (paints, 60);
    EXPECT_LE (paints, 62);
}
} // namespace
