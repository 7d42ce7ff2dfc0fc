#include "core/SongInfo.h"

namespace ltMidi
{
SongInfo::SongInfo() = default;

// Destroys name, then the key, time and tempo lists: reverse member order.
SongInfo::~SongInfo() = default;

juce::String SongInfo::getNoteName (int noteNumber)
{
    static constexpr const char* pitchClassNames[] { "C", "#C", "D", "#D", "E", "F",
                                                     "#F", "G", "#G", "A", "#A", "B" };

    // C++ '%' truncates toward zero, so negative numbers give a remainder of -11..0.
    const auto pitchClass = noteNumber % 12;

    if (pitchClass < 0)
        return pitchClassNames[0];

    return pitchClassNames[pitchClass];
}
} // namespace ltMidi
