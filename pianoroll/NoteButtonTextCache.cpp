/*
 * Lays each note text out once and afterwards only positions the stored glyphs. A request by key
 * or velocity finds its slot, fills it through makeLayout the first time and returns a pointer the
 * cache keeps owning. place() works out from the stored advances and bounds which glyphs fit and
 * how far to shift them, and drawPlaced() paints that result. draw() joins the two and passes a
 * text that place() declines on to drawUncached().
 */
#include "pianoroll/NoteButtonTextCache.h"

#include "core/SongInfo.h"

namespace
{
constexpr float velocityFontHeight = 11.0f;
constexpr float nameFontHeight = 14.0f;
constexpr float nameSmallFontHeight = 10.0f;

/** Pixels kept between a text's outline and the box before it is drawn without a clip.
    The renderer snaps glyphs to whole rows and hints them vertically, which moves the
    painted outline by up to about a pixel from the exact one. */
constexpr int inkMargin = 2;

juce::String noteNameTypeface()
{
    // The name is spelled as UTF-8 bytes and read through CharPointer_UTF8, because juce::String's
    // plain char constructor accepts only ASCII.
    return juce::String (juce::CharPointer_UTF8 ("\xe9\x98\xbf\xe9\x87\x8c\xe5\xb7\xb4\xe5\xb7\xb4\xe6\x99\xae\xe6\x83\xa0\xe4\xbd\x93"));
}

/** A table of strings made once from `make`, one per key. */
template <typename Make>
std::array<juce::String, config::midiRange::numKeys> makeKeyTable (Make make)
{
    std::array<juce::String, config::midiRange::numKeys> table;

    for (int key = 0; key < config::midiRange::numKeys; ++key)
        table[(size_t) key] = make (key);

    return table;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (NoteButtonTextCache)

//==============================================================================
NoteButtonTextCache::NoteButtonTextCache()
    : velocityFont (velocityFontHeight),
      nameFont (noteNameTypeface(), nameFontHeight, juce::Font::plain),
      nameSmallFont (noteNameTypeface(), nameSmallFontHeight, juce::Font::plain),
      velocityLayouts ((size_t) (numVelocities * (1 + numChannels)))
{
}

NoteButtonTextCache::~NoteButtonTextCache()
{
    // Clears the static pointer to this instance, which would otherwise still be handed out after
    // the object is gone.
    clearSingletonInstance();
}

//==============================================================================
juce::String NoteButtonTextCache::velocityText (int channel, int velocity, bool withChannel)
{
    // Channel 2 with velocity 100 gives "2:100 ", and without the channel "100 "; the trailing
    // space counts when place() aligns to the right.
    auto text = juce::String (velocity) + " ";

    if (withChannel)
        text = juce::String (channel) + ":" + text;

    return text;
}

juce::String NoteButtonTextCache::noteName (int key)
{
    // The table is filled on the first call. Copies of a juce::String share one reference-counted
    // text, so returning an entry allocates nothing.
    static const auto names = makeKeyTable ([] (int k) { return ltMidi::SongInfo::getNoteName (k); });

    if (key >= 0 && key < numKeys)
        return names[(size_t) key];

    // A key outside the table is named on the spot instead of reading past the array.
    return ltMidi::SongInfo::getNoteName (key);
}

juce::String NoteButtonTextCache::nameText (int key)
{
    static const auto texts = makeKeyTable ([] (int k) { return " " + ltMidi::SongInfo::getNoteName (k); });

    if (key >= 0 && key < numKeys)
        return texts[(size_t) key];

    return " " + ltMidi::SongInfo::getNoteName (key);
}

//==============================================================================
std::unique_ptr<NoteButtonTextCache::Layout> NoteButtonTextCache::makeLayout (const juce::String& text,
                                                                              const juce::Font& font)
{
    auto layout = std::make_unique<Layout>();
    layout->text = text;
    layout->font = font;

    // The same calls juce::GlyphArrangement::addCurtailedLineOfText makes: the glyphs of a
    // line too long to cut and the advances that decide where a shorter box cuts it.
    juce::Array<int> glyphNumbers;
    juce::Array<float> xOffsets;
    font.getGlyphPositions (text, glyphNumbers, xOffsets);
    layout->glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    const auto numGlyphs = layout->glyphs.getNumGlyphs();

    // Later code indexes advances, glyph numbers and glyphs with the same i, so the counts must
    // agree, with one more offset for the end of the last glyph. On a mismatch the slot stays
    // null, and the next request tries again.
    if (glyphNumbers.size() != numGlyphs || xOffsets.size() < numGlyphs + 1)
        return nullptr;

    for (int i = 0; i < numGlyphs; ++i)
    {
        // Offset i is where glyph i starts, so offset i + 1 is where its advance ends: offsets 0,
        // 6, 13 give the ends 6 and 13.
        layout->advanceEnds.push_back (xOffsets.getUnchecked (i + 1));
        layout->glyphNumbers.push_back (glyphNumbers.getUnchecked (i));

        juce::Path outline;
        layout->glyphs.begin()[i].createPath (outline);
        layout->inks.push_back (outline.getBounds());
    }

    // place() relies on this order. Each run has numGlyphs + 1 entries because n starts at 0, so
    // with 4 glyphs the run that counts white space begins at index 5.
    for (const auto includeWhitespace : { false, true })
        for (int n = 0; n <= numGlyphs; ++n)
            layout->lineBounds.push_back (layout->glyphs.getBoundingBox (0, n, includeWhitespace));

    return layout;
}

const NoteButtonTextCache::Layout* NoteButtonTextCache::getVelocityLayout (int channel, int velocity, bool withChannel)
{
    // Tested before the index is formed, since a value out of range would reach another row's slot
    // or leave the vector. Without the channel text its value does not matter, and all channels
    // share row 0.
    if (velocity < 0 || velocity >= numVelocities || (withChannel && (channel < 0 || channel >= numChannels)))
        return nullptr;

    const auto row = withChannel ? 1 + channel : 0;
    // Channel 3 uses row 4, so velocity 100 there is slot 4 * 256 + 100 = 1124.
    auto& slot = velocityLayouts[(size_t) (row * numVelocities + velocity)];

    if (slot == nullptr)
        slot = makeLayout (velocityText (channel, velocity, withChannel), velocityFont);

    return slot.get();
}

const NoteButtonTextCache::Layout* NoteButtonTextCache::getNameLayout (int key, bool small)
{
    if (key < 0 || key >= numKeys)
        return nullptr;

    // The normal-size layouts fill the first half and the small ones the second: small key 60 is
    // slot 60 + 128 = 188.
    auto& slot = nameLayouts[(size_t) (key + (small ? numKeys : 0))];

    if (slot == nullptr)
        slot = makeLayout (nameText (key), getNameFont (small));

    return slot.get();
}

//==============================================================================
NoteButtonTextCache::Placement NoteButtonTextCache::place (const Layout& layout, juce::Rectangle<int> area,
                                                          juce::Justification justification, bool useEllipsis)
{
    Placement placement;
    const auto& glyphs = layout.glyphs;
    const auto numGlyphs = glyphs.getNumGlyphs();

    // Spreading words over the width is not needed here and not reproduced.
    if (justification.testFlags (juce::Justification::horizontallyJustified))
        return placement;

    // The glyphs that fit: the line is cut before the first whose advance ends more than
    // a pixel past the width.
    const auto box = area.toFloat();
    const auto limit = box.getWidth() + 1.0f;
    int numFitting = 0;

    // With advance ends 6, 13, 20 and a box 12 wide the limit is 13, so two glyphs fit and the
    // third is cut.
    while (numFitting < numGlyphs && ! (layout.advanceEnds[(size_t) numFitting] > limit))
        ++numFitting;

    // A cut long text ends with an ellipsis, laid out afresh for this width.
    if (numFitting < numGlyphs && useEllipsis && numGlyphs > 3 && numFitting >= 3)
        return placement;

    // From here the result counts as placed even if it holds no glyphs, so draw() paints nothing
    // instead of falling back to drawText.
    placement.isPlaced = true;
    juce::Rectangle<float> ink;

    // The union with an empty rectangle is the other rectangle, so starting from an empty one does
    // not pull the origin into the result.
    for (int i = 0; i < numFitting; ++i)
        if (! glyphs.begin()[i].isWhitespace())
            ink = ink.getUnion (layout.inks[(size_t) i]);

    // Nothing but white space fits.
    if (ink.isEmpty())
        return placement;

    // Placed as juce::GlyphArrangement::justifyGlyphs places the line.
    const bool centred = justification.testFlags (juce::Justification::horizontallyCentred);
    // Centring measures the line without white space, the other alignments with it. With 6 glyphs
    // of which 4 fit, the index is 4 when centred and 4 + 7 = 11 otherwise.
    const auto bounds = layout.lineBounds[(size_t) (numFitting + (centred ? 0 : numGlyphs + 1))];
    auto dx = box.getX();
    auto dy = box.getY();

    // Subtracting the bounds' own x cancels their offset within the layout: a box at 10 of width
    // 40 and bounds at 1 of width 20 give 10 + 10 - 1 = 19, so the text covers 20 to 40.
    if (centred)
        dx += (box.getWidth() - bounds.getWidth()) * 0.5f - bounds.getX();
    else if (justification.testFlags (juce::Justification::right))
        dx += box.getWidth() - bounds.getRight();
    else
        dx -= bounds.getX();

    if (justification.testFlags (juce::Justification::top))
        dy -= bounds.getY();
    else if (justification.testFlags (juce::Justification::bottom))
        dy += box.getHeight() - bounds.getBottom();
    else
        dy += (box.getHeight() - bounds.getHeight()) * 0.5f - bounds.getY();

    const auto inkArea = ink.translated (dx, dy).getSmallestIntegerContainer().expanded (inkMargin);
    placement.numGlyphs = numFitting;
    placement.dx = dx;
    placement.dy = dy;
    // The margin is already included, so ink starting one pixel inside the box asks for the clip
    // too.
    placement.needsClip = ! area.contains (inkArea);
    placement.paintedArea = inkArea.getIntersection (area);
    return placement;
}

void NoteButtonTextCache::draw (juce::Graphics& g, const Layout& layout, juce::Rectangle<int> area,
                                juce::Justification justification, bool useEllipsis)
{
    const auto placement = place (layout, area, justification, useEllipsis);

    if (! placement.isPlaced)
    {
        drawUncached (g, layout.text, layout.font, area, justification, useEllipsis);
        return;
    }

    drawPlaced (g, layout, placement, area);
}

void NoteButtonTextCache::drawPlaced (juce::Graphics& g, const Layout& layout, const Placement& placement,
                                      juce::Rectangle<int> area)
{
    if (! placement.isPlaced || placement.numGlyphs == 0)
        return;

    if (placement.needsClip)
    {
        g.saveState();
        g.reduceClipRegion (area);
    }

    // A glyph number has meaning only within its typeface, so the font must be set before the
    // glyphs go straight to the renderer.
    g.setFont (layout.font);
    auto& context = g.getInternalContext();
    const auto& glyphs = layout.glyphs;

    for (int i = 0; i < placement.numGlyphs; ++i)
    {
        const auto& glyph = glyphs.begin()[i];

        if (! glyph.isWhitespace())
            context.drawGlyph (layout.glyphNumbers[(size_t) i],
                               juce::AffineTransform::translation (glyph.getLeft() + placement.dx,
                                                                   glyph.getBaselineY() + placement.dy));
    }

    if (placement.needsClip)
        g.restoreState();
}

void NoteButtonTextCache::drawUncached (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                                        juce::Rectangle<int> area, juce::Justification justification, bool useEllipsis)
{
    // Restores the clip and the font on leaving, so the caller's drawing state is unchanged.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);
    g.setFont (font);
    g.drawText (text, area, justification, useEllipsis);
}
