#include "core/MidiBufferOrder.h"

#include <cstring>
#include <limits>

namespace ltMidi::MidiBufferOrder
{
namespace
{
constexpr int headerBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));

/** Appends raw bytes to the buffer's storage; the room is grown only past its size. */
juce::uint8* growBy (juce::MidiBuffer& buffer, int numBytes)
{
    const auto oldSize = buffer.data.size();
    buffer.data.insertMultiple (oldSize, 0, numBytes);
    return buffer.data.begin() + oldSize;
}

void appendBytes (juce::MidiBuffer& out, const juce::uint8* begin, const juce::uint8* end)
{
    if (begin == end)
        return;

    std::memcpy (growBy (out, (int) (end - begin)), begin, (size_t) (end - begin));
}

/** The first byte of the first event placed after position 0. */
const juce::uint8* endOfStartEvents (const juce::MidiBuffer& buffer) noexcept
{
    for (auto it = buffer.cbegin(); it != buffer.cend(); ++it)
        if ((*it).samplePosition > 0)
            return (*it).data - headerBytes;

    return buffer.data.end();
}
} // namespace

void append (juce::MidiBuffer& buffer, const juce::uint8* data, int numBytes, int samplePosition)
{
    if (numBytes <= 0 || numBytes > std::numeric_limits<juce::uint16>::max())
        return;

    auto* d = growBy (buffer, headerBytes + numBytes);
    juce::writeUnaligned<juce::int32> (d, samplePosition);
    d += sizeof (juce::int32);
    juce::writeUnaligned<juce::uint16> (d, (juce::uint16) numBytes);
    d += sizeof (juce::uint16);
    std::memcpy (d, data, (size_t) numBytes);
}

void mergeAtStart (const juce::MidiBuffer& timed, const juce::MidiBuffer& atStart, juce::MidiBuffer& out)
{
    jassert (&out != &timed && &out != &atStart);
    out.clear();

    const auto* split = endOfStartEvents (timed);
    appendBytes (out, timed.data.begin(), split);

    // Taken over byte for byte: the block places all of these at position 0.
    jassert (endOfStartEvents (atStart) == atStart.data.end());
    appendBytes (out, atStart.data.begin(), atStart.data.end());

    appendBytes (out, split, timed.data.end());
}
} // namespace ltMidi::MidiBufferOrder
