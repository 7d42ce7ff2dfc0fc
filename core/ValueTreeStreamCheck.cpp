#include "core/ValueTreeStreamCheck.h"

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

        /** A null-terminated string; reports whether it was empty. */
        bool readString (bool& outIsEmpty) noexcept
        {
            const auto* start = pos;

            while (pos < end)
            {
                if (*pos++ == 0)
                {
                    outIsEmpty = (pos - start) == 1;
                    return true;
                }
            }

            return false;
        }

        bool readCompressedInt (int& out) noexcept
        {
            juce::uint8 sizeByte = 0;

            if (! readByte (sizeByte))
                return false;

            if (sizeByte == 0)
            {
                out = 0;
                return true;
            }

            const auto numBytes = (size_t) (sizeByte & 0x7f);

            if (numBytes > 4 || numBytes > remaining())
                return false;

            juce::uint32 value = 0;

            for (size_t i = 0; i < numBytes; ++i)
                value |= (juce::uint32) pos[i] << (8 * i);

            pos += numBytes;
            const auto magnitude = (int) value;
            out = (sizeByte >> 7) != 0 ? -magnitude : magnitude;
            return true;
        }

        /** A count of items that each take at least one byte. */
        bool readCount (int& out) noexcept
        {
            return readCompressedInt (out) && out >= 0 && (size_t) out <= remaining();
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

        if (! reader.readCompressedInt (numBytes))
            return false;

        if (numBytes <= 0)
            return true;

        juce::uint8 marker = 0;

        if (! reader.readByte (marker))
            return false;

        const auto payload = (size_t) numBytes - 1;

        switch (marker)
        {
            case varInt:        return reader.skip (4);
            case varBoolTrue:
            case varBoolFalse:
            case varUndefined:  return true;
            case varDouble:     return reader.skip (8);
            case varInt64:      return reader.skip (8);
            case varString:
            case varBinary:     return reader.skip (payload);
            case varArray:
            {
                int count = 0;

                if (! reader.readCount (count))
                    return false;

                for (int i = 0; i < count; ++i)
                    if (! checkVar (reader, depth + 1))
                        return false;

                return true;
            }
            default:            return reader.skip (payload);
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

        if (! reader.readCount (numProperties))
            return false;

        for (int i = 0; i < numProperties; ++i)
        {
            if (! reader.readString (isEmpty) || isEmpty)
                return false;

            if (! checkVar (reader, depth + 1))
                return false;
        }

        int numChildren = 0;

        if (! reader.readCount (numChildren))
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
    return checkTree (reader, 0);
}
} // namespace ValueTreeStreamCheck
