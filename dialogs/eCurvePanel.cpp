/*
 * Plots how a sample's position along the curve turns into an offset and lets the mouse bend that
 * curve. A press inside the plot sets isAdjusting, and drag events then change curveValue without
 * repainting; the next timer tick shows the result. Presses elsewhere go to the base class.
 * Painting also moves the marker one sample on, so the timer's repaints are what animate it.
 */
#include "dialogs/eCurvePanel.h"

#include "dialogs/OffsetCurve.h"

namespace
{
constexpr float referenceLinePx = 3.0f;
constexpr float curveLinePx = 4.0f;
constexpr float markerSizePx = 10.0f;
constexpr float markerOpacity = 0.4f;
constexpr int gridDivisions = 10;
constexpr float darkGreenAmount = 0.9f; // green × 1 / 1.9
}

eCurvePanel::eCurvePanel()
{
    samplePositions.ensureStorageAllocated (sampleCount);

    // Dividing by sampleCount gives 0.00 to 0.99 for 100 samples; 1.0 is not among them, so
    // paint() adds the end corner itself.
    for (int i = 0; i < sampleCount; ++i)
        samplePositions.add ((float) i / (float) sampleCount);
}

eCurvePanel::~eCurvePanel()
{
    stopTimer();
}

void eCurvePanel::startCurveTimer()
{
    // The panel must be made visible before this call, otherwise no timer starts.
    if (isVisible())
        startTimer (timerIntervalMs);
}

//==============================================================================
bool eCurvePanel::isInAdjustingArea (const juce::MouseEvent& event)
{
    // Bounds and position must share one coordinate space: the parent's when there is one,
    // otherwise the panel's own.
    auto* parent = getParentComponent();
    const auto bounds = parent != nullptr ? getBounds() : getLocalBounds();
    const auto position = parent != nullptr ? event.getEventRelativeTo (parent).getPosition()
                                            : event.getEventRelativeTo (this).getPosition();
    return offsetCurve::adjustingArea (bounds).contains (position);
}

void eCurvePanel::mouseDown (const juce::MouseEvent& event)
{
    if (isInAdjustingArea (event))
    {
        // Returning here keeps the base class from starting a move of the dialog.
        isAdjusting = true;
        return;
    }

    config::canDragComment::mouseDown (event);
}

void eCurvePanel::mouseDrag (const juce::MouseEvent& event)
{
    // The flag keeps an adjustment going after the pointer leaves the plot.
    if (isAdjusting || isInAdjustingArea (event))
    {
        const auto offset = event.getOffsetFromDragStart();
        // The axis with the larger movement decides, sign included: (-30, 20) gives -30, and a tie
        // takes x.
        const auto d = std::abs (offset.x) >= std::abs (offset.y) ? offset.x : offset.y;
        const auto plot = offsetCurve::plotArea (getWidth(), getHeight(), titleHeight, bottomHeight);
        // The distance counts from the press, not from the previous event, so every drag event
        // applies the whole distance to the current value again.
        curveValue = offsetCurve::adjustedValue (curveValue, d, plot.getHeight(), curveMin, curveMax);
        return;
    }

    config::canDragComment::mouseDrag (event);
}

void eCurvePanel::mouseUp (const juce::MouseEvent&)
{
    isAdjusting = false;
}

void eCurvePanel::resized()
{
    config::canDragComment::resized();
}

void eCurvePanel::visibilityChanged()
{
    // However it is hidden (the close button, the toolbar's toggle, the editor closing
    // its panels), a hidden panel has nothing to animate.
    if (! isVisible())
        stopTimer();
}

void eCurvePanel::timerCallback()
{
    repaint();
}

//==============================================================================
juce::Point<float> eCurvePanel::curvePoint (int index, juce::Rectangle<int> plot) const
{
    // The plot's width scales both axes, which relies on a square plot. With a 200 px plot at the
    // origin, s = 0.5 and a weight of 0.5 give x = 100 and y = 200 - 50 = 150. A weight of 1 lands
    // on the diagonal reference line.
    const auto s = (double) samplePositions[index];
    const auto w = (double) plot.getWidth();
    const auto y = plot.getY() + plot.getHeight() - w * s * offsetCurve::weight (s, curveValue, curveMin, curveMax);
    return { (float) (plot.getX() + s * w), (float) y };
}

void eCurvePanel::paint (juce::Graphics& g)
{
    config::canDragComment::paint (g);

    const auto plot = offsetCurve::plotArea (getWidth(), getHeight(), titleHeight, bottomHeight);
    const auto left = plot.getX();
    const auto top = plot.getY();
    const auto w = plot.getWidth();
    const auto h = plot.getHeight();
    const auto bottom = plot.getBottom();

    g.setColour (juce::Colours::black);
    g.fillRect (plot);

    g.setColour (juce::Colours::grey.darker());
    g.drawLine ((float) left, (float) bottom, (float) (w + left), (float) top, referenceLinePx);

    g.setColour (juce::Colours::green.darker (darkGreenAmount));

    // Integer division sets the spacing: a width of 205 gives lines every 20 px, and the last cell
    // takes the remainder.
    for (int i = 0; i < gridDivisions; ++i)
    {
        if (bottom > top)
            g.fillRect (left + i * (w / gridDivisions), top, 1, h);

        if (w >= 4)
            g.fillRect (left, top + i * (h / gridDivisions), w - left, 1);
    }

    g.setColour (juce::Colours::green);

    if (bottom > top)
        g.fillRect ((int) (w * 0.5), top, 1, h);

    if (w >= 4)
        g.fillRect (left, top + (int) (h * 0.5), w - left, 1);

    juce::Path curve;
    curve.startNewSubPath ((float) left + (samplePositions.isEmpty() ? 0.0f : samplePositions[0] * (float) w), (float) bottom);

    // Both limits apply because sampleCount and the array are separate public fields.
    for (int i = 1; i < juce::jmin (sampleCount, samplePositions.size()); ++i)
        curve.lineTo (curvePoint (i, plot));

    curve.lineTo ((float) (w + left), (float) top);
    g.setColour (juce::Colours::orange);
    g.strokePath (curve, juce::PathStrokeType (curveLinePx, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The first sample is the curve's start, which the path begins at the plot's corner:
    // the marker shows from the second sample on.
    if (markerIndex > 0 && markerIndex < samplePositions.size())
    {
        const auto p = curvePoint (markerIndex, plot);
        g.setColour (juce::Colours::white.withAlpha (markerOpacity));
        g.fillEllipse (p.x - markerSizePx / 2.0f, p.y - markerSizePx / 2.0f, markerSizePx, markerSizePx);
    }

    // Steps after drawing, whatever caused the repaint; after 99 it wraps to 0, where no marker is
    // drawn. A full run of 100 ticks at 16 ms takes about 1.6 s.
    markerIndex = markerIndex < sampleCount - 1 ? markerIndex + 1 : 0;
}
