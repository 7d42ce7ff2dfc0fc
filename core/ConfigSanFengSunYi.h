#pragma once

#include <array>

namespace config
{
namespace SanFengSunYi
{
/**
    Frequency ratios of the tuning by fifths against equal temperament, indexed by the
    distance in semitones (0..11) of a note's pitch class above the tuning root. A ratio r
    becomes a pitch bend by comparing r × f − f with the span of a whole tone, the bend
    range the tuning assumes (±2 semitones).

    A constant array, so it is ready before any processor exists and safe to read from the
    audio thread.
*/
inline constexpr std::array<double, 12> SanFengSunYiByFiveFactor {
    1.0, 1.007936, 1.002261, 1.010215, 1.004527, 1.012499,
    1.006799, 1.00113, 1.009075, 1.003394, 1.011357, 1.005662
};
} // namespace SanFengSunYi
} // namespace config
