#pragma once

#include <juce_graphics/juce_graphics.h>

#include <list>
#include <unordered_map>
#include <vector>

/**
    Finished pictures of note buttons, kept so that a repaint of an unchanged note is a
    single image copy.

    Drawing a note's texts glyph by glyph is most of the cost of painting a grid of
    thousands of notes, while most repaints (scrolling, the play cursor passing, another
    note changing) show notes exactly as they were. Each button stores the picture it
    painted together with a Key of everything the picture depends on; while the key is
    unchanged the picture is drawn instead.

    The pictures share a memory budget. Storing a picture that would exceed it drops the
    pictures used least recently first; a dropped picture is simply painted again when its
    note is next shown.

    Owners are identified by address and must call forget() before they are destroyed.
    One instance lives from the first use until JUCE shuts down. Message thread only.
*/
class NotePictureCache final : private juce::DeletedAtShutdown
{
public:
    /** Everything a note's picture depends on. */
    struct Key
    {
        int width = 0, height = 0;
        int velocity = 0, channel = 0, key = 0;
        bool selected = false, muted = false, filteredOut = false, curveMarker = false;

        bool operator== (const Key& other) const noexcept;
        bool operator!= (const Key& other) const noexcept { return ! operator== (other); }
    };

    /** The budget the shared instance starts with, in bytes of pixel data. */
    static constexpr size_t defaultBudgetBytes = (size_t) 32 * 1024 * 1024;

    NotePictureCache();
    ~NotePictureCache() override;

    //==============================================================================
    /** The picture `owner` stored for `key`, marked as just used; null when there is none
        or it was stored for another key. The pointer stays valid until the next store()
        or forget(). */
    const juce::Image* find (const void* owner, const Key& key);

    /** The same, for an owner that keeps `slotHint` (starting at -1) between calls: where
        its picture was last found, so that finding it again skips the search by owner.
        A stale hint is checked and updated. */
    const juce::Image* find (const void* owner, const Key& key, int& slotHint);

    /** Keeps `picture` as `owner`'s picture for `key`, replacing its previous one, then drops
        the least recently used pictures of other owners while the total exceeds the budget.
        A picture larger than the whole budget is not kept. */
    void store (const void* owner, const Key& key, const juce::Image& picture);

    /** Drops `owner`'s picture, if any. */
    void forget (const void* owner);

    //==============================================================================
    /** Sets the budget in bytes of pixel data and drops pictures until it is kept. */
    void setBudget (size_t bytes);

    /** The bytes of pixel data of the pictures kept. */
    size_t getTotalBytes() const noexcept { return totalBytes; }

    /** The number of pictures kept. */
    int getNumPictures() const noexcept { return (int) slotOf.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (NotePictureCache, false)

private:
    struct Entry
    {
        const void* owner = nullptr;   // null: a free slot
        Key key;
        juce::Image picture;
        size_t bytes = 0;
        std::list<int>::iterator use;
    };

    /** Drops the least recently used pictures until the total is at most `bytes`, keeping
        the most recent one when `keepNewest`. */
    void trimTo (size_t bytes, bool keepNewest);
    void drop (int slot);

    std::vector<Entry> slots;                      // stay in place, so owners can keep a hint
    std::vector<int> freeSlots;
    std::unordered_map<const void*, int> slotOf;   // owner -> slot
    std::list<int> uses;                           // slots, most recently used first
    size_t totalBytes = 0;
    size_t budgetBytes = defaultBudgetBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotePictureCache)
};
