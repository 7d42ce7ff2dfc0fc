/*
 * Checks the layout, painting, dragging and callbacks of two draggable frames, a message panel and
 * a confirmation dialog. Mouse handlers and onClick are mostly called directly, so the effect is
 * there when the call returns; the one triggerClick needs the message loop pumped. Layout is
 * compared as exact rectangles, and painting is checked by rendering into an image and sampling
 * pixels. The confirmation tests add a fixture that supplies an editor, from which the dialog is
 * built.
 */
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "dialogs/canDragComment.h"
#include "dialogs/messagePanel.h"
#include "dialogs/model_canDrag_appleStyle.h"
#include "dialogs/okOrCanelPannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using DialogTestSupport::render;
using DialogTestSupport::saveScreenshot;
using ViewTestEvents::mouseAt;

const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

/** A dialog in a parent that is itself inside a top-level window, so the drag has to
    convert between three coordinate systems. */
template <typename Dialog>
struct Nest
{
    // Forwards its arguments to the dialog's constructor, so dialogs with and without parameters
    // can be nested.
    template <typename... Args>
    explicit Nest (Args&&... args) : dialog (std::forward<Args> (args)...)
    {
        top.setBounds (0, 0, 800, 600);
        // The offset (30, 40) differs in x and y and is not zero, so a drag that mixes up the
        // coordinate systems lands in the wrong place.
        parent.setBounds (30, 40, 500, 400);
        top.addAndMakeVisible (parent);
        parent.addAndMakeVisible (dialog);
    }

    // Declared before the dialog, so the dialog is destroyed first and its parents after it.
    juce::Component top, parent;
    Dialog dialog;
};

// Works on any dialog with a dragOffset. The right-button pass comes first, while the position is
// still the starting one, so an unwanted move cannot hide behind a wanted one.
template <typename Dialog>
void expectLeftDragFollowsTheMouseAndRightDragDoesNothing (Dialog& dialog)
{
    dialog.setBounds (50, 60, 300, 180);

    dialog.mouseDown (mouseAt (dialog, { 10, 8 }, { 10, 8 }, rightButton));
    dialog.mouseDrag (mouseAt (dialog, { 60, 48 }, { 10, 8 }, rightButton));
    EXPECT_EQ (dialog.getPosition(), juce::Point<int> (50, 60)) << "right button";

    dialog.mouseDown (mouseAt (dialog, { 10, 8 }, { 10, 8 }, leftButton));
    EXPECT_EQ (dialog.dragOffset, juce::Point<int> (10, 8));
    dialog.mouseDrag (mouseAt (dialog, { 35, 18 }, { 10, 8 }, leftButton));
    // The mouse went from (10, 8) to (35, 18), a movement of (25, 10), which added to (50, 60)
    // gives (75, 70).
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (75, 70, 300, 180)) << "moved by the mouse movement";

    dialog.mouseDrag (mouseAt (dialog, { -200, 900 }, { 10, 8 }, leftButton));
    // Event positions are relative to the dialog where it now stands: 75 + (-200 - 10) = -135 and
    // 70 + (900 - 8) = 962.
    EXPECT_EQ (dialog.getPosition(), juce::Point<int> (-135, 962)) << "no limit at the parent's edges";
}

TEST (DialogFramesTest, BothFramesFollowOnlyALeftDrag)
{
    {
        SCOPED_TRACE ("titled frame");
        Nest<config::canDragComment> nest;
        expectLeftDragFollowsTheMouseAndRightDragDoesNothing (nest.dialog);
    }
    {
        SCOPED_TRACE ("plain frame");
        Nest<model_canDrag_appleStyle> nest;
        expectLeftDragFollowsTheMouseAndRightDragDoesNothing (nest.dialog);
    }
}

