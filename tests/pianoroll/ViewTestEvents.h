#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Synthetic mouse events for driving the timeline and viewport components headless. */
namespace ViewTestEvents
{
/** An event on `component` at `position` (its local pixels) for a gesture pressed at
    `downPosition`, with `mods` held. */
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                 juce::Point<float> downPosition,
                                 juce::ModifierKeys mods = juce::ModifierKeys())
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
                             1, position != downPosition);
}

/** A press, drags through `path` and a release on `component`, all in its local pixels. */
inline void dragAlong (juce::Component& component, juce::Point<float> from,
                       std::initializer_list<juce::Point<float>> path)
{
    component.mouseDown (mouseAt (component, from, from));
    auto last = from;

    for (const auto& p : path)
    {
        component.mouseDrag (mouseAt (component, p, from));
        last = p;
    }

    component.mouseUp (mouseAt (component, last, from));
}

/** Wheel details with a vertical delta only. */
inline juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    return details;
}
} // namespace ViewTestEvents
