#include "core/SlotTable.h"

#include <algorithm>

namespace
{
template <typename Entries>
auto lowerBound (Entries& entries, int index) noexcept
{
    return std::lower_bound (entries.begin(), entries.end(), index,
                             [] (const auto& entry, int i) { return entry.index < i; });
}
} // namespace

const SlotTable::Entry* SlotTable::findEntry (int index) const noexcept
{
    const auto found = lowerBound (entries, index);
    return found != entries.end() && found->index == index ? &*found : nullptr;
}

void SlotTable::insert (Entry&& entry)
{
    const auto found = lowerBound (entries, entry.index);

    if (found != entries.end() && found->index == entry.index)
    {
        *found = std::move (entry);
        return;
    }

    // Grown one entry at a time: a record binds few slots, and every byte counts on the
    // thousands of note buttons a grid holds.
    const auto position = found - entries.begin();
    entries.reserve (entries.size() + 1);
    entries.insert (entries.begin() + position, std::move (entry));
}

void SlotTable::erase (int index)
{
    const auto found = lowerBound (entries, index);

    if (found != entries.end() && found->index == index)
        entries.erase (found);
}
