#pragma once

#include "core/Languge3.h"
#include "curves/CurveMath.h"
#include "curves/UserSelectRectangle2.h"
#include "curves/sPointMember.h"
#include "curves/sSpline.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <mutex>

namespace juce { class AudioProcessorEditor; }

/**
    The drawing panel of the curve editor: the grid, the curve through the markers, and
    the gestures and keys that edit it.

    - Double click adds an anchor and its control point, snapped to the grid.
    - A left drag on the empty panel moves the whole window (the panel is its handle).
    - A right drag draws the rubber band, which selects the markers it touches on release
      (Cmd snaps it to whole columns of the full height; Shift keeps the old selection).
    - Keys: Cmd+A copy the selection (or all), Cmd+V paste, Cmd+Z undo the paste, Cmd+D
      repeat the band's markers to its right, Delete/Backspace delete, B next controller,
      P presets, H hide the window, Cmd+S save. A key repeated within 300 ms acts once.

    The panel owns `mutex`, a plain non-recursive mutex shared by pointer with its spline,
    every marker, the rubber band and the window's handlers; it guards the markers, the
    selection and the two position arrays. The panel holds it while it paints and while it
    changes those lists, and raises `onApplyPoints` and the spline's `onChanged` only after
    releasing it; `onPointsCopied` is raised with it held.

    Callbacks are bound by the window; unbound ones are skipped. Message thread only.
*/
class sSplinePanel final : public juce::Component,
                           public sPointMember,
                           public config::Languge3
{
public:
    /** `editor` gives the language service (cross-cast); it may be null in tests. */
    explicit sSplinePanel (juce::AudioProcessorEditor* editor);
    ~sSplinePanel() override;

    /**
        Replaces every marker by markers at `positions` (in list order, no sorting), sized
        `markerSize`, with the spline's pitch range and grid. Each position is first kept
        inside the panel's current size as a dragged marker is (curves::clampMarkerToPanel),
        so any int from a file is safe and positions inside load unchanged. An empty list
        only stores the marker size and keeps the markers. Empties the selection. Caller
        holds `mutex`. The two ints are not used.
    */
    void createPath (int, int, float markerSize, juce::Array<juce::Point<int>> positions);

    /** Deletes every marker and empties the selection, keeping the rubber band and the
        snapshot image; repaints. Caller holds `mutex`. */
    void clearMarkers();

    /** Adds one marker at `topLeft`, then re-sorts the markers by x and renews their
        anchor/control flags. Caller holds `mutex`. The spline owns the result. */
    sPointButton* addsPointButton2 (juce::Point<int> topLeft);

    /** Time source of the key repeat guard, in milliseconds; replaceable by tests. */
    std::function<juce::int64()> nowMs;

    //==============================================================================
    /** Guards `spline.points`, `spline.selection`, the stored lists and the two arrays.
        Declared first: everything below points at it. */
    std::mutex mutex;

    sSpline spline;

    /** Marker positions copied with Cmd+A, kept across notes so they paste on another. */
    juce::Array<juce::Point<int>> copiedPoints;

    /** Positions of all markers just before the last Cmd+V (what Cmd+Z restores). */
    juce::Array<juce::Point<int>> pointsBeforePaste;

    /** Mouse position minus the window's top-left, both on screen, at the last press. */
    juce::Point<int> windowGrabOffset;

    UserSelectRectangle2 selectionRectangle;
    juce::ImageComponent dragImage;

    /** Replace the whole curve by these positions (Cmd+V, Cmd+Z). Raised unlocked. */
    std::function<void (juce::Array<juce::Point<int>>&)> onApplyPoints;

    /** Key P. */
    std::function<void()> onPresetsKey;

    /** Key H, after the window's visibility was toggled. */
    std::function<void()> onCloseKey;

    /** Key B. */
    std::function<void()> onControllerKey;

    /** Cmd+S. */
    std::function<void()> onSaveKey;

    /** After Cmd+A, raised with `mutex` held: the handler must not lock it. */
    std::function<void()> onPointsCopied;

    //==============================================================================
    // juce::Component
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    //==============================================================================
    // markers
    sPointButton* makeMarker (juce::Point<int> topLeft, float markerSize);
    int nextPointId() const;

    //==============================================================================
    // keys
    void copySelection();
    void repeatSelectionRight();
    void pasteCopiedPoints();
    void deleteSelection();

    curves::KeyRepeatGuard keyGuard;

    //==============================================================================
    // painting
    void paintGrid (juce::Graphics& g) const;
    void paintCurve (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sSplinePanel)
};
