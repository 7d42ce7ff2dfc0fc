/*
 * Checks the choice of the face the editor draws with, first as a pure function of a list of
 * installed names, then on the machine running the test by drawing characters. The drawing tests
 * take texts from the built-in table and from embedded language files, turn each non-blank
 * character into an outline, and compare it with the outline the same font gives for a character
 * it is not expected to have. They need a face with CJK glyphs installed and fail early without
 * one.
 */
#include <gtest/gtest.h>

#include "core/BuiltInTextTable.h"
#include "core/ConfigDefaultTypeface.h"
#include "core/HostVars.h"
#include "core/InterfaceTypeface.h"
#include "core/ConfigFile.h"

#include <set>

TEST (InterfaceTypefaceTest, AMissingFaceGivesWayToAnInstalledCjkFace)
{
    struct Case
    {
        const char* why;
        juce::StringArray installed;
        const char* expected;
    };

    // The result follows the order of preference, not the order of the installed list: in the
    // second case "WenQuanYi Zen Hei" is listed first, yet "Noto Sans CJK SC" is expected. An
    // empty name stands for JUCE's default face.
    const Case cases[] {
        { "the asked-for face is installed", { "DejaVu Sans", "Alibaba PuHuiTi" }, "Alibaba PuHuiTi" },
        { "missing: the preferred CJK face present", { "DejaVu Sans", "WenQuanYi Zen Hei", "Noto Sans CJK SC" }, "Noto Sans CJK SC" },
        { "missing: WenQuanYi Micro Hei before Zen Hei", { "WenQuanYi Zen Hei", "WenQuanYi Micro Hei" }, "WenQuanYi Micro Hei" },
        { "no CJK face at all: JUCE's default", { "DejaVu Sans" }, "" },
        { "names compare exactly", { "alibaba puhuiti" }, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (config::utils::chooseTypefaceName ("Alibaba PuHuiTi", c.installed), c.expected);
    }
}

namespace
{
/** The Japanese text of an id, from the embedded Japanese language file. */
juce::String japaneseText (const juce::String& textId)
{
    const void* data = nullptr;
    size_t size = 0;

    if (! HostVars::findEmbeddedFile ("JP.xml", data, size))
        return {};

    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (data), (int) size));

    if (xml == nullptr)
        return {};

    // The first item with the id wins. An absent id, file or document gives an empty string alike,
    // so the caller has to check for text before looping over it.
    for (auto* item : xml->getChildIterator())
        if (item->getStringAttribute ("id") == textId)
            return item->getAllSubText();

    return {};
}

/** The outline of one character in `font`, at the origin. */
juce::Path outlineOf (const juce::Font& font, juce::juce_wchar character)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, juce::String::charToString (character), 0.0f, 0.0f);
    juce::Path path;

    // A font that yields no glyph leaves the path empty, which the tests count as a failure for a
    // visible character.
    if (glyphs.getNumGlyphs() > 0)
        glyphs.getGlyph (0).createPath (path);

    return path;
}
} // namespace

TEST (InterfaceTypefaceTest, TheEditorsFaceHasAGlyphForEveryChineseAndJapaneseCharacter)
{
    ASSERT_TRUE (config::utils::resolveInterfaceTypeface (config::str_DefaultSansSerifTypefaceName).isValid())
        << "no installed face has CJK glyphs";

    const auto font = config::utils::makeInterfaceFont (config::str_DefaultSansSerifTypefaceName, 16.0f);
    // U+E000 lies in Unicode's private use area, where a text face normally has no glyph, so this
    // is the shape drawn in place of a missing one.
    const auto missingGlyph = outlineOf (font, 0xE000);

    const juce::String texts[] { config::getBuiltInText ("20"), config::getBuiltInText ("147"), japaneseText ("20"),
                                 japaneseText ("147") };

    for (const auto& text : texts)
    {
        ASSERT_TRUE (text.containsNonWhitespaceChars());

        // The pointer steps by whole code points, so a character that takes several bytes in UTF-8
        // is tested once, as one glyph.
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (juce::CharacterFunctions::isWhitespace (c))
                continue;

            SCOPED_TRACE (juce::String::charToString (c) + " U+" + juce::String::toHexString ((int) c));
            const auto outline = outlineOf (font, c);
            EXPECT_FALSE (outline.isEmpty());
            // An outline that is not empty proves little, as the mark for a missing glyph has one
            // too. Equal bounds are taken as the sign that the face fell back to that mark.
            EXPECT_NE (outline.getBounds(), missingGlyph.getBounds());
        }
    }
}

