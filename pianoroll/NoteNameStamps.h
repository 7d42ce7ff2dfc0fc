#pragma once

#include "pianoroll/NoteButtonTextCache.h"

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

/**
    Finished note names over their note's fill, shared by every note that shows the same
    name in the same colours at the same height.

    Drawing a name glyph by glyph is most of the cost of a note's first picture, and a
    whole clip in view makes ten thousand first pictures at once after a zoom or a load,
    while far fewer different names are shown. A name's pixels depend on its key, font,
    the glyphs that fit, the note's height, its fill and text colours and the row of the
    velocity line; and on the note's width only through the right border, which is black
    from top to bottom. So a stamp holds the rectangle the name can touch twice: over the
    fill (with the outline rows and the velocity line), and over black, where the border
    column is taken from. Each pixel of a glyph is blended over what lay under it alone,
    so both are the pixels a full paint leaves.

    The stamps are few and small; past maxStamps they are all dropped and made again as
    needed. One instance lives from the first use until JUCE shuts down. Message thread only.
*/
class NoteNameStamps final : private juce::DeletedAtShutdown
{
public:
    /** Everything the pixels of a stamp depend on. */
    struct Key
    {
        int key = 0;
        bool small = false;
        int height = 0;
        juce::uint32 fill = 0, text = 0;
        int velocityLineY = -1;   // -1: no velocity line
        int numGlyphs = 0;

        bool operator== (const Key& other) const noexcept;
    };

    /** Stamps kept at most; storing one more drops them all first. */
    static constexpr int maxStamps = 4096;

    NoteNameStamps();
    ~NoteNameStamps() override;

    /** A name over the fill and over black, each the size of the placement's paintedArea. */
    struct Stamp
    {
        juce::Image overFill, overBorder;
    };

    //==============================================================================
    /** The stamp of `key`, made on first use by drawing `layout` as `placement` puts it in
        a note of `key`'s height (the placement's glyph count is `key.numGlyphs`). Valid
        until the next call or clear(). */
    const Stamp& get (const Key& key, const NoteButtonTextCache::Layout& layout,
                      const NoteButtonTextCache::Placement& placement);

    /** Drops every stamp. */
    void clear();

    int getNumStamps() const noexcept { return (int) stamps.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (NoteNameStamps, false)

private:
    struct KeyHash
    {
        size_t operator() (const Key& key) const noexcept;
    };

    std::unordered_map<Key, Stamp, KeyHash> stamps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteNameStamps)
};
