/*
 * Checks in the editor that the footer shows the version beside a single message, and that the
 * version label is given its width first.
 */
#include "tests/editor/EditorFixture.h"

class FooterTest : public EditorFixture
{
};

TEST_F (FooterTest, ShowsTheVersionAndTheFirstStepUntilAMessageReplacesIt)
{
    auto& footer = editor->getFooter();
    EXPECT_EQ (footer.versionLabel.getText(), "   v 2.0.22");
    EXPECT_EQ (footer.messageLabel.getText(), text ("20"));
    EXPECT_TRUE (footer.messageLabel.getText().isNotEmpty());

    footer.showFooterMessage ("first");
    footer.showFooterMessage ("second");
    EXPECT_EQ (footer.messageLabel.getText(), "second");

    // An empty message clears the label; the first-step text does not come back.
    footer.showFooterMessage ({});
    EXPECT_TRUE (footer.messageLabel.getText().isEmpty());
}

TEST_F (FooterTest, VersionTakesEightyPixelsAndTheMessageTheRest)
{
    auto& footer = editor->getFooter();

    struct Case
    {
        int width;
        juce::Rectangle<int> version, message;
    };

    // At 1200 the message gets 1200 - 80 = 1120. At 50 the version takes all 50 and the message
    // starts there with width 0, not -30.
    for (const auto& c : { Case { 1200, { 0, 0, 80, 20 }, { 80, 0, 1120, 20 } }, Case { 80, { 0, 0, 80, 20 }, { 80, 0, 0, 20 } },
                           Case { 50, { 0, 0, 50, 20 }, { 50, 0, 0, 20 } } })
    {
        SCOPED_TRACE (c.width);
        footer.setSize (c.width, 20);
        EXPECT_EQ (footer.versionLabel.getBounds(), c.version);
        EXPECT_EQ (footer.messageLabel.getBounds(), c.message);
    }
}
