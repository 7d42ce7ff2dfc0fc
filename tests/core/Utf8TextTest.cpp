/*
 * Feeds hand-written and random bytes to the decoder and the validity check, and holds the two to
 * each other. The table fixes the exact text for each kind of ill-formed input; the random rounds
 * check what must hold for arbitrary bytes. Sizes are passed explicitly, so a zero byte counts as
 * data.
 */
#include "core/Utf8Text.h"

#include <gtest/gtest.h>

namespace
{
juce::String fffd (int count = 1)
{
    return juce::String::repeatedString (juce::String::charToString (Utf8Text::replacementCharacter), count);
}

TEST (Utf8TextTest, EachIllFormedSequenceBecomesReplacementCharacters)
{
    struct Case
    {
        const char* why;
        const char* bytes;
        size_t numBytes;
        juce::String expected;
    };

    // A cut-off start that could still have become a character gives one replacement: e4 b9 at the
    // end. In e0 80 af the 80 cannot follow e0, so each of the three bytes gets its own.
    const Case cases[] = {
        { "plain and multi-byte text", "a\xc3\xa9\xe4\xb9\x90\xf0\x9f\x8e\xb5", 10,
          juce::String::fromUTF8 ("a\xc3\xa9\xe4\xb9\x90\xf0\x9f\x8e\xb5") },
        { "Latin-1 byte", "caf\xe9!", 5, "caf" + fffd() + "!" },
        { "overlong zero, which JUCE reads as the end", "\xc0\x80x", 3, fffd (2) + "x" },
        { "overlong slash", "\xe0\x80\xaf", 3, fffd (3) },
        { "surrogate", "\xed\xa0\x80", 3, fffd (3) },
        { "above U+10FFFF", "\xf4\x90\x80\x80", 4, fffd (4) },
        { "start of a sequence cut off at the end", "ab\xe4\xb9", 4, "ab" + fffd() },
        { "start of a sequence followed by ASCII", "\xf0\x9f\x8ex", 4, fffd() + "x" },
        { "stray continuation bytes", "\x80\xbf", 2, fffd (2) },
        { "zero byte inside", "a\0b", 3, "a" + fffd() + "b" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (Utf8Text::decodeReplacingInvalid (c.bytes, c.numBytes), c.expected);
        // Validity is derived from the expected text, so an input that spells U+FFFD itself would
        // not fit this table.
        EXPECT_EQ (Utf8Text::isValid (c.bytes, c.numBytes), c.expected.indexOfChar (Utf8Text::replacementCharacter) < 0);
    }

    EXPECT_EQ (Utf8Text::decodeReplacingInvalid (nullptr, 0), juce::String());
    EXPECT_TRUE (Utf8Text::isValid (nullptr, 0));
}

TEST (Utf8TextTest, EveryDecodedTextWritesBackAsValidUtf8)
{
    juce::Random random (23);

    for (int round = 0; round < 2000; ++round)
    {
        char bytes[12];
        // Gives 0 to 12, which fits the array and includes empty input.
        const auto size = (size_t) random.nextInt (13);

        for (size_t i = 0; i < size; ++i)
            bytes[i] = (char) random.nextInt (256);

        const auto text = Utf8Text::decodeReplacingInvalid (bytes, size);
        const auto* utf8 = text.toRawUTF8();
        ASSERT_TRUE (Utf8Text::isValid (utf8, text.getNumBytesAsUTF8()));

        // Valid input must also come back byte for byte, not merely as some valid text.
        if (Utf8Text::isValid (bytes, size))
        {
            ASSERT_EQ (text.getNumBytesAsUTF8(), size);
            ASSERT_EQ (std::memcmp (utf8, bytes, size), 0);
        }
    }
}
} // namespace
