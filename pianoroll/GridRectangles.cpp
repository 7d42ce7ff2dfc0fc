/*
 * Copies position and size unclamped between PixelBox and the JUCE integer rectangle, so a round
 * trip loses nothing.
 */
#include "pianoroll/GridRectangles.h"

namespace pianoroll
{
juce::Rectangle<int> toRectangle (const PixelBox& box) noexcept
{
    return { box.x, box.y, box.width, box.height };
}

PixelBox toPixelBox (juce::Rectangle<int> rect) noexcept
{
    return { rect.getX(), rect.getY(), rect.getWidth(), rect.getHeight() };
}
} // namespace pianoroll
