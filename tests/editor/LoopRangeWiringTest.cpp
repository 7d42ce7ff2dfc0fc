/*
 * Calls the loop-range callbacks directly, without mouse events, and checks what they leave in the
 * processor, the shown pad, the flag and the play cursor. The rows of a table share one editor, so
 * state carries over from row to row unless the loop resets it. The processor keeps the range in
 * whole ticks, while the flag shows it in pixels that scale with the zoom. The last test needs no
 * editor and checks the pixel-to-seconds arithmetic alone.
 */
#include "editor/LoopRangeWiring.h"
#include "pianoroll/TimeLineBar.h"
#include "tests/editor/GridEditFixture.h"

#include <cmath>
#include <optional>

/** The editor's loop-range handlers as its constructor binds them on the timeline, the
    loop-area flag and the grid. */
class LoopRangeWiringTest : public GridEditFixture
{
protected:
    TimeLineBar& timeline() { return editor->getTimeline(); }
    loopAreaFlag& flag() { return timeline().loopArea; }

    /** Pad 2 shown in the grid, at zoom 2, with a ruler of 384 ticks per 240 px. */
    MidiClipButton& showPadTwo()
    {
        auto& pad = padWith (2, { { 1, 60, 0, 96 } });
        show (pad);
        grid().zoomX = 2.0f;
        timeline().setClipParameters ({ 2, 4, 4, 384, 127, 0, 96, 120, 0 });
        return pad;
    }
};

TEST_F (LoopRangeWiringTest, ChosenRangeReachesTheProcessorAndTheShownPad)
{
    struct Case
    {
        const char* why;
        bool byFlag;  // a flag drag reports through the flag's copy of the handler
        int shownPad; // -1: the grid shows no clip
        double start, end;
        bool on;
        double storedStart, storedEnd;
    };

    // Both ends lose their fraction before they are compared, and the loop is on only if the start
    // is then below the end: 96.7 to 384.2 is kept as 96 to 384, but 480.7 to 480.2 becomes 480 to
    // 480, which is off though still stored.
    const Case cases[] {
        { "a range dragged on the timeline", false, 2, 96.7, 384.2, true, 96.0, 384.0 },
        { "a flag dragged", true, 2, 48.0, 192.9, true, 48.0, 192.0 },
        { "a range inside one tick is off", false, 2, 480.7, 480.2, false, 480.0, 480.0 },
        { "a click without a range turns it off", true, 2, 0.0, 0.0, false, 0.0, 0.0 },
        { "no clip shown: the processor alone", false, -1, 24.0, 72.0, true, 24.0, 72.0 },
    };

    auto& pad = showPadTwo();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The handler learns from this first grid parameter which pad takes the range; -1 stands
        // for none.
        grid().params[0] = c.shownPad;
        // No row stores -1, so a pad the handler leaves alone can be told from one set to 0, and
        // nothing is left over from the row before.
        pad.loopStart = pad.loopEnd = -1.0;

        const auto& report = c.byFlag ? flag().onLoopRangeSelected : timeline().onLoopRangeSelected;
        ASSERT_TRUE (report);
        report (c.start, c.end);

        EXPECT_EQ (processor->isLoopRangeOn.load(), c.on);
        EXPECT_EQ (processor->loopRangeStart.load(), c.storedStart);
        EXPECT_EQ (processor->loopRangeEnd.load(), c.storedEnd);
        EXPECT_EQ (pad.loopStart, c.shownPad == 2 ? c.storedStart : -1.0);
        EXPECT_EQ (pad.loopEnd, c.shownPad == 2 ? c.storedEnd : -1.0);
    }
}

