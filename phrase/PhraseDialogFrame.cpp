/*
 * Draws the shared dialog frame and handles closing and dragging. A left press stores the grabbed
 * point, and each later drag event reads it to place the frame inside its parent, so a drag relies
 * on the press before it.
 */
#include "phrase/PhraseDialogFrame.h"

namespace ltPhrase
{
namespace
{
constexpr float cornerSize = 9.0f;
constexpr float titleFontHeight = 18.0f;
constexpr int closeButtonSize = 20;
constexpr int closeButtonInset = 5;
} // namespace

PhraseDialogFrame::PhraseDialogFrame()
{
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    closeButton.onClick = [this]
    {
        setVisible (false);

        // This call comes last because the handler may delete the dialog, and with it this
        // lambda's `this`.
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);
}

void PhraseDialogFrame::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        dragOffset = e.getEventRelativeTo (this).getPosition();
}

void PhraseDialogFrame::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || getParentComponent() == nullptr)
        return;

    // Parent coordinates are used because the frame's own origin moves during the drag. Grabbed at
    // (40, 10) with the mouse now at (240, 110) in the parent, the frame goes to (200, 100).
    const auto inParent = e.getEventRelativeTo (getParentComponent()).getPosition();
    setTopLeftPosition (inParent - dragOffset);
}

void PhraseDialogFrame::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // Painted back to front: the black shape leaves a 2-pixel white rim, then the middle is filled
    // between the bands. At height 200 that fill runs from y 30 to y 160; the clamps keep sizes
    // from going negative in a tiny frame.
    const int top = juce::jmin (titleHeight, h);

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (juce::Rectangle<int> (2, 2, juce::jmax (w - 4, 0), juce::jmax (h - 4, 0)).toFloat(), cornerSize);
    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRect (2, top, juce::jmax (w - 4, 0), juce::jmax (h - top - bottomHeight, 0));

    if (title.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.setFont (titleFontHeight);
        g.drawText (title, juce::Rectangle<int> (5, 2, juce::jmax (w - 10, 0), juce::jmax (top - 4, 0)),
                    juce::Justification::centredLeft, true);
    }
}

void PhraseDialogFrame::resized()
{
    closeButton.setBounds (getWidth() - closeButtonSize - closeButtonInset, closeButtonInset,
                           closeButtonSize, closeButtonSize);
}
} // namespace ltPhrase
