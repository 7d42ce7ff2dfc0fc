#pragma once

#include "core/MidiRange.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>
#include <vector>

/**
    The fonts and laid-out texts of the note buttons, made once and shared by every button.

    A grid can show thousands of notes, and a frame paints every visible one. Laying out a
    note's texts with juce::Graphics::drawText on every paint costs more than the rest of
    the note: it builds the glyph list again and looks it up in JUCE's small shared layout
    cache, which thousands of different texts per frame keep missing. Here each text (a
    note name or a velocity text) is laid out once; painting only places it.

    draw() puts a layout where juce::Graphics::drawText would put the same text, pixel for
    pixel, including the cut at the box's right end and the ellipsis. It also never draws
    outside the box, so a component that paints unclipped (see
    juce::Component::setPaintingIsUnclipped) can use it: where any part of the text could
    fall outside, the text is drawn under a clip to the box.

    One instance lives from the first use until JUCE shuts down. Message thread only.
*/
class NoteButtonTextCache final : private juce::DeletedAtShutdown
{
public:
    /** A text laid out on one line, its first glyph at x 0 and its baseline at y 0. */
    struct Layout
    {
        juce::String text;
        juce::Font font;
        juce::GlyphArrangement glyphs;

        /** The right end of each glyph's advance: a glyph whose end lies more than one
            pixel past the box's width is cut off, as juce::GlyphArrangement cuts lines. */
        std::vector<float> advanceEnds;

        /** The glyph number of each glyph in the font's typeface. */
        std::vector<int> glyphNumbers;

        /** The bounds of each glyph's outline (empty for white space). */
        std::vector<juce::Rectangle<float>> inks;

        /** `glyphs.getBoundingBox (0, n, includeWhitespace)` for n = 0 … the number of
            glyphs: [n] without white space, [n + 1 + the number of glyphs] with it. Kept
            because every note places its name and the box takes the typeface's lock. */
        std::vector<juce::Rectangle<float>> lineBounds;
    };

    NoteButtonTextCache();
    ~NoteButtonTextCache() override;

    //==============================================================================
    /** The font of the velocity text: the default typeface at height 11. */
    const juce::Font& getVelocityFont() const noexcept { return velocityFont; }

    /** The font of the note name: height 14, or 10 when `small`. */
    const juce::Font& getNameFont (bool small) const noexcept { return small ? nameSmallFont : nameFont; }

    //==============================================================================
    /** The velocity text of a note: the velocity and a space, preceded by the channel and
        ":" when `withChannel`. */
    static juce::String velocityText (int channel, int velocity, bool withChannel);

    /** The note-name text: a space and the name of `key`. */
    static juce::String nameText (int key);

    /** The button name of `key`: ltMidi::SongInfo::getNoteName, shared for keys 0..127 so
        that creating a button allocates no string. */
    static juce::String noteName (int key);

    //==============================================================================
    /** The layout of velocityText (channel, velocity, withChannel) in the velocity font,
        made on first use; null outside velocities 0..255 and, with the channel, channels
        0..16 (such a text is drawn with drawUncached). */
    const Layout* getVelocityLayout (int channel, int velocity, bool withChannel);

    /** The layout of nameText (key) in getNameFont (small), made on first use; null
        outside keys 0..127. */
    const Layout* getNameLayout (int key, bool small);

    //==============================================================================
    /** Where draw() puts a layout in a box. */
    struct Placement
    {
        /** False when draw() hands the text to juce::Graphics::drawText (a cut text that
            ends with an ellipsis, or words spread over the width). */
        bool isPlaced = false;

        /** The glyphs drawn, from the first; 0 when nothing but white space fits. */
        int numGlyphs = 0;

        /** Added to each glyph's position. */
        float dx = 0.0f, dy = 0.0f;

        /** The pixels the glyphs can touch: their outlines with a margin for hinting, cut
            to the box. Nothing outside is drawn. */
        juce::Rectangle<int> paintedArea;

        /** True when the outlines with their margin reach outside the box, so draw()
            clips to the box. */
        bool needsClip = false;
    };

    /** The placement draw() uses for `layout` in `area`. */
    static Placement place (const Layout& layout, juce::Rectangle<int> area,
                            juce::Justification justification, bool useEllipsis);

    /** Draws the glyphs of `layout` as `placement` (from place()) puts them, clipped to
        `area` when the placement needs a clip. May leave the layout's font set in `g`. */
    static void drawPlaced (juce::Graphics& g, const Layout& layout, const Placement& placement,
                            juce::Rectangle<int> area);

    /** Draws `layout` as `g.drawText (layout.text, area, justification, useEllipsis)`
        would with the layout's font, in the current colour, and nothing outside `area`.
        May leave the layout's font set in `g`. */
    static void draw (juce::Graphics& g, const Layout& layout, juce::Rectangle<int> area,
                      juce::Justification justification, bool useEllipsis);

    /** Draws `text` with juce::Graphics::drawText under a clip to `area`. */
    static void drawUncached (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                              juce::Rectangle<int> area, juce::Justification justification, bool useEllipsis);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (NoteButtonTextCache, false)

private:
    static std::unique_ptr<Layout> makeLayout (const juce::String& text, const juce::Font& font);

    static constexpr int numKeys = config::midiRange::numKeys;
    static constexpr int numVelocities = 256;
    static constexpr int numChannels = config::midiRange::highestChannel + 1; // indexed by channel 1..16

    const juce::Font velocityFont;
    const juce::Font nameFont;
    const juce::Font nameSmallFont;

    std::array<std::unique_ptr<Layout>, numKeys * 2> nameLayouts;

    /** Velocity layouts without the channel first, then one row of velocities per channel. */
    std::vector<std::unique_ptr<Layout>> velocityLayouts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteButtonTextCache)
};
