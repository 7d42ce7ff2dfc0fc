/*
 * Shows a loop range as a bar with two flags and lets either flag be dragged. mouseDown picks the
 * end and raises onFlagPressed, mouseDrag turns the mouse position into new bounds through
 * TimelineMath, and mouseUp converts those bounds to ticks for onLoopRangeSelected. The
 * component's own bounds are the only record of the range, and the two dragging flags carry the
 * gesture from press to release. paint also sets the flag rectangles that mouseMove tests.
 */
#include "pianoroll/loopAreaFlag.h"

#include "core/InterfaceImages.h"

#include <algorithm>

namespace
{
const juce::Colour flagColour { 0xFFFFD700 };
constexpr const char* flagResourceName = "loopAreaFlag_png";
constexpr int flagImageWidth = 10;
constexpr int flagImageHeight = 12;
constexpr int barHeightPx = 2;
constexpr int flagAreaWidthPx = 10;

void raiseRange (const std::function<void (double, double)>& slot, const TimelineMath::TickRange& range)
{
    // Calling an empty std::function throws, so an unbound slot is skipped.
    if (slot)
        slot (range.first, range.second);
}
} // namespace

loopAreaFlag::loopAreaFlag()
{
    auto images = loadFlagImages();
    leftFlagImage = images.first;
    rightFlagImage = images.second;
}

loopAreaFlag::~loopAreaFlag() = default;

std::pair<juce::Image, juce::Image> loopAreaFlag::loadFlagImages()
{
    const auto picture = config::utils::loadEmbeddedImage (flagResourceName);

    if (! picture.isValid())
        return {};

    // The picture holds the right end's flag on the left and the left end's on the right.
    const auto cut = [&picture] (int x)
    {
        // The intersection copes with a picture smaller than 20 × 12: the cut shrinks, or becomes
        // a null image when nothing is left. createCopy gives the flag its own pixels, since a
        // clipped image still refers to the whole picture.
        const auto area = juce::Rectangle<int> (x, 0, flagImageWidth, flagImageHeight).getIntersection (picture.getBounds());
        return area.isEmpty() ? juce::Image() : picture.getClippedImage (area).createCopy();
    };

    return { cut (flagImageWidth), cut (0) };
}

TimelineMath::SnapSettings loopAreaFlag::snapSettings() const noexcept
{
    // Read afresh at each call, so a changed zoom or snap applies from the next mouse event. The
    // values must stay in the order of the fields of SnapSettings.
    return { tickScale, ticksPerQuarter, snapFraction, zoomX };
}

juce::Point<int> loopAreaFlag::positionInTimeline (const juce::MouseEvent& e) const
{
    // Local position plus the area's own origin: a press at local x 5 in an area at x 200 gives
    // 205.
    return e.getPosition() + getPosition();
}

void loopAreaFlag::mouseMove (const juce::MouseEvent& e)
{
    // Both rectangles are empty until the first full paint, so the cursor stays normal up to then.
    const auto overFlag = leftFlagArea.contains (e.getPosition()) || rightFlagArea.contains (e.getPosition());
    setMouseCursor (overFlag ? juce::MouseCursor::LeftEdgeResizeCursor : juce::MouseCursor::NormalCursor);
}

void loopAreaFlag::mouseDown (const juce::MouseEvent& e)
{
    const auto mouse = positionInTimeline (e);
    const auto bounds = getBounds();

    if (mouse.y < bounds.getY() || mouse.y >= bounds.getBottom())
        return;

    switch (TimelineMath::flagAt (bounds.getX(), bounds.getWidth(), flagWidth, mouse.x))
    {
        case TimelineMath::FlagGrab::left:
            // Set before the callback runs, so a handler already sees the drag as begun.
            isDraggingLeft = true;
            if (onFlagPressed)
                onFlagPressed (bounds.getX());
            break;

        case TimelineMath::FlagGrab::right:
            isDraggingRight = true;
            // The right end is x plus width, one past the last pixel: an area at 200 that is 80
            // wide reports 280.
            if (onFlagPressed)
                onFlagPressed (bounds.getRight());
            break;

        case TimelineMath::FlagGrab::none:
            break;
    }
}

