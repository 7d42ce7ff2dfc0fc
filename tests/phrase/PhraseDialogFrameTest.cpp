/*
 * Tests the frame shared by the phrase dialogs without any dialog content: its close button and
 * moving it with the mouse. The close click is posted as a message, so the loop is pumped before
 * the result is read.
 */
#include "tests/JuceTestMain.h"
#include "tests/RealWindow.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "phrase/PhraseDialogFrame.h"

TEST (PhraseDialogFrameTest, CloseHidesThenRaisesOnClose)
{
    ltPhrase::PhraseDialogFrame frame;
    frame.setSize (300, 180);
    frame.closeButton.triggerClick();
    RealWindow::pump (20);
    EXPECT_FALSE (frame.isVisible()) << "unbound: closing only hides";

    frame.setVisible (true);
    // Starts as true, so the false expected below shows both that the callback ran and that the
    // frame was already hidden by then.
    bool visibleWhenRaised = true;
    frame.onClose = [&] { visibleWhenRaised = frame.isVisible(); };
    frame.closeButton.triggerClick();
    RealWindow::pump (20);
    EXPECT_FALSE (visibleWhenRaised);
    EXPECT_EQ (frame.closeButton.getBounds(), juce::Rectangle<int> (275, 5, 20, 20));
}

TEST (PhraseDialogFrameTest, OnlyTheLeftButtonDragsTheFrameByTheMouseMovement)
{
    juce::Component parent;
    parent.setSize (800, 600);
    ltPhrase::PhraseDialogFrame frame;
    parent.addAndMakeVisible (frame);
    frame.setBounds (100, 100, 300, 180);

    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
    const juce::Point<float> press { 50.0f, 10.0f };

    frame.mouseDown (ViewTestEvents::mouseAt (frame, press, press, right));
    frame.mouseDrag (ViewTestEvents::mouseAt (frame, { 80.0f, 40.0f }, press, right));
    EXPECT_EQ (frame.getPosition(), juce::Point<int> (100, 100));

    frame.mouseDown (ViewTestEvents::mouseAt (frame, press, press, left));
    frame.mouseDrag (ViewTestEvents::mouseAt (frame, { 80.0f, 40.0f }, press, left));
    // The mouse went from (50, 10) to (80, 40), so the frame moves by 30 each way.
    EXPECT_EQ (frame.getPosition(), juce::Point<int> (130, 130));

    // Beyond the parent's edge is allowed.
    frame.mouseDrag (ViewTestEvents::mouseAt (frame, { -200.0f, 10.0f }, press, left));
    // Positions are relative to the frame where it now stands: 130 + (-200 - 50) = -120 across,
    // and 130 + (10 - 10) = 130 down.
    EXPECT_EQ (frame.getPosition(), juce::Point<int> (-120, 130));
}
