/*
 * Gives derived dialogs a painted frame, dragging and a close button. mouseDown() records
 * dragOffset through dialogFrame, and mouseDrag() uses it to move the panel, so a derived class
 * that overrides one must keep the pair working. No size is set here; the derived class has to do
 * that, which also triggers the layout.
 */
#include "dialogs/model_canDrag_appleStyle.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceImages.h"

namespace
{
    // The close button sits in a fixed top-right cell, whatever the band heights.
    constexpr int closeCellWidth = 40;
    constexpr int closeCellHeight = 30;
    constexpr int closeInsetPx = 5;
}

model_canDrag_appleStyle::model_canDrag_appleStyle()
{
    dialogFrame::setCloseImages (closeButton);
    closeButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (closeButton);

    logoImage = config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png");
}

model_canDrag_appleStyle::~model_canDrag_appleStyle() = default;

void model_canDrag_appleStyle::mouseDown (const juce::MouseEvent& event)
{
    dialogFrame::startDrag (*this, event, dragOffset);
}

void model_canDrag_appleStyle::mouseDrag (const juce::MouseEvent& event)
{
    dialogFrame::continueDrag (*this, event, dragOffset);
}

void model_canDrag_appleStyle::paint (juce::Graphics& g)
{
    dialogFrame::paintFrame (g, *this, titleHeight, bottomHeight);
}

void model_canDrag_appleStyle::resized()
{
    // At a width of 700 the button is 30 x 20 at (665, 5). On a panel narrower than 10 px the
    // width stops at 0 instead of turning negative.
    const int cellW = juce::jmin (getWidth(), closeCellWidth);
    const int cellH = juce::jmin (getHeight(), closeCellHeight);

    closeButton.setBounds (getWidth() - cellW + closeInsetPx, closeInsetPx,
                           juce::jmax (cellW - 2 * closeInsetPx, 0), juce::jmax (cellH - 2 * closeInsetPx, 0));
}
