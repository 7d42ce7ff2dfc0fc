/*
 * Checks a panel with two sliders that edits a low and high pair belonging to its caller. A slider
 * change runs through the static setLow or setHigh, which cut the value to a whole number and push
 * the other bound along if the two would cross; then the caller's repaint callback runs. The part
 * passed to the constructor chooses the bar colour and the range that reset restores. The first
 * test works on plain pairs, the others on real panels, ending with layout and drawn pixels.
 */
#include "tests/dialogs/DialogTestSupport.h"

#include "dialogs/setFourPartRangePanel.h"

#include <gtest/gtest.h>

namespace
{
using Range = setFourPartRangePanel::Range;

TEST (FourPartRangeTest, MovingOneBoundPastTheOtherPushesIt)
{
    struct Case { const char* why; bool low; double value; Range before, after; };
    // The bound being set wins: low 110 against high 105 gives { 110, 110 }, and high 20 against
    // low 48 gives { 20, 20 }. Fractions are dropped, not rounded, so 90.9 becomes 90. Equal
    // bounds are a valid range.
    const Case cases[] = {
        { "low inside", true, 60.0, { 55, 105 }, { 60, 105 } },
        { "low past high pushes high", true, 110.0, { 55, 105 }, { 110, 110 } },
        { "low truncated", true, 64.7, { 55, 105 }, { 64, 105 } },
        { "high inside", false, 90.9, { 48, 88 }, { 48, 90 } },
        { "high below low pushes low", false, 20.0, { 48, 88 }, { 20, 20 } },
        { "high equal to low", false, 48.0, { 48, 88 }, { 48, 48 } },
        { "extremes", true, 127.0, { 0, 0 }, { 127, 127 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto range = c.before;
        if (c.low)
            setFourPartRangePanel::setLow (range, c.value);
        else
            setFourPartRangePanel::setHigh (range, c.value);
        EXPECT_EQ (range, c.after);
    }
}

TEST (FourPartRangeTest, SlidersDriveTheBoundPairAndResetRestoresThePartsDefault)
{
    Range range { 55, 105 };
    setFourPartRangePanel panel (nullptr, setFourPartRangePanel::part0, 55.0f, 105.0f);
    int repaints = 0;
    // The panel writes straight into this variable, so it has to live as long as the panel can
    // still change it.
    panel.bindTo (range, [&] { ++repaints; });

    panel.lowSlider.setValue (110.0, juce::sendNotificationSync);
    EXPECT_EQ (range, (Range { 110, 110 }));
    // Pushing works on the pair and not on the sliders, so here the pair says 110 while the high
    // slider still shows 105.
    EXPECT_EQ (panel.highSlider.getValue(), 105.0) << "the other slider keeps its value";
    EXPECT_EQ (repaints, 1);

    // 64.7 is cut to 64, which is below the low bound of 110, so low is pulled down to 64 too.
    panel.highSlider.setValue (64.7, juce::sendNotificationSync);
    EXPECT_EQ (range, (Range { 64, 64 }));
    EXPECT_EQ (repaints, 2);

    // Reset moves both sliders without raising their handlers: one repaint, no coupling.
    int sliderChanges = 0;
    // The original handler is kept and called from the counting one, so a notification during
    // reset would also show up in the pair and the repaint count.
    const auto low = panel.lowSlider.onValueChange;
    panel.lowSlider.onValueChange = [&] { ++sliderChanges; low(); };
    panel.resetButton.onClick();
    EXPECT_EQ (range, (Range { 55, 105 }));
    EXPECT_EQ (panel.lowSlider.getValue(), 55.0);
    EXPECT_EQ (panel.highSlider.getValue(), 105.0);
    EXPECT_EQ (sliderChanges, 0);
    // One more than before: a reset repaints once, not once per slider.
    EXPECT_EQ (repaints, 3);
}

TEST (FourPartRangeTest, EachPartHasItsDefaultAndTrackColour)
{
    struct Case { setFourPartRangePanel::fourType part; Range range; juce::Colour colour; };
    const Case cases[] = {
        { setFourPartRangePanel::part0, { 55, 105 }, juce::Colour (255, 69, 0) },
        { setFourPartRangePanel::part1, { 48, 88 }, juce::Colour (160, 32, 240) },
        { setFourPartRangePanel::part2, { 36, 84 }, juce::Colour (30, 144, 255) },
        { setFourPartRangePanel::part3, { 28, 72 }, juce::Colour (102, 205, 0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.part);
        EXPECT_EQ (setFourPartRangePanel::defaultRange (c.part), c.range);

        // The start values come from the caller. The part does not set them, as the reset of part
        // 1 further down shows.
        setFourPartRangePanel panel (nullptr, c.part, (float) c.range.first, (float) c.range.second);
        EXPECT_EQ (panel.lowSlider.getValue(), c.range.first);
        EXPECT_EQ (panel.highSlider.getValue(), c.range.second);
        EXPECT_EQ (panel.lowSlider.findColour (juce::Slider::trackColourId), c.colour);
        EXPECT_EQ (panel.highSlider.findColour (juce::Slider::trackColourId), c.colour);
        EXPECT_EQ (panel.lowSlider.getMaximum(), 127.0);
        // An interval of 0 lets the slider take fractions, which is why the panel has to cut them
        // itself.
        EXPECT_EQ (panel.lowSlider.getInterval(), 0.0);
    }

    // The function takes any integer, and one that names no part falls back to the first default.
    EXPECT_EQ (setFourPartRangePanel::defaultRange (7), (Range { 55, 105 })) << "any other part reads part 0";

    // Reset of part 1 after edits.
    Range range { 10, 20 };
    setFourPartRangePanel panel (nullptr, setFourPartRangePanel::part1, 10.0f, 20.0f);
    // The repaint callback is left empty, and reset has to cope with that: calling an empty
    // std::function throws.
    panel.bindTo (range, {});
    panel.resetButton.onClick();
    EXPECT_EQ (range, (Range { 48, 88 }));
    EXPECT_EQ (panel.highSlider.getValue(), 88.0);
}

TEST (FourPartRangeTest, LayoutAt80By350AndPicture)
{
    setFourPartRangePanel panel (nullptr, setFourPartRangePanel::part3, 28.0f, 72.0f);
    panel.setSize (80, 350);

    struct Case { const char* why; juce::Component& child; juce::Rectangle<int> expected; };
    // Each slider is 32 wide, inset by 4 in its 40-pixel half. The sliders end at 50 + 257 = 307,
    // 11 pixels above the reset button.
    const Case cases[] = {
        { "min label", panel.minLabel, { 0, 30, 40, 20 } },
        { "max label", panel.maxLabel, { 40, 30, 40, 20 } },
        { "low slider", panel.lowSlider, { 4, 50, 32, 257 } },
        { "high slider", panel.highSlider, { 44, 50, 32, 257 } },
        { "reset in the bottom band, clear of the sliders", panel.resetButton, { 4, 318, 72, 24 } },
        { "close", panel.closeButton, { 55, 5, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.child.getBounds(), c.expected);
        EXPECT_TRUE (c.child.isVisible());
    }

    EXPECT_TRUE (panel.title.isEmpty());
    EXPECT_EQ (panel.minLabel.getText(), "Min");
    EXPECT_EQ (panel.resetButton.getButtonText(), "Reset range");

    const auto image = DialogTestSupport::render (panel);
    DialogTestSupport::saveScreenshot (image, "four_part_range");

    // The bars fill up to their values in the part's colour: 72 of 127 reaches higher than 28.
    const juce::Colour green (102, 205, 0);
    // Counts exact colour matches over the sliders' height, rows 50 to 306, so blended edge pixels
    // are left out.
    auto greenRows = [&] (int x)
    {
        int rows = 0;
        for (int y = 50; y < 307; ++y)
            rows += image.getPixelAt (x, y) == green ? 1 : 0;
        return rows;
    };

    EXPECT_GT (greenRows (20), 10) << "low bar";
    // x = 20 and x = 60 are the sliders' centres. The values differ by 44 of 127, about 89 of 257
    // pixels, so a margin of 40 leaves room for the thumb and the track ends.
    EXPECT_GT (greenRows (60), greenRows (20) + 40) << "high bar higher";
}
} // namespace
