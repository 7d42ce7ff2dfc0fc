/*
 * Checks a text button in two roles: showing a linked help picture while the mouse is over it, and
 * colouring its text by toggle state. The hover test calls the mouse handlers directly and reads
 * the picture's visibility flag, so no window has to be on screen. The colour test draws the
 * button into an image and counts pixels.
 */
#include "tests/JuceTestMain.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "phrase/arcHelpPanel.h"
#include "phrase/keyMatchTextButton.h"

TEST (keyMatchTextButtonTest, HelpButtonShowsTheHelpPictureWhileHovered)
{
    juce::Component window;
    window.setSize (800, 600);
    ltPhrase::arcHelpPanel help;
    // Added hidden, unlike the button below, so it is the first hover that makes it visible.
    window.addChildComponent (help);
    ASSERT_GT (help.getWidth(), 0) << "takes the picture's size";

    ltPhrase::keyMatchTextButton question;
    question.mode = ltPhrase::keyMatchTextButton::helpMode;
    question.linkedComponent = &help;
    window.addAndMakeVisible (question);
    question.setBounds (0, 0, 20, 20);

    const juce::Point<float> at { 5.0f, 5.0f };
    question.mouseEnter (ViewTestEvents::mouseAt (question, at, at));
    EXPECT_TRUE (help.isVisible());
    question.mouseExit (ViewTestEvents::mouseAt (question, at, at));
    EXPECT_FALSE (help.isVisible());

    // Shown again so that the click has something to hide. The last check also relies on the
    // picture being hidden by then.
    question.mouseEnter (ViewTestEvents::mouseAt (question, at, at));
    help.mouseUp (ViewTestEvents::mouseAt (help, at, at));
    EXPECT_FALSE (help.isVisible()) << "a click on the picture hides it";

    ltPhrase::keyMatchTextButton other;
    other.linkedComponent = &help;
    other.mouseEnter (ViewTestEvents::mouseAt (other, at, at));
    EXPECT_FALSE (help.isVisible()) << "only the help mode shows it";
}

TEST (keyMatchTextButtonTest, TextIsGreenWhileOnAndWhiteOtherwise)
{
    ltPhrase::keyMatchTextButton button;
    button.setButtonText ("R");
    button.setSize (30, 30);

    // Counts exact matches only, so blended pixels at the edges of the letter are left out.
    const auto countNear = [] (const juce::Image& image, juce::Colour colour)
    {
        int n = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == colour.getARGB())
                    ++n;

        return n;
    };

    const auto off = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_GT (countNear (off, juce::Colours::white), 0);
    EXPECT_EQ (countNear (off, juce::Colour (0xFF008000)), 0);

    button.setToggleState (true, juce::dontSendNotification);
    const auto on = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_GT (countNear (on, juce::Colour (0xFF008000)), 0);
    EXPECT_EQ (countNear (on, juce::Colours::white), 0);
}
