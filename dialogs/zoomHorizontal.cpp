/*
 * Turns a drag that starts in a hot zone into steps for `onDrag`. mouseDown arms the drag,
 * mouseDrag reports each step that is long enough and moves `lastPoint` on, and mouseUp closes the
 * drag and resets the state.
 */
#include "dialogs/zoomHorizontal.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceImages.h"

namespace
{
    constexpr double hotZoneShare = 0.4;
}

zoomHorizontal::zoomHorizontal()
{
    const auto picture = config::utils::loadEmbeddedImage ("zoomNotes_png");
    setImage (picture);

    if (picture.isValid())
        setSize (picture.getWidth(), picture.getHeight());
}

zoomHorizontal::~zoomHorizontal() = default;

bool zoomHorizontal::isInHotZone (juce::Point<int> local) const
{
    const int w = getWidth();

    if (local.y < 0 || local.y >= getHeight())
        return false;

    // For a width of 100, left is 40 and right is 24 (40 % of the remaining 60), so x from 0 to 39
    // and from 76 to 99 is hot.
    const int left = juce::jmin ((int) (w * hotZoneShare), w);
    const int right = juce::jmin (w - left, (int) ((w - left) * hotZoneShare));

    return (local.x >= 0 && local.x < left) || (local.x >= w - right && local.x < w);
}

void zoomHorizontal::mouseMove (const juce::MouseEvent& event)
{
    setMouseCursor (isInHotZone (event.getPosition()) ? juce::MouseCursor::LeftEdgeResizeCursor
                                                      : juce::MouseCursor::NormalCursor);
}

void zoomHorizontal::mouseDown (const juce::MouseEvent& event)
{
    if (referenceComponent == nullptr || ! isInHotZone (event.getPosition()))
        return;

    pressPoint = lastPoint = event.getEventRelativeTo (referenceComponent).getPosition();
    isDragging = true;
    dragDirection = dragStretchHorizontal;
}

void zoomHorizontal::mouseDrag (const juce::MouseEvent& event)
{
    if (! isDragging || referenceComponent == nullptr)
        return;

    const auto p = event.getEventRelativeTo (referenceComponent).getPosition();

    // The distance is cut to a whole number, so a move of (1, 1), about 1.41, is skipped.
    // `lastPoint` then stays put, which lets slow movement add up to a step.
    if ((int) lastPoint.getDistanceFrom (p) < dragThresholdPx)
        return;

    if (onDrag)
        onDrag (dragDirection, pressPoint, lastPoint, p);

    toFront (false);
    lastPoint = p;
}

void zoomHorizontal::mouseUp (const juce::MouseEvent&)
{
    if (! startBounds.isEmpty() && onDragEnd)
        onDragEnd();

    isDragging = false;
    dragDirection = dragReleased;
    startBounds.clear();
    startBounds.minimiseStorageOverheads();
}
