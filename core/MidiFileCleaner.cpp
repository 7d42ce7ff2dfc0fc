#include "core/MidiFileCleaner.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace MidiFileCleaner
{
namespace
{
    constexpr juce::uint8 escapeStatus = 0xf7;
    constexpr int maxRiffWords = 8;
    constexpr juce::uint32 maxDelta = 0x0fffffff; // the largest delta time of four bytes

    class Reader
    {
    public:
        Reader (const juce::uint8* start, size_t size) noexcept : pos (start), remaining (size) {}

        std::optional<juce::uint32> readBigEndian32() noexcept
        {
            if (remaining < 4)
                return std::nullopt;

            const auto value = juce::ByteOrder::bigEndianInt (pos);
            skip (4);
            return value;
        }

        std::optional<juce::uint16> readBigEndian16() noexcept
        {
            if (remaining < 2)
                return std::nullopt;

            const auto value = juce::ByteOrder::bigEndianShort (pos);
            skip (2);
            return value;
        }

        void skip (size_t n) noexcept { pos += n; remaining -= n; }

        const juce::uint8* pos;
        size_t remaining;
    };

    /** The number of tracks the header names, with the reader past the header, when JUCE
        would accept the header (see juce::MidiFile::readFrom). */
    std::optional<int> readHeader (Reader& reader)
    {
        auto chunk = reader.readBigEndian32();

        if (! chunk.has_value())
            return std::nullopt;

        if (*chunk != juce::ByteOrder::bigEndianInt ("MThd"))
        {
            if (*chunk != juce::ByteOrder::bigEndianInt ("RIFF"))
                return std::nullopt;

            auto found = false;

            for (int i = 0; i < maxRiffWords && ! found; ++i)
            {
                chunk = reader.readBigEndian32();

                if (! chunk.has_value())
                    return std::nullopt;

                found = *chunk == juce::ByteOrder::bigEndianInt ("MThd");
            }

            if (! found)
                return std::nullopt;
        }

        const auto length = reader.readBigEndian32();
        const auto fileType = reader.readBigEndian16();
        const auto numTracks = reader.readBigEndian16();
        const auto timeFormat = reader.readBigEndian16();

        if (! length.has_value() || ! fileType.has_value() || ! numTracks.has_value() || ! timeFormat.has_value()
            || *fileType > 2 || (*fileType == 0 && *numTracks != 1))
            return std::nullopt;

        return (int) (short) *numTracks;
    }

    void writeVariableLength (juce::MemoryOutputStream& out, juce::uint32 value)
    {
        juce::uint8 bytes[5];
        int count = 0;

        do
        {
            bytes[count++] = (juce::uint8) (value & 0x7f);
            value >>= 7;
        }
        while (value > 0 && count < 5);

        while (count > 1)
            out.writeByte ((char) (bytes[--count] | 0x80));

        out.writeByte ((char) bytes[0]);
    }

    /** True for a channel message (status 80 to EF) one of whose data bytes has its top
        bit set: JUCE takes such a byte as data, giving a key or value above 127. */
    bool hasBadDataByte (const juce::MidiMessage& message)
    {
        const auto* raw = message.getRawData();

        if (message.getRawDataSize() < 1 || raw[0] < 0x80 || raw[0] >= 0xf0)
            return false;

        for (int i = 1; i < message.getRawDataSize(); ++i)
            if (raw[i] >= 0x80)
                return true;

        return false;
    }

    /** True for a SysEx that does not end with F7: the first packet of a SysEx sent in
        packets, or a damaged one. JUCE ignores its length and ends it at the first byte with
        its top bit set, which is the next event's delta time when that takes more than one
        byte; written again with a shorter delta, JUCE would read on into the next event. */
    bool isUnterminatedSysEx (const juce::MidiMessage& message)
    {
        const auto* raw = message.getRawData();
        const auto size = message.getRawDataSize();
        return size >= 1 && raw[0] == 0xf0 && (size < 2 || raw[size - 1] != escapeStatus);
    }

    /** The track's events without the ones JUCE misreads, walked as JUCE's track reader
        walks them: it stops where JUCE stops. */
    juce::MemoryBlock cleanTrack (const juce::uint8* data, int size)
    {
        juce::MemoryOutputStream out;
        juce::uint8 lastStatus = 0;    // the running status as JUCE reads the original
        juce::uint8 writtenStatus = 0; // the running status as JUCE will read the output
        juce::uint32 carriedDelta = 0;

        while (size > 0)
        {
            const auto delay = juce::MidiMessage::readVariableLengthValue (data, size);

            if (! delay.isValid())
                break;

            data += delay.bytesUsed;
            size -= delay.bytesUsed;

            if (size <= 0)
                break;

            if (data[0] == escapeStatus)
            {
                const auto length = juce::MidiMessage::readVariableLengthValue (data + 1, size - 1);

                if (! length.isValid() || length.value > size - 1 - length.bytesUsed)
                    break;

                const auto eventSize = 1 + length.bytesUsed + length.value;
                carriedDelta = juce::jmin (maxDelta, carriedDelta + (juce::uint32) delay.value);
                data += eventSize;
                size -= eventSize;
                continue;
            }

            int eventSize = 0;
            const juce::MidiMessage message (data, size, eventSize, lastStatus, 0.0);

            if (eventSize <= 0)
                break;

            const auto status = *message.getRawData();
            const auto isChannelMessage = (status & 0xf0) != 0xf0;

            if (hasBadDataByte (message) || isUnterminatedSysEx (message))
            {
                carriedDelta = juce::jmin (maxDelta, carriedDelta + (juce::uint32) delay.value);
            }
            else
            {
                writeVariableLength (out, juce::jmin (maxDelta, (juce::uint32) delay.value + carriedDelta));
                carriedDelta = 0;

                // An event that leans on a running status an event taken out had set states it.
                if (data[0] < 0x80 && writtenStatus != status)
                    out.writeByte ((char) status);

                out.write (data, (size_t) eventSize);

                if (isChannelMessage)
                    writtenStatus = status;
            }

            if (isChannelMessage)
                lastStatus = status;

            data += eventSize;
            size -= eventSize;
        }

        return out.getMemoryBlock();
    }
} // namespace

juce::MemoryBlock clean (const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    Reader reader (bytes, numBytes);
    const auto numTracks = readHeader (reader);

    if (! numTracks.has_value())
        return { data, numBytes };

    juce::MemoryOutputStream out;
    out.write (bytes, numBytes - reader.remaining);

    for (int track = 0; track < *numTracks; ++track)
    {
        const auto* chunkStart = reader.pos;
        const auto type = reader.readBigEndian32();
        const auto length = reader.readBigEndian32();

        if (! type.has_value() || ! length.has_value() || reader.remaining < *length)
        {
            // JUCE refuses what follows; it is left as it is.
            reader = Reader (chunkStart, (size_t) (bytes + numBytes - chunkStart));
            break;
        }

        if (*type == juce::ByteOrder::bigEndianInt ("MTrk") && *length <= (juce::uint32) std::numeric_limits<int>::max())
        {
            const auto events = cleanTrack (reader.pos, (int) *length);
            out.write (chunkStart, 4);
            out.writeIntBigEndian ((int) events.getSize());
            out << events;
        }
        else
        {
            out.write (chunkStart, 8 + (size_t) *length);
        }

        reader.skip (*length);
    }

    out.write (reader.pos, reader.remaining);
    return out.getMemoryBlock();
}
} // namespace MidiFileCleaner
