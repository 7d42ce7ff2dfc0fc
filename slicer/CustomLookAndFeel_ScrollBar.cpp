/*
 * Paints the scroll bar's thumb as a filled rectangle across the full thickness of the bar.
 */
#include "slicer/CustomLookAndFeel_ScrollBar.h"

namespace config::styleSheet
{
void CustomLookAndFeel_ScrollBar::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                                 bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                                 bool isMouseOver, bool isMouseDown)
{
    g.setColour (juce::Colours::black);

    // setOpacity changes the alpha of the colour already chosen, so it has to come after
    // setColour.
    if (! isMouseOver && ! isMouseDown)
        g.setOpacity (idleThumbAlpha);

    if (isScrollbarVertical)
        g.fillRect (x, thumbStartPosition, width, thumbSize);
    else
        g.fillRect (thumbStartPosition, y, thumbSize, height);
}
} // namespace config::styleSheet
