/*
 * Paints the title strip in layers, background first and white text last, so the white copy covers
 * the shadow where they overlap.
 */
#include "editor/titleHeaderPart.h"

#include "core/InterfaceTypeface.h"

titleHeaderPart::titleHeaderPart() = default;

titleHeaderPart::~titleHeaderPart() = default;

void titleHeaderPart::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    g.setColour (juce::Colour (0x80000000));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);

    // The face name holds non-ASCII characters, so it has to be decoded as UTF-8 explicitly.
    g.setFont (config::utils::makeInterfaceFont (juce::String::fromUTF8 (titleTypefaceName), titleHeightPx,
                                                 juce::Font::bold));

    g.setColour (juce::Colours::grey);
    g.drawText (titleText, getX() + shadowOffsetPx, getY() + shadowOffsetPx, getWidth(), getHeight(),
                juce::Justification::centredLeft, true);

    g.setColour (juce::Colours::white);
    g.drawText (titleText, 0, 0, getWidth(), getHeight(), juce::Justification::centredLeft, true);
}

// Nothing to lay out: paint reads the current size itself.
void titleHeaderPart::resized()
{
}
