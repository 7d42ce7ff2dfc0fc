#include "core/SlotTable.h"

#include <algorithm>

namespace
{
template <typename Entries>
auto lowerBound (Entries& entries, int index) noexcept
{
    return std::lower_bound (entries.begin(), entries.end(), index,
                             [] (const auto& entry, int i) { return entry.first < i; });
}
} // namespace

SlotTable::SlotTable (const SlotTable& other)
{
    entries.reserve (other.entries.size());

    for (const auto& [index, handler] : other.entries)
        entries.emplace_back (index, handler->clone());
}

SlotTable::Handler* SlotTable::find (int index) const noexcept
{
    const auto found = lowerBound (entries, index);
    return found != entries.end() && found->first == index ? found->second.get() : nullptr;
}

void SlotTable::set (int index, std::unique_ptr<Handler> handler)
{
    const auto found = lowerBound (entries, index);
    const auto isPresent = found != entries.end() && found->first == index;

    if (handler == nullptr)
    {
        if (isPresent)
            entries.erase (found);

        return;
    }

    if (isPresent)
        found->second = std::move (handler);
    else
        entries.emplace (found, index, std::move (handler));
}
