#pragma once

#include "curves/sPointButton.h"
#include "curves/sPointMember.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <mutex>

class UserSelectRectangle2;

/**
    The curve model of the curve panel: its markers in curve order, the selection, the
    last sampled curve and, for the note being edited, the marker positions of each of the
    four controller kinds.

    Held by value in sSplinePanel; the markers are the panel's children but the spline owns
    them. `points`, `selection` and the stored lists are guarded by the panel's mutex
    (`mutex`), which the spline never takes itself: whoever changes them holds it.
    Message thread only.
*/
class sSpline final : public sPointMember
{
public:
    sSpline();
    ~sSpline();

    /** Makes `marker` ask this spline for its selection, grid and neighbours and report
        its release through `onChanged`; hands it the mutex. */
    void bindLambda (sPointButton* marker);

    /**
        The neighbour of `marker` in `points`. Before (true): the marker just before it,
        with `other` the one two places before. After (false): the marker just after it,
        with `other` the one just before. Null (and `other` null) when the marker is
        first or last that way, absent, or `points` is empty. Caller holds the mutex.
    */
    sPointButton* findNeighbour (bool before, const sPointButton* marker, sPointButton*& other) const;

    /** Orders markers by the x of their bounds; equal x has no defined order. */
    static bool pointButtonComparator (const sPointButton* a, const sPointButton* b) noexcept;

    /** Sorts `points` by x and gives every marker the parity flag of its index (a lone
        marker is an anchor). Caller holds the mutex. */
    void sortPoints();

    /** The top-left corners of the markers, in `points` order. Caller holds the mutex. */
    juce::Array<juce::Point<int>> markerPositions() const;

    /** Deselects every selected marker (repainting it) and empties `selection`. Caller
        holds the mutex. */
    void clearSelection();

    /** The samples a note keeps for the curve through `positions` in a panel of `area`'s
        size (see curves::normalisedBezier); stored in `curveSamples` as well. */
    juce::Array<juce::Point<float>> getNormalizeBezier (juce::Array<juce::Point<int>> positions,
                                                         juce::Rectangle<int>& area, float step, float markerSize);

    /** The stored marker list of a controller kind (config::midi::MidiControlType), or
        null for another value. */
    juce::Array<juce::Point<int>>* storedPoints (int controlType) noexcept;

    //==============================================================================
    /** The markers in curve order: even indexes anchors, odd ones control points. */
    juce::OwnedArray<sPointButton> points;

    /** The selected markers in the order they were selected; never one that is not in
        `points`. */
    juce::Array<sPointButton*> selection;

    /** The normalised samples of the last sampling (drawing or getNormalizeBezier). */
    juce::Array<juce::Point<float>> curveSamples;

    /** Marker positions of the note being edited for each kind, so switching the
        controller shows each kind's own curve. Filled by the editor when it opens a note;
        the kind on screen is written back when the controller switches. */
    juce::Array<juce::Point<int>> pitchBendPoints, modulationPoints, panPoints, volumePoints;

    /** The panel's rubber band and snapshot image; not owned. */
    UserSelectRectangle2* selectionRectangle = nullptr;
    juce::ImageComponent* dragImage = nullptr;

    /** Markers were added by a double click, deleted, or released after a drag. Raised
        without the mutex held. */
    std::function<void()> onChanged;

    /** The panel's mutex; not owned. */
    std::mutex* mutex = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sSpline)
};
