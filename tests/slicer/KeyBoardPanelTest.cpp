/*
 * Checks the keyboard beside a note grid in two ways: keyboardRows functions are called directly
 * for row geometry, labels and the rows in view, and a KeyBoardPanel is painted into an image
 * whose pixels are then read. Key 127 is the top row and key 0 the bottom one, each 20 px high at
 * zoom 1, so key k starts at (127 - k) * 20 * zoomY. The pixel tests find their rows through
 * rowForKey, so when a geometry test fails as well, start there.
 */
#include "slicer/KeyBoardPanel.h"
#include "slicer/KeyboardRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace
{
//==============================================================================
TEST (KeyBoardPanelTest, RowsFaceAndLabelsScaleWithTheZoom)
{
    struct Case
    {
        const char* why;
        float zoomY;
        int rowHeight, faceHeight;
        float labelHeight;
    };

    // Rows scale steadily with the zoom, but the label height moves in steps of 8, 10 and 14.
    // Zooms 0.3 and 0.5 pin the upper ends of the two lower steps.
    const std::array cases {
        Case { "zoom 1", 1.0f, 20, 14, 14.0f },
        Case { "zoom 0.25", 0.25f, 5, 3, 8.0f },
        Case { "zoom 0.3 still the smallest font", 0.3f, 6, 4, 8.0f },
        Case { "zoom 0.4", 0.4f, 8, 5, 10.0f },
        Case { "zoom 0.5 still the middle font", 0.5f, 10, 7, 10.0f },
        Case { "zoom 1.5", 1.5f, 30, 21, 14.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (keyboardRows::labelFontHeight (c.zoomY), c.labelHeight);

        const auto c4 = keyboardRows::rowForKey (60, 80, c.zoomY);
        // Key 60 has 67 rows above it. The whole offset is scaled and then truncated, so zoom 0.25
        // gives 1340 * 0.25 = 335.
        EXPECT_EQ (c4.row.y, (int) (67 * 20 * c.zoomY));
        EXPECT_EQ (c4.row.height, c.rowHeight);
        EXPECT_EQ (c4.row.width, 80);
        EXPECT_FALSE (c4.isBlack);

        const auto cSharp = keyboardRows::rowForKey (61, 80, c.zoomY);
        ASSERT_TRUE (cSharp.isBlack);
        EXPECT_EQ (cSharp.face.x, 3);
        // The 3 px inset is added before scaling and truncating. At zoom 0.25 this is 1323 * 0.25
        // = 330.75, cut to 330, which is also the row's own top. Horizontally nothing scales: x
        // stays 3 and the width stays 80 - 3 - 9 = 68.
        EXPECT_EQ (cSharp.face.y, (int) ((66 * 20 + 3) * c.zoomY));
        EXPECT_EQ (cSharp.face.width, 68);
        EXPECT_EQ (cSharp.face.height, c.faceHeight);
    }
}

TEST (KeyBoardPanelTest, KeysAndLabelsFollowThePianoLayout)
{
    const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    for (int key = 0; key < 128; ++key)
    {
        SCOPED_TRACE (key);
        const auto row = keyboardRows::rowForKey (key, 60, 1.0f);
        EXPECT_EQ (row.isBlack, names[key % 12].endsWith ("#"));
        // These are the two places in an octave where white keys meet with no black key between
        // them.
        EXPECT_EQ (row.hasSeparator, key % 12 == 4 || key % 12 == 11) << "lines between E/F and B/C";
        EXPECT_EQ (row.label.isNotEmpty(), key % 12 == 0);
    }

    // The octave number is key / 12 - 1, so key 60 gives 4. The trailing space is part of the
    // label, and a key that is not a C, such as 127 (a G), gets an empty one.
    EXPECT_EQ (keyboardRows::octaveLabel (0), "C-1 ");
    EXPECT_EQ (keyboardRows::octaveLabel (60), "C4 ");
    EXPECT_EQ (keyboardRows::octaveLabel (120), "C9 ");
    EXPECT_EQ (keyboardRows::octaveLabel (127), "");
}

TEST (KeyBoardPanelTest, OnlyRowsInViewAndOneRowMarginArePainted)
{
    struct Case
    {
        const char* why;
        float zoomY;
        int viewTop, viewHeight;
        int firstKey, lastKey;
    };

    // At zoom 0.5 rows are 10 px and the keyboard ends at 1280, so the bottom view starts one row
    // early at 990 (row 99) and stops at key 0 with no margin below. At zoom 3 rows are 60 px, so
    // view 3000..3120 takes rows 49 to 52.
    const std::array cases {
        // View 1000..1300 at 20 px rows: rows starting at 980 up to the one ending at 1320.
        Case { "zoom 1, middle", 1.0f, 1000, 300, 127 - 49, 127 - 65 },
        Case { "zoom 1, top", 1.0f, 0, 300, 127, 127 - 15 },
        Case { "zoom 0.5, bottom", 0.5f, 1000, 280, 127 - 99, 0 },
        Case { "zoom 3, a few rows", 3.0f, 3000, 120, 127 - 49, 127 - 52 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto rows = keyboardRows::visibleRows (80, c.zoomY, c.viewTop, c.viewHeight);
        // Must stop the test here, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE (rows.empty());
        EXPECT_EQ (rows.front().key, c.firstKey);
        EXPECT_EQ (rows.back().key, c.lastKey);
        EXPECT_EQ ((int) rows.size(), c.firstKey - c.lastKey + 1) << "contiguous, top to bottom";
    }

    EXPECT_TRUE (keyboardRows::visibleRows (80, 1.0f, 5000, 300).empty()) << "a view below the keyboard";
}

//==============================================================================
/** A keyboard 80 px wide shown whole (no parent), rendered into an image. */
class KeyboardPixels : public ::testing::Test
{
protected:
    // The zoom has to match the height set from it, and callers must look rows up with the same
    // zoom. The snapshot has scale 1, so image and component coordinates agree.
    juce::Image render (float zoomY)
    {
        keyboard.zoomY = zoomY;
        keyboard.setBounds (0, 0, width, keyboardRows::keyboardHeightForZoom (zoomY));
        return keyboard.createComponentSnapshot (keyboard.getLocalBounds(), false);
    }

    static int rowTop (int key, float zoomY) { return keyboardRows::rowForKey (key, width, zoomY).row.y; }

    /** Rows of pixels in the right half of a key's row that hold dark (label) pixels. */
    static int labelInkHeight (const juce::Image& image, int key, float zoomY)
    {
        const auto row = keyboardRows::rowForKey (key, width, zoomY).row;
        auto inkRows = 0;

        for (int y = row.y + 1; y < row.getBottom(); ++y)
        {
            auto hasInk = false;
            // Meant for white keys: a black key's face would count as ink too. The grey separator
            // (0xA4, brightness about 0.64) stays above the threshold.
            for (int x = width / 2; x < width; ++x)
                hasInk = hasInk || image.getPixelAt (x, y).getBrightness() < 0.5f;
            inkRows += hasInk ? 1 : 0;
        }

        return inkRows;
    }

    static constexpr int width = 80;
    KeyBoardPanel keyboard;
};

TEST_F (KeyboardPixels, WhiteAndBlackKeysSeparatorsAndFaces)
{
    const auto image = render (1.0f);
    const auto white = juce::Colours::white;

    // D (62): white across the row.
    EXPECT_EQ (image.getPixelAt (10, rowTop (62, 1.0f) + 10), white);

    // C#4 (61): black border, lighter face 3 px in, 14 px high from 3 px below the top.
    const auto cSharp = rowTop (61, 1.0f);
    EXPECT_EQ (image.getPixelAt (1, cSharp + 10), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (10, cSharp + 2), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (10, cSharp + 3), juce::Colour (0xFF484848));
    // The face covers 14 lines, offsets 3 to 16, so offset 17 is border again.
    EXPECT_EQ (image.getPixelAt (10, cSharp + 16), juce::Colour (0xFF484848));
    EXPECT_EQ (image.getPixelAt (10, cSharp + 17), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (width - 8, cSharp + 10), juce::Colours::black) << "face ends 9 px before the right edge";

    // E (64) and B (71): a grey line on the row's top edge; F (65) has none.
    for (const auto key : { 64, 71 })
    {
        SCOPED_TRACE (key);
        EXPECT_EQ (image.getPixelAt (10, rowTop (key, 1.0f)), juce::Colour (0xFFA4A4A4));
        EXPECT_EQ (image.getPixelAt (10, rowTop (key, 1.0f) + 1), white);
        EXPECT_EQ (image.getPixelAt (10, rowTop (key, 1.0f) - 1), white) << "the row above stays white";
    }
    // The line between E and F belongs to E's top edge, so F's own top edge stays white.
    EXPECT_EQ (image.getPixelAt (10, rowTop (65, 1.0f)), white);
}

TEST_F (KeyboardPixels, LabelsOnEveryCAndTheirSizeFollowsTheZoom)
{
    const auto large = render (1.0f);
    for (const auto key : { 0, 60, 120 })
        EXPECT_GT (labelInkHeight (large, key, 1.0f), 5) << "label drawn on C " << key;
    EXPECT_EQ (labelInkHeight (large, 62, 1.0f), 0) << "no label on D";
    EXPECT_EQ (large.getPixelAt (5, rowTop (60, 1.0f) + 10), juce::Colours::white) << "labels stay at the right";

    const auto inkAt1 = labelInkHeight (large, 60, 1.0f);
    const auto inkAt04 = labelInkHeight (render (0.4f), 60, 0.4f);
    const auto inkAt025 = labelInkHeight (render (0.25f), 60, 0.25f);
    EXPECT_GT (inkAt1, inkAt04);
    // Equality is allowed here because the two smallest fonts, 10 and 8, may cover the same number
    // of pixel lines.
    EXPECT_GE (inkAt04, inkAt025);
    EXPECT_GT (inkAt025, 0);
}

TEST_F (KeyboardPixels, VoiceRangesTintTheirKeysEndExcluded)
{
    std::array<bool, 4> shown { true, false, false, true };
    std::array<juce::Range<int>, 4> ranges { juce::Range<int> (60, 72), juce::Range<int> (40, 80),
                                             juce::Range<int> (0, 0), juce::Range<int> (66, 68) };

    auto image = render (1.0f);
    const auto plain = image.getPixelAt (10, rowTop (62, 1.0f) + 10);

    // Both callbacks are needed for a tint. With the ranges alone the keyboard must look as it did
    // before.
    keyboard.getVoiceRange = [&] (int part) { return ranges[(size_t) part]; };
    image = render (1.0f);
    EXPECT_EQ (image.getPixelAt (10, rowTop (62, 1.0f) + 10), plain) << "no tint without isScaleNote";

    keyboard.isScaleNote = [&] (int part) { return shown[(size_t) part]; };
    image = render (1.0f);

    const auto tint = [] (juce::Colour base, int part)
    { return base.overlaidWith (KeyBoardPanel::voiceRangeColour (part).withAlpha (0.4f)); };
    // Allows 2 steps per channel for rounding when translucent colours are blended.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2;
    };

    const auto at = [&] (int key) { return image.getPixelAt (10, rowTop (key, 1.0f) + 10); };
    EXPECT_TRUE (near (at (60), tint (juce::Colours::white, 0))) << at (60).toDisplayString (true);
    EXPECT_TRUE (near (at (71), tint (juce::Colours::white, 0)));
    EXPECT_EQ (at (72), juce::Colours::white) << "the range end is excluded";
    EXPECT_EQ (at (59), juce::Colours::white);
    // Key 67 lies in 60..72 and in 66..68, so part 0 is laid on first and part 3 over it.
    EXPECT_TRUE (near (at (67), tint (tint (juce::Colours::white, 0), 3))) << "overlays add up";
    // Key 45 lies in part 1's range 40..80 and in no other, so a tint here would mean that
    // isScaleNote was ignored.
    EXPECT_EQ (at (45), juce::Colours::white) << "part 1 is not shown";
}
} // namespace
