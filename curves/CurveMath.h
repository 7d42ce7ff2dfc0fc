#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The arithmetic of the curve editor, kept out of its components so it can be checked
    without a window.

    Positions are marker positions: the integer top-left corners of square markers of side
    `markerSize` in the drawing panel's pixels, y growing downwards. A curve is a chain of
    quadratic Bezier segments (P0 P1 P2) (P2 P3 P4) ...: even indexes are anchors the curve
    passes through, odd indexes the control points between them. Samples are normalised:
    x the fraction of the panel width (the fraction of the note's length), y the fraction
    of the panel height measured from the bottom (the fraction of the controller's range).
*/
namespace curves
{
/** One point of a sampled curve, in panel pixels (the marker centre). */
struct BezierSample
{
    juce::Point<float> centrePx;

    /** True for the first sample of a Bezier segment: a drawing starts a new sub-path. */
    bool startsSegment = false;
};

/**
    Samples the chain through `positions` with parameter step `step`.

    The parameter t runs over 0 .. n − 2 in steps of `step`; an in-segment counter jumps t
    to the start of the next segment (the next even index) once it passes 1, so each
    segment gives about 1 / step samples. Only whole segments are sampled: with an even
    number of positions the last one is never reached and nothing is made from it.
    Fewer than three positions, or a step that is not positive, give no samples.
*/
juce::Array<BezierSample> sampleChain (const juce::Array<juce::Point<int>>& positions, float step, float markerSize);

/** The samples as fractions of a `widthPx` × `heightPx` panel, y from the bottom. Empty
    when either side is not positive. */
juce::Array<juce::Point<float>> normaliseSamples (const juce::Array<BezierSample>& samples, float widthPx, float heightPx);

/**
    Drops the samples a controller stream does not need.

    First every sample whose y equals the y of the previously kept one goes (a flat stretch
    keeps its first sample). Of four or more left, every third is kept (indexes 0, 3, 6, ...
    below count − 3) and then the last one unless it is already the last kept. Of one to
    three left only the last stays, unless it is exactly (0, 0).

    A flat line thus thins to one sample at its start: one event holds the value for the
    whole note.
*/
juce::Array<juce::Point<float>> thinSamples (const juce::Array<juce::Point<float>>& samples);

/** Samples, normalises to `area`'s size (its position is ignored) and thins: the samples
    a note keeps for a curve. */
juce::Array<juce::Point<float>> normalisedBezier (const juce::Array<juce::Point<int>>& positions,
                                                  juce::Rectangle<int> area, float step, float markerSize);

//==============================================================================
/**
    Grid snapping of one coordinate `v` against lines every `cellPx` pixels: when `v` lies
    within 9 pixels of a line it becomes that line minus half a marker, which centres a
    marker on the line; otherwise it is returned unchanged. A cell that is not positive
    (or not finite) snaps nothing.
*/
float snapToGrid (float v, float cellPx, float markerSize);

/** Height of a row of the panel's grid: 2 × pitchRange rows; 0 when there are none. */
float rowCellPx (float panelHeightPx, int pitchRange);

/** Width of a column of the panel's grid: `grid` columns; 0 when there are none. */
float columnCellPx (float panelWidthPx, int grid);

/** Keeps a marker coordinate inside the panel: below 0 it becomes −markerSize / 2, and it
    is never past extentPx − markerSize / 2, so a marker's centre stays on the panel. */
float clampToPanel (float v, float extentPx, float markerSize);

/** A marker position loaded from a list (a preset, a note, a paste) kept inside a
    `panelWidthPx` × `panelHeightPx` panel as a dragged marker is: clampToPanel on each
    coordinate, truncated. Any int is accepted; positions already inside come back
    unchanged. */
juce::Point<int> clampMarkerToPanel (juce::Point<int> topLeft, int panelWidthPx, int panelHeightPx, float markerSize);

/** The rubber band with Cmd held: its left edge and width rounded to whole columns of
    panelWidth / grid (integer division), and, unless `keepVertical`, the full panel
    height. A grid that gives no whole column leaves the rectangle unchanged. */
juce::Rectangle<int> snapBandToColumns (juce::Rectangle<int> band, int panelWidthPx, int panelHeightPx,
                                        int grid, bool keepVertical);

/** A selected marker moved by one rubber-band drag step. dx and dy are the negated mouse
    movement; mode 0 moves x only, 1 y only, 2 both. */
juce::Point<int> moveByDragStep (juce::Point<int> position, int dx, int dy, int mode,
                                 int panelWidthPx, int panelHeightPx, float markerSize);

/** Where the copy of a marker lands after a copy-drag whose grab point was `offset`
    away from the release point (offset = grab − release). */
juce::Point<int> copyDropPosition (juce::Point<int> position, juce::Point<int> offset,
                                   int panelWidthPx, int panelHeightPx, float markerSize);

//==============================================================================
/**
    The repeat guard of the curve panel's keys: a key acts only when it differs from the
    previous key or at least `guardMs` passed since the previous press of it. Every press
    restarts the interval, so a held key with auto-repeat acts once until it is released.
*/
class KeyRepeatGuard final
{
public:
    explicit KeyRepeatGuard (juce::int64 startMs) noexcept : lastKeyTimeMs (startMs) {}

    /** Records the press and tells whether it acts. */
    bool accept (int keyCode, juce::int64 nowMs) noexcept;

    static constexpr int guardMs = 300;

private:
    int lastKeyCode = -1;
    juce::int64 lastKeyTimeMs;
};
} // namespace curves
