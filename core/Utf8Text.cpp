/*
 * Both public functions walk the bytes through one stepper, which reports a character, the bytes
 * it used and whether they were well-formed. The check stops at the first bad step. The decoder
 * runs that check first and walks again, collecting characters, only when it fails, so both agree
 * on what is ill-formed. Each step takes at least one byte, so the loops end.
 */
#include "core/Utf8Text.h"

#include <vector>

namespace Utf8Text
{
namespace
{
    struct Step
    {
        juce::juce_wchar character; /**< the character, or replacementCharacter */
        size_t length;              /**< bytes taken, at least 1 */
        bool isValid;
    };

    /** The allowed range of the second byte after a lead byte (the first row of the
        standard's table of well-formed sequences); the later bytes are always 80..BF. */
    struct Lead
    {
        int extraBytes;
        juce::uint8 secondLow, secondHigh;
        juce::juce_wchar bits;
    };

    // Returns false for a byte that cannot start a multi-byte sequence. The narrowed second-byte
    // ranges refuse bad forms before their bits are combined: E0 80 would be overlong, ED A0 a
    // surrogate, F4 90 above U+10FFFF.
    bool leadOf (juce::uint8 byte, Lead& out) noexcept
    {
        if (byte >= 0xc2 && byte <= 0xdf) { out = { 1, 0x80, 0xbf, (juce::juce_wchar) (byte & 0x1f) }; return true; }
        if (byte == 0xe0)                 { out = { 2, 0xa0, 0xbf, 0 }; return true; }
        // Must come before the E1..EF test, which also covers ED and would let surrogates through.
        if (byte == 0xed)                 { out = { 2, 0x80, 0x9f, (juce::juce_wchar) (byte & 0x0f) }; return true; }
        if (byte >= 0xe1 && byte <= 0xef) { out = { 2, 0x80, 0xbf, (juce::juce_wchar) (byte & 0x0f) }; return true; }
        if (byte == 0xf0)                 { out = { 3, 0x90, 0xbf, 0 }; return true; }
        if (byte >= 0xf1 && byte <= 0xf3) { out = { 3, 0x80, 0xbf, (juce::juce_wchar) (byte & 0x07) }; return true; }
        if (byte == 0xf4)                 { out = { 3, 0x80, 0x8f, 4 }; return true; }
        return false;
    }

    // Needs at least one remaining byte, since the first is read unchecked.
    Step next (const juce::uint8* bytes, size_t remaining) noexcept
    {
        const auto first = bytes[0];

        if (first == 0)
            return { replacementCharacter, 1, false };

        if (first < 0x80)
            return { (juce::juce_wchar) first, 1, true };

        Lead lead {};

        if (! leadOf (first, lead))
            return { replacementCharacter, 1, false };

        auto character = lead.bits;
        size_t taken = 1;

        for (int i = 0; i < lead.extraBytes; ++i, ++taken)
        {
            if (taken >= remaining)
                return { replacementCharacter, taken, false };

            const auto byte = bytes[taken];
            const auto low = i == 0 ? lead.secondLow : (juce::uint8) 0x80;
            const auto high = i == 0 ? lead.secondHigh : (juce::uint8) 0xbf;

            // The offending byte is not counted, so the next step starts on it: E2 82 41 gives one
            // replacement of length 2, then 'A'.
            if (byte < low || byte > high)
                return { replacementCharacter, taken, false };

            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            character = (character << 6) | (juce::juce_wchar) (byte & 0x3f);
        }

        return { character, taken, true };
    }
} // namespace

bool isValid (const char* data, size_t numBytes) noexcept
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);

    for (size_t i = 0; i < numBytes;)
    {
        const auto step = next (bytes + i, numBytes - i);

        if (! step.isValid)
            return false;

        i += step.length;
    }

    return true;
}

juce::String decodeReplacingInvalid (const char* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    // The common case, valid text, costs one check and no copy.
    if (isValid (data, numBytes))
        return juce::String (juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + numBytes));

    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);
    std::vector<juce::juce_wchar> characters;
    // At most one character per byte, plus the terminator, so the vector never grows.
    characters.reserve (numBytes + 1);

    for (size_t i = 0; i < numBytes;)
    {
        const auto step = next (bytes + i, numBytes - i);
        characters.push_back (step.character);
        i += step.length;
    }

    // The only zero in the vector, because zero bytes became replacements; the UTF-32 pointer
    // finds the text's end by it.
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
} // namespace Utf8Text
