/*
 * Checks the reading of phrase texts and the choice of articulation images. A text is split into
 * items at semicolons and each non-blank item into tokens at commas; the tests compare the
 * resulting records with a fixed table, with generated items whose values are known beforehand,
 * and with damaged texts where only general rules can hold. The image test compares what
 * getArcImg2 returns, pixel by pixel, with the frames of the embedded strip.
 */
#include <gtest/gtest.h>

#include "phrase/Phrase.h"

#include "BinaryData.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using ltPhrase::MidiNote_Phrase;
using ltPhrase::Phrase;

namespace
{
/** Field values of one record, in token order. */
struct Fields
{
    // The zero defaults match what missing tokens read as, so a table row lists only the leading
    // values: { 8, 100 } is a full expectation.
    int pitchOffset = 0;
    int velocity = 0;
    float length = 0.0f;
    int status = 0;
    int groupMark = 0;
    int startTick = 0;
    int durationTicks = 0;
    int token8 = 0;
    int token9 = 0;
};

using Records = std::vector<std::unique_ptr<MidiNote_Phrase>>;

// getPhrase2 hands over raw pointers that the caller must delete, so each one goes straight into a
// unique_ptr.
Records read (const juce::String& text)
{
    Records owned;

    for (auto* note : Phrase::getPhrase2 (text))
        owned.emplace_back (note);

    return owned;
}

void expectFields (const MidiNote_Phrase& note, const Fields& expected)
{
    EXPECT_EQ (note.pitchOffset, expected.pitchOffset);
    // The cast makes a failure print the velocity as a number, not as a character.
    EXPECT_EQ ((int) note.velocity, expected.velocity);
    // An exact comparison is intended: the parsed text must give the same float as the literal in
    // the table.
    EXPECT_EQ (note.length, expected.length);
    EXPECT_EQ (note.status, expected.status);
    EXPECT_EQ (note.groupMark, expected.groupMark);
    EXPECT_EQ (note.startTick, expected.startTick);
    EXPECT_EQ (note.durationTicks, expected.durationTicks);
    EXPECT_EQ (note.token8, expected.token8);
    EXPECT_EQ (note.token9, expected.token9);
}

constexpr int int32Max = std::numeric_limits<int>::max();
constexpr int int32Min = std::numeric_limits<int>::min();
} // namespace

