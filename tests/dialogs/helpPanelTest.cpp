#include "tests/dialogs/DialogTestSupport.h"

#include "dialogs/introductionImageComponent2.h"
#include "dialogs/shortcutComponent2.h"

#include <gtest/gtest.h>

namespace
{
class HelpPanelTest : public DialogTestSupport::EnglishEditorFixture {};

TEST_F (HelpPanelTest, TitlesAndTextsComeFromTheUserLanguage)
{
    shortcutComponent2 shortcuts (editor.get());
    introductionImageComponent2 introduction (editor.get());

    EXPECT_EQ (shortcuts.titleLabel.getText(), "Hot key") << "not translated";
    EXPECT_EQ (introduction.titleLabel.getText(), "A brief overview of plugin functionality");

    const juce::String shortcutText = juce::String::fromUTF8 (editor->GetLanguage ("164"));
    const juce::String introText = juce::String::fromUTF8 (editor->GetLanguage ("196"));
    ASSERT_TRUE (shortcutText.isNotEmpty());
    ASSERT_TRUE (introText.isNotEmpty());
    EXPECT_EQ (shortcuts.mainText.getText(), shortcutText);
    EXPECT_EQ (introduction.mainText.getText(), introText);
    EXPECT_EQ (shortcuts.sideText.getText(), juce::String::fromUTF8 (editor->GetLanguage ("198")));
    EXPECT_EQ (introduction.closeButton.getButtonText(), " Close ");
    EXPECT_TRUE (shortcuts.mainText.isMultiLine());
}

TEST_F (HelpPanelTest, LayoutAt800By600AndTheCloseButtonHides)
{
    shortcutComponent2 panel (editor.get());
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));

    struct Case { const char* why; juce::Component& child; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { "title", panel.titleLabel, { 20, 0, 800, 30 } },
        { "main text", panel.mainText, { 10, 40, 540, 520 } },
        { "side text", panel.sideText, { 570, 40, 220, 310 } },
        { "close under the side text", panel.closeButton, { 570, 370, 220, 40 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.child.getBounds(), c.expected);
        EXPECT_TRUE (c.child.isVisible());
    }

    const auto image = DialogTestSupport::render (panel);
    DialogTestSupport::saveScreenshot (image, "help_panel");
    EXPECT_EQ (image.getPixelAt (400, 1), juce::Colours::white) << "rim";
    EXPECT_EQ (image.getPixelAt (600, 585), juce::Colours::black) << "30-pixel bottom band";
    EXPECT_EQ (image.getPixelAt (5, 300), panel.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId))
        << "content area left of the main text";

    const auto text = panel.mainText.getText();
    panel.setVisible (true);
    panel.closeButton.onClick();
    EXPECT_FALSE (panel.isVisible());
    panel.setVisible (true);
    EXPECT_EQ (panel.mainText.getText(), text) << "shown again with the same text";

    panel.setSize (20, 20);
    EXPECT_EQ (panel.mainText.getHeight(), 0) << "no negative sizes";
    EXPECT_EQ (panel.closeButton.getWidth(), 0);
}
} // namespace
