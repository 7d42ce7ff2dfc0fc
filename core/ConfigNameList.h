#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace config
{
/**
    A fixed list of texts built at compile time (articulation names, channel labels, menu
    titles). It holds only pointers to string literals, so it needs no code at start-up and
    has no order-of-initialisation hazards; it converts to a juce::StringArray where a
    JUCE call wants one (e.g. `comboBox.addItemList (config::phrase::Channels, 1)`).

    Initialise it like an array: `inline constexpr config::NameList<2> names { "a", "b" };`
*/
template <std::size_t numNames>
struct NameList
{
    /** Number of names. */
    constexpr int size() const noexcept { return static_cast<int> (numNames); }

    /** The name at an index; an empty text outside the list, as juce::Array returns a default element. */
    constexpr const char* operator[] (int index) const noexcept
    {
        return (index >= 0 && index < size()) ? names[static_cast<std::size_t> (index)] : "";
    }

    /** Iteration in list order. */
    constexpr const char* const* begin() const noexcept { return names.data(); }
    /** Iteration in list order. */
    constexpr const char* const* end() const noexcept   { return names.data() + numNames; }

    /** Index of the first entry equal to a text, or -1 when there is none. */
    int indexOf (juce::StringRef name, bool ignoreCase = false) const
    {
        for (int i = 0; i < size(); ++i)
        {
            const juce::StringRef entry (names[static_cast<std::size_t> (i)]);

            if (ignoreCase ? entry.text.compareIgnoreCase (name.text) == 0
                           : entry == name)
                return i;
        }

        return -1;
    }

    /** True when some entry equals the text. */
    bool contains (juce::StringRef name, bool ignoreCase = false) const { return indexOf (name, ignoreCase) >= 0; }

    /** A fresh juce::StringArray of the names in list order. */
    juce::StringArray toStringArray() const { return juce::StringArray (names.data(), size()); }

    /** Same as toStringArray(). */
    operator juce::StringArray() const { return toStringArray(); }

    /** The names, public only so that the list can be brace-initialised at compile time. */
    std::array<const char*, numNames> names;
};
} // namespace config