void loopAreaFlag::mouseDrag (const juce::MouseEvent& e)
{
    if (! isDraggingLeft && ! isDraggingRight)
        return;

    const auto mouseX = positionInTimeline (e).x;
    const auto bounds = getBounds();
    // Dragging the left flag moves x and width together, so the current width is passed to locate
    // the fixed right end; for the right flag the left x is enough.
    const auto update = isDraggingLeft
                            ? TimelineMath::areaFromLeftFlagDrag (bounds.getX(), bounds.getWidth(), mouseX, snapSettings())
                            : TimelineMath::areaFromRightFlagDrag (bounds.getX(), mouseX, snapSettings());

    using Kind = TimelineMath::LoopAreaUpdate::Kind;

    // Hiding leaves the dragging flags set, so the release still reports. A kind other than hide
    // or place leaves the bounds alone.
    if (update.kind == Kind::hide)
        setVisible (false);
    else if (update.kind == Kind::place)
        setBounds (update.leftPx, bounds.getY(), update.widthPx, bounds.getHeight());
}

void loopAreaFlag::mouseUp (const juce::MouseEvent&)
{
    // A press and release on a flag without moving also reports the range.
    if (isDraggingLeft || isDraggingRight)
    {
        const auto bounds = getBounds();
        raiseRange (onLoopRangeSelected,
                    TimelineMath::reportedRange (isVisible(), bounds.getX(), bounds.getRight(), snapSettings()));
    }

    // Cleared after the report, so its handler still sees the drag as running.
    isDraggingLeft = false;
    isDraggingRight = false;
}

void loopAreaFlag::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (w < TimelineMath::minLoopWidthPx)
        return;

    g.setColour (flagColour);
    // The bar lies along the bottom edge and shrinks with a component lower than 2 pixels.
    const auto barHeight = std::min (h, barHeightPx);
    g.fillRect (0, h - barHeight, w, barHeight);

    leftFlagArea = { 0, 0, std::min (w, flagAreaWidthPx), h };
    // The left flag takes its width first and the right one gets what remains, so they never
    // overlap: a width of 14 gives 10 and 4.
    const auto rightWidth = std::min (w - leftFlagArea.getWidth(), flagAreaWidthPx);
    rightFlagArea = { w - rightWidth, 0, rightWidth, h };

    drawFlag (g, leftFlagImage, leftFlagArea, true);
    drawFlag (g, rightFlagImage, rightFlagArea, false);
}

void loopAreaFlag::drawFlag (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, bool isLeft) const
{
    if (area.isEmpty())
        return;

    g.setColour (flagColour);

    if (image.isValid())
    {
        // Only the picture's alpha is used: the flags always take the bar's gold.
        const auto x = area.getX() + (area.getWidth() - image.getWidth()) / 2;
        g.drawImageAt (image, x, area.getY(), true);
        return;
    }

    // Without the picture: a pole at the outer edge with a pennant pointing inwards.
    const auto flag = area.withHeight (std::min (area.getHeight(), flagImageHeight)).toFloat();
    // One pixel in from the right edge, so that the pole stays inside the area.
    const auto poleX = isLeft ? flag.getX() : flag.getRight() - 1.0f;
    g.fillRect (juce::Rectangle<float> (poleX, flag.getY(), 1.0f, flag.getHeight()));

    juce::Path pennant;
    const auto tipX = isLeft ? flag.getRight() : flag.getX();
    // At the full height of 12 the pennant's base runs from 0 to 7.2 along the pole and its tip
    // lies at 3.6.
    pennant.addTriangle (poleX, flag.getY(), tipX, flag.getY() + flag.getHeight() * 0.3f,
                         poleX, flag.getY() + flag.getHeight() * 0.6f);
    g.fillPath (pennant);
}
