#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ltMidi
{
/**
    Linear-time writing of juce::MidiBuffer for the audio thread.

    juce::MidiBuffer::addEvent searches the buffer from its start for the insertion point
    on every call, so a block that sends n events at one sample position costs n^2 / 2
    event steps: a chord of a thousand notes with its tuning bends runs past the block's
    real time. A block produces its events in time order, so appending at the end gives
    the same buffer in constant time per event.

    Both functions write the buffer's own byte layout (a 32-bit sample position, a 16-bit
    size, the message bytes), so the result reads back through every MidiBuffer iterator.
    Neither allocates while the buffer has room (MidiBuffer::ensureSize).
*/
namespace MidiBufferOrder
{
    /** The bytes one message of three bytes (a note or a controller) takes in a buffer. */
    inline constexpr int bytesPerShortMessage = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;

    /** Appends one event after every event the buffer holds.

        The caller keeps positions in order: `samplePosition` must not be below the
        position of the buffer's last event (as long as it is not, the buffer is the same
        as addEvent would make). Messages of no bytes, or of more than 65,535, add nothing.
    */
    void append (juce::MidiBuffer& buffer, const juce::uint8* data, int numBytes, int samplePosition);

    /** Fills `out` with the events of `timed` at sample position 0 (or below), then every
        event of `atStart` in its order, then the rest of `timed`: what adding each event
        of `atStart` at position 0 with addEvent would give, in one pass. Every event of
        `atStart` must sit at position 0; `out` must be neither of the others.
    */
    void mergeAtStart (const juce::MidiBuffer& timed, const juce::MidiBuffer& atStart, juce::MidiBuffer& out);
} // namespace MidiBufferOrder
} // namespace ltMidi
