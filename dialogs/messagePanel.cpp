/*
 * Fills the space between the frame's two bands with one text box. The base class draws the frame,
 * handles dragging and places the close button; showMessage() is the entry that sets the text and
 * toggles the panel.
 */
#include "dialogs/messagePanel.h"

#include "dialogs/DialogFrame.h"

namespace
{
    constexpr int logoRightMarginPx = 15;
    constexpr int textInsetPx = 2;
}

messagePanel::messagePanel (juce::Component* editor)
    : language (dialogFrame::languageOf (editor))
{
    setSize (panelWidth, panelHeight);
    textBox.setMultiLine (true, true);
    addAndMakeVisible (textBox);
}

messagePanel::~messagePanel() = default;

void messagePanel::showMessage (const juce::String& message)
{
    textBox.setText (message, true);
    setVisible (! isVisible());

    // Raises the panel without taking the keyboard focus.
    if (isVisible())
        toFront (false);
}

void messagePanel::paint (juce::Graphics& g)
{
    model_canDrag_appleStyle::paint (g);

    // Placed from the panel's design size, not its current one; the text box covers it.
    if (logoImage.isValid())
        g.drawImageAt (logoImage, panelWidth - logoImage.getWidth() - logoRightMarginPx,
                       panelHeight - bottomHeight - logoImage.getHeight());
}

void messagePanel::resized()
{
    // The base places the close button, so this call must stay.
    model_canDrag_appleStyle::resized();

    // At 700 x 500 the box is 696 x 430 at (2, 30): 500 less the 30 px title band and the 40 px
    // bottom band.
    const int top = juce::jmin (titleHeight, getHeight());
    textBox.setBounds (textInsetPx, top, juce::jmax (getWidth() - 2 * textInsetPx, 0),
                       juce::jmax (getHeight() - top - bottomHeight, 0));
}