//==============================================================================
TEST (PhraseTest, ReadsEachItemByTheTokenTable)
{
    struct Case { const char* why; const char* text; std::vector<Fields> records; };

    // Velocity keeps its low 8 bits, so 300 gives 44 and -1 gives 255. Start ticks keep their
    // sign, but durations lose it: -120 gives 120, and -1e30 ends at the largest int. Integer
    // tokens stop at a point or letter, while tick tokens are read as decimals and then cut. Empty
    // tokens hold their place, so the 3 in "5,,0.25,,,,,3" lands in token 8.
    const Case cases[] {
        { "a built-in slurred phrase",
          "0,92,0.0625,6,1,0,24;2,82,0.0625,0,0,24,24;3,85,0.0625,0,0,48,24;5,89,0.0625,6,2,72,24",
          { { 0, 92, 0.0625f, 6, 1, 0, 24 }, { 2, 82, 0.0625f, 0, 0, 24, 24 },
            { 3, 85, 0.0625f, 0, 0, 48, 24 }, { 5, 89, 0.0625f, 6, 2, 72, 24 } } },
        { "short items with a blank after each ;",
          "8,100; 9,90; 10,80; 11,80",
          { { 8, 100 }, { 9, 90 }, { 10, 80 }, { 11, 80 } } },
        { "a rest with its negative duration",
          "0,62,0.03125,8,0,360,-120", { { 0, 62, 0.03125f, 8, 0, 360, 120 } } },
        { "an accented dotted sixteenth",
          "0,87,0.09375,1,0,0,360", { { 0, 87, 0.09375f, 1, 0, 0, 360 } } },
        { "eight tokens fill token 8 only",
          "4,70,0.083333,7,3,0,320,1", { { 4, 70, 0.083333f, 7, 3, 0, 320, 1, 0 } } },
        { "nine tokens fill tokens 8 and 9",
          "4,70,0.083333,7,4,640,320,0,9", { { 4, 70, 0.083333f, 7, 4, 640, 320, 0, 9 } } },
        { "a tenth token is ignored",
          "4,70,0.25,7,4,640,320,1,9,55,66", { { 4, 70, 0.25f, 7, 4, 640, 320, 1, 9 } } },
        { "velocities keep their low 8 bits",
          "0,256;0,-1;0,300;0,255", { { 0, 0 }, { 0, 255 }, { 0, 44 }, { 0, 255 } } },
        { "empty items give no record",
          ";;1,2;;3,4;", { { 1, 2 }, { 3, 4 } } },
        { "an item of blanks gives no record",
          "1,2; \t ;3,4", { { 1, 2 }, { 3, 4 } } },
        { "an empty text", "", {} },
        { "only separators", ";;;", {} },
        { "tokens without numbers read as 0",
          "abc,def,ghi", { {} } },
        { "numbers with trailing text and leading blanks",
          " 7x, \t60 velocity,0.5bar", { { 7, 60, 0.5f } } },
        { "lengths are not validated",
          "0,90,999", { { 0, 90, 999.0f } } },
        { "tick tokens are cut to their integer part",
          "0,90,0.25,0,0,360.7,-120.9", { { 0, 90, 0.25f, 0, 0, 360, 120 } } },
        { "tick tokens read exponents as decimal numbers",
          "0,90,2.5e-1,0,0,1.5e3,-2E2", { { 0, 90, 0.25f, 0, 0, 1500, 200 } } },
        { "integer tokens stop at a point",
          "-3.9,64.5,0.25,6.0,1.9", { { -3, 64, 0.25f, 6, 1 } } },
        { "negative offsets and starts stay negative",
          "-24,90,0.25,0,0,-480,480", { { -24, 90, 0.25f, 0, 0, -480, 480 } } },
        { "integers beyond 32 bits saturate",
          "99999999999,0,0,-99999999999,0,1e30,-1e30",
          { { int32Max, 0, 0.0f, int32Min, 0, int32Max, int32Max } } },
        { "a length beyond the float range saturates",
          "0,0,-1e300;0,0,1e-400", { { 0, 0, -std::numeric_limits<float>::max() }, { 0, 0, 0.0f } } },
        { "empty tokens inside an item read as 0",
          "5,,0.25,,,,,3", { { 5, 0, 0.25f, 0, 0, 0, 0, 3 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto notes = read (c.text);
        // Stops on a wrong count, because the loop below indexes both lists together.
        ASSERT_EQ (notes.size(), c.records.size());

        for (size_t i = 0; i < notes.size(); ++i)
            expectFields (*notes[i], c.records[i]);
    }
}

//==============================================================================
namespace
{
/** One token written by the generator, with what each kind of field must read from it. */
struct Token
{
    juce::String text;
    juce::int64 integer = 0;   // as the integer fields read it, before saturation
    double decimal = 0.0;      // as the length and tick fields read it
};

// Builds a token from values it already knows, so the expected numbers never pass through a
// parser. Each branch covers one way of writing a number, or of failing to write one.
Token randomToken (juce::Random& random)
{
    const auto blanks = [&random] { return juce::String::repeatedString (random.nextBool() ? " " : "\t", random.nextInt (3)); };
    // The upper end of the range is excluded, so this gives -5000 to 4999.
    const int whole = random.nextInt ({ -5000, 5000 });

    switch (random.nextInt (11))
    {
        case 0:  return { juce::String (whole), whole, (double) whole };
        case 1:  return { blanks() + juce::String (whole), whole, (double) whole };
        case 2:
        {
            // k / 64 is exact in binary and in six decimal places.
            const int sixtyFourths = random.nextInt ({ -64000, 64000 });
            const double value = sixtyFourths / 64.0;
            // Integer division rounds towards zero, just as an integer field stops at the point:
            // -96 is written "-1.500000" and reads as -1 or -1.5.
            return { juce::String (value, 6), (juce::int64) (sixtyFourths / 64), value };
        }
        case 3:
        {
            // An integer field reads only the mantissa, a decimal field the whole number: "25e3"
            // gives 25 and 25000.
            const int mantissa = random.nextInt ({ 1, 100 });
            const int exponent = random.nextInt (6);
            return { juce::String (mantissa) + (random.nextBool() ? "e" : "E") + juce::String (exponent),
                     mantissa, mantissa * std::pow (10.0, exponent) };
        }
        case 4:  return { juce::String (whole) + "abc", whole, (double) whole };
        // A leading character that cannot start a number makes the token 0, even when a digit
        // follows it.
        case 5:  return { random.nextBool() ? "x" : juce::String::fromUTF8 ("\xe9\x9f\xb3" "7"), 0, 0.0 };
        case 6:  return { {}, 0, 0.0 };
        case 7:  return { "+" + juce::String (std::abs (whole)), std::abs (whole), (double) std::abs (whole) };
        case 8:
        {
            // At least five thousand million in size, which is beyond 32 bits. The unclamped value
            // is kept here, because clamping depends on the field that reads it.
            const juce::int64 huge = (random.nextBool() ? 1 : -1) * (juce::int64) (5000000000LL + random.nextInt (1000));
            return { juce::String (huge), huge, (double) huge };
        }
        // Nothing stands before the point, so an integer field reads 0 and a decimal field 0.5.
        case 9:  return { ".5", 0, 0.5 };
        default: return { "-", 0, 0.0 };
    }
}

// Clamps to the int range instead of wrapping: 5000000000 gives 2147483647.
int saturated (juce::int64 value)
{
    return (int) juce::jlimit<juce::int64> (int32Min, int32Max, value);
}

// Drops the fraction towards zero, so -120.9 gives -120. The clamp comes before the cast, since
// casting a double outside the int range is undefined.
int ticksOf (double value)
{
    return (int) juce::jlimit<double> (int32Min, int32Max, std::trunc (value));
}

/** A random item with its expected fields; null expectations for items without a record. */
std::pair<juce::String, std::optional<Fields>> randomItem (juce::Random& random)
{
    // One item in ten is empty and one in ten is blank; the others get one to twelve tokens, which
    // goes past the ninth and so covers ignored tokens.
    const int kind = random.nextInt (10);

    if (kind == 0)
        return { {}, std::nullopt };

    if (kind == 1)
        return { juce::String::repeatedString (" ", 1 + random.nextInt (3)), std::nullopt };

    const int count = 1 + random.nextInt (12);
    std::vector<Token> tokens;
    juce::StringArray texts;

    for (int i = 0; i < count; ++i)
    {
        tokens.push_back (randomToken (random));
        texts.add (tokens.back().text);
    }

    // An item whose tokens are all blank is a blank item: no record.
    const auto text = texts.joinIntoString (",");

    // A single empty token gives an empty text and no record. Two empty tokens give ",", which is
    // not blank and therefore makes a record of zeros.
    if (text.containsOnly (" \t"))
        return { text, std::nullopt };

    // An index past the last token yields a default Token, which reads as 0 or 0.0.
    const auto token = [&tokens] (int index) { return index < (int) tokens.size() ? tokens[(size_t) index] : Token(); };
    Fields fields;
    fields.pitchOffset = saturated (token (0).integer);
    // Clamping comes before masking: 5000000000 becomes the largest int, whose low 8 bits are 255,
    // while -5000000000 becomes the smallest, whose low 8 bits are 0. The unsigned cast gives
    // negative values a defined bit pattern.
    fields.velocity = (int) ((juce::uint32) saturated (token (1).integer) & 0xffu);
    fields.length = (float) token (2).decimal;
    fields.status = saturated (token (3).integer);
    fields.groupMark = saturated (token (4).integer);
    fields.startTick = ticksOf (token (5).decimal);
    // The sign is removed before the clamp, so a hugely negative duration ends at the largest int
    // and cannot turn negative.
    fields.durationTicks = ticksOf (std::abs (token (6).decimal));
    fields.token8 = count >= 8 ? saturated (token (7).integer) : 0;
    fields.token9 = count >= 9 ? saturated (token (8).integer) : 0;
    return { text, fields };
}

// Applies one to eight random edits, each an insertion, a deletion or a repeated tail. Since a
// repeat can at most double the text, its length stays bounded.
juce::String mutate (juce::String text, juce::Random& random)
{
    // The separators and signs change how the text splits, the multi-byte characters test text
    // handling, and the very large numbers test the clamps.
    static const juce::StringArray pieces { "0", "7", "-", "+", ".", "e", ",", ";", ";;", " ", "\t", "x",
                                            juce::String::fromUTF8 ("\xc3\xa9"), juce::String::fromUTF8 ("\xe9\x9f\xb3"),
                                            "99999999999999999999", "1e99999", "-0.0e-5" };
    const int steps = 1 + random.nextInt (8);

    for (int i = 0; i < steps; ++i)
    {
        // The position may equal the length, so edits at the end are possible and an empty text is
        // handled too.
        const int at = random.nextInt (text.length() + 1);

        switch (random.nextInt (3))
        {
            case 0:  text = text.substring (0, at) + pieces[random.nextInt (pieces.size())] + text.substring (at); break;
            // Removes one to four characters; near the end it removes what is left.
            case 1:  text = text.substring (0, at) + text.substring (at + 1 + random.nextInt (4)); break;
            default: text = text + text.substring (at); break;
        }
    }

    return text;
}
} // namespace

TEST (PhraseTest, RandomTextsGiveOneRecordPerNonBlankItemReadByTheTokenTable)
{
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    juce::Random random (20261217);

    for (int round = 0; round < 1000; ++round)
    {
        juce::StringArray items;
        std::vector<Fields> expected;

        for (int i = random.nextInt (12); --i >= 0;)
        {
            auto [text, fields] = randomItem (random);
            items.add (text);

            // Blank items stay in the text but add no expectation, which checks that they do not
            // shift the records after them.
            if (fields.has_value())
                expected.push_back (*fields);
        }

        const auto text = items.joinIntoString (";");
        SCOPED_TRACE (text.toStdString());
        const auto notes = read (text);
        ASSERT_EQ (notes.size(), expected.size());

        for (size_t i = 0; i < notes.size(); ++i)
            expectFields (*notes[i], expected[i]);
    }
}

TEST (PhraseTest, MutatedTextsNeverCrashAndKeepTheRecordCount)
{
    const juce::StringArray seeds {
        "0,92,0.0625,6,1,0,24;2,82,0.0625,0,0,24,24;3,85,0.0625,0,0,48,24;5,89,0.0625,6,2,72,24",
        "0,87,0.09375,1,0,0,360;0,62,0.03125,8,0,360,-120",
        "4,70,0.083333,7,3,0,320,1,9;5,70,0.083333,7,0,320,320,0,0;7,70,0.083333,7,4,640,320,0,9",
        "8,100; 9,90; 10,80; 11,80"
    };
    juce::Random random (424242);

    for (int round = 0; round < 1000; ++round)
    {
        // The four seeds take turns, so each is damaged in 250 of the 1000 rounds.
        const auto text = mutate (seeds[round % seeds.size()], random);
        SCOPED_TRACE (text.toStdString());

        // After random edits the field values are unknown, but the number of records still follows
        // from the text. It is counted here by splitting at semicolons alone.
        int nonBlankItems = 0;

        for (const auto& item : juce::StringArray::fromTokens (text, ";", {}))
            if (! item.trim().isEmpty())
                ++nonBlankItems;

        const auto notes = read (text);
        ASSERT_EQ ((int) notes.size(), nonBlankItems);

        for (const auto& note : notes)
        {
            // An inserted "1e99999" is far beyond the float range, so this holds only if lengths
            // are clamped.
            EXPECT_TRUE (std::isfinite (note->length));
            EXPECT_GE (note->durationTicks, 0);
        }
    }
}

//==============================================================================
namespace
{
// Gives a null image when the resource is absent, which the test's first assertion turns into a
// clear failure.
juce::Image arcStrip()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("string_arc_png", size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}

/** True when the image shows exactly frame `frame` of the strip. */
bool showsFrame (const juce::Image& image, const juce::Image& strip, int frame)
{
    const int width = strip.getWidth() / Phrase::arcImageFrames;

    // An absent image or one of another size is no match. Checking this first also keeps the pixel
    // reads below inside the image.
    if (! image.isValid() || image.getWidth() != width || image.getHeight() != strip.getHeight())
        return false;

    // Frames lie side by side, so with a width of 10 frame 3 compares its column 0 with column 30
    // of the strip.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < width; ++x)
            if (image.getPixelAt (x, y) != strip.getPixelAt (frame * width + x, y))
                return false;

    return true;
}
} // namespace

TEST (PhraseTest, ArticulationImagesAreTheFramesOfTheStrip)
{
    const auto strip = arcStrip();
    ASSERT_TRUE (strip.isValid());
    ASSERT_EQ (strip.getWidth(), 120);
    ASSERT_EQ (strip.getHeight(), 10);

    // The frames must differ, or the checks below could not tell them apart.
    for (int a = 0; a < Phrase::arcImageFrames; ++a)
        for (int b = a + 1; b < Phrase::arcImageFrames; ++b)
            ASSERT_FALSE (showsFrame (strip.getClippedImage ({ a * 10, 0, 10, 10 }), strip, b)) << a << " " << b;

    struct Case { int status; int frame; int second; };
    // A frame of -1 means that no image is expected, as for 0, 6, 7, 8 and values outside the
    // table. Some statuses return two images, and the order counts: 14 gives frames 9 and 10, 15
    // gives 10 and 9.
    const Case cases[] {
        { 1, 5, -1 }, { 2, 0, -1 }, { 3, 2, -1 }, { 4, 4, -1 }, { 5, 1, -1 }, { 9, 3, -1 },
        { 10, 6, 8 }, { 11, 6, 7 }, { 12, 9, -1 }, { 13, 10, -1 }, { 14, 9, 10 }, { 15, 10, 9 },
        { 16, 6, -1 }, { 17, 11, -1 },
        { 0, -1, -1 }, { 6, -1, -1 }, { 7, -1, -1 }, { 8, -1, -1 }, { -1, -1, -1 }, { 18, -1, -1 }, { 1000, -1, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.status);
        // Copies of a juce::Image share their pixels, and == compares that shared data. second
        // therefore equals untouched until getArcImg2 assigns another image, which shows whether
        // the output argument was left alone.
        juce::Image untouched (juce::Image::ARGB, 3, 3, true);
        auto second = untouched;
        const auto image = Phrase::getArcImg2 (c.status, second);

        if (c.frame < 0)
            EXPECT_TRUE (image.isNull());
        else
            EXPECT_TRUE (showsFrame (image, strip, c.frame));

        if (c.second < 0)
            EXPECT_TRUE (second == untouched);
        else
            EXPECT_TRUE (showsFrame (second, strip, c.second));
    }
}
