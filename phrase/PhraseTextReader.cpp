/*
 * Turns phrase text into newly allocated MidiNote_Phrase records. The text is cut at semicolons
 * into items, and each item at commas into fields, as views into the caller's string rather than
 * copies. Small number readers then take the longest usable prefix of each field: a field without
 * a number reads as 0 and a number that is too large saturates, so bad input never stops the
 * parse. Nothing is kept between calls.
 */
#include "phrase/PhraseTextReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace ltPhrase::PhraseTextReader
{
namespace
{
    constexpr int maxTokens = 9;

    // A fixed set of characters, so the answer does not follow the locale as std::isspace does; a
    // negative char from a UTF-8 sequence simply matches nothing.
    bool isBlank (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }

    bool isDigit (char c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    std::string_view skipBlanks (std::string_view token) noexcept
    {
        size_t i = 0;

        while (i < token.size() && isBlank (token[i]))
            ++i;

        return token.substr (i);
    }

    // Converting a double outside the int32 range is undefined in C++, so both ends are cut off
    // before the cast. NaN has to be tested first because it fails both comparisons and would
    // reach the cast.
    juce::int32 saturate (double value) noexcept
    {
        if (std::isnan (value))
            return 0;

        if (value >= (double) std::numeric_limits<juce::int32>::max())
            return std::numeric_limits<juce::int32>::max();

        if (value <= (double) std::numeric_limits<juce::int32>::min())
            return std::numeric_limits<juce::int32>::min();

        return (juce::int32) value;
    }

    /** An optional sign and decimal digits after leading white space, as C's atoi reads
        them, but saturating instead of overflowing. */
    juce::int32 readInteger (std::string_view token) noexcept
    {
        token = skipBlanks (token);
        bool negative = false;

        // Only one sign is taken: in "+-5" the minus is then no digit, and the result is 0.
        if (! token.empty() && (token[0] == '+' || token[0] == '-'))
        {
            negative = token[0] == '-';
            token.remove_prefix (1);
        }

        juce::int64 magnitude = 0;
        // One more than the int32 maximum, so that "-2147483648" is still read exactly; the
        // positive case is cut to 2147483647 by the final jlimit. Stopping here at each digit also
        // keeps the int64 product from overflowing on long digit runs.
        constexpr juce::int64 limit = (juce::int64) std::numeric_limits<juce::int32>::max() + 1;

        for (size_t i = 0; i < token.size() && isDigit (token[i]); ++i)
            magnitude = std::min (limit, magnitude * 10 + (token[i] - '0'));

        const auto value = negative ? -magnitude : magnitude;
        return (juce::int32) juce::jlimit<juce::int64> (std::numeric_limits<juce::int32>::min(),
                                                        std::numeric_limits<juce::int32>::max(), value);
    }

    /** The decimal exponent of the leading digit of a number written as digits, point,
        digits and an exponent: positive for large numbers, zero or below for small ones. */
    juce::int64 decimalMagnitude (std::string_view mantissa, juce::int64 exponent) noexcept
    {
        const auto point = mantissa.find ('.');
        const auto whole = mantissa.substr (0, point);
        const auto firstNonZero = whole.find_first_not_of ('0');

        // With "123" and exponent 5 this gives 3 + 5 = 8. Leading zeros of the whole part do not
        // count.
        if (firstNonZero != std::string_view::npos)
            return (juce::int64) (whole.size() - firstNonZero) + exponent;

        // Without a non-zero whole digit, the zeros after the point lower the result: "0.001" with
        // exponent -400 gives -2 - 400 = -402.
        const auto fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr (point + 1);
        const auto leadingZeros = fraction.find_first_not_of ('0');
        return (leadingZeros == std::string_view::npos ? 0 : -(juce::int64) leadingZeros) + exponent;
    }

    /** The longest prefix that is a decimal number (sign, digits, point, exponent) after
        leading white space, read independently of the process's locale; 0 without one.
        Values beyond the double range saturate, values below it read as 0. */
    double readDecimal (std::string_view token) noexcept
    {
        token = skipBlanks (token);
        size_t i = 0;
        bool negative = false;

        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            negative = token[i++] == '-';

        // The number proper starts after the sign, because std::from_chars accepts no leading
        // plus; the sign is put back at the end.
        const size_t start = i;
        size_t digits = 0;

        while (i < token.size() && isDigit (token[i])) { ++i; ++digits; }

        if (i < token.size() && token[i] == '.')
        {
            ++i;
            while (i < token.size() && isDigit (token[i])) { ++i; ++digits; }
        }

        // At least one digit is required on either side of the point, so ".5" and "5." are
        // numbers, while "." and words such as "inf" or "nan" give 0.
        if (digits == 0)
            return 0.0;

        const size_t mantissaEnd = i;
        size_t end = i;
        juce::int64 exponent = 0;

        if (i < token.size() && (token[i] == 'e' || token[i] == 'E'))
        {
            // The exponent is looked at ahead of `end`, which moves only once a digit is found.
            // "2e" and "2e+" therefore still read as 2.
            size_t j = i + 1;
            const bool negativeExponent = j < token.size() && token[j] == '-';

            if (j < token.size() && (token[j] == '+' || token[j] == '-'))
                ++j;

            if (j < token.size() && isDigit (token[j]))
            {
                // The cap only keeps this counter from overflowing; std::from_chars reads the
                // exponent from the text itself.
                for (; j < token.size() && isDigit (token[j]); ++j)
                    exponent = std::min<juce::int64> (exponent * 10 + (token[j] - '0'), 1000000);

                exponent = negativeExponent ? -exponent : exponent;
                end = j;
            }
        }

        double value = 0.0;
        const auto result = std::from_chars (token.data() + start, token.data() + end, value, std::chars_format::general);

        // from_chars reports too large and too small with the same error and leaves `value`
        // untouched, so the magnitude decides: "1e400" gives 401 and becomes the largest double,
        // "1e-400" gives -399 and becomes 0.
        if (result.ec == std::errc::result_out_of_range)
        {
            const auto mantissa = token.substr (start, mantissaEnd - start);
            value = decimalMagnitude (mantissa, exponent) > 0 ? std::numeric_limits<double>::max() : 0.0;
        }
        else if (result.ec != std::errc())
        {
            value = 0.0;
        }

        return negative ? -value : value;
    }

    float readLength (std::string_view token) noexcept
    {
        // Limited before narrowing, since converting a double beyond the float range is undefined.
        constexpr double largest = (double) std::numeric_limits<float>::max();
        return (float) juce::jlimit (-largest, largest, readDecimal (token));
    }

    juce::int32 readTicks (std::string_view token) noexcept
    {
        // The fraction is dropped toward zero: "1920.9" gives 1920 and "-0.5" gives 0.
        return saturate (std::trunc (readDecimal (token)));
    }

    juce::int32 absoluteTicks (juce::int32 ticks) noexcept
    {
        // The int32 minimum has no positive counterpart, so std::abs would overflow on it.
        return ticks == std::numeric_limits<juce::int32>::min() ? std::numeric_limits<juce::int32>::max()
                                                                 : std::abs (ticks);
    }

    bool isBlankItem (std::string_view item) noexcept
    {
        return skipBlanks (item).empty();
    }

    MidiNote_Phrase* readItem (std::string_view item)
    {
        // Fields the item does not have stay empty views, which the number readers turn into 0; a
        // short item such as "3,90" still makes a complete record.
        std::string_view tokens[maxTokens];
        int count = 0;

        for (size_t from = 0;;)
        {
            const auto comma = item.find (',', from);
            const auto token = item.substr (from, comma == std::string_view::npos ? std::string_view::npos : comma - from);

            // Surplus fields are counted but not stored, which keeps the index inside the array.
            if (count < maxTokens)
                tokens[count] = token;

            ++count;

            if (comma == std::string_view::npos)
                break;

            from = comma + 1;
        }

        auto* note = new MidiNote_Phrase();
        note->pitchOffset = readInteger (tokens[0]);
        // Keeps the low eight bits instead of saturating: 300 becomes 44 and -1 becomes 255.
        note->velocity = (juce::uint8) ((juce::uint32) readInteger (tokens[1]) & 0xffu);
        note->length = readLength (tokens[2]);
        note->status = readInteger (tokens[3]);
        note->groupMark = readInteger (tokens[4]);
        note->startTick = readTicks (tokens[5]);
        note->durationTicks = absoluteTicks (readTicks (tokens[6]));
        note->token8 = count >= 8 ? readInteger (tokens[7]) : 0;
        note->token9 = count >= 9 ? readInteger (tokens[8]) : 0;
        return note;
    }
} // namespace

//==============================================================================
juce::Array<MidiNote_Phrase*> read (const juce::String& phraseText)
{
    juce::Array<MidiNote_Phrase*> notes;
    // The view points into `phraseText`, which outlives it here; the records hold converted
    // numbers, not views.
    const std::string_view text (phraseText.toRawUTF8(), phraseText.getNumBytesAsUTF8());

    // Each pass moves `from` one past the separator or the end of the text, so the last item ends
    // the loop. A trailing semicolon yields one more, empty item, which is skipped.
    for (size_t from = 0; from <= text.size();)
    {
        const auto semicolon = text.find (';', from);
        const auto end = semicolon == std::string_view::npos ? text.size() : semicolon;
        const auto item = text.substr (from, end - from);

        // An item of white space only carries no number at all; reading it as a silent
        // note at the reference key would put a phantom note into the phrase.
        if (! isBlankItem (item))
            notes.add (readItem (item));

        from = end + 1;
    }

    return notes;
}
} // namespace ltPhrase::PhraseTextReader
