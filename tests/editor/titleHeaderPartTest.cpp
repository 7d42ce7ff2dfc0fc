/*
 * Paints the title strip and the button into off-screen images and judges them by their pixels, so
 * no window has to be shown. Text is checked by counting pixels against low minimums, which leaves
 * room for different font rendering, while single pixels are probed where only background may
 * show.
 */
#include <gtest/gtest.h>

#include "editor/MyTextButton.h"
#include "editor/titleHeaderPart.h"

namespace
{
struct Colours
{
    int white = 0, grey = 0;
};

/** Counts the near-white and the grey pixels of an image. */
Colours countTitlePixels (const juce::Image& image)
{
    Colours found;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // Near-white lets softened glyph edges count too. Grey needs three equal channels from
            // 109 to 147, so tinted pixels are left out.
            if (c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230)
                ++found.white;
            else if (std::abs (c.getRed() - 128) < 20 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue())
                ++found.grey;
        }

    return found;
}
} // namespace

TEST (titleHeaderPartTest, DrawsTheTitleInWhiteWithAGreyShadowOnBlack)
{
    titleHeaderPart title;
    title.setSize (250, 24);
    const auto image = title.createComponentSnapshot (title.getLocalBounds(), true, 1.0f);

    const auto found = countTitlePixels (image);
    EXPECT_GT (found.white, 30);
    EXPECT_GT (found.grey, 5);

    // The title starts after three spaces and never reaches the right half of the strip.
    EXPECT_EQ (image.getPixelAt (2, 12).getRed(), 0);
    EXPECT_EQ (image.getPixelAt (240, 12).getRed(), 0);
}

TEST (titleHeaderPartTest, ANarrowStripStillShowsTheCutTitle)
{
    titleHeaderPart title;
    title.setSize (60, 24);
    const auto found = countTitlePixels (title.createComponentSnapshot (title.getLocalBounds(), true, 1.0f));
    EXPECT_GT (found.white, 10);
}

TEST (MyTextButtonTest, OnlyTheMouseOverStateChangesTheLook)
{
    MyTextButton button;
    button.setButtonText ("OK");
    button.setSize (60, 24);

    // Each call starts from a cleared, transparent image, so an alpha of 0 afterwards means the
    // button painted no background at that pixel.
    const auto draw = [&button] (bool over, bool down)
    {
        juce::Image image (juce::Image::ARGB, 60, 24, true);
        juce::Graphics g (image);
        button.paintButton (g, over, down);
        return image;
    };

    EXPECT_EQ (draw (false, false).getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (draw (true, false).getPixelAt (2, 2), juce::Colours::grey);
    // Pressed without the mouse over it, the button looks as it does at rest.
    EXPECT_EQ (draw (false, true).getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_GT (countTitlePixels (draw (false, false)).white, 5);
}
