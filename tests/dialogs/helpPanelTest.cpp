/*
 * Checks two help panels that take their long texts from the editor's language table and share the
 * same kind of title, main text, side text and close button. The tests cover where the texts come
 * from, the fixed layout and closing. The last one covers deferred text layout: a text can be read
 * from construction on, but enters the text editor when the panel is first shown or painted. Both
 * of those routes have to give the same picture.
 */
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

    // The titles are fixed English words, while the texts below are looked up by number.
    EXPECT_EQ (shortcuts.titleLabel.getText(), "Hot key") << "not translated";
    EXPECT_EQ (introduction.titleLabel.getText(), "A brief overview of plugin functionality");

    const juce::String shortcutText = juce::String::fromUTF8 (editor->GetLanguage ("164"));
    const juce::String introText = juce::String::fromUTF8 (editor->GetLanguage ("196"));
    // Without these two checks a failed lookup could pass, as two empty strings compare equal.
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
    // No size was set by the test, so the constructor has to do it.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));

    // The rows hold references to the panel's children, so the table must not outlive the panel.
    struct Case { const char* why; juce::Component& child; juce::Rectangle<int> expected; };
    // The columns leave a gap of 20 (10 + 540 = 550, next column at 570) and a right margin of 10.
    // The main text ends at 560, 10 above the bottom band.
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
    // x = 5 falls in the 10-pixel margin beside the main text, where no child covers the
    // background.
    EXPECT_EQ (image.getPixelAt (5, 300), panel.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId))
        << "content area left of the main text";

    const auto text = panel.mainText.getText();
    panel.setVisible (true);
    // Calling the handler directly hides the panel at once; triggerClick would only post a
    // message, and the next line would run too early.
    panel.closeButton.onClick();
    EXPECT_FALSE (panel.isVisible());
    panel.setVisible (true);
    EXPECT_EQ (panel.mainText.getText(), text) << "shown again with the same text";

    panel.setSize (20, 20);
    EXPECT_EQ (panel.mainText.getHeight(), 0) << "no negative sizes";
    EXPECT_EQ (panel.closeButton.getWidth(), 0);
}

// The texts are read from construction but laid out only when the panel is first shown (or
// painted without being shown): then they must look as if they had been set at once.
TEST_F (HelpPanelTest, TextsLaidOutWhenFirstShownLookAsIfSetWhenBuilt)
{
    shortcutComponent2 shown (editor.get());
    // This one is never made visible, so its texts can only be laid out by painting.
    shortcutComponent2 neverShown (editor.get());
    const auto text = juce::String::fromUTF8 (editor->GetLanguage ("164"));

    EXPECT_EQ (shown.mainText.getText(), text) << "readable before it is shown";
    EXPECT_TRUE (shown.mainText.hasPendingText()) << "laid out while the panel was built";
    EXPECT_TRUE (shown.sideText.hasPendingText());

    shown.setVisible (true);
    // An assertion that stops the test, because the height and pixel comparisons below mean
    // nothing while text is still pending.
    ASSERT_FALSE (shown.mainText.hasPendingText()) << "not put in when shown";
    EXPECT_FALSE (shown.sideText.hasPendingText());
    EXPECT_EQ (shown.mainText.getText(), text);
    // getText already gave the full text while it was pending, so the character count is checked
    // as well.
    EXPECT_EQ (shown.mainText.getTotalNumChars(), text.length());

    // The same text set at once into a text editor of the same font and size.
    juce::TextEditor reference;
    reference.setMultiLine (true, true);
    // The font has to come before the text, since setFont applies to text added afterwards.
    reference.setFont (shown.mainText.getFont());
    reference.setText (text, false);
    reference.setBounds (shown.mainText.getBounds());
    EXPECT_EQ (shown.mainText.getTextHeight(), reference.getTextHeight()) << "wrapped differently";
    // A text that fitted its box would make the comparison above too weak, so it has to overflow.
    EXPECT_GT (reference.getTextHeight(), reference.getHeight()) << "the text is too short to show a wrapping fault";

    // A panel painted without being shown draws what a shown one draws.
    const auto shownImage = DialogTestSupport::render (shown);
    const auto paintedImage = DialogTestSupport::render (neverShown);
    EXPECT_FALSE (neverShown.mainText.hasPendingText()) << "painted without its text";

    // Differences are summed and checked once; a check per pixel could report 480000 failures for
    // an 800 by 600 panel.
    int differ = 0;
    for (int y = 0; y < shownImage.getHeight(); ++y)
        for (int x = 0; x < shownImage.getWidth(); ++x)
            differ += shownImage.getPixelAt (x, y) != paintedImage.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differ, 0) << "pixels unlike the shown panel's, painted without being shown";
}
} // namespace
