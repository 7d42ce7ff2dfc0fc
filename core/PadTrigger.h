#pragma once

#include <juce_core/juce_core.h>

namespace ltMidi
{
/**
    Recognises the incoming notes that start and stop clip pads: keys 24 to 47 address
    pads 0 to 23.

    Only note messages count. Controllers, program changes, pressure and pitch bends whose
    first data byte happens to be 24..47 are ordinary MIDI and pass through.
*/
namespace PadTrigger
{
    /** The lowest key that addresses a pad (pad 0). */
    static constexpr int firstPadKey = 24;

    /** The highest key that addresses a pad (pad 23). */
    static constexpr int lastPadKey = 47;

    /** What an incoming message means for the pads. */
    enum class Kind
    {
        none,       /**< not a pad trigger */
        start,      /**< note-on with velocity above 0 on a pad key */
        stop        /**< note-off (8n, or 9n with velocity 0) on a pad key */
    };

    /** Classifies raw MIDI bytes; messages shorter than three bytes are never triggers. */
    Kind classify (const juce::uint8* data, int numBytes) noexcept;

    /** True for keys 24..47. */
    bool isPadKey (int key) noexcept;

    /** The pad index of a pad key (key - 24). */
    int getPadIndex (int key) noexcept;
} // namespace PadTrigger
} // namespace ltMidi
