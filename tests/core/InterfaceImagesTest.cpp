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
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread ([&loaded, i] { loaded[i] = config::utils::loadEmbeddedImage ("NoteMatch_png"); });
    for (auto& thread : threads)
        thread.join();

    ASSERT_TRUE (loaded[0].isValid());
    for (const auto& image : loaded)
        EXPECT_EQ (image.getPixelData(), loaded[0].getPixelData());

    EXPECT_FALSE (config::utils::loadEmbeddedImage ("no_such_picture_png").isValid());
    EXPECT_FALSE (config::utils::loadEmbeddedImage ("no_such_picture_png").isValid()) << "a miss stays a miss";
}
