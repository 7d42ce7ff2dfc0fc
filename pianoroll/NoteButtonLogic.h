#pragma once

#include "pianoroll/GridGeometry.h"

#include <juce_core/juce_core.h>

/**
    The decisions of a note button's gestures, as plain functions of values.

    A NoteButton gathers its size, the mouse, the zoom and its note into these, applies
    what they return and raises its callbacks; nothing here touches a component, so every
    rule can be checked without a window.

    Units: pixels are grid pixels (the grid's component coordinates) unless named "local";
    ticks are the clip's ticks. `ticksPerPixel` is q = clip length in ticks / 240, the ticks
    per pixel at horizontal zoom 1; a pixel x at zoom z is the tick x · q / z.
*/
namespace noteButtonLogic
{
using pianoroll::PixelBox;

/** Buttons lower than this have no velocity zone and no velocity line. */
inline constexpr int minHeightForVelocity = 9;

/** The auto-scroll step a drag asks for, in pixels, per axis. */
inline constexpr float autoScrollStepPx = 12.0f;

//==============================================================================
/** What a point of a button does when pressed (and which cursor it shows). */
enum class Zone
{
    leftEdge,   /**< resizes the start */
    rightEdge,  /**< resizes the end */
    velocity,   /**< drags the velocity */
    move        /**< moves or copy-drags the note */
};

/** The zone of local point (x, y) of a button `width` × `height` pixels showing
    `velocity`. Edge zones are a tenth of the width at each end; a button 4 to 9 pixels
    wide has one-column edges, a narrower one none. The velocity zone is the middle columns
    above the velocity line, on buttons at least 9 pixels high. Points outside the button
    are in the move zone. */
Zone zoneAt (int x, int y, int width, int height, int velocity) noexcept;

/** The row of the velocity line counted from the bottom, as painted: ⌊velocity · h / 127⌋
    with 0 shown as 1 and h shown as h − 1. */
int velocityLineFromBottom (int velocity, int height) noexcept;

/** The drag mode of NoteButton::dragMode for a zone: 0 velocity, 1 left, 2 right, 3 move. */
int dragModeForZone (Zone zone) noexcept;

/** The hover zone of NoteButton::hoverZone for a zone: 0 velocity, 1 either edge, 3 else. */
int hoverZoneForZone (Zone zone) noexcept;

/** The auto-scroll step for one axis: +12 when the mouse went back (delta ≥ 1), else −12. */
float autoScrollStep (int delta) noexcept;

//==============================================================================
/** Inputs of one move step. `dx`, `dy` are previous mouse minus current mouse (positive
    when the mouse went left or up); `mouse` is the current mouse point. */
struct MoveInput
{
    PixelBox bounds;              /**< the button in the grid */
    int gridWidth = 0, gridHeight = 0;
    int mouseX = 0, mouseY = 0;
    int dx = 0, dy = 0;
    bool shiftHeld = false;        /**< keep the time, change only the key */
    float zoomX = 1.0f, zoomY = 1.0f;
    double ticksPerPixel = 0.0;    /**< q; 0 or less leaves the times unchanged */
    int key = 0;
    double startTick = 0.0, endTick = 0.0;
};

/** The outcome of one move step. */
struct MoveResult
{
    PixelBox bounds;              /**< where the button goes (size unchanged) */
    int key = 0;
    int keyStep = 0;               /**< +1, −1 or 0 */
    double startTick = 0.0, endTick = 0.0;
    bool reportsMove = false;      /**< a group move step (kind 4) is raised with dx */
};

/** One move step: at most one semitone per step (within 0..127), the x kept inside the
    grid, the times shifted by dx · q / zoomX with the start kept at or after tick 0 and a
    note that would end past the grid's right edge pulled back onto it. */
MoveResult computeMove (const MoveInput& in) noexcept;

//==============================================================================
/** Inputs of one copy-drag step. */
struct CopyDragInput
{
    PixelBox buttonBounds;
    PixelBox ghostBounds;
    int mouseY = 0;                /**< grid pixels */
    int distanceFromPressX = 0;    /**< mouse x minus press x, grid pixels */
    bool altHeld = false;          /**< keep the ghost's x, change only its key */
    float zoomY = 1.0f;
    int ghostKey = 0;
};

/** The outcome of one copy-drag step. */
struct CopyDragResult
{
    PixelBox ghostBounds;
    int ghostKey = 0;
    int keyStep = 0;               /**< +1, −1 or 0, reported as kind 6 */
    bool reportsOffset = false;    /**< kind 7 is raised with the distance */
};

/** One copy-drag step: the ghost follows the mouse by one key per step (kept in
    0..127) and horizontally by the distance from the press point (never left of 0). */
CopyDragResult computeCopyDrag (const CopyDragInput& in) noexcept;

//==============================================================================
/** The velocity (0..127) for a press at local row `localY` of a button `height` high:
    the top row gives 127, the bottom row 0. A height of 0 or less gives 127. */
int velocityForRow (int localY, int height) noexcept;

/** Inputs of one edge step. */
struct EdgeInput
{
    PixelBox bounds;              /**< the button in the grid */
    int gridWidth = 0;
    int mouseX = 0;                /**< grid pixels */
    float minimumWidth = 0.0f;     /**< minimum width factor × zoomX, pixels */
    float zoomX = 1.0f;
    double ticksPerPixel = 0.0;
    double endTick = 0.0;          /**< the note's end, for the right-edge limit */
};

/** The outcome of one edge step. */
struct EdgeResult
{
    PixelBox bounds;              /**< the new rectangle (unchanged when the step stops) */
    bool reportsStep = false;      /**< kind 2 or 3 is raised with dx */
};

/** A left-edge step: the right end stays, the start follows the mouse (not left of 0)
    while the width stays above the minimum. */
EdgeResult computeLeftEdge (const EdgeInput& in) noexcept;

/** A right-edge step: the width follows the mouse, never below the minimum, and is
    reduced by what the note's end lies past the grid's right edge. */
EdgeResult computeRightEdge (const EdgeInput& in) noexcept;

//==============================================================================
/** A tick range. */
struct TickSpan
{
    double startTick = 0.0, endTick = 0.0;
};

/** The ticks of a pixel span at horizontal zoom `zoomX`: start = x · q / z, end = start +
    width · q / z. A zoom of 0 or less gives an empty span at 0. */
TickSpan ticksForPixels (int x, int width, double ticksPerPixel, float zoomX) noexcept;

/** What overlap resolution does to another (unselected) button. */
struct OverlapOutcome
{
    bool deleteOther = false;      /**< the other button lies within the edited one */
    PixelBox otherBounds;         /**< its trimmed rectangle, when kept */
    TickSpan ticks;                /**< its trimmed times, when kept */
};

/** Trims a button `other` that the edited rectangle overlaps by `overlapLength` pixels:
    its left part goes when it reaches past the edited rectangle's right end
    (`otherEndsInside` false), else its right part; covered completely, it is deleted. */
OverlapOutcome trimOverlap (PixelBox other, int overlapLength, bool otherEndsInside,
                            double ticksPerPixel, float zoomX) noexcept;

//==============================================================================
/** The fill colour (ARGB) of an unselected, unmuted button of MIDI channel `channel`;
    channel 1 and any value outside 2..16 give the default dark slate. */
juce::uint32 channelColour (int channel) noexcept;
} // namespace noteButtonLogic