TEST (DialogFramesTest, CloseButtonsSitInTheTopRightCorner)
{
    config::canDragComment titled;
    model_canDrag_appleStyle plain;
    // Built without an editor; the panel sets its own size of 700 by 500, so no setSize is needed
    // here.
    messagePanel message (nullptr);

    titled.setSize (300, 180);
    plain.setSize (300, 180);

    struct Case { const char* why; juce::Component& child; juce::Rectangle<int> expected; };
    // The buttons end 5 px from the right edge: 300 - 5 - 20 = 275 for the titled frame, 300 - 5 -
    // 30 = 265 for the plain one and 700 - 5 - 30 = 665 for the message panel. The text box ends
    // at 30 + 430 = 460, which leaves 40 for the bottom band.
    const Case cases[] = {
        { "titled frame", titled.closeButton, { 275, 5, 20, 20 } },
        { "plain frame", plain.closeButton, { 265, 5, 30, 20 } },
        { "message panel", message.closeButton, { 665, 5, 30, 20 } },
        { "message text", message.textBox, { 2, 30, 696, 430 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.child.getBounds(), c.expected);
        EXPECT_TRUE (c.child.isVisible());
    }

    EXPECT_EQ (message.getBounds(), juce::Rectangle<int> (0, 0, 700, 500));
    EXPECT_TRUE (titled.closeButton.getNormalImage().isValid()) << "close picture from the embedded resources";

    // A 20 px button set 5 px in from the edge has no room in a frame of 6 by 8, so both of its
    // sizes must stop at zero.
    titled.setSize (6, 8);
    EXPECT_EQ (titled.closeButton.getWidth(), 0) << "no negative sizes in a tiny frame";
    EXPECT_EQ (titled.closeButton.getHeight(), 0);
}

TEST (DialogFramesTest, CloseHidesThenRaisesOnCloseAndThePlainFrameOnlyHides)
{
    config::canDragComment titled;
    // A JUCE component starts out invisible, so it has to be shown before hiding it can prove
    // anything.
    titled.setVisible (true);
    titled.closeButton.onClick();
    EXPECT_FALSE (titled.isVisible()) << "no callback bound: only hides";

    std::vector<bool> visibleAtClose;
    titled.setVisible (true);
    // Records the visibility at the moment of the callback, which proves the order: the frame is
    // hidden first and onClose runs after. The vector's length also shows that it ran once.
    titled.onClose = [&] { visibleAtClose.push_back (titled.isVisible()); };
    // triggerClick posts the click instead of running it, so the messages have to be pumped before
    // the result can be read.
    titled.closeButton.triggerClick();
    DialogTestSupport::pumpUntil ([&] { return ! visibleAtClose.empty(); });
    EXPECT_EQ (visibleAtClose, std::vector<bool> { false });

    model_canDrag_appleStyle plain;
    plain.setVisible (true);
    plain.closeButton.onClick();
    EXPECT_FALSE (plain.isVisible());
}

TEST (DialogFramesTest, LogoNeedsFourPixelsMoreThanItsWidth)
{
    config::canDragComment frame;
    ASSERT_TRUE (frame.logoImage.isValid());
    ASSERT_EQ (frame.logoImage.getWidth(), 200);

    // The logo is 200 wide and keeps 2 px free on either side, so 204 is the first width that
    // fits. The two renders lie one pixel on either side of that limit.
    frame.setSize (203, 300);
    const auto narrow = render (frame);
    frame.setSize (204, 300);
    const auto wide = render (frame);

    const auto window = frame.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);

    // Inside the logo's cell (well clear of the rim) something differs from the plain frame.
    auto differsFromFrame = [&] (const juce::Image& image)
    {
        for (int y = 185; y < 285; ++y)
            for (int x = 20; x < 180; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // Black and the window colour are what the bare frame paints in this area, so any
                // other colour must come from the logo.
                if (p != juce::Colours::black && p != window)
                    return true;
            }
        return false;
    };

    EXPECT_FALSE (differsFromFrame (narrow)) << "203 pixels wide shows no logo";
    EXPECT_TRUE (differsFromFrame (wide)) << "204 pixels wide shows it";
    // Starting at x 2, a 200 px logo has its last column at 2 + 200 - 1 = 201.
    EXPECT_NE (wide.getPixelAt (201, 200), narrow.getPixelAt (201, 200)) << "its right edge 2 pixels in from the frame's";
}

TEST (DialogFramesTest, LongTitleIsCutAndKeepsTheCloseButton)
{
    config::canDragComment frame;
    // Twenty repeats of 16 characters give 320, far more than a 200 px frame can show.
    frame.title = juce::String::repeatedString ("Very long title ", 20);
    frame.setSize (200, 120);

    const auto image = render (frame);
    saveScreenshot (image, "dialog_frame_long_title");

    EXPECT_EQ (frame.closeButton.getBounds(), juce::Rectangle<int> (175, 5, 20, 20));

    // White title text lies in the title band, and none of it runs under the close button.
    int whiteInTitle = 0;
    // The scan stops at x 169, short of the close button at 175, so the button's own picture
    // cannot add to the count.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 170; ++x)
            whiteInTitle += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;

    EXPECT_GT (whiteInTitle, 20);
}

// Gives the tests an editor to build the dialog on; the English button texts below depend on it.
class ConfirmationTest : public DialogTestSupport::EnglishEditorFixture {};

