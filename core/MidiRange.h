#pragma once

/**
    The ranges of MIDI data every part of the system clamps to and loops over: keys and
    velocities 0..127, channels 1..16 as users number them (the status byte carries
    channel − 1), and a 7-bit data byte such as a controller value 0..127.
*/
namespace config::midiRange
{
inline constexpr int lowestKey = 0;
inline constexpr int highestKey = 127;
inline constexpr int numKeys = highestKey - lowestKey + 1;

inline constexpr int lowestVelocity = 0;
inline constexpr int highestVelocity = 127;

inline constexpr int lowestChannel = 1;
inline constexpr int highestChannel = 16;
inline constexpr int numChannels = highestChannel - lowestChannel + 1;

inline constexpr int highestDataValue = 127; /**< the largest 7-bit data byte (controller value) */
} // namespace config::midiRange
