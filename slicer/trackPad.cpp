/*
 * Draws a pad from its index, name and selected flag, and splits a press into a report made inside
 * mouseDown and one made from a posted message. The press sets the flag itself, so the pad
 * repaints as chosen without waiting for the list.
 */
#include "slicer/trackPad.h"

#include "slicer/TrackPadLook.h"

trackPad::trackPad (int index, const juce::String& name, bool selected)
    : juce::TextButton (name),
      padColour (trackPadLook::colourForIndex (index)),
      trackName (name),
      trackIndex (index),
      isSelected (selected)
{
}

trackPad::~trackPad() = default;

void trackPad::paintButton (juce::Graphics& g, bool isMouseOverButton, bool)
{
    if (isSelected)
        padColour = trackPadLook::selectedColour();

    g.setColour (trackPadLook::fillFor (padColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), trackPadLook::cornerSizePx);

    // Hovering and selection share one text style; the fill above follows padColour alone, so
    // hovering leaves it unchanged.
    const auto isEmphasised = isMouseOverButton || isSelected;
    g.setColour (trackPadLook::textColourFor (isEmphasised));
    g.setFont (g.getCurrentFont().withHeight (trackPadLook::fontHeightFor (isEmphasised)));
    g.drawText (trackPadLook::textFor (trackIndex, trackName), getLocalBounds(),
                juce::Justification::centredLeft, true);
}

void trackPad::mouseDown (const juce::MouseEvent&)
{
    if (! onTrackPadClicked)
        return;

    isSelected = true;
    repaint();
    callIfBound (onTrackPadToggled, trackIndex);

    // The index is copied at the press, so the later report does not read it from the pad.
    juce::MessageManager::callAsync ([safePad = juce::Component::SafePointer<trackPad> (this), index = trackIndex]
    {
        auto* pad = safePad.getComponent();

        if (pad == nullptr)
            return;

        // A copy: the handler rebuilds the track list, which deletes this pad and its slot.
        const auto handler = pad->onTrackPadClicked.get();

        if (handler)
            handler (index);
    });
}

void trackPad::resized() {}
