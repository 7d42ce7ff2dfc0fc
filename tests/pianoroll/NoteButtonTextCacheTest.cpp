/*
 * Checks cached text layouts for note buttons in two ways: by pixels and by value. The pixel test
 * takes a layout from the shared cache, draws its text once uncached and once from the layout onto
 * identical blank images, and requires the results to match everywhere. The value test pins down
 * the strings, the accepted ranges and the reuse of layouts. Both tests go through the same
 * singleton, so neither may assume an empty cache.
 */
#include "pianoroll/NoteButtonTextCache.h"

#include <gtest/gtest.h>

namespace
{
// Opaque ARGB, so partly covered glyph edges blend with a known colour and small shifts in
// position change pixels.
constexpr juce::uint32 background = 0xFF204060;

juce::Image blankImage()
{
    // The false skips clearing on allocation; the fill below must therefore cover the whole image
    // before anything compares it.
    juce::Image image (juce::Image::ARGB, 120, 40, false);
    image.clear (image.getBounds(), juce::Colour (background));
    return image;
}

/** The first pixel where the two images differ, or (-1, -1). */
juce::Point<int> firstDifference (const juce::Image& a, const juce::Image& b)
{
    // Scans the whole image, not just the box, so a stray pixel outside the box counts too. Only
    // the size of a is used, so both images must be equally large.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return { x, y };

    return { -1, -1 };
}

struct TextCase
{
    // Shown in the failure message to tell which row failed.
    const char* why;
    bool velocityText;      // else a note name
    int channel, value;     // channel and velocity, or the key
    // Read for note names only; velocity rows leave it false.
    bool small;
    juce::Rectangle<int> box;
    juce::Justification justification;
};

// The layouts must land exactly where juce::Graphics::drawText puts the same text in the
// same box under a clip to the box, and must never draw outside the box.
TEST (NoteButtonTextCacheTest, DrawsAsDrawTextClippedToTheBox)
{
    const TextCase cases[] = {
        { "velocity text with room", true, 12, 100, false, { 10, 5, 80, 20 }, juce::Justification::bottomRight },
        { "velocity text cut with an ellipsis", true, 16, 127, false, { 10, 5, 31, 20 }, juce::Justification::bottomRight },
        { "velocity text cut short", true, 3, 7, false, { 10, 5, 9, 20 }, juce::Justification::bottomRight },
        { "velocity text taller than the box", true, 1, 64, false, { 4, 30, 60, 8 }, juce::Justification::bottomRight },
        { "name with room", false, 0, 61, false, { 10, 5, 60, 20 }, juce::Justification::centredLeft },
        { "name taller than the box", false, 0, 61, false, { 10, 5, 60, 10 }, juce::Justification::centredLeft },
        { "small name in a short box", false, 0, 60, true, { 10, 5, 40, 6 }, juce::Justification::centredLeft },
        { "name cut to its first letter", false, 0, 61, false, { 10, 5, 12, 20 }, juce::Justification::centredLeft },
        { "only the space fits", false, 0, 60, false, { 10, 5, 2, 20 }, juce::Justification::centredLeft },
        { "name centred", false, 0, 66, false, { 10, 5, 50, 20 }, juce::Justification::centred },
    };

    auto& cache = *NoteButtonTextCache::getInstance();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto* layout = c.velocityText ? cache.getVelocityLayout (c.channel, c.value, true)
                                            : cache.getNameLayout (c.value, c.small);
        // A null layout ends the whole test here, before it is dereferenced, so later rows do not
        // run.
        ASSERT_NE (layout, nullptr);

        auto expected = blankImage();
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colours::white);
            // Takes text and font from the layout itself, so this comparison covers placement and
            // clipping, not the choice of text or font.
            NoteButtonTextCache::drawUncached (g, layout->text, layout->font, c.box, c.justification, true);
        }

        auto drawn = blankImage();
        {
            juce::Graphics g (drawn);
            g.setColour (juce::Colours::white);
            NoteButtonTextCache::draw (g, *layout, c.box, c.justification, true);
        }

        EXPECT_EQ (firstDifference (expected, drawn), juce::Point<int> (-1, -1));
    }
}

TEST (NoteButtonTextCacheTest, TextsAndTheirRanges)
{
    EXPECT_EQ (NoteButtonTextCache::velocityText (5, 100, true), "5:100 ");
    EXPECT_EQ (NoteButtonTextCache::velocityText (5, 100, false), "100 ");
    EXPECT_EQ (NoteButtonTextCache::nameText (61), " #C");
    EXPECT_EQ (NoteButtonTextCache::noteName (61), "#C");
    // Negative keys do not wrap: -3 modulo 12 would be 9, an A, yet C is expected.
    EXPECT_EQ (NoteButtonTextCache::noteName (-3), "C");

    auto& cache = *NoteButtonTextCache::getInstance();
    // Compares pointers, so equal content in two separate layouts would fail.
    EXPECT_EQ (cache.getVelocityLayout (5, 100, true), cache.getVelocityLayout (5, 100, true));   // made once
    EXPECT_EQ (cache.getVelocityLayout (3, 256, false), nullptr);
    EXPECT_EQ (cache.getVelocityLayout (17, 100, true), nullptr);
    EXPECT_NE (cache.getVelocityLayout (17, 100, false), nullptr);                                 // no channel shown
    EXPECT_EQ (cache.getNameLayout (128, false), nullptr);
    EXPECT_EQ (cache.getNameLayout (60, true)->font.getHeight(), 10.0f);
}
} // namespace
