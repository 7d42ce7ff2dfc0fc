/*
 * Keeps at most one picture per owner within a byte budget and evicts the least recently used. An
 * entry sits in a slot that slotOf finds by owner and `uses` orders by recency, while freeSlots
 * lists the empty ones; store() and drop() update these together with totalBytes, and they must
 * stay in step.
 */
#include "pianoroll/NotePictureCache.h"

namespace
{
size_t bytesOf (const juce::Image& picture)
{
    if (! picture.isValid())
        return 0;

    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    // Counts whole lines, padding included: a stride of 400 over 20 rows gives 8000 bytes.
    return (size_t) data.lineStride * (size_t) data.height;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (NotePictureCache)

bool NotePictureCache::Key::operator== (const Key& other) const noexcept
{
    return width == other.width && height == other.height
        && velocity == other.velocity && channel == other.channel && key == other.key
        && selected == other.selected && muted == other.muted
        && filteredOut == other.filteredOut && curveMarker == other.curveMarker;
}

//==============================================================================
NotePictureCache::NotePictureCache() = default;

NotePictureCache::~NotePictureCache()
{
    clearSingletonInstance();
}

//==============================================================================
const juce::Image* NotePictureCache::find (const void* owner, const Key& key)
{
    int slotHint = -1;
    return find (owner, key, slotHint);
}

const juce::Image* NotePictureCache::find (const void* owner, const Key& key, int& slotHint)
{
    // A dropped slot has a null owner and a reused one has another's, so a stale hint fails here
    // and falls back to the map.
    if (slotHint < 0 || slotHint >= (int) slots.size() || slots[(size_t) slotHint].owner != owner)
    {
        const auto found = slotOf.find (owner);

        if (found == slotOf.end())
            return nullptr;

        slotHint = found->second;
    }

    auto& entry = slots[(size_t) slotHint];

    if (entry.key != key)
        return nullptr;

    // Splicing relinks the list node without invalidating iterators, so entry.use stays correct.
    if (entry.use != uses.begin())
        uses.splice (uses.begin(), uses, entry.use);

    return &entry.picture;
}

void NotePictureCache::store (const void* owner, const Key& key, const juce::Image& picture)
{
    // Forgetting first keeps the old bytes out of the total and puts the owner's slot last in
    // freeSlots, where it is taken again at once, so its hint still fits. The old picture goes
    // even if the new one is rejected.
    forget (owner);

    const auto bytes = bytesOf (picture);

    if (bytes == 0 || bytes > budgetBytes)
        return;

    int slot = 0;

    if (freeSlots.empty())
    {
        slot = (int) slots.size();
        slots.emplace_back();
    }
    else
    {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }

    uses.push_front (slot);
    slots[(size_t) slot] = Entry { owner, key, picture, bytes, uses.begin() };
    slotOf[owner] = slot;
    totalBytes += bytes;

    trimTo (budgetBytes, true);
}

void NotePictureCache::forget (const void* owner)
{
    const auto found = slotOf.find (owner);

    if (found != slotOf.end())
        drop (found->second);
}

void NotePictureCache::drop (int slot)
{
    auto& entry = slots[(size_t) slot];
    totalBytes -= entry.bytes;
    uses.erase (entry.use);
    slotOf.erase (entry.owner);
    // Reset last, because the lines above still read the entry's bytes, list position and owner.
    entry = Entry {};
    freeSlots.push_back (slot);
}

void NotePictureCache::setBudget (size_t bytes)
{
    budgetBytes = bytes;
    trimTo (budgetBytes, false);
}

void NotePictureCache::trimTo (size_t bytes, bool keepNewest)
{
    const size_t kept = keepNewest ? 1 : 0;

    // With a budget of 100 and three pictures of 40, one drop brings 120 to 80 and the loop ends.
    while (totalBytes > bytes && uses.size() > kept)
        drop (uses.back());
}
