/*
 * Stateless arithmetic for zooming and scrolling the piano roll: current values go in, the next
 * ones come out, and the caller has to store them. A refused zoom step or an unknown speed choice
 * comes back as an empty optional, to be tested before use. Pixel results are cast to int, which
 * truncates towards zero.
 */
#include "pianoroll/ViewportZoom.h"

#include <algorithm>
#include <array>

namespace ViewportZoom
{
int stripHeight (int heightPx) noexcept
{
    // Same as the smaller of the height and 50: 30 gives 30, 51 gives 50. A negative height passes
    // through.
    return heightPx < timelineHeightPx + 1 ? heightPx : timelineHeightPx;
}

std::optional<float> verticalZoomStep (float zoomY, bool zoomIn) noexcept
{
    // The limit is tested before multiplying, so the last step may pass it: 2.9 gives 3.19, and
    // the next step in is refused.
    if (zoomIn)
        return zoomY < maxStepZoomY ? std::optional<float> (zoomY * zoomInRatioY) : std::nullopt;

    return zoomY > minStepZoomY ? std::optional<float> (zoomY * zoomOutRatioY) : std::nullopt;
}

int gridHeightForZoom (float zoomY) noexcept
{
    return std::max (0, (int) (zoomY * (float) gridBaseHeightPx));
}

int gridWidthForZoom (float zoomX, int viewportWidthPx) noexcept
{
    return std::max ({ 0, viewportWidthPx, (int) (zoomX * (float) gridBaseWidthPx) });
}

std::optional<HorizontalStep> horizontalZoomStep (float zoomX, bool zoomIn, int barsPerClip,
                                                  int gridWidthPx, int viewportWidthPx) noexcept
{
    if (zoomIn)
    {
        // The limit grows with the clip: 4 bars allow steps while the factor is below 48.
        if (! (zoomX < maxStepZoomXPerBar * (float) barsPerClip))
            return std::nullopt;

        const auto newZoom = zoomX * zoomInRatioX;
        return HorizontalStep { newZoom, (int) (newZoom * (float) gridBaseWidthPx) };
    }

    if (! (zoomX > minStepZoomX) || gridWidthPx <= viewportWidthPx)
        return std::nullopt;

    const auto newZoom = zoomX * zoomOutRatioX;
    // The factor falls even where the width is held: zoom 1 with a 1900 pixel viewport gives
    // factor 0.95 but width 1900, and the next step out is refused.
    return HorizontalStep { newZoom, std::max (viewportWidthPx, (int) (newZoom * (float) gridBaseWidthPx)) };
}

int keepMusicalPosition (int viewXPx, float oldZoomX, float newZoomX) noexcept
{
    // Guards the division below.
    if (! (oldZoomX > 0.0f))
        return viewXPx;

    return (int) ((float) viewXPx * newZoomX / oldZoomX);
}

std::optional<float> speedFactorForChoice (int choiceId) noexcept
{
    static constexpr std::array<float, 7> factors { 0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f };

    if (choiceId < 1 || choiceId > (int) factors.size())
        return std::nullopt;

    return factors[(size_t) (choiceId - 1)];
}

int wheelScrollY (int viewYPx, float deltaY) noexcept
{
    return (int) ((float) viewYPx - wheelScrollPx * deltaY);
}

int wheelScrollX (int viewXPx, float deltaY) noexcept
{
    return (int) ((float) viewXPx + wheelScrollPx * deltaY);
}

float wheelZoomShift (int pointerXPx, int pointerYPx, int widthPx, int heightPx,
                      float newZoomX, float deltaY) noexcept
{
    static constexpr float edgeShift = 3.0f;
    static constexpr float farShift = 10.0f;

    // Integer division leaves the remainder to the right third: width 100 gives 0..32, 33..66 and
    // 67..99.
    const auto third = widthPx / 3;
    const auto insideVertically = pointerYPx >= 0 && pointerYPx < heightPx;
    const auto sign = deltaY <= 0.0f ? -1.0f : 1.0f;

    if (insideVertically && pointerXPx >= 0 && pointerXPx < third)
        return -edgeShift * newZoomX;

    if (insideVertically && pointerXPx >= third && pointerXPx < widthPx - third)
        return sign * edgeShift * newZoomX;

    // Reached by the right third and by a pointer outside the viewport; at zoom 2 the shift is 20
    // pixels either way.
    return sign * farShift * newZoomX;
}
} // namespace ViewportZoom