TEST_F (ConfirmationTest, ButtonsStandSideBySideAboveTheToggle)
{
    config::okOrCanelPannel confirm (editor.get());

    EXPECT_EQ (confirm.getBounds(), juce::Rectangle<int> (0, 0, 300, 180));
    EXPECT_EQ (confirm.submitButton.getButtonText(), "Submit");
    EXPECT_EQ (confirm.cancelButton.getButtonText(), "Cancel");
    EXPECT_EQ (confirm.dontShowAgainToggle.getButtonText(), "Dont show again.");
    EXPECT_FALSE (confirm.dontShowAgainToggle.getToggleState());
    EXPECT_TRUE (confirm.itemIds.isEmpty());

    struct Case { const char* why; juce::Component& child; juce::Rectangle<int> expected; };
    // The two buttons mirror each other: 15 px from the left edge, and 300 - 15 - 120 = 165 for
    // the second. The title band is 30 high, so 30 + 35 = 65. The toggle ends at 110 + 30 = 140,
    // where the bottom band begins.
    const Case cases[] = {
        { "toggle: lower edge on the bottom band", confirm.dontShowAgainToggle, { 6, 110, 300, 30 } },
        { "submit: 35 below the title band", confirm.submitButton, { 15, 65, 120, 40 } },
        { "cancel: beside submit", confirm.cancelButton, { 165, 65, 120, 40 } },
        { "close", confirm.closeButton, { 275, 5, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.child.getBounds(), c.expected);
    }

    confirm.title = "Delete the phrase?";
    const auto image = render (confirm);
    saveScreenshot (image, "dialog_confirmation");

    const auto window = confirm.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    EXPECT_EQ (image.getPixelAt (1, 90), juce::Colours::white) << "rim";
    EXPECT_EQ (image.getPixelAt (150, 150), juce::Colours::black) << "bottom band";
    // y 35 is just below the title band and above the buttons at 65, so no child covers the
    // sampled point.
    EXPECT_EQ (image.getPixelAt (150, 35), window) << "content area";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
}

TEST_F (ConfirmationTest, CancelClosesSubmitAndToggleReport)
{
    config::okOrCanelPannel confirm (editor.get());
    std::vector<std::string> calls;
    confirm.onClose = [&] { calls.push_back ("close"); };
    confirm.onSubmit = [&] { calls.push_back ("submit"); };
    confirm.onDontShowAgainChanged = [&] (bool on) { calls.push_back (on ? "dont ask" : "ask"); };

    confirm.setVisible (true);
    confirm.cancelButton.onClick();
    EXPECT_FALSE (confirm.isVisible());
    // Cancelling takes the same way out as the close button: hide, then onClose, with no separate
    // cancel callback.
    EXPECT_EQ (calls, std::vector<std::string> { "close" });

    calls.clear();
    confirm.submitButton.onClick();
    // Set without a notification, so the one report comes from the onClick call below, which
    // passes on the toggle's current state.
    confirm.dontShowAgainToggle.setToggleState (true, juce::dontSendNotification);
    confirm.dontShowAgainToggle.onClick();
    EXPECT_EQ (calls, (std::vector<std::string> { "submit", "dont ask" }));

    config::okOrCanelPannel unbound (nullptr);
    unbound.setVisible (true);
    unbound.submitButton.onClick();
    unbound.dontShowAgainToggle.onClick();
    // Submit does not hide the dialog by itself; closing after a submit is up to the bound
    // callback.
    EXPECT_TRUE (unbound.isVisible()) << "unbound callbacks are skipped";
}

// showMessage works as a toggle: it replaces the text every time, and flips between shown and
// hidden. A caller that sends two messages in a row therefore leaves the panel hidden, and a third
// call brings it back.
TEST (MessagePanelTest, SecondShowHidesWithTheNewTextInPlace)
{
    juce::Component editor;
    editor.setSize (900, 700);
    messagePanel panel (&editor);
    // Added without being made visible, so the first showMessage is what shows the panel.
    editor.addChildComponent (panel);

    EXPECT_EQ (panel.language, nullptr) << "a plain component is no language service";
    EXPECT_TRUE (panel.textBox.isMultiLine());

    panel.showMessage ("First message");
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.textBox.getText(), "First message");

    panel.showMessage ("Second message");
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (panel.textBox.getText(), "Second message");

    panel.showMessage ("Third");
    const auto image = render (panel);
    saveScreenshot (image, "dialog_message_panel");
    EXPECT_EQ (image.getPixelAt (350, 480), juce::Colours::black) << "bottom band below the text";
    EXPECT_EQ (image.getPixelAt (350, 1), juce::Colours::white) << "rim";
}
} // namespace
