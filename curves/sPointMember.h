#pragma once

/**
    The drawing settings shared by the curve panel, its spline model and its markers: the
    sampling step, the marker size and the panel's grid (2 × pitchRange rows,
    `grid` columns). A plain mixin without virtual functions; each holder keeps its own
    copy, which the curve window writes into the panel and the spline together.
*/
class sPointMember
{
public:
    /** Parameter step of the Bezier sampling used to draw the curve (the window sets its
        panel's to 0.011). */
    float curveStep = 0.05f;

    /** Side of a marker, in pixels. */
    float pointSize = 10.0f;

    /** The pitch range in semitones; the panel height holds 2 × pitchRange rows. */
    int pitchRange = 12;

    /** Columns across the panel width. */
    int grid = 8;
};
