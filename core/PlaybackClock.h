#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ltMidi
{
/**
    Arithmetic of the processor's playback clock, which runs in seconds and maps to ticks
    through the tempo, the tick resolution and the playback speed.

    The results are bit-for-bit what the audio block needs (several products are taken in
    single precision on purpose, so that notes fall into the same blocks on every build).
    Pure functions; safe on the audio thread.
*/
namespace PlaybackClock
{
    /** The range of host tempi the clock follows, in beats per minute. Hosts offer about
        20 to 999; a play head that reports a tempo outside this range (or infinity, or not
        a number) is wrong, and that tempo is ignored in favour of the last usable one. */
    static constexpr double lowestUsableBpm = 1.0;
    static constexpr double highestUsableBpm = 1000.0;

    /** True for a finite tempo within [lowestUsableBpm, highestUsableBpm]. */
    bool isUsableTempo (double bpm) noexcept;

    /** Seconds per tick: 60 / (ticksPerQuarter x bpm) / playSpeed, in single precision.

        @returns the duration of one tick, or 0 when a factor is not a positive finite
                 number (the caller then keeps the value it had)
    */
    double getSecondsPerTick (double ticksPerQuarter, double bpm, float playSpeed) noexcept;

    /** Seconds per tick as the interface computes it, in double precision: 60 / (tempo x
        ticks per quarter) / speed, each factor that is not positive (or not a number)
        replaced by 120, 96 or 1, so finite factors always give a finite, positive result. */
    double getTickDurationOrFallback (double bpm, double ticksPerQuarter, double speed) noexcept;

    /** Duration of a block of samples; 0 when the sample rate is not positive. */
    double getBlockSeconds (int numSamples, double sampleRate) noexcept;

    /** Duration of the loop: the clip length (taken as a float) in seconds. */
    double getLoopSeconds (double clipLengthTicks, double secondsPerTick) noexcept;

    /** Where playback starts when the user has placed the play cursor.

        @param playCursorX      cursor position in grid pixels
        @param horizontalZoom   the grid's horizontal zoom
        @param clipLengthTicks  length of the clip the grid shows
        @returns the clock position in seconds, or nothing when the zoom is not positive
    */
    std::optional<double> getCursorStartSeconds (int playCursorX, float horizontalZoom,
                                                 double clipLengthTicks, double secondsPerTick) noexcept;

    /** Where a looping clock's pass ends: the loop range's end with the range on, else the
        loop length. */
    double getLoopEndSeconds (bool isLoopRangeOn, double loopRangeEndTicks, double secondsPerTick,
                              double loopSeconds) noexcept;

    /** Where a looping clock jumps back to, if it has passed the loop's end.

        With the loop range on, the clock wraps once it is past the range's end and goes
        back to the range's start; otherwise it wraps once it is past the loop length and
        goes back to 0.

        @returns the new clock position in seconds, or nothing when it does not wrap
    */
    std::optional<double> getLoopWrapTarget (double playPosition, bool isLoopRangeOn,
                                             double loopRangeStartTicks, double loopRangeEndTicks,
                                             double secondsPerTick, double loopSeconds) noexcept;

    /** The clock position that follows the host's: its time modulo the loop length.

        @param hostSeconds  the host's time in seconds, if it gives one (0 otherwise)
        @param loopSeconds  the loop length; when not positive the host time is taken as is
    */
    double getHostAlignedPosition (std::optional<double> hostSeconds, double loopSeconds) noexcept;
} // namespace PlaybackClock
} // namespace ltMidi
