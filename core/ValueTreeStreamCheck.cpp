#include "core/ValueTreeStreamCheck.h"

#include "core/Utf8Text.h"

#include <cstring>

namespace ValueTreeStreamCheck
{
namespace
{
    // Type markers of juce::var's stream format.
    enum VarMarker : juce::uint8
    {
        varInt = 1,
        varBoolTrue = 2,
        varBoolFalse = 3,
        varDouble = 4,
        varString = 5,
        varInt64 = 6,
        varArray = 7,
        varBinary = 8,
        varUndefined = 9
    };

    class Reader
    {
    public:
        Reader (const juce::uint8* start, size_t size) noexcept : pos (start), end (start + size) {}

        size_t remaining() const noexcept { return (size_t) (end - pos); }

        bool skip (size_t n) noexcept
        {
            if (n > remaining())
                return false;

            pos += n;
            return true;
        }

        bool readByte (juce::uint8& out) noexcept
        {
            if (pos >= end)
                return false;

            out = *pos++;
            return true;
        }

        const juce::uint8* position() const noexcept { return pos; }

        /** A null-terminated string of strict UTF-8 (what a juce::String writes); reports
            whether it was empty. */
        bool readString (bool& outIsEmpty) noexcept
        {
            const auto* start = pos;
            const auto* terminator = static_cast<const juce::uint8*> (std::memchr (pos, 0, remaining()));

            if (terminator == nullptr)
                return false;

            pos = terminator + 1;
            outIsEmpty = terminator == start;
            return Utf8Text::isValid (reinterpret_cast<const char*> (start), (size_t) (terminator - start));
        }

        /** A number in juce::OutputStream::writeCompressedInt's form, which every count and
            size of the stream takes. They are never negative, and the writer uses the fewest
            bytes: a negative form, or one with a zero top byte, would be read back as
            another number or written back as other bytes. */
        bool readCount (int& out) noexcept
        {
            juce::uint8 sizeByte = 0;

            if (! readByte (sizeByte))
                return false;

            const auto numBytes = (size_t) sizeByte;

            if (numBytes > 4 || numBytes > remaining())
                return false;

            juce::uint32 value = 0;

            for (size_t i = 0; i < numBytes; ++i)
                value |= (juce::uint32) pos[i] << (8 * i);

            if (numBytes > 0 && pos[numBytes - 1] == 0)
                return false;

            if (value > (juce::uint32) std::numeric_limits<int>::max())
                return false;

            pos += numBytes;
            out = (int) value;
            return true;
        }

        /** A count of items that each take at least one byte. */
        bool readItemCount (int& out) noexcept
        {
            return readCount (out) && (size_t) out <= remaining();
        }

    private:
        const juce::uint8* pos;
        const juce::uint8* end;
    };

    bool checkVar (Reader& reader, int depth) noexcept
    {
        if (depth > maxDepth)
            return false;

        int numBytes = 0;

        if (! reader.readCount (numBytes))
            return false;

        if (numBytes == 0)
            return true; // a void value

        if ((size_t) numBytes > reader.remaining())
            return false;

        juce::uint8 marker = 0;

        if (! reader.readByte (marker))
            return false;

        const auto payload = (size_t) numBytes - 1;

        switch (marker)
        {
            case varInt:        return payload == 4 && reader.skip (4);
            case varBoolTrue:
            case varBoolFalse:
            case varUndefined:  return payload == 0;
            case varDouble:
            case varInt64:      return payload == 8 && reader.skip (8);
            case varBinary:     return reader.skip (payload);
            case varString:
            {
                // The text's UTF-8 and its terminating zero, which is the payload's only zero.
                const auto* text = reader.position();
                return payload >= 1 && reader.skip (payload) && text[payload - 1] == 0
                    && Utf8Text::isValid (reinterpret_cast<const char*> (text), payload - 1);
            }
            case varArray:
            {
                const auto* start = reader.position();
                int count = 0;

                if (! reader.readItemCount (count))
                    return false;

                for (int i = 0; i < count; ++i)
                    if (! checkVar (reader, depth + 1))
                        return false;

                return (size_t) (reader.position() - start) == payload;
            }
            default:            return false; // read back as void, so written back otherwise
        }
    }

    bool checkTree (Reader& reader, int depth) noexcept
    {
        if (depth > maxDepth)
            return false;

        auto isEmpty = true;

        if (! reader.readString (isEmpty) || isEmpty)
            return false;

        int numProperties = 0;

        if (! reader.readItemCount (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
        {
            if (! reader.readString (isEmpty) || isEmpty)
                return false;

            if (! checkVar (reader, depth + 1))
                return false;
        }

        int numChildren = 0;

        if (! reader.readItemCount (numChildren))
            return false;

        for (int i = 0; i < numChildren; ++i)
            if (! checkTree (reader, depth + 1))
                return false;

        return true;
    }
} // namespace

bool isWellFormed (const void* data, size_t numBytes) noexcept
{
    if (data == nullptr || numBytes == 0)
        return false;

    Reader reader (static_cast<const juce::uint8*> (data), numBytes);
    return checkTree (reader, 0) && reader.remaining() == 0;
}

juce::ValueTree readExactTree (const void* data, size_t numBytes)
{
    if (! isWellFormed (data, numBytes))
        return {};

    auto tree = juce::ValueTree::readFromData (data, numBytes);

    if (! tree.isValid())
        return {};

    // What the walk cannot see (a property named twice, which the tree keeps once) shows
    // up here: anything that does not write back as the same bytes is refused.
    juce::MemoryOutputStream written (numBytes);
    tree.writeToStream (written);

    if (written.getDataSize() != numBytes || std::memcmp (written.getData(), data, numBytes) != 0)
        return {};

    return tree;
}
} // namespace ValueTreeStreamCheck