namespace
{
/** Every text of a language file embedded in the plug-in, by its item id. */
std::vector<std::pair<juce::String, juce::String>> textsOfLanguageFile (const char* fileName)
{
    std::vector<std::pair<juce::String, juce::String>> texts;
    const void* data = nullptr;
    size_t size = 0;

    if (! HostVars::findEmbeddedFile (fileName, data, size))
        return texts;

    // A document that does not parse leaves the list empty, the same as an absent file; the count
    // check in the test below turns both into a failure.
    if (const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (data), (int) size)))
        for (auto* item : xml->getChildIterator())
            texts.emplace_back (item->getStringAttribute ("id"), item->getAllSubText());

    return texts;
}
} // namespace

TEST (InterfaceTypefaceTest, EveryCharacterOfEveryTextInEveryShippedLanguageHasAGlyphInTheFaceThatDrawsIt)
{
    // The editor makes the face the default of every component without a look of its own
    // (the help panels' text boxes among them); juce::Font's default face is then that one.
    config::utils::installDefaultInterfaceTypeface (config::str_DefaultSansSerifTypefaceName);
    ASSERT_TRUE (config::utils::resolveInterfaceTypeface (config::str_DefaultSansSerifTypefaceName).isValid());

    // The first font names no face and so depends on the installed default; the second asks for
    // the face by name. Both routes must reach the glyphs.
    const juce::Font fonts[] { juce::Font (16.0f), config::utils::makeInterfaceFont (config::str_DefaultSansSerifTypefaceName, 16.0f) };

    struct Language
    {
        const char* name;
        std::vector<std::pair<juce::String, juce::String>> texts;
    };

    std::vector<Language> languages;
    languages.push_back ({ "built-in Chinese", {} });

    // Ids without a built-in text are skipped, so gaps in the numbering do no harm.
    for (int id = 1; id <= 264; ++id)
        if (const auto text = config::getBuiltInText (juce::String (id)); text.isNotEmpty())
            languages.back().texts.emplace_back (juce::String (id), text);

    for (const auto* file : { config::file::EnglishXML, config::file::jpXML, config::file::RussiaXML, config::file::GermanXML,
                              config::file::FrenchXML, config::file::ItalianXML })
    {
        languages.push_back ({ file, textsOfLanguageFile (file) });
        // Without this bound, a file that failed to load would have no characters to check and the
        // test would pass.
        EXPECT_GT (languages.back().texts.size(), 200u) << file;
    }

    for (const auto& font : fonts)
    {
        const auto missingGlyph = outlineOf (font, 0xE000);

        for (const auto& language : languages)
        {
            // The set starts empty for each font and language. A character is drawn once per pair,
            // and a failure names the first text that contains it.
            std::set<juce::juce_wchar> checked;

            for (const auto& [id, text] : language.texts)
                for (auto p = text.getCharPointer(); ! p.isEmpty();)
                {
                    const auto c = p.getAndAdvance();

                    if (juce::CharacterFunctions::isWhitespace (c) || ! checked.insert (c).second)
                        continue;

                    const auto outline = outlineOf (font, c);
                    EXPECT_TRUE (! outline.isEmpty() && outline.getBounds() != missingGlyph.getBounds())
                        << language.name << ", text " << id << ": " << juce::String::charToString (c)
                        << " U+" << juce::String::toHexString ((int) c) << " in " << font.getTypefaceName();
                }
        }
    }
}
