#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <utility>

/**
    The note ranges of the four string voices the grid and keyboard can tint (violin, viola,
    cello, contrabass, in this order), as {low, high} MIDI note numbers: the ranges of a new
    plug-in instance and what the range dialog's reset restores.
*/
namespace config::voiceRanges
{
inline constexpr int numVoices = 4;

inline constexpr std::array<std::pair<juce::int32, juce::int32>, numVoices> defaults {
    { { 55, 105 }, { 48, 88 }, { 36, 84 }, { 28, 72 } }
};
} // namespace config::voiceRanges
