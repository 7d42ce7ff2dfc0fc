#pragma once

#include <juce_core/juce_core.h>

namespace config
{
/**
    A read-only list of semitone offsets from a root: a key-match scale or a chord shape.

    It only points at storage that lives for the whole run of the module (the compile-time
    arrays made by `config::intervals`), so it is built without any code running at
    start-up, can be copied freely and is safe to read from the audio thread. Callers that
    want to edit the list, or keep it in a `juce::Array<int>` as the grid's commands do,
    take a copy with toArray() or by plain assignment.

    Offsets above 11 reach into the next octave (14 is the ninth, 17 the eleventh, 21 the
    thirteenth).

    @see config::intervals
*/
class IntervalTable final
{
public:
    /** An empty table: what a lookup returns for a number it does not know. */
    constexpr IntervalTable() noexcept = default;

    /** Views a static array; the array must outlive every copy of this table. */
    template <std::size_t numOffsets>
    constexpr explicit IntervalTable (const int (&offsets)[numOffsets]) noexcept
        : data (offsets), count (static_cast<int> (numOffsets))
    {
    }

    /** Number of offsets. */
    constexpr int size() const noexcept                 { return count; }

    /** True for the empty table. */
    constexpr bool isEmpty() const noexcept             { return count == 0; }

    /** The offset at an index; 0 for an index outside the table, as juce::Array does. */
    constexpr int operator[] (int index) const noexcept { return (index >= 0 && index < count) ? data[index] : 0; }

    /** Iteration in table order. */
    constexpr const int* begin() const noexcept         { return data; }
    /** Iteration in table order. */
    constexpr const int* end() const noexcept           { return data + count; }

    /** True when the table holds this offset. */
    bool contains (int offset) const noexcept;

    /** A fresh, editable copy of the offsets in table order. */
    juce::Array<int> toArray() const;

    /** Same as toArray(), so that `juce::Array<int> s = config::GridModel::scales::Maj;` works. */
    operator juce::Array<int>() const { return toArray(); }

    /** True when both tables hold the same offsets in the same order. */
    bool operator== (const IntervalTable& other) const noexcept;
    /** Negation of operator==. */
    bool operator!= (const IntervalTable& other) const noexcept { return ! operator== (other); }

private:
    const int* data = nullptr;
    int count = 0;
};

/** Compile-time storage behind `config::intervals`: one array per distinct list of offsets. */
template <int... offsets>
struct IntervalStorage
{
    static constexpr int values[] { offsets... };
};

/**
    An IntervalTable over a list of offsets fixed at compile time, e.g.
    `config::intervals<0, 4, 7>`. Identical lists share one array.
*/
template <int... offsets>
inline constexpr IntervalTable intervals { IntervalStorage<offsets...>::values };

} // namespace config
