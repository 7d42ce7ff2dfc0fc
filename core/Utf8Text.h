#pragma once

#include <juce_core/juce_core.h>

/**
    UTF-8 read from bytes that came from outside (a phrase package someone shared, a host's
    saved state), where any byte sequence may turn up.

    juce::String::fromUTF8 expects valid UTF-8: it asserts on anything else and decodes
    overlong forms and surrogates into characters that do not write back as the same bytes.
    These functions follow the Unicode standard's strict definition instead (no overlong
    forms, no surrogates, nothing above U+10FFFF).

    Pure functions; any thread.
*/
namespace Utf8Text
{
    /** U+FFFD, which stands in for every byte sequence that is not valid UTF-8. */
    static constexpr juce::juce_wchar replacementCharacter = 0xfffd;

    /** True when the bytes are well-formed UTF-8 and hold no zero byte. `data` may be null
        when numBytes is 0. */
    bool isValid (const char* data, size_t numBytes) noexcept;

    /**
        The text of the bytes, each ill-formed sequence replaced by one U+FFFD (the
        standard's "maximal subpart" practice: a valid start followed by too few continuation
        bytes is one replacement, every other stray byte one each). A zero byte, which a
        juce::String cannot hold, is replaced too, so nothing after it is lost.
    */
    juce::String decodeReplacingInvalid (const char* data, size_t numBytes);
} // namespace Utf8Text
