#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The typeface the interface draws its texts with.

    The interface asks for a face by name ("Alibaba PuHuiTi", "阿里巴巴普惠体"), and no font
    file is shipped. On Linux JUCE does not fall back between fonts: a face that is not
    installed draws nothing at all, and the default sans-serif face it picks (DejaVu Sans
    and the like) has no Chinese or Japanese glyphs, while Chinese is the built-in language
    of every text. So a requested face that is missing is replaced by an installed face
    with CJK glyphs, and only when none is found does JUCE's own default serve.

    JUCE's font list on Linux reads only .ttf, .otf, .pfb and .pcf files, while Debian ships
    its CJK faces with Latin glyphs (WenQuanYi, Noto CJK, AR PL) as font collections
    (.ttc). Such a collection is therefore loaded from its file directly.
*/
namespace config::utils
{
/** Faces with Chinese, Japanese and Latin glyphs, in the order they are preferred, when
    JUCE's font list holds them. */
const juce::StringArray& cjkFallbackTypefaceNames();

/** Font collection files with Chinese, Japanese and Latin glyphs, in the order they are
    preferred; the first one that loads serves when no listed face does. */
const juce::StringArray& cjkFallbackFontFiles();

/**
    The face to draw with when `requested` is asked for and `installed` lists the
    installed families: `requested` itself when installed, otherwise the first installed
    face of cjkFallbackTypefaceNames(), otherwise an empty name. Names are compared exactly.
*/
juce::String chooseTypefaceName (const juce::String& requested, const juce::StringArray& installed);

/** Where the interface's texts get their glyphs for one requested face. */
struct InterfaceTypeface
{
    /** An installed face JUCE finds by name; styles such as bold work. Empty when none. */
    juce::String name;

    /** Otherwise a face loaded from a font file (regular only). Null when none. */
    juce::Typeface::Ptr loaded;

    /** A face with CJK glyphs was found. */
    bool isValid() const noexcept { return name.isNotEmpty() || loaded != nullptr; }
};

/** The face for `requested` on this system, looked up once per name. Message thread. */
const InterfaceTypeface& resolveInterfaceTypeface (const juce::String& requested);

/** A font of the resolved face for `requested`, at `height` pixels with juce::Font style
    flags (which a face loaded from a file ignores); JUCE's default sans-serif face when no
    face was found. */
juce::Font makeInterfaceFont (const juce::String& requested, float height, int styleFlags = juce::Font::plain);

/** Makes the resolved face for `requested` the default sans-serif face of JUCE's default
    look-and-feel, which every component without a look of its own draws with; leaves
    JUCE's choice when no face was found. */
void installDefaultInterfaceTypeface (const juce::String& requested);
} // namespace config::utils
