/*
 * Keeps the curve's markers in order along x and answers what they ask during a drag. bindLambda
 * connects a new marker to the selection, the grid and its neighbours; sortPoints then settles its
 * place, and its index there decides whether it is an anchor or a control point.
 */
#include "curves/sSpline.h"

#include "core/ConfigMidi.h"
#include "curves/CurveMath.h"

#include <algorithm>

sSpline::sSpline() = default;
sSpline::~sSpline() = default;

void sSpline::bindLambda (sPointButton* marker)
{
    marker->mutex = mutex;

    // The callbacks keep a raw `this`. That holds because the spline owns its markers through
    // `points`, so they do not outlive it.
    marker->onPressed = [this] (sPointButton* pressed)
    {
        for (auto* selected : selection)
        {
            if (selected->pointId != pressed->pointId)
            {
                selected->isSelected = false;
                selected->repaint();
            }
        }

        selection.clearQuick();
        selection.add (pressed);
    };

    marker->getPitchRange = [this] { return pitchRange; };
    marker->getGrid = [this] { return grid; };
    marker->findNeighbour = [this] (bool before, const sPointButton* m, sPointButton*& other)
    { return findNeighbour (before, m, other); };
    marker->onReleased = [this]
    {
        if (onChanged)
            onChanged();
    };
}

sPointButton* sSpline::findNeighbour (bool before, const sPointButton* marker, sPointButton*& other) const
{
    other = nullptr;
    const auto index = points.indexOf (marker);

    if (index < 0)
        return nullptr;

    if (before)
    {
        // OwnedArray's operator[] gives null outside the range, so the ends need no test: for
        // index 1 the result is marker 0 and `other`, at -1, is null.
        other = points[index - 2];
        return points[index - 1];
    }

    auto* next = points[index + 1];
    other = next != nullptr ? points[index - 1] : nullptr;
    return next;
}

bool sSpline::pointButtonComparator (const sPointButton* a, const sPointButton* b) noexcept
{
    return a->getX() < b->getX();
}

void sSpline::sortPoints()
{
    // The stable sort leaves markers of equal x in the order they had. Two markers added at x = 15
    // between 10 and 20 give anchor 10, control 15, anchor 15, control 20.
    std::stable_sort (points.begin(), points.end(), pointButtonComparator);

    for (int i = 0; i < points.size(); ++i)
        points.getUnchecked (i)->isControlPoint = points.size() > 1 && (i % 2) == 1;
}

juce::Array<juce::Point<int>> sSpline::markerPositions() const
{
    juce::Array<juce::Point<int>> positions;
    positions.ensureStorageAllocated (points.size());

    for (auto* marker : points)
        positions.add (marker->getPosition());

    return positions;
}

void sSpline::clearSelection()
{
    for (auto* selected : selection)
    {
        selected->isSelected = false;
        selected->repaint();
    }

    selection.clearQuick();
}

juce::Array<juce::Point<float>> sSpline::getNormalizeBezier (juce::Array<juce::Point<int>> positions,
                                                              juce::Rectangle<int>& area, float step, float markerSize)
{
    curveSamples = curves::normalisedBezier (positions, area, step, markerSize);
    return curveSamples;
}

juce::Array<juce::Point<int>>* sSpline::storedPoints (int controlType) noexcept
{
    // The pointer leads to the spline's own list, so a write through it changes what is stored for
    // that kind.
    switch (controlType)
    {
        case config::midi::PitchBend:  return &pitchBendPoints;
        case config::midi::Modulation: return &modulationPoints;
        case config::midi::Volume:     return &volumePoints;
        case config::midi::Pan:        return &panPoints;
        default:                       return nullptr;
    }
}
