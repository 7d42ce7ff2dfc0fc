/*
 * Sends made-up mouse events to a selection band in a plain parent component and checks what it
 * reports. Each callback adds a line to one shared log, so a test compares the order of the calls
 * as well as their values. An ordinary drag moves the band and reports steps, while a copy drag
 * leaves it in place and reports positions and one drop; both end with the release. The fixture's
 * mutex plays the part of the panel's, and the band has to hold it around each step.
 */
#include "curves/UserSelectRectangle2.h"

#include "tests/pianoroll/ViewTestEvents.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

#include <thread>

using ViewTestEvents::mouseAt;

namespace
{
// The other two hold no mouse button. dragBy adds the left one to whatever it is given.
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto command = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
} // namespace

class UserSelectRectangle2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setSize (384, 252);
        parent.addAndMakeVisible (band);
        band.setBounds (100, 100, 50, 40);
        band.mutex = &mutex;
        band.onDragStep = [this] (int dx, int dy, int mode)
        {
            // The handler runs under the panel's mutex: another thread cannot take it.
            bool tookIt = true;
            // Asked from a second thread, since this one already owns the mutex and may not try it
            // again.
            std::thread ([this, &tookIt] { tookIt = mutex.try_lock(); if (tookIt) mutex.unlock(); }).join();
            EXPECT_FALSE (tookIt);
            log.add ("step " + juce::String (dx) + " " + juce::String (dy) + " " + juce::String (mode));
        };
        band.onRectangleReleased = [this] { log.add ("released"); };
        band.onCopyDragState = [this] (juce::Rectangle<int> r, bool start) { log.add ("state " + r.toString() + (start ? " on" : " off")); };
        band.onCopyDragMoved = [this] (juce::Point<int> p) { log.add ("moved " + p.toString()); };
        band.onCopyDrop = [this] (juce::Point<int> p) { log.add ("drop " + p.toString()); };
        band.onCopyDragFinished = [this] { log.add ("finished"); };
    }

    /** A press at `from` (band pixels), drags by each step in turn, then a release; every
        event in the band's coordinates as they are when it arrives. */
    void dragBy (juce::Point<int> from, std::initializer_list<juce::Point<int>> steps, juce::ModifierKeys mods)
    {
        // The mouse is tracked in the parent's coordinates because the band moves under it. Each
        // event is converted with the band's position at that moment: a press at (10, 10) on a
        // band at (100, 100) is (110, 110) in the parent.
        const auto start = band.getPosition() + from;
        band.mouseDown (mouseAt (band, from.toFloat(), from.toFloat(), held (mods, left)));
        auto mouse = start;

        for (const auto& step : steps)
        {
            mouse += step;
            band.mouseDrag (mouseAt (band, (mouse - band.getPosition()).toFloat(), from.toFloat(), held (mods, left)));
        }

        band.mouseUp (mouseAt (band, (mouse - band.getPosition()).toFloat(), from.toFloat(), held (mods, left)));
    }

    // Declared before the band, so it outlives the pointer that the band keeps to it.
    std::mutex mutex;
    juce::Component parent;
    UserSelectRectangle2 band { nullptr };
    juce::StringArray log;
};

TEST_F (UserSelectRectangle2Test, DragModesFollowTheModifiers)
{
    struct Case
    {
        juce::ModifierKeys mods;
        juce::Point<int> end;
        const char* step;
    };

    // A step is the old position minus the new one, so 3 right and 5 down reads -3 -5. It names
    // both axes in every mode, and the mode tells which count: 0 moves the band sideways only, 1
    // up and down only, 2 both ways.
    const Case cases[] {
        { {}, { 103, 100 }, "step -3 -5 0" },
        { command, { 100, 105 }, "step -3 -5 1" },
        { shift, { 103, 105 }, "step -3 -5 2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        // The case before has moved the band, so each one starts from the same place again.
        band.setBounds (100, 100, 50, 40);
        log.clear();
        dragBy ({ 10, 10 }, { { 3, 5 } }, c.mods);
        EXPECT_EQ (band.getPosition(), c.end);
        EXPECT_EQ (log, juce::StringArray (c.step, "released"));
    }

    // Each step reports only its own movement.
    band.setBounds (100, 100, 50, 40);
    log.clear();
    dragBy ({ 10, 10 }, { { 3, 0 }, { 4, 0 } }, {});
    // The second step is -4, not the total of -7.
    EXPECT_EQ (log, juce::StringArray ("step -3 0 0", "step -4 0 0", "released"));
    EXPECT_EQ (band.getPosition(), juce::Point<int> (107, 100));
}

TEST_F (UserSelectRectangle2Test, CopyDragLeavesTheBandAndReportsInOrder)
{
    dragBy ({ 10, 10 }, { { 20, 0 }, { 20, 5 } }, held (shift, command));

    EXPECT_EQ (band.getPosition(), juce::Point<int> (100, 100));
    EXPECT_FALSE (band.isCopyDragging);
    // Moves are reported as places, 100 + 20 = 120 and then 140, but the drop is the whole way as
    // start minus end: -40, -5. The image is switched off before the drop, and "released" comes
    // last, as in an ordinary drag.
    EXPECT_EQ (log, juce::StringArray ({ "state 100 100 50 40 on", "moved 120, 100", "moved 140, 105",
                                         "state 0 0 50 40 off", "drop -40, -5", "finished", "released" }));
}

TEST_F (UserSelectRectangle2Test, RightClickOffersPasteAndStillRecordsTheGrab)
{
    int menus = 0;
    // Takes the place of the real menu, so no popup opens and the test can count its entries.
    band.showContextMenu = [&] (juce::PopupMenu menu)
    {
        ++menus;
        EXPECT_EQ (menu.getNumItems(), 1);
    };

    const juce::Point<float> p (12.0f, 7.0f);
    band.mouseDown (mouseAt (band, p, p, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (menus, 1);
    EXPECT_EQ (band.grabPosition, juce::Point<int> (12, 7));
    EXPECT_EQ (band.grabOffset, juce::Point<int> (12, 7));
}

TEST_F (UserSelectRectangle2Test, ColourCyclesThroughTheHues)
{
    band.bandColour = juce::Colours::green;
    const auto hue = band.bandColour.getHue();

    for (int i = 0; i < 25; ++i)
        band.timerCallback();

    // 25 ticks add 0.25, or 0.01 each, and fmod brings a hue past 1 back to the start. The
    // tolerance is needed because a colour keeps 8 bits per channel, so each tick rounds a little.
    EXPECT_NEAR (band.bandColour.getHue(), std::fmod (hue + 0.25f, 1.0f), 0.02f);
    EXPECT_NEAR (band.bandColour.getSaturation(), juce::Colours::green.getSaturation(), 0.02f);
}
