/*
 * Paints a note's name once for each distinct key and hands out the same two images whenever an
 * equal key is asked for again. get() looks the key up in a hash map; on a miss it draws the name
 * into a minimal note, once over the fill and once over black, and cuts both results down to the
 * painted area. A returned stamp lives in the map, so emptying the map ends its life.
 */
#include "pianoroll/NoteNameStamps.h"

#include <cstring>
#include <functional>

namespace
{
/** A copy of `area` of an RGB image, row by row (juce::Image::createCopy of a clipped
    image paints it through a graphics context). */
juce::Image cut (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Image piece (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (piece, juce::Image::BitmapData::writeOnly);
    // The source's stride serves both images because both are RGB. Copying goes row by row since
    // line lengths may differ, and `area` must lie inside `image`, as the pixel pointers are not
    // range-checked.
    const auto rowBytes = (size_t) area.getWidth() * (size_t) from.pixelStride;

    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getPixelPointer (area.getX(), area.getY() + y), rowBytes);

    return piece;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (NoteNameStamps)

bool NoteNameStamps::Key::operator== (const Key& other) const noexcept
{
    return key == other.key && small == other.small && height == other.height && fill == other.fill
        && text == other.text && velocityLineY == other.velocityLineY && numGlyphs == other.numGlyphs;
}

size_t NoteNameStamps::KeyHash::operator() (const Key& k) const noexcept
{
    // Key 60 with 5 glyphs, height 20, normal size and no velocity line packs to 60 + (5 << 9) +
    // (20 << 24) = 335546940; the + 1 turns the line's -1 into 0. Overlapping bits would only
    // cause collisions, which operator== settles.
    const auto shape = (juce::uint64) (juce::uint32) k.key | ((juce::uint64) k.small << 8)
                     | ((juce::uint64) (juce::uint32) k.numGlyphs << 9) | ((juce::uint64) (juce::uint32) k.height << 24)
                     | ((juce::uint64) (juce::uint32) (k.velocityLineY + 1) << 44);
    const auto colours = ((juce::uint64) k.fill << 32) | k.text;
    return std::hash<juce::uint64>() (shape) ^ (std::hash<juce::uint64>() (colours) * 0x9E3779B97F4A7C15ull);
}

//==============================================================================
NoteNameStamps::NoteNameStamps() = default;

NoteNameStamps::~NoteNameStamps()
{
    clearSingletonInstance();
}

const NoteNameStamps::Stamp& NoteNameStamps::get (const Key& key, const NoteButtonTextCache::Layout& layout,
                                                  const NoteButtonTextCache::Placement& placement)
{
    if (const auto found = stamps.find (key); found != stamps.end())
        return found->second;

    // Emptied before the insertion, so the new stamp survives and the map never exceeds maxStamps.
    if ((int) stamps.size() >= maxStamps)
        stamps.clear();

    // A note just wide enough that its right border lies past the name: the same rows,
    // left outline, fill and velocity line as any note of this key under the name.
    const auto area = placement.paintedArea;
    // With an area ending at x = 30 the note is 31 wide: its right border is column 30, just
    // outside the cut.
    const juce::Rectangle<int> note { 0, 0, area.getRight() + 1, key.height };

    const auto paint = [&] (bool overFill)
    {
        // The pixels start uninitialised, so the black fill must cover the whole note; it also
        // supplies the outline left by reduced (1).
        juce::Image image (juce::Image::RGB, note.getWidth(), note.getHeight(), false);
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.fillRect (note);

        if (overFill)
        {
            g.setColour (juce::Colour (key.fill));
            g.fillRect (note.reduced (1));

            if (key.velocityLineY >= 0)
            {
                g.setColour (juce::Colours::black);
                g.fillRect (0, key.velocityLineY, note.getWidth(), 1);
            }
        }

        g.setColour (juce::Colour (key.text));
        NoteButtonTextCache::drawPlaced (g, layout, placement, note);
        return cut (image, area);
    };

    auto& stamp = stamps[key];
    stamp.overFill = paint (true);
    stamp.overBorder = paint (false);
    return stamp;
}

void NoteNameStamps::clear()
{
    stamps.clear();
}
