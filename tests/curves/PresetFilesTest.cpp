/*
 * Checks how curve points become preset files and come back again: the exact XML text, forgiving
 * number reading, the file a name maps to, and the thumbnail. The first tests call the functions
 * on values in memory and write nothing to disk. The fixture-based ones work in the folder that
 * presetFolder() gives under the fixture's home, and create it themselves before they write files
 * into it.
 */
#include "curves/PresetFiles.h"

#include "tests/core/DataFolderFixture.h"

#include "tests/curves/CurveTestPoints.h"

#include <gtest/gtest.h>

TEST (PresetFilesTest, XmlBytesAreJucesDefaultDocument)
{
    const auto points = pts ({ { -5, 121 }, { 43, -5 } });

    EXPECT_EQ (curves::presets::pointsToXmlText (points),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<Curve>\r\n"
               "  <Point x=\"-5\" y=\"121\"/>\r\n"
               "  <Point x=\"43\" y=\"-5\"/>\r\n"
               "</Curve>\r\n");

    // An empty list still gives a whole document, with the root closing itself instead of an
    // opening and closing pair.
    EXPECT_EQ (curves::presets::pointsToXmlText ({}),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Curve/>\r\n");
}

TEST (PresetFilesTest, AttributesReadLikeAtoi)
{
    struct Case
    {
        const char* text;
        int value;
    };

    // Digits are read up to the first character that doesn't fit, so "12abc" gives 12. In "- 3"
    // the space parts the sign from the digit, which gives 0. Values too long for an int stop at
    // its limits instead of wrapping round.
    const Case cases[] {
        { "12", 12 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 }, { "  -7", -7 }, { "+3x", 3 }, { "- 3", 0 },
        { "99999999999999", std::numeric_limits<int>::max() }, { "-99999999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (curves::presets::readAtoi (c.text), c.value);
    }
}

TEST (PresetFilesTest, PointsComeFromTheFirstTwoAttributesInOrder)
{
    // Position decides, not the attribute's name: y="30" x="40" becomes (30, 40). A missing
    // attribute counts as 0, and the element names play no part.
    const auto root = juce::parseXML ("<Anything>"
                                      "<Point x=\"10\" y=\"20\"/>"
                                      "<P y=\"30\" x=\"40\"/>"
                                      "<Q a=\"12abc\" b=\"abc\"/>"
                                      "<R only=\"5\"/>"
                                      "<S/>"
                                      "</Anything>");
    ASSERT_NE (root, nullptr);

    const auto expected = pts ({ { 10, 20 }, { 30, 40 }, { 12, 0 }, { 5, 0 }, { 0, 0 } });
    EXPECT_EQ (curves::presets::xmlToPoints (*root), expected);
}

TEST (PresetFilesTest, NamesStayInsideTheFolder)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvanta_presets");

    struct Case
    {
        const char* name;
        bool usable;
    };

    // Path characters don't make a name unusable as long as something is left to name a file
    // directly in the folder. Dots alone, or forbidden characters alone, give no file at all.
    const Case cases[] {
        { "Swell", true }, { "  spaced  ", true }, { "../escape", true }, { "a/b\\c", true },
        { "", false }, { ".", false }, { "..", false }, { "///", false }, { "\"*?<>|:", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = curves::presets::presetFile (folder, c.name, ".xml");
        EXPECT_EQ (file.has_value(), c.usable);

        if (file.has_value())
        {
            EXPECT_EQ (file->getParentDirectory(), folder) << file->getFullPathName();
        }
    }
}

TEST (PresetFilesTest, ThumbnailIsAThirdOfThePanelAsJpeg)
{
    // 384 / 3 = 128 and 252 / 3 = 84.
    juce::Image panel (juce::Image::ARGB, 384, 252, true);
    juce::Graphics (panel).fillAll (juce::Colours::green);

    const auto thumbnail = curves::presets::thumbnailOf (panel);
    EXPECT_EQ (thumbnail.getBounds(), juce::Rectangle<int> (0, 0, 128, 84));

    juce::MemoryBlock jpeg;
    ASSERT_TRUE (curves::presets::encodeJpeg (thumbnail, jpeg));
    ASSERT_GT (jpeg.getSize(), 2u);
    // A JPEG stream starts with the two bytes FF D8.
    EXPECT_EQ ((juce::uint8) jpeg[0], 0xFF);
    EXPECT_EQ ((juce::uint8) jpeg[1], 0xD8);

    EXPECT_FALSE (curves::presets::encodeJpeg (juce::Image(), jpeg));
    // A third of 2 pixels is less than one whole pixel, so the result is an invalid image.
    EXPECT_FALSE (curves::presets::thumbnailOf (juce::Image (juce::Image::ARGB, 2, 2, true)).isValid());
}

class PresetFolderTest : public DataFolderFixture
{
};

TEST_F (PresetFolderTest, FolderIsInTheUserApplicationDataFolder)
{
    EXPECT_EQ (curves::presets::presetFolder(), home.getChildFile (".config/Miravelto/Preset/Curve"));
}

TEST_F (PresetFolderTest, ListingTakesAtMostFiftyXmlFiles)
{
    const auto folder = curves::presets::presetFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // Five files more than the limit, so the listing has to stop early.
    for (int i = 0; i < 55; ++i)
        ASSERT_TRUE (folder.getChildFile ("p" + juce::String (i) + ".xml").replaceWithText ("<Curve/>"));

    ASSERT_TRUE (folder.getChildFile ("only.jpg").replaceWithText ("x"));
    ASSERT_TRUE (folder.getChildFile ("sub.xml").createDirectory().wasOk());

    const auto names = curves::presets::listPresetNames (folder);
    EXPECT_EQ (names.size(), 50);
    EXPECT_FALSE (names.contains ("only"));
    EXPECT_FALSE (names.contains ("sub")) << "folders are not presets";

    EXPECT_TRUE (curves::presets::listPresetNames (folder.getChildFile ("missing")).isEmpty());
}

TEST_F (PresetFolderTest, BrokenFilesLoadNothing)
{
    const auto folder = curves::presets::presetFolder();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    const auto cut = folder.getChildFile ("cut.xml");
    // The text ends inside the second point. The first one is complete, yet it must not be
    // returned either.
    ASSERT_TRUE (cut.replaceWithText ("<Curve><Point x=\"1\" y=\"2\"/><Point x=\"3\" y"));
    EXPECT_TRUE (curves::presets::loadPoints (cut).isEmpty()) << "a file cut short is not half read";
    EXPECT_TRUE (curves::presets::loadPoints (folder.getChildFile ("missing.xml")).isEmpty());

    const auto damaged = folder.getChildFile ("damaged.jpg");
    // The length counts 4 marker bytes and the 7 letters of "garbage". The hex escape E0 ends at
    // the g, which is no hex digit.
    ASSERT_TRUE (damaged.replaceWithData ("\xFF\xD8\xFF\xE0garbage", 11));
    EXPECT_FALSE (curves::presets::loadThumbnail (damaged).isValid());
    EXPECT_FALSE (curves::presets::loadThumbnail (folder.getChildFile ("missing.jpg")).isValid());
}
