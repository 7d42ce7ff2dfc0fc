#pragma once

#include <optional>
#include <utility>

/**
    Tick and pixel arithmetic of the timeline strip and its loop area.

    The timeline maps ticks to pixels with the clip's tick scale: `tickScale` ticks span
    240 pixels at horizontal zoom 1, so one pixel holds q = tickScale / 240 ticks at zoom 1
    and q / zoomX at the current zoom. Loop ranges snap to a fraction of a whole note.
    Everything here is computed in single precision, as the ruler and the note buttons are,
    so that a snapped range lands on the same pixels as the notes drawn beneath it.

    Plain values in and out; no component is needed to use these.
*/
namespace TimelineMath
{
/** The values that loop-range snapping depends on. */
struct SnapSettings
{
    int tickScale = 384;         /**< ticks that 240 pixels span at zoom 1 */
    int ticksPerQuarter = 96;    /**< clip resolution */
    float snapFraction = 0.0625f; /**< fraction of a whole note to snap to */
    float zoomX = 2.0f;          /**< horizontal zoom of the component */
};

/** The snap length in ticks: 4 · ticksPerQuarter · snapFraction (a sixteenth note with the
    defaults). A result below one tick means that snapping is off. */
float snapLengthTicks (const SnapSettings& settings) noexcept;

/** The tick under a pixel position: x · q / zoomX. Returns 0 when the zoom is not positive. */
float pixelToTick (float xPx, const SnapSettings& settings) noexcept;

/** Rounds a tick to the nearest multiple of `snapTicks`; halves and more round up. A snap
    length below one tick leaves the tick unchanged. */
float snapTick (float tick, float snapTicks) noexcept;

/** The snapped tick under a pixel position. */
float snappedTickAt (int xPx, const SnapSettings& settings) noexcept;

/** The pixel position of the snapped tick under `xPx`, rounded down to a whole pixel.
    Returns `xPx` unchanged when snapping is off or the tick scale or zoom is not positive. */
int snapPixel (int xPx, const SnapSettings& settings) noexcept;

//==============================================================================
/** A loop range in ticks as the timeline reports it; (0, 0) means no range. */
using TickRange = std::pair<double, double>;

/** The range reported for a loop area spanning `leftPx` to `rightPx`: both edges snapped to
    ticks. A hidden area reports (0, 0). */
TickRange reportedRange (bool areaVisible, int leftPx, int rightPx,
                         const SnapSettings& settings) noexcept;

//==============================================================================
/** What a drag does to the loop area. */
struct LoopAreaUpdate
{
    enum class Kind
    {
        unchanged, /**< the gesture is ignored */
        hide,      /**< the loop area is hidden */
        place      /**< the loop area is shown at `leftPx` with `widthPx` */
    };

    Kind kind = Kind::unchanged;
    int leftPx = 0;
    int widthPx = 0;
};

/** Shortest horizontal drag, in pixels, that the timeline takes as a loop-range gesture. */
static constexpr int minDragDistancePx = 5;

/** Narrowest loop area, in pixels, that a timeline drag shows. */
static constexpr int minLoopWidthPx = 10;

/** A flag dropped closer than this to the other end, in pixels, removes the range. */
static constexpr int flagCollapseDistancePx = 11;

/** The loop area for a drag across the timeline from `pressXPx` to `mouseXPx`. Positions
    left of the strip count as its left edge: a loop range never starts before tick 0. */
LoopAreaUpdate areaFromTimelineDrag (int pressXPx, int mouseXPx,
                                     const SnapSettings& settings) noexcept;

/** The loop area while its left flag is dragged to `mouseXPx` (timeline pixels); the right
    edge stays where it is. */
LoopAreaUpdate areaFromLeftFlagDrag (int areaLeftPx, int areaWidthPx, int mouseXPx,
                                     const SnapSettings& settings) noexcept;

/** The loop area while its right flag is dragged to `mouseXPx` (timeline pixels). Dropped
    left of the area's left edge, the area shrinks to nothing at the drop point. */
LoopAreaUpdate areaFromRightFlagDrag (int areaLeftPx, int mouseXPx, const SnapSettings& settings) noexcept;

/** Which flag of the loop area a press at `mouseXPx` (timeline pixels) grabs. */
enum class FlagGrab
{
    none,
    left,
    right
};

/** The flag under a press, given the area's left edge and width and the grip width of each
    flag. The left grip wins where the two overlap. The caller checks the vertical range. */
FlagGrab flagAt (int areaLeftPx, int areaWidthPx, int flagWidthPx, int mouseXPx) noexcept;

//==============================================================================
/** Where the ruler's parts go vertically, and how wide its sections and sub-steps are.

    The ruler shows N + 1 sections (N = beats per bar), each 240 · zoomX pixels wide and cut
    into N · N sub-steps: every N-th sub-step is a beat, the others are sub-beats. */
struct RulerGeometry
{
    int topPx = 0;              /**< where the section lines start */
    int bottomPx = 0;           /**< where every line ends */
    int tickTopPx = 0;          /**< where beat and sub-step ticks start */
    float sectionWidthPx = 0;   /**< width of one section */
    long long subStepCount = 0; /**< sub-steps per section, N · N */
    float subStepWidthPx = 0;   /**< width of one sub-step; 0 when there are none */
};

/** Sub-steps narrower than this, in pixels, get no grey tick. */
static constexpr float minTickedSubStepPx = 9.0f;

/** Sub-steps narrower than this, in pixels, get no sub-beat label. */
static constexpr float minLabelledSubStepPx = 11.0f;

/** The ruler geometry for a strip `heightPx` high. `beatsPerBar` below 0 draws no ruler;
    the caller checks that first. */
RulerGeometry rulerGeometry (int beatsPerBar, int heightPx, float zoomX, float zoomY) noexcept;

/** True when sub-step `subStep` of a section gets a grey tick: wide enough, and not the
    section's first (which carries the beat tick). */
bool drawsSubStepTick (const RulerGeometry& geometry, long long subStep) noexcept;

/** True when sub-step `subStep` gets a label: every beat does; sub-beats only when wide
    enough. */
bool drawsSubStepLabel (const RulerGeometry& geometry, long long subStep, int beatsPerBar) noexcept;

//==============================================================================
/** Seconds per tick at a tempo (beats per minute) and resolution: 60 / (tempo · ticks per
    quarter). Empty when either is not positive; the caller keeps its previous value. */
std::optional<double> secondsPerTick (int tempo, int ticksPerQuarter) noexcept;
} // namespace TimelineMath
