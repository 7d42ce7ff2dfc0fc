/*
 * Combines one colour set at construction with one drawing override for popup backgrounds.
 */
#include "phrase/CustomLookAndFeel_Menu.h"

namespace ltPhrase
{
CustomLookAndFeel_Menu::CustomLookAndFeel_Menu()
{
    setColour (juce::ScrollBar::thumbColourId, juce::Colours::grey);
}

CustomLookAndFeel_Menu::~CustomLookAndFeel_Menu() = default;

// The base version is not called, so this opaque fill is the whole background.
void CustomLookAndFeel_Menu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black);
    g.fillRect (0, 0, width, height);
}
} // namespace ltPhrase
