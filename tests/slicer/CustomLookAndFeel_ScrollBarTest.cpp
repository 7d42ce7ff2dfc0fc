#include <gtest/gtest.h>

#include "slicer/CustomLookAndFeel_ScrollBar.h"

namespace
{
/** Draws a vertical bar 10 x 100 with its thumb from 20 to 60 onto a transparent image. */
juce::Image drawBar (bool vertical, bool over, bool down)
{
    config::styleSheet::CustomLookAndFeel_ScrollBar look;
    juce::ScrollBar bar (vertical);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);

    if (vertical)
        look.drawScrollbar (g, bar, 0, 0, 10, 100, true, 20, 40, over, down);
    else
        look.drawScrollbar (g, bar, 0, 0, 100, 10, false, 20, 40, over, down);

    return image;
}
} // namespace

TEST (CustomLookAndFeel_ScrollBarTest, ThumbIsBlackFaintWhenIdleSolidUnderTheMouse)
{
    struct Case
    {
        const char* why;
        bool over, down;
        int alpha;
    };

    for (const auto& c : { Case { "idle", false, false, 77 }, Case { "hovered", true, false, 255 },
                           Case { "dragged", false, true, 255 } })
    {
        SCOPED_TRACE (c.why);
        const auto image = drawBar (true, c.over, c.down);
        const auto thumb = image.getPixelAt (5, 40);
        EXPECT_NEAR (thumb.getAlpha(), c.alpha, 1);
        EXPECT_EQ (thumb.getRed() + thumb.getGreen() + thumb.getBlue(), 0);
    }
}

TEST (CustomLookAndFeel_ScrollBarTest, OnlyTheThumbIsDrawnAcrossTheWholeBar)
{
    for (const auto vertical : { true, false })
    {
        SCOPED_TRACE (vertical ? "vertical" : "horizontal");
        const auto image = drawBar (vertical, true, false);
        const auto at = [&] (int along, int across)
        { return vertical ? image.getPixelAt (across, along) : image.getPixelAt (along, across); };

        EXPECT_EQ (at (20, 0).getAlpha(), 255);  // thumb start, first column across
        EXPECT_EQ (at (59, 9).getAlpha(), 255);  // thumb end, last column across
        EXPECT_EQ (at (19, 5).getAlpha(), 0);    // no track before the thumb
        EXPECT_EQ (at (60, 5).getAlpha(), 0);    // nor after it
        EXPECT_EQ (at (40, 10).getAlpha(), 0);   // nothing beyond the bar's width
    }
}
