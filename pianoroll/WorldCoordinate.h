#pragma once

/**
    The zoom of one piano-roll component, kept as a mixin so every view that maps ticks
    to pixels carries its own copy.

    The grid, its note buttons and their manager, the timeline, the loop area, the grid
    viewport, the keyboard panel and the editor each derive from this (or hold one). The
    content area writes the grid's zoom into the copies it owns whenever it zooms, so the
    copies agree between zoom steps; nothing here keeps them in step by itself.

    At zoom 1 one clip length spans 240 pixels and one key row 20 pixels; the factors
    multiply those sizes. Message thread only.
*/
struct WorldCoordinate
{
    /** Horizontal zoom factor: pixels per clip length are 240 times this. */
    float zoomX = 2.0f;

    /** Vertical zoom factor: pixels per key row are 20 times this. */
    float zoomY = 1.0f;
};
