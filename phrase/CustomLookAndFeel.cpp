/*
 * Sets the thumb colour once, at construction, so no drawing method is overridden.
 */
#include "phrase/CustomLookAndFeel.h"

namespace ltPhrase
{
CustomLookAndFeel::CustomLookAndFeel()
{
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFF808080));
}
} // namespace ltPhrase
