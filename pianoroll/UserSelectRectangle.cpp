/*
 * Paints the band in one colour, restoring full opacity between fill and outline because
 * setOpacity stays in force for later drawing calls.
 */
#include "pianoroll/UserSelectRectangle.h"

namespace config
{
UserSelectRectangle::UserSelectRectangle()
    : bandColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId))
{
}

void UserSelectRectangle::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();

    g.setColour (bandColour);
    g.setOpacity (fillOpacity);
    g.fillRect (area);

    g.setOpacity (1.0f);
    g.drawRect (area, 1);
}
} // namespace config
