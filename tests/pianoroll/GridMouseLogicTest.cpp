/*
 * Checks the arithmetic behind the grid's mouse tools without creating a component: snapping,
 * planning drawn and added notes, rubber-band and point hits, tool-line placement, and the play
 * time of a pixel. The planning tests share a helper that builds a one-bar context, change single
 * fields of it, and compare the returned plan's key, ticks and pixel box. A plan also carries a
 * validity flag, which is checked first because its other values count only when it is set. The
 * remaining tests pass plain numbers or boxes to free functions.
 */
#include <gtest/gtest.h>

#include "pianoroll/GridMouseLogic.h"

#include <cmath>
#include <limits>

using namespace pianoroll;

namespace
{
/** One bar of 4/4 at 480 ticks per quarter, at the start zoom (q = 8 ticks per pixel). */
GridMouseContext oneBarAt480 (bool snap)
{
    GridMouseContext c;
    c.clipLengthTicks = 1920;
    c.ticksPerQuarter = 480;
    c.quantizeFraction = 0.0625f;
    c.barsPerClip = 1;
    c.gridSnap = snap;
    c.zoomX = 2.0f;
    c.zoomY = 1.0f;
    return c;
}
} // namespace

TEST (GridMouseLogicTest, SnapGoesUpFromHalfAStepAndIgnoresUnusableSteps)
{
    struct Case
    {
        double value, step, expected;
    };

    // For the step of 37.5 the result is the third multiple of the full step, 3 * 37.5 = 112.5,
    // and not a multiple of 37. The NaN case matters because every ordering comparison with NaN is
    // false, so a guard of the form step < 1 alone would let it through.
    const Case cases[] = {
        { 400.0, 120.0, 360.0 },  // remainder 40: down
        { 420.0, 120.0, 480.0 },  // remainder 60, exactly half: up
        { 59.0, 120.0, 0.0 },
        { 60.0, 120.0, 120.0 },
        { 360.0, 120.0, 360.0 },  // on the grid stays
        { 100.0, 37.5, 112.5 },   // the step may be fractional; the remainder uses its whole part
        { 123.0, 0.0, 123.0 },    // no step: unchanged (no modulo by zero)
        { 123.0, 0.5, 123.0 },    // below one tick: unchanged
        { 123.0, std::numeric_limits<double>::quiet_NaN(), 123.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + " to " + juce::String (c.step));
        EXPECT_DOUBLE_EQ (snapToStep (c.value, c.step), c.expected);
    }

    // A bar of 4 * 480 = 1920 ticks times 1/16 gives 120. The adding step is divided by the bars
    // as well, so two bars give 60.
    EXPECT_DOUBLE_EQ (drawingStepTicks (480, 0.0625f), 120.0);
    EXPECT_DOUBLE_EQ (addingStepTicks (480, 0.0625f, 2), 60.0);
    EXPECT_DOUBLE_EQ (addingStepTicks (480, 0.0625f, 0), 120.0) << "bars below 1 count as 1";
}

