#pragma once

namespace config
{
namespace midi
{
/**
    The four controller curves a note can carry, each value being the curve's MIDI meaning:
    14 is a pitch bend (status 0xEn), the others the number of the control change (0xBn)
    the curve sends. A controller-event record carries its type in `nVelocity`.
*/
enum MidiControlType : int
{
    Modulation = 1,   /**< controller 1 */
    Volume = 7,       /**< controller 7 */
    Pan = 10,         /**< controller 10 */
    PitchBend = 14    /**< the 14-bit pitch bend */
};

/** The order every walk over a note's four curves takes: its events are queued, stored and
    copied bends first, then modulation, pan and volume. */
inline constexpr MidiControlType curveTypeOrder[] { PitchBend, Modulation, Pan, Volume };

/** Whether `type` is one of the four curve types. */
inline constexpr bool isCurveType (int type) noexcept
{
    return type == PitchBend || type == Modulation || type == Pan || type == Volume;
}

/** Largest value an event of `type` carries: 16383 for a bend, 127 for a controller. */
inline constexpr int maxCurveValue (int type) noexcept
{
    return type == PitchBend ? 16383 : 127;
}
} // namespace midi
} // namespace config
