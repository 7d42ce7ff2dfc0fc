#include "pianoroll/NotePictureCache.h"

namespace
{
size_t bytesOf (const juce::Image& picture)
{
    if (! picture.isValid())
        return 0;

    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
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
    const auto found = entries.find (owner);

    if (found == entries.end() || found->second.key != key)
        return nullptr;

    auto& entry = found->second;

    if (entry.use != uses.begin())
        uses.splice (uses.begin(), uses, entry.use);

    return &entry.picture;
}

void NotePictureCache::store (const void* owner, const Key& key, const juce::Image& picture)
{
    forget (owner);

    const auto bytes = bytesOf (picture);

    if (bytes == 0 || bytes > budgetBytes)
        return;

    uses.push_front (owner);
    entries[owner] = Entry { key, picture, bytes, uses.begin() };
    totalBytes += bytes;

    trimTo (budgetBytes, true);
}

void NotePictureCache::forget (const void* owner)
{
    const auto found = entries.find (owner);

    if (found == entries.end())
        return;

    totalBytes -= found->second.bytes;
    uses.erase (found->second.use);
    entries.erase (found);
}

void NotePictureCache::setBudget (size_t bytes)
{
    budgetBytes = bytes;
    trimTo (budgetBytes, false);
}

void NotePictureCache::trimTo (size_t bytes, bool keepNewest)
{
    const size_t kept = keepNewest ? 1 : 0;

    while (totalBytes > bytes && uses.size() > kept)
        forget (uses.back());
}
