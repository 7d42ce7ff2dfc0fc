/*
 * Paints and moves dialogs through free functions that hold no state between calls. Dragging is a
 * two-step exchange: startDrag writes the grab offset into a variable the caller owns, and
 * continueDrag needs that value back for later drag events, so a press has to be handled first.
 * Painting and the close picture do not depend on the drag.
 */
#include "dialogs/DialogFrame.h"

#include "core/Languge.h"
#include "core/InterfaceImages.h"

namespace dialogFrame
{
namespace
{
    constexpr int rimPx = 2;
    constexpr int closeImageFrames = 3;
    constexpr float closeOverOpacity = 0.7f;

    juce::Point<int> toTopLevel (const juce::Component& component, juce::Point<int> local)
    {
        return component.getTopLevelComponent()->getLocalPoint (&component, local);
    }
}

void setCloseImages (juce::ImageButton& button)
{
    const auto sheet = config::utils::loadEmbeddedImage ("Close_Image_png");

    if (! sheet.isValid())
        return;

    const int frameWidth = sheet.getWidth() / closeImageFrames;
    const auto frame = [&sheet, frameWidth] (int index)
    {
        // Multiplying before dividing spreads the rounding: a 100 px wide sheet gives frames at 33
        // and 66, each 33 px wide, and none reaches past the edge.
        return sheet.getClippedImage ({ index * sheet.getWidth() / closeImageFrames, 0, frameWidth, sheet.getHeight() });
    };

    const auto middle = frame (1);
    const auto right = frame (2);

    button.setImages (true, true, true,
                      middle, 1.0f, juce::Colours::transparentBlack,
                      middle, closeOverOpacity, juce::Colours::transparentBlack,
                      right, 1.0f, juce::Colours::transparentBlack,
                      0.0f);
}

void paintFrame (juce::Graphics& g, const juce::Component& component, int titleHeight, int bottomHeight)
{
    const int w = component.getWidth();
    const int h = component.getHeight();
    const int top = juce::jmin (titleHeight, h);
    const int inner = juce::jmax (w - 2 * rimPx, 0);

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, cornerSize);
    g.setColour (juce::Colours::black);
    // Drawn over the white shape, so only a 2 px rim of it stays visible.
    g.fillRoundedRectangle ((float) rimPx, (float) rimPx, (float) inner, (float) juce::jmax (h - 2 * rimPx, 0), cornerSize);
    g.setColour (component.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    // Bands taller than the component give a height of zero, not a negative one.
    g.fillRect (rimPx, top, inner, juce::jmax (h - top - bottomHeight, 0));
}

config::Languge* languageOf (juce::Component* editor)
{
    return dynamic_cast<config::Languge*> (editor);
}

bool startDrag (const juce::Component& dialog, const juce::MouseEvent& event, juce::Point<int>& dragOffset)
{
    if (! event.mods.isLeftButtonDown())
        return false;

    // The event may come from a child of the dialog, so its position is converted from that
    // component.
    const auto mouse = toTopLevel (*event.eventComponent, event.getPosition());
    const auto origin = toTopLevel (dialog, {});
    dragOffset = mouse - origin;
    return true;
}

juce::Point<int> continueDrag (juce::Component& dialog, const juce::MouseEvent& event, juce::Point<int> dragOffset)
{
    if (! event.mods.isLeftButtonDown())
        return dialog.getPosition();

    const auto inParent = dialog.getParentComponent() != nullptr
                              ? event.getEventRelativeTo (dialog.getParentComponent()).getPosition()
                              : event.getEventRelativeTo (&dialog).getPosition() + dialog.getPosition();
    // With an offset of (10, 5) and the mouse at (140, 75), the corner goes to (130, 70).
    const auto position = inParent - dragOffset;
    dialog.setBounds (position.x, position.y, dialog.getWidth(), dialog.getHeight());
    return position;
}
} // namespace dialogFrame
