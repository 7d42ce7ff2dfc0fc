/*
 * Draws and lays out a floating panel with a title band, a bottom band and a close button, and
 * lets the mouse drag it. mouseDown fills dragOffset, which mouseDrag then uses, so a subclass
 * that overrides one must keep the pair working. Painting, layout and the content helpers read the
 * same two band heights.
 */
#include "dialogs/canDragComment.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceImages.h"

namespace config
{
namespace
{
    constexpr float titleFontHeight = 18.0f;
    constexpr int logoMarginPx = 2;
}

canDragComment::canDragComment()
{
    dialogFrame::setCloseImages (closeButton);
    closeButton.onClick = [this] { closeDialog(); };
    addAndMakeVisible (closeButton);

    logoImage = config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png");
}

canDragComment::~canDragComment() = default;

void canDragComment::closeDialog()
{
    // Hidden first, so the handler already sees the dialog as invisible.
    setVisible (false);

    if (onClose)
        onClose();
}

void canDragComment::mouseDown (const juce::MouseEvent& event)
{
    dialogFrame::startDrag (*this, event, dragOffset);
}

void canDragComment::mouseDrag (const juce::MouseEvent& event)
{
    dialogFrame::continueDrag (*this, event, dragOffset);
}

void canDragComment::paint (juce::Graphics& g)
{
    dialogFrame::paintFrame (g, *this, titleHeight, bottomHeight);

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);

    if (title.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.setFont (titleFontHeight);
        g.drawText (title, 5, 2, juce::jmax (w - 10, 0), juce::jmax (top - 4, 0),
                    juce::Justification::centredLeft, true);
    }

    // Only the width is tested; a logo taller than the bottom band reaches up into the content
    // area.
    if (logoImage.isValid() && logoImage.getWidth() + 2 * logoMarginPx <= w)
        g.drawImageAt (logoImage, w - logoImage.getWidth() - logoMarginPx, h - logoImage.getHeight() - logoMarginPx);
}

int canDragComment::contentTop() const
{
    return juce::jmin (titleHeight, getHeight());
}

int canDragComment::contentHeight() const
{
    // A 200-pixel dialog with the default bands leaves 200 - 30 - 40 = 130.
    return juce::jmax (getHeight() - contentTop() - bottomHeight, 0);
}

int canDragComment::halfWidth() const
{
    return juce::jmin (getWidth(), (int) (getWidth() * 0.5));
}

void canDragComment::resized()
{
    const int w = getWidth();
    const int top = juce::jmin (titleHeight, getHeight());
    // The button's width comes from the bottom band, its height from the title band. The defaults
    // give a cell of 30 and a 20 x 20 button 5 pixels from the top and right edges, so changing
    // bottomHeight also reshapes the button.
    const int cell = juce::jmin (bottomHeight - 10, w);

    closeButton.setBounds (w - cell + 5, 5, juce::jmax (cell - 10, 0), juce::jmax (top - 10, 0));
}
} // namespace config
