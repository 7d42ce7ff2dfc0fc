/*
 * Stateless arithmetic for the play position: tempo and resolution give the length of a tick,
 * which turns clip, cursor and loop positions from ticks into seconds. Unusable input yields zero,
 * an empty optional or a fallback, depending on the function.
 */
#include "core/PlaybackClock.h"

#include "core/GridLayout.h"

#include <cmath>

namespace ltMidi::PlaybackClock
{
namespace
{
    constexpr float secondsPerMinute = 60.0f;

    bool isPositiveFinite (double v) noexcept { return std::isfinite (v) && v > 0.0; }
}

bool isUsableTempo (double bpm) noexcept
{
    return std::isfinite (bpm) && bpm >= lowestUsableBpm && bpm <= highestUsableBpm;
}

// Calculates in float: 96 ticks at 120 bpm and speed 1 give 60 / 11520, about 0.00521 s. Inputs
// are tested after narrowing, so a double that becomes 0 as a float is refused too.
double getSecondsPerTick (double ticksPerQuarter, double bpm, float playSpeed) noexcept
{
    const auto tpq = (float) ticksPerQuarter;
    const auto tempo = (float) bpm;

    if (! isPositiveFinite (tpq) || ! isPositiveFinite (tempo) || ! isPositiveFinite (playSpeed))
        return 0.0;

    const auto seconds = secondsPerMinute / (tpq * tempo) / playSpeed;
    return isPositiveFinite (seconds) ? (double) seconds : 0.0;
}

double getTickDurationOrFallback (double bpm, double ticksPerQuarter, double speed) noexcept
{
    constexpr double fallbackBpm = 120.0;
    constexpr double fallbackTicksPerQuarter = 96.0;
    constexpr double fallbackSpeed = 1.0;

    // NaN fails the comparison and so takes the fallback as well.
    const auto positiveOr = [] (double value, double fallback) { return value > 0.0 ? value : fallback; };
    return 60.0 / (positiveOr (bpm, fallbackBpm) * positiveOr (ticksPerQuarter, fallbackTicksPerQuarter))
           / positiveOr (speed, fallbackSpeed);
}

double getBlockSeconds (int numSamples, double sampleRate) noexcept
{
    if (! isPositiveFinite (sampleRate) || numSamples <= 0)
        return 0.0;

    return numSamples / sampleRate;
}

double getLoopSeconds (double clipLengthTicks, double secondsPerTick) noexcept
{
    return (double) (float) clipLengthTicks * secondsPerTick;
}

std::optional<double> getCursorStartSeconds (int playCursorX, float horizontalZoom,
                                             double clipLengthTicks, double secondsPerTick) noexcept
{
    if (! isPositiveFinite (horizontalZoom))
        return std::nullopt;

    const auto pixelsPerClip = static_cast<float> (config::gridLayout::pixelsPerClip);
    // The clip is pixelsPerClip wide at zoom 1, so a cursor at horizontalZoom * pixelsPerClip
    // lands on the clip's full length.
    const auto ticks = (float) playCursorX / (horizontalZoom * pixelsPerClip) * pixelsPerClip
                         * ((float) clipLengthTicks / pixelsPerClip);

    return (double) ticks * secondsPerTick;
}

double getLoopEndSeconds (bool isLoopRangeOn, double loopRangeEndTicks, double secondsPerTick,
                          double loopSeconds) noexcept
{
    return isLoopRangeOn ? loopRangeEndTicks * secondsPerTick : loopSeconds;
}

std::optional<double> getLoopWrapTarget (double playPosition, bool isLoopRangeOn,
                                         double loopRangeStartTicks, double loopRangeEndTicks,
                                         double secondsPerTick, double loopSeconds) noexcept
{
    // Wrapping needs a position strictly past the end. For a range of 96 to 192 ticks at 0.005 s,
    // 0.97 exceeds 0.96 and returns to 0.48; the overshoot is dropped.
    if (! (playPosition > getLoopEndSeconds (isLoopRangeOn, loopRangeEndTicks, secondsPerTick, loopSeconds)))
        return std::nullopt;

    return isLoopRangeOn ? loopRangeStartTicks * secondsPerTick : 0.0;
}

double getHostAlignedPosition (std::optional<double> hostSeconds, double loopSeconds) noexcept
{
    const auto seconds = hostSeconds.value_or (0.0);

    if (! std::isfinite (seconds))
        return 0.0;

    // fmod by zero would give NaN, so without a usable loop length the host time is returned
    // unwrapped.
    if (! isPositiveFinite (loopSeconds))
        return seconds;

    // Host time 10 s in a 4 s loop gives 2 s.
    return std::fmod (seconds, loopSeconds);
}
} // namespace ltMidi::PlaybackClock
