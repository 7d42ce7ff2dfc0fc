/*
 * Paints a solid background and keeps the logo child stretched over the box.
 */
#include "slicer/SideBarTop.h"

SideBarTop::SideBarTop()
{
    addAndMakeVisible (logo);
    logo.repaint();
}

SideBarTop::~SideBarTop() = default;

void SideBarTop::paint (juce::Graphics& g)
{
    constexpr auto backgroundId = juce::ResizableWindow::backgroundColourId;
    // Checked first because findColour trips a debug assertion when neither component nor look
    // defines the colour.
    const auto hasBackground = isColourSpecified (backgroundId) || getLookAndFeel().isColourSpecified (backgroundId);
    g.fillAll (hasBackground ? findColour (backgroundId) : juce::Colours::black);
}

void SideBarTop::resized()
{
    logo.setBounds (getLocalBounds());
}
