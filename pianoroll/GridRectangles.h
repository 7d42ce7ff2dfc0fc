#pragma once

#include "pianoroll/GridGeometry.h"

#include <juce_graphics/juce_graphics.h>

namespace pianoroll
{
/** The component rectangle of a pixel box of the grid's logic. */
juce::Rectangle<int> toRectangle (const PixelBox& box) noexcept;

/** The pixel box of a component rectangle, for the grid's logic. */
PixelBox toPixelBox (juce::Rectangle<int> rect) noexcept;
} // namespace pianoroll