TEST_F (LoopRangeWiringTest, ZoomStepPlacesTheFlagForTheKeptRange)
{
    showPadTwo();

    struct Case
    {
        const char* why;
        double start, end;
        float zoom;
        bool visible;
        juce::Rectangle<int> bounds;
    };

    // 384 ticks span 240 px at zoom 1; the flag sits 13 px above the ruler's bottom.
    const auto y = timeline().getHeight() - 13;
    // Pixels are ticks * 240 / 384 * zoom: 96 ticks give 60 px at zoom 1 and 120 px at zoom 2, and
    // the 288 ticks of the range give 180 and 360 px. The last row must stay after the zoom 1 row,
    // because a hidden flag keeps the bounds it had.
    const Case cases[] {
        { "zoom 2", 96.0, 384.0, 2.0f, true, { 120, y, 360, 12 } },
        { "zoom 1", 96.0, 384.0, 1.0f, true, { 60, y, 180, 12 } },
        { "no range hides the flag", 0.0, 0.0, 1.0f, false, { 60, y, 180, 12 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The zoom callback takes no arguments, so the range and the new zoom have to be in place
        // before it is called.
        LoopRangeWiring::storeLoopRange (*processor, c.start, c.end);
        grid().zoomX = c.zoom;
        timeline().onZoomChanged();

        EXPECT_EQ (flag().isVisible(), c.visible);
        EXPECT_EQ (flag().getBounds(), c.bounds);
    }
}

TEST_F (LoopRangeWiringTest, PressedPadsRangeIsTruncatedAndPlacesTheFlag)
{
    struct Case
    {
        double start, end;
        float zoom;
        bool on, visible;
        juce::Rectangle<int> bounds;
    };

    auto& pad = padWith (3, {});
    // showPadTwo() is not used here, so the ruler is set by hand: a height of 40 puts the flag at
    // y = 40 - 13 = 27, and 384 ticks span 240 px at zoom 1.
    timeline().setBounds (0, 0, 960, 40);
    timeline().tickScale = 384;

    // In the last row 96.4 to 192.9 becomes 96 to 192, so at zoom 2 the flag starts at 96 * 0.625
    // * 2 = 120 px and is 120 px wide.
    const Case cases[] {
        { 10.9, 10.2, 1.0f, false, false, {} },
        { 480.7, 480.2, 2.0f, false, false, {} },
        { 0.0, 384.0, 1.0f, true, true, { 0, 27, 240, 12 } },
        { 96.4, 192.9, 2.0f, true, true, { 120, 27, 120, 12 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " to " + juce::String (c.end));
        // Emptied so that a visible row cannot pass on the bounds placed by an earlier one.
        flag().setBounds ({});
        grid().zoomX = c.zoom;

        // A pressed pad hands its own range back through this slot.
        ASSERT_TRUE (pad.setLoopRange);
        pad.setLoopRange (3, c.start, c.end);
        EXPECT_EQ (processor->isLoopRangeOn.load(), c.on);
        EXPECT_EQ (processor->loopRangeStart.load(), std::trunc (c.start));
        EXPECT_EQ (processor->loopRangeEnd.load(), std::trunc (c.end));
        EXPECT_EQ (flag().isVisible(), c.visible);

        // Where a hidden flag lies is left open; only a visible one has to match.
        if (c.visible)
        {
            EXPECT_EQ (flag().getBounds(), c.bounds);
        }
    }
}

TEST_F (LoopRangeWiringTest, PressedFlagMovesTheCursorAndShowsItsTime)
{
    showPadTwo();
    auto& monitor = editor->getTopPanel().runTimeMonitor;
    auto& cursor = grid().playCursorLine;

    struct Case
    {
        const char* why;
        int x;
        double bpm;
        float speed;
        const char* time; // nullptr: the display keeps its text
    };

    // At zoom 2 one 384-tick clip spans 480 px; 96 ticks per quarter.
    const Case cases[] {
        { "192 ticks at 120 bpm", 240, 120.0, 1.0f, "00:01:000" },
        { "at double speed", 240, 120.0, 2.0f, "00:00:500" },
        { "the clip's start", 0, 90.0, 1.0f, "00:00:000" },
        { "no tempo: no time", 120, 0.0, 1.0f, nullptr },
    };

    // The cursor moves in every row, even without a tempo; only the time display depends on one.
    // In the first row 240 of 480 px is 192 ticks, or two quarters, which last 1 s at 120 bpm and
    // half that at double speed.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        processor->bpm = c.bpm;
        grid().speedFactor = c.speed;
        monitor.timeText = "unchanged";
        // A press moves the cursor sideways only, so its height is compared with the value from
        // before the call.
        const auto y = cursor.getY();

        ASSERT_TRUE (flag().onFlagPressed);
        flag().onFlagPressed (c.x);

        EXPECT_EQ (cursor.getX(), c.x);
        EXPECT_EQ (cursor.getY(), y);
        EXPECT_EQ (processor->returnCursorX, c.x);
        EXPECT_EQ (monitor.timeText, c.time != nullptr ? juce::String (c.time) : juce::String ("unchanged"));
    }
}

TEST_F (LoopRangeWiringTest, GridReadsTheRangeAndTheFlagEdgesOnlyWhileTheFlagShows)
{
    showPadTwo();
    LoopRangeWiring::storeLoopRange (*processor, 96.0, 384.0);
    flag().setBounds (120, 5, 360, 12);

    // The hidden pass comes first: the range read in the second pass shows that hiding the flag
    // reports zeros without clearing what the processor stores.
    for (const auto visible : { false, true })
    {
        SCOPED_TRACE (visible ? "flag shown" : "flag hidden");
        flag().setVisible (visible);
        // Starting from -1 proves that the handler writes the zeros itself when the flag is
        // hidden.
        double start = -1.0, end = -1.0;
        int x = -1, right = -1;

        ASSERT_TRUE (grid().getPlayPositionParts);
        grid().getPlayPositionParts (start, end, x, right);

        EXPECT_EQ (start, visible ? 96.0 : 0.0);
        EXPECT_EQ (end, visible ? 384.0 : 0.0);
        EXPECT_EQ (x, visible ? 120 : 0);
        EXPECT_EQ (right, visible ? 480 : 0);
    }
}

TEST (LoopRangeTimeTest, SecondsAtAPixel)
{
    struct Case
    {
        int x;
        float zoom;
        int clipTicks, ticksPerQuarter, tempo;
        float speed;
        std::optional<double> seconds;
    };

    // In the third row 240 px is 768 ticks, or 8 quarters: 8 s at 60 bpm, and 16 s at half speed.
    // A zero zoom, ticks per quarter, tempo or speed would be a divisor, so those rows expect no
    // value.
    const Case cases[] {
        { 240, 1.0f, 384, 96, 120, 1.0f, 2.0 },   // one clip of 4 quarters at 120 bpm
        { 240, 2.0f, 384, 96, 120, 1.0f, 1.0 },
        { 240, 1.0f, 768, 96, 60, 0.5f, 16.0 },   // two bars, half tempo, half speed
        { 240, 0.0f, 384, 96, 120, 1.0f, std::nullopt },
        { 240, 1.0f, 384, 0, 120, 1.0f, std::nullopt },
        { 240, 1.0f, 384, 96, 0, 1.0f, std::nullopt },
        { 240, 1.0f, 384, 96, 120, 0.0f, std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto seconds = LoopRangeWiring::secondsAtX (c.x, c.zoom, c.clipTicks, c.ticksPerQuarter, c.tempo, c.speed);
        // Stops the test on a mismatch, so that the expected value is not read below when the row
        // has none.
        ASSERT_EQ (seconds.has_value(), c.seconds.has_value());

        if (seconds.has_value())
            EXPECT_NEAR (*seconds, *c.seconds, 1.0e-9);
    }
}