TEST (GridMouseLogicTest, DrawnNoteFollowsSnapAndMinimumLength)
{
    struct Case
    {
        const char* why;
        bool snap;
        PixelPoint press;
        int currentX;
        int key;
        double start, end;
        PixelBox preview;
    };

    // A pixel is 4 ticks in this context, so x 100 is tick 400 and the drag to 205 is 105 * 4 =
    // 420 ticks long. With snap these become 360 and 480, and the preview box is computed from the
    // snapped values: x 360 / 4 = 90, width 480 / 4 = 120. y 400 is row 20, so the key is 127 - 20
    // = 107. The short drag covers 8 ticks, is raised to 15, and shows as 15 / 4 = 3 whole pixels.
    const Case cases[] = {
        { "snap: start 400 down to 360, length 420 up to 480", true, { 100, 400 }, 205, 107, 360.0, 840.0, { 90, 400, 120, 20 } },
        { "no snap: start 400, length 420", false, { 100, 400 }, 205, 107, 400.0, 820.0, { 100, 400, 105, 20 } },
        { "short drag gets 1/128 of the bar (15 ticks)", false, { 100, 400 }, 102, 107, 400.0, 415.0, { 100, 400, 3, 20 } },
        { "top row is key 127", false, { 0, 19 }, 40, 127, 0.0, 160.0, { 0, 0, 40, 20 } },
        { "bottom row is key 0", false, { 0, 2559 }, 40, 0, 0.0, 160.0, { 0, 2540, 40, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto plan = planDrawnNote (oneBarAt480 (c.snap), c.press, c.currentX);
        // An ASSERT leaves the whole test, so after an invalid plan the remaining cases are not
        // run.
        ASSERT_TRUE (plan.isValid);
        EXPECT_EQ (plan.key, c.key);
        EXPECT_DOUBLE_EQ (plan.startTick, c.start);
        EXPECT_DOUBLE_EQ (plan.endTick, c.end);
        EXPECT_EQ (plan.box, c.preview);
    }
}

TEST (GridMouseLogicTest, DrawnNoteKeepsItsBarMinimumAcrossBarsAndZoom)
{
    auto c = oneBarAt480 (false);
    c.barsPerClip = 4;    // 1/128 of a bar is now 1920 · 0.0078125 / 4 = 3.75 ticks
    c.zoomY = 1.5f;

    const auto plan = planDrawnNote (c, { 10, 59 }, 11);
    ASSERT_TRUE (plan.isValid);
    EXPECT_EQ (plan.key, 126) << "59 / 20 / 1.5 lies in row 1";
    EXPECT_DOUBLE_EQ (plan.endTick - plan.startTick, 4.0) << "one pixel (4 ticks) is above the 3.75-tick minimum";
    // The box covers the full row, from the top of row 1 at 1 * 20 * 1.5, and does not start at
    // the pressed y of 59.
    EXPECT_EQ (plan.box.y, 30);
    EXPECT_EQ (plan.box.height, 30);
}

TEST (GridMouseLogicTest, DrawnNoteRefusesWhatWouldLeaveTheGrid)
{
    // y 2560 is row 128, one past the last, which would be key -1.
    EXPECT_FALSE (planDrawnNote (oneBarAt480 (false), { 100, 2560 }, 200).isValid) << "below key 0";
    // Integer division truncates -1 / 20 to row 0, which would pass as key 127, so a negative y
    // needs a test of its own.
    EXPECT_FALSE (planDrawnNote (oneBarAt480 (false), { 100, -1 }, 200).isValid) << "above key 127";
    EXPECT_FALSE (planDrawnNote (oneBarAt480 (false), { -10, 40 }, 200).isValid) << "before tick 0";

    // Without a clip length or a horizontal zoom there is no tick-per-pixel ratio, so the press
    // cannot be turned into a start tick.
    auto noClipLength = oneBarAt480 (false);
    noClipLength.clipLengthTicks = 0;
    EXPECT_FALSE (planDrawnNote (noClipLength, { 100, 40 }, 200).isValid);

    auto noZoom = oneBarAt480 (false);
    noZoom.zoomX = 0.0f;
    EXPECT_FALSE (planDrawnNote (noZoom, { 100, 40 }, 200).isValid);
}

TEST (GridMouseLogicTest, AddedNoteUsesTheAddingStepOrTheLastLength)
{
    struct Case
    {
        const char* why;
        bool snap;
        int bars;
        int lastLength;
        PixelPoint point;
        int key;
        double start, end;
        PixelBox box;
    };

    // x 105 is tick 420, which lies exactly half a step past 360 and so goes up to 480. With two
    // bars the step is 60, and 420 is already a multiple of it, so the start stays and the note
    // ends at 480. A remembered length replaces the step as the note's length, but the start still
    // snaps to the step: 480 + 240 = 720.
    const Case cases[] = {
        { "snap: start 420 up to 480, one step of 120", true, 1, 0, { 105, 400 }, 107, 480.0, 600.0, { 120, 400, 30, 20 } },
        { "no snap: start 420", false, 1, 0, { 105, 400 }, 107, 420.0, 540.0, { 105, 400, 30, 20 } },
        { "last selected length wins", true, 1, 240, { 105, 400 }, 107, 480.0, 720.0, { 120, 400, 60, 20 } },
        { "two bars per clip halve the step", true, 2, 0, { 105, 400 }, 107, 420.0, 480.0, { 105, 400, 15, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto context = oneBarAt480 (c.snap);
        context.barsPerClip = c.bars;
        const auto plan = planAddedNote (context, c.point, c.lastLength);
        ASSERT_TRUE (plan.isValid);
        EXPECT_EQ (plan.key, c.key);
        EXPECT_DOUBLE_EQ (plan.startTick, c.start);
        EXPECT_DOUBLE_EQ (plan.endTick, c.end);
        EXPECT_EQ (plan.box, c.box);
    }

    auto noStep = oneBarAt480 (false);
    // A quarter of 0 ticks makes the step 0, which would give a note of no length. A remembered
    // length is enough to make the plan valid again.
    noStep.ticksPerQuarter = 0;
    EXPECT_FALSE (planAddedNote (noStep, { 105, 400 }, 0).isValid) << "no step and no remembered length: no empty note";
    EXPECT_TRUE (planAddedNote (noStep, { 105, 400 }, 96).isValid);
    EXPECT_FALSE (planAddedNote (oneBarAt480 (false), { 105, 2560 }, 0).isValid);
}

TEST (GridMouseLogicTest, RubberBandPicksBoxesItOverlapsByAPixel)
{
    // The corners may come in any order; the band takes the smaller x and y and gets a positive
    // size, so a drag to the left works like one to the right.
    EXPECT_EQ (bandBetween ({ 50, 80 }, { 10, 100 }), (PixelBox { 10, 80, 40, 20 }));

    const PixelBox band { 100, 100, 50, 40 };

    struct Case
    {
        const char* why;
        PixelBox box;
        bool expected;
    };

    // The band covers x 100 to 149 and y 100 to 139. A box from 60 with width 41 reaches pixel 100
    // and counts, while width 40 ends at pixel 99 and does not.
    const Case cases[] = {
        { "inside", { 110, 110, 10, 10 }, true },
        { "one pixel overlap on the left edge", { 60, 110, 41, 10 }, true },
        { "ends where the band starts", { 60, 110, 40, 10 }, false },
        { "starts where the band ends", { 150, 110, 10, 10 }, false },
        { "one pixel overlap at the bottom", { 110, 139, 10, 10 }, true },
        { "below", { 110, 140, 10, 10 }, false },
        { "zero-width box", { 110, 110, 0, 10 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (bandTouches (band, c.box), c.expected);
    }

    EXPECT_FALSE (bandTouches ({ 100, 100, 50, 0 }, { 110, 100, 10, 10 })) << "a flat band selects nothing";
}

TEST (GridMouseLogicTest, PointOnNoteUsesHalfOpenEdges)
{
    const PixelBox note { 100, 400, 30, 20 };
    // The right and bottom edges are exclusive: the note covers x 100 to 129 and y 400 to 419, so
    // neighbouring notes never both claim a pixel.
    EXPECT_TRUE (boxContains (note, { 100, 400 }));
    EXPECT_TRUE (boxContains (note, { 129, 419 }));
    EXPECT_FALSE (boxContains (note, { 130, 410 }));
    EXPECT_FALSE (boxContains (note, { 110, 420 }));
    EXPECT_FALSE (boxContains (note, { 99, 410 }));
}

TEST (GridMouseLogicTest, ToolLineAndCursorCentring)
{
    EXPECT_EQ (centredLineX (300, 22), 289);
    EXPECT_EQ (centredLineX (300, 21), 289) << "floor of 289.5";
    // The result may be negative; it is not clamped to the grid, so the centre stays under the
    // pointer at the left edge.
    EXPECT_EQ (centredLineX (5, 22), -6);
    // The inverse step: the line is 2 pixels wide and starts half the component's width in, 289 +
    // 11 = 300. For an odd width the half is truncated, 289 + 10 = 299, so the line still covers
    // pixel 300. y and height are taken over unchanged.
    EXPECT_EQ (toolLineUnder ({ 289, 0, 22, 2560 }), (PixelBox { 300, 0, 2, 2560 }));
    EXPECT_EQ (toolLineUnder ({ 289, 5, 21, 100 }), (PixelBox { 299, 5, 2, 100 }));
}

TEST (GridMouseLogicTest, PlaySecondsOfAPixel)
{
    // Pixel 240 at zoom 2 is half of a 1920-tick clip: 960 ticks, two beats at 120 bpm.
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 2.0f, 1920, 480, 120, 1.0f), 1.0);
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 2.0f, 1920, 480, 120, 2.0f), 0.5);
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 2.0f, 1920, 480, 0, 1.0f), 1.0) << "tempo 0 counts as 120";
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 2.0f, 1920, 480, 120, 0.0f), 1.0) << "speed 0 counts as 1";
    // With 0 ticks per quarter the value 96 is used: half of 960 ticks is 480, which is 5 beats or
    // 2.5 seconds at 120 bpm.
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 2.0f, 960, 0, 120, 1.0f), 480.0 * 60.0 / (96.0 * 120.0));
    // At zoom 0 the pixel has no position in the clip, and the answer is 0 instead of a division
    // by zero.
    EXPECT_DOUBLE_EQ (playSecondsAtX (240, 0.0f, 1920, 480, 120, 1.0f), 0.0);
}
