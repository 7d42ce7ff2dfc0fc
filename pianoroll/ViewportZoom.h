#pragma once

#include <optional>

/**
    Zoom steps, scroll amounts and layout sizes of the piano roll's content area.

    The grid is laid out at 1920 × 2560 pixels at zoom 1 and grows with its zoom factors.
    Each zoom step multiplies a factor by a fixed ratio and is refused at the limit, so the
    factors stay inside their ranges without clamping. The wheel scrolls 120 pixels per
    unit of wheel delta.

    Plain values in and out; no component is needed to use these.
*/
namespace ViewportZoom
{
/** Grid size at zoom 1, in pixels. */
static constexpr int gridBaseWidthPx = 1920;
static constexpr int gridBaseHeightPx = 2560;

/** Height of the timeline strip above the grid, in pixels. */
static constexpr int timelineHeightPx = 50;

/** Vertical zoom: each step multiplies by 1.1 (in) or 0.9 (out); steps in are taken while
    the factor is below 3, steps out while it is above 0.3. */
static constexpr float zoomInRatioY = 1.1f;
static constexpr float zoomOutRatioY = 0.9f;
static constexpr float maxStepZoomY = 3.0f;
static constexpr float minStepZoomY = 0.3f;

/** Horizontal zoom: each step multiplies by 1.05 (in) or 0.95 (out); steps in are taken
    while the factor is below 12 per bar of the clip, steps out while it is above 0.25 and
    the grid is wider than its viewport. */
static constexpr float zoomInRatioX = 1.05f;
static constexpr float zoomOutRatioX = 0.95f;
static constexpr float maxStepZoomXPerBar = 12.0f;
static constexpr float minStepZoomX = 0.25f;

/** Pixels the view scrolls per unit of wheel delta. */
static constexpr float wheelScrollPx = 120.0f;

/** The height of the timeline strip in a content area `heightPx` high: 50, or all of it
    when it is lower than 51. */
int stripHeight (int heightPx) noexcept;

/** The next vertical zoom factor, or empty when the step is refused at its limit. */
std::optional<float> verticalZoomStep (float zoomY, bool zoomIn) noexcept;

/** The grid height at a vertical zoom: trunc(zoomY · 2560), at least 0. */
int gridHeightForZoom (float zoomY) noexcept;

/** A horizontal zoom step: the new factor and the new grid width in pixels. */
struct HorizontalStep
{
    float zoomX = 0.0f;
    int gridWidthPx = 0;
};

/** The grid width a horizontal zoom is shown at when it is given at once rather than
    reached by steps (a window that opens at a kept zoom): trunc(zoomX · 1920), as a step
    gives, and never narrower than the viewport. */
int gridWidthForZoom (float zoomX, int viewportWidthPx) noexcept;

/** The next horizontal zoom factor and grid width, or empty when the step is refused.
    Zooming out never makes the grid narrower than its viewport. */
std::optional<HorizontalStep> horizontalZoomStep (float zoomX, bool zoomIn, int barsPerClip,
                                                  int gridWidthPx, int viewportWidthPx) noexcept;

/** The view's x after a horizontal zoom, keeping its left edge at the same place in the
    music: trunc(x · newZoom / oldZoom). Unchanged when the old zoom is not positive. */
int keepMusicalPosition (int viewXPx, float oldZoomX, float newZoomX) noexcept;

/** The playback speed factor of a speed choice 1..7 (0.125 up to 8); empty for any other
    choice, which keeps the previous factor. */
std::optional<float> speedFactorForChoice (int choiceId) noexcept;

//==============================================================================
/** What the mouse wheel does, chosen by the modifier keys held. */
enum class WheelAction
{
    scrollVertically,
    scrollHorizontally,
    zoomVertically,
    zoomHorizontally
};

/** The view's y after a plain wheel turn: trunc(y − 120 · deltaY). */
int wheelScrollY (int viewYPx, float deltaY) noexcept;

/** The view's x after an Alt wheel turn: trunc(x + 120 · deltaY). */
int wheelScrollX (int viewXPx, float deltaY) noexcept;

/** How far a horizontal wheel zoom shifts the view, from where the pointer is in a
    viewport `widthPx` × `heightPx`: −3 · newZoom in the left third (either direction),
    ±3 · newZoom in the middle third and ±10 · newZoom in the right third or outside; the
    sign is negative when deltaY ≤ 0. */
float wheelZoomShift (int pointerXPx, int pointerYPx, int widthPx, int heightPx,
                      float newZoomX, float deltaY) noexcept;
} // namespace ViewportZoom
