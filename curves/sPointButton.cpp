/*
 * Turns mouse input on one curve marker into selection and movement, and draws it. A press selects
 * the marker and reports it, so the spline can deselect the others. Each drag event computes a new
 * corner in panel coordinates: snapped first, then held between the neighbours, then clamped to
 * the panel. The grid and the neighbours are asked for again at every event, so changes to them
 * take effect during a drag.
 */
#include "curves/sPointButton.h"

#include "curves/CurveMath.h"

namespace
{
constexpr float selectedOutlinePx = 3.0f;
constexpr float outlinePx = 1.0f;
constexpr float selectedDarkening = 0.4f;

bool isPopupClick (const juce::MouseEvent& event)
{
    return event.mods.isPopupMenu();
}
} // namespace

sPointButton::sPointButton (int id, float size)
    : pointId (id)
{
    pointSize = size;
}

sPointButton::~sPointButton() = default;

void sPointButton::mouseMove (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void sPointButton::mouseDown (const juce::MouseEvent& event)
{
    if (isPopupClick (event))
        return;

    isSelected = true;
    repaint();

    if (onPressed)
        onPressed (this);
}

void sPointButton::mouseDrag (const juce::MouseEvent& event)
{
    auto* panel = getParentComponent();

    if (panel == nullptr)
        return;

    isSelected = true;

    // Centres the marker on the mouse: with a 10 px marker and the mouse at x = 50 in the panel,
    // the left edge goes to 45.
    auto position = event.getEventRelativeTo (panel).position
                    - juce::Point<float> ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f);

    if (! event.mods.isCommandDown())
    {
        const auto rowCell = curves::rowCellPx ((float) panel->getHeight(), getPitchRange ? getPitchRange() : 0);
        const auto columnCell = curves::columnCellPx ((float) panel->getWidth(), getGrid ? getGrid() : 0);
        position.y = curves::snapToGrid (position.y, rowCell, pointSize);
        position.x = curves::snapToGrid (position.x, columnCell, pointSize);
    }

    if (findNeighbour)
    {
        // Markers keep their order along x: a marker stops at its neighbours.
        std::unique_lock<std::mutex> lock;

        if (mutex != nullptr)
            lock = std::unique_lock<std::mutex> (*mutex);

        sPointButton* other = nullptr;

        // An equal x is allowed, passing is not, so the order in `points` still holds without a
        // new sort. As this follows the snap, a neighbour can hold a marker off the grid.
        if (auto* previous = findNeighbour (true, this, other))
            position.x = juce::jmax (position.x, (float) previous->getX());

        if (auto* next = findNeighbour (false, this, other))
            position.x = juce::jmin (position.x, (float) next->getX());
    }

    position.x = curves::clampToPanel (position.x, (float) panel->getWidth(), pointSize);
    position.y = curves::clampToPanel (position.y, (float) panel->getHeight(), pointSize);

    setTopLeftPosition ((int) position.x, (int) position.y);
    // The panel draws the curve, so it must be repainted as well as the marker.
    panel->repaint();
}

void sPointButton::mouseUp (const juce::MouseEvent&)
{
    if (onReleased)
        onReleased();
}

void sPointButton::paint (juce::Graphics& g)
{
    const auto area = juce::Rectangle<float> (1.0f, 1.0f,
                                              (float) juce::jmax (getWidth() - 2, 0),
                                              (float) juce::jmax (getHeight() - 2, 0));

    g.setColour (isControlPoint ? juce::Colours::grey : juce::Colours::white);
    g.fillEllipse (area);

    if (isSelected)
    {
        g.setColour (juce::Colours::green.darker (selectedDarkening));
        g.drawEllipse (area, selectedOutlinePx);
    }
    else
    {
        g.setColour (juce::Colours::black);
        g.drawEllipse (area, outlinePx);
    }
}
