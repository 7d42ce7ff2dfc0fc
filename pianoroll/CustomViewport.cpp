/*
 * Turns each wheel event into one of four actions, picked from the exact modifier flags. Scrolling
 * only sets a new view position, while zooming first lets the bound slots change the zoom and the
 * layout, then sets a position worked out from the one before the step. When the view moves,
 * visibleAreaChanged stores the new position and passes it to the owner.
 */
#include "pianoroll/CustomViewport.h"

#include <algorithm>

namespace
{
constexpr float thumbDarkening = 0.3f;
} // namespace

CustomViewport::CustomViewport()
{
    const auto thumbColour = juce::Colours::silver.darker (thumbDarkening);
    getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, thumbColour);
    getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, thumbColour);
}

CustomViewport::~CustomViewport() = default;

ViewportZoom::WheelAction CustomViewport::wheelActionFor (const juce::ModifierKeys& mods) noexcept
{
    using Action = ViewportZoom::WheelAction;

    // The raw flags hold mouse buttons as well as keys, and the tests below need an exact match:
    // Alt with the left button down scrolls vertically.
    const auto held = mods.getRawFlags();

    if (held == juce::ModifierKeys::altModifier)
        return Action::scrollHorizontally;

    if (held == juce::ModifierKeys::commandModifier)
        return Action::zoomVertically;

    if (held == juce::ModifierKeys::shiftModifier
        || held == (juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier))
        return Action::zoomHorizontally;

    return Action::scrollVertically;
}

void CustomViewport::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto view = getViewPosition();

    switch (wheelActionFor (e.mods))
    {
        case ViewportZoom::WheelAction::scrollVertically:
            setViewPosition (view.x, ViewportZoom::wheelScrollY (view.y, wheel.deltaY));
            break;

        case ViewportZoom::WheelAction::scrollHorizontally:
            setViewPosition (ViewportZoom::wheelScrollX (view.x, wheel.deltaY), view.y);
            break;

        case ViewportZoom::WheelAction::zoomVertically:
            zoomVertically (wheel.deltaY);
            break;

        case ViewportZoom::WheelAction::zoomHorizontally:
            zoomHorizontally (e, wheel.deltaY);
            break;
    }
}

void CustomViewport::zoomVertically (float deltaY)
{
    auto* content = getViewedComponent();

    if (content == nullptr || ! getGridZoom || ! applyWheelZoom)
        return;

    // Position and zoom are read before the slots below can change them. The position is kept as a
    // share of the content height: y 300 of 1200 gives 0.25, so content that grows to 1500 puts
    // the view at 375.
    const auto view = getViewPosition();
    const auto contentHeight = content->getHeight();
    const auto proportion = contentHeight > 0 ? (float) view.y / (float) contentHeight : 0.0f;
    const auto previousZoom = getGridZoom (false);

    if (deltaY > 0.0f)
        callIfBound (zoomGridStepB, true);
    else if (deltaY < 0.0f)
        callIfBound (zoomGridStepB, false);

    applyWheelZoom (false, previousZoom);

    // Fetched again, since the slots called above may have replaced or removed the content.
    if (auto* resized = getViewedComponent())
        setViewPosition (view.x, (int) ((float) resized->getHeight() * proportion));
}

void CustomViewport::zoomHorizontally (const juce::MouseEvent& e, float deltaY)
{
    if (! getGridZoom || ! applyWheelZoom)
        return;

    const auto view = getViewPosition();
    const auto previousZoom = getGridZoom (true);

    if (deltaY > 0.0f)
        callIfBound (zoomGridStepA, true);
    else if (deltaY < 0.0f)
        callIfBound (zoomGridStepA, false);

    callIfBound (layoutViewportZoom, previousZoom, 0, 0);
    applyWheelZoom (true, previousZoom);

    const auto newZoom = getGridZoom (true);
    // The event may come from a child component, so the pointer is converted to the viewport's own
    // coordinates, to match the width and height passed with it.
    const auto pointer = e.getEventRelativeTo (this).position.roundToInt();
    const auto shift = ViewportZoom::wheelZoomShift (pointer.x, pointer.y, getWidth(), getHeight(), newZoom, deltaY);

    // The shift applies to the position from before the zoom and stops at the left edge: x 40 with
    // a shift of -60 gives 0.
    setViewPosition (std::max (0, (int) ((float) view.x + shift)), view.y);
}

void CustomViewport::paint (juce::Graphics&) {}

void CustomViewport::resized()
{
    lastViewPosition = getViewPosition();

    // Keeps the visible area and scroll bars in step with the new size even when the
    // owner does not set the viewed component again after resizing.
    juce::Viewport::resized();
}

void CustomViewport::visibleAreaChanged (const juce::Rectangle<int>&)
{
    // Stored before the callback, so a handler that reads lastViewPosition gets the new position.
    lastViewPosition = getViewPosition();

    if (onViewMoved)
        onViewMoved (lastViewPosition.x, lastViewPosition.y);
}
