/*
 * Checks that fetching an embedded picture by name, as it is or stretched to a size, hands out one
 * shared block of pixels across repeated calls and threads. Sharing is shown by comparing
 * pixel-data pointers, because equal pictures in separate storage would still differ there.
 * Unknown names and impossible sizes must give an invalid image.
 */
#include "core/InterfaceImages.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

TEST (InterfaceImagesTest, EachPictureIsDecodedOnceAndSharedAcrossThreads)
{
    const auto first = config::utils::loadEmbeddedImage ("Pedal_png");
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (config::utils::loadEmbeddedImage ("Pedal_png").getPixelData(), first.getPixelData());

    // A host may build the window on its own thread while the plug-in's message thread runs.
    std::array<juce::Image, 4> loaded;
    std::array<std::thread, 4> threads;
    // Each thread writes only its own slot, so the array needs no lock. The index is captured by
    // value because the loop may have moved on before the thread runs.
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread ([&loaded, i] { loaded[i] = config::utils::loadEmbeddedImage ("NoteMatch_png"); });
    for (auto& thread : threads)
        thread.join();

    // Four invalid images would share a null pointer and pass the comparison below, so one must be
    // valid first.
    ASSERT_TRUE (loaded[0].isValid());
    for (const auto& image : loaded)
        EXPECT_EQ (image.getPixelData(), loaded[0].getPixelData());

    EXPECT_FALSE (config::utils::loadEmbeddedImage ("no_such_picture_png").isValid());
    EXPECT_FALSE (config::utils::loadEmbeddedImage ("no_such_picture_png").isValid()) << "a miss stays a miss";
}

TEST (InterfaceImagesTest, AStretchedPictureIsScaledOnceAndDrawsAsAFreshScale)
{
    const auto source = config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png");
    ASSERT_TRUE (source.isValid());

    const auto stretched = config::utils::stretchedEmbeddedImage ("OstrevyLogo_colorful_png", 80, 50);
    ASSERT_TRUE (stretched.isValid());
    EXPECT_EQ (stretched.getBounds(), juce::Rectangle<int> (0, 0, 80, 50));

    const auto fresh = source.rescaled (80, 50, juce::Graphics::highResamplingQuality);
    // Differences are summed over the 4000 pixels, so a bad scale reports one count instead of a
    // failure per pixel.
    int differ = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            differ += stretched.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differ, 0) << "pixels unlike a high-quality scale of the picture";

    // Another window of the same size, on any thread, shares the scaled pixels.
    std::array<juce::Image, 4> loaded;
    std::array<std::thread, 4> threads;
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread ([&loaded, i] { loaded[i] = config::utils::stretchedEmbeddedImage ("OstrevyLogo_colorful_png", 80, 50); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& image : loaded)
        EXPECT_EQ (image.getPixelData(), stretched.getPixelData());

    // One pixel more in width must not be answered with the 80 by 50 pixels; `stretched` still
    // holds those, so their address cannot be reused.
    EXPECT_NE (config::utils::stretchedEmbeddedImage ("OstrevyLogo_colorful_png", 81, 50).getPixelData(), stretched.getPixelData());

    struct Case { const char* why; const char* name; int w, h; };
    const Case invalid[] = {
        { "unknown picture", "no_such_picture_png", 80, 50 },
        { "no name", nullptr, 80, 50 },
        { "no width", "OstrevyLogo_colorful_png", 0, 50 },
        { "negative height", "OstrevyLogo_colorful_png", 80, -1 },
    };
    for (const auto& c : invalid)
        EXPECT_FALSE (config::utils::stretchedEmbeddedImage (c.name, c.w, c.h).isValid()) << c.why;
}
