/*
 * Searches, copies and compares a table by walking its offsets in order, without changing them.
 */
#include "core/ConfigIntervalTable.h"

#include <algorithm>

namespace config
{
bool IntervalTable::contains (int offset) const noexcept
{
    return std::find (begin(), end(), offset) != end();
}

juce::Array<int> IntervalTable::toArray() const
{
    if (count == 0)
        return {};

    return juce::Array<int> (data, count);
}

bool IntervalTable::operator== (const IntervalTable& other) const noexcept
{
    // Both end pointers are passed, so tables of different lengths compare unequal.
    return std::equal (begin(), end(), other.begin(), other.end());
}
} // namespace config
