/*
 * Draws a scroll bar as a flat yellow-green thumb without a track, at `idleThumbAlpha` unless the
 * mouse is over it or pressed.
 */
#include "pianoroll/CustomLookAndFeel_ScrollBar2.h"

void CustomLookAndFeel_ScrollBar2::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y,
                                                  int width, int height, bool isScrollbarVertical,
                                                  int thumbStartPosition, int thumbSize,
                                                  bool isMouseOver, bool isMouseDown)
{
    g.setColour (juce::Colours::yellowgreen);

    // Must follow setColour, which would otherwise replace this opacity with the colour's own.
    if (! isMouseOver && ! isMouseDown)
        g.setOpacity (idleThumbAlpha);

    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    g.fillRect (thumb);
}
