#include "tests/editor/EditorFixture.h"

#include "core/BuiltInTextTable.h"
#include "tests/PixelCounts.h"

namespace
{
using PixelCounts::light;

/** Pixels of `area` that are neither black nor grey. */
int countColouredPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    return PixelCounts::matching (image, area, [] (juce::Colour c) { return c.getSaturation() > 0.3f && c.getBrightness() > 0.3f; });
}

/** The first visible vertical scroll bar at or below `parent`, or nullptr. */
juce::ScrollBar* findVerticalScrollBar (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* bar = dynamic_cast<juce::ScrollBar*> (child); bar != nullptr && bar->isVertical() && bar->isVisible())
            return bar;

        if (auto* found = findVerticalScrollBar (*child))
            return found;
    }

    return nullptr;
}

void save (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace

class EditorScreenshotTest : public EditorFixture
{
};

TEST_F (EditorScreenshotTest, FrameShowsToolbarTitleIconsAndFooterTexts)
{
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    save (image, "editor_frame.png");

    // The toolbar: a white title in the first 250 px, coloured icons in both button groups.
    EXPECT_GT (light (image, { 0, 0, 250, 24 }), 40);
    EXPECT_GT (countColouredPixels (image, { 250, 0, 495, 24 }) + light (image, { 250, 0, 495, 24 }), 200);
    EXPECT_GT (countColouredPixels (image, { 1093, 0, 107, 24 }) + light (image, { 1093, 0, 107, 24 }), 20);
    EXPECT_EQ (light (image, { 760, 0, 320, 24 }), 0) << "the gap between the groups stays black";

    // The footer: the version and the first step, light on black.
    EXPECT_EQ (image.getPixelAt (2, 698).getBrightness(), 0.0f);
    EXPECT_GT (light (image, { 0, 680, 80, 20 }), 15);
    EXPECT_GT (light (image, { 80, 680, 1120, 20 }), 100);
}

TEST_F (EditorScreenshotTest, ChineseAndJapaneseTextsShowTheirGlyphs)
{
    struct Case
    {
        const char* name;
        juce::String message;
    };

    const Case cases[] {
        { "footer_chinese.png", config::getBuiltInText ("20") },
        { "footer_japanese.png", juce::String::fromUTF8 ("まず、スライスしたいMIDIファイルを選択してください") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor->getFooter().showFooterMessage (c.message);
        const auto image = editor->getFooter().createComponentSnapshot (editor->getFooter().getLocalBounds(), true, 1.0f);
        save (image, c.name);

        // A face without these glyphs draws nothing at all on Linux.
        EXPECT_GT (light (image, { 80, 0, 600, 20 }), 150);
    }
}

TEST_F (EditorScreenshotTest, FileBrowserScrollBarIsAFaintBlackThumbWithoutATrack)
{
    // More MIDI files than the list shows at once, so its scroll bar appears.
    const auto folder = home.getChildFile ("songs");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE (folder.getChildFile ("song" + juce::String (i).paddedLeft ('0', 2) + ".mid").create().wasOk());

    auto& browser = editor->getFileBrowser();
    browser.fileComponent->setRoot (folder);

    // The framework lists the folder on its own thread.
    juce::ScrollBar* bar = nullptr;

    for (int attempt = 0; attempt < 200 && bar == nullptr; ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        bar = findVerticalScrollBar (browser);
    }

    ASSERT_NE (bar, nullptr);
    const auto image = browser.createComponentSnapshot (browser.getLocalBounds(), true, 1.0f);
    save (image, "file_browser_scroll_bar.png");

    // At the top of the list the thumb starts at the bar's top; the rest of the bar shows
    // what the list painted beneath it, as there is no track.
    const auto area = browser.getLocalArea (bar, bar->getLocalBounds());
    ASSERT_GT (area.getWidth(), 2);
    const auto thumbY = area.getY() + 2;
    const auto beneath = image.getPixelAt (area.getCentreX(), area.getBottom() - 2);
    const auto thumb = image.getPixelAt (area.getCentreX(), thumbY);

    // An idle thumb is black at 30 %: what lies beneath, darkened to 70 %, no hue of its own.
    EXPECT_NE (thumb, beneath);
    EXPECT_NEAR (thumb.getRed(), beneath.getRed() * 0.7f, 2.0f);
    EXPECT_NEAR (thumb.getGreen(), beneath.getGreen() * 0.7f, 2.0f);
    EXPECT_NEAR (thumb.getBlue(), beneath.getBlue() * 0.7f, 2.0f);

    // It spans the bar's whole width.
    EXPECT_EQ (image.getPixelAt (area.getX(), thumbY), thumb);
    EXPECT_EQ (image.getPixelAt (area.getRight() - 1, thumbY), thumb);
}

TEST_F (EditorScreenshotTest, HelpPanelsHaveAGlyphForEveryCharacterTheyShow)
{
    const auto missingGlyphBounds = [] (const juce::Font& font)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, juce::String::charToString ((juce::juce_wchar) 0xE000), 0.0f, 0.0f);
        juce::Path path;
        if (glyphs.getNumGlyphs() > 0)
            glyphs.getGlyph (0).createPath (path);
        return path.getBounds();
    };

    helpPanel* panels[] { &editor->getShortcutPanel(), &editor->getIntroductionPanel() };

    ASSERT_TRUE (editor->getShortcutPanel().mainText.getText().contains (juce::String::fromUTF8 ("\xe3\x80\x90")))
        << "the hot-key help shows its brackets";

    for (auto* panel : panels)
    {
        for (auto* box : { &panel->mainText, &panel->sideText })
        {
            const auto font = box->getFont();
            const auto text = box->getText();
            const auto missing = missingGlyphBounds (font);
            SCOPED_TRACE (panel->titleLabel.getText() + " in " + font.getTypefacePtr()->getName());

            for (auto p = text.getCharPointer(); ! p.isEmpty();)
            {
                const auto c = p.getAndAdvance();

                if (juce::CharacterFunctions::isWhitespace (c))
                    continue;

                juce::GlyphArrangement glyphs;
                glyphs.addLineOfText (font, juce::String::charToString (c), 0.0f, 0.0f);
                juce::Path path;
                if (glyphs.getNumGlyphs() > 0)
                    glyphs.getGlyph (0).createPath (path);

                EXPECT_TRUE (! path.isEmpty() && path.getBounds() != missing)
                    << juce::String::charToString (c) << " U+" << juce::String::toHexString ((int) c);
            }
        }

        const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);
        save (image, "help_" + juce::String (panel == &editor->getShortcutPanel() ? "hot_keys" : "introduction") + ".png");
    }
}
