/*
 * Parses the page-number and page-size fields and works out where one press of back or forward
 * leads. readDigits separates unusable text from numbers and caps large ones at the largest int,
 * so its callers can narrow the value without loss and choose their own fallback.
 */
#include "phrase/PageStep.h"

#include <limits>

namespace ltPhrase::paging
{
namespace
{
/** The digits of `text` as a number, or nothing when it holds no digit or anything else. */
std::optional<juce::int64> readDigits (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789"))
        return std::nullopt;

    constexpr juce::int64 intMax = std::numeric_limits<int>::max();
    juce::int64 value = 0;

    for (auto c : trimmed)
    {
        value = value * 10 + (c - '0');

        // Capping inside the loop, before another digit is multiplied in, keeps the 64-bit value
        // from overflowing however long the text is.
        if (value > intMax)
            return intMax;
    }

    return value;
}
} // namespace

int readPageNumber (const juce::String& text)
{
    const auto value = readDigits (text);
    return value.has_value() && *value >= 1 ? static_cast<int> (*value) : 1;
}

int readPageSize (const juce::String& text, int fallbackSize)
{
    const auto value = readDigits (text);
    return value.has_value() && *value >= 1 ? static_cast<int> (*value) : fallbackSize;
}

Step step (const juce::String& sizeText, const juce::String& pageText, bool forward, int minPageSize)
{
    Step result;
    const auto typedSize = readDigits (sizeText);

    // With a minimum of 8, a typed "5" fails this test and gives size 8 with sizeRaised set.
    if (typedSize.has_value() && *typedSize >= minPageSize)
    {
        result.pageSize = static_cast<int> (*typedSize);
    }
    else
    {
        result.pageSize = minPageSize;
        result.sizeRaised = true;
    }

    const int page = readPageNumber (pageText);

    if (forward)
    {
        result.page = page < std::numeric_limits<int>::max() ? page + 1 : page;
        result.pageMoved = true;
    }
    else if (page > 1)
    {
        result.page = page - 1;
        result.pageMoved = true;
    }
    else
    {
        result.page = page;
    }

    return result;
}
} // namespace ltPhrase::paging
