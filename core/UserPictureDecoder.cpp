#include "core/UserPictureDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>

namespace UserPictureDecoder
{
namespace
{
    constexpr int bytesPerPixel = 4;

    enum class Format { png, jpeg, other };

    Format sniff (const std::uint8_t* bytes, size_t numBytes) noexcept
    {
        static constexpr std::uint8_t pngSignature[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
        static constexpr std::uint8_t jpegStart[] { 0xff, 0xd8, 0xff };

        if (numBytes >= sizeof (pngSignature) && std::memcmp (bytes, pngSignature, sizeof (pngSignature)) == 0)
            return Format::png;

        if (numBytes >= sizeof (jpegStart) && std::memcmp (bytes, jpegStart, sizeof (jpegStart)) == 0)
            return Format::jpeg;

        return Format::other;
    }

    bool fitsLimits (std::int64_t widthPx, std::int64_t heightPx, const Limits& limits) noexcept
    {
        return widthPx > 0 && heightPx > 0
            && widthPx <= limits.maxSidePx && heightPx <= limits.maxSidePx
            && widthPx * heightPx <= limits.maxPixels;
    }

    Pixels failed (Failure failure)
    {
        Pixels pixels;
        pixels.failure = failure;
        return pixels;
    }

    /** Takes the pixel memory only once the size is known to be allowed; a failed
        allocation is a refusal, not an exception out of the decoder. */
    bool allocate (Pixels& pixels, int widthPx, int heightPx)
    {
        try
        {
            pixels.rgba.resize ((size_t) widthPx * (size_t) heightPx * bytesPerPixel);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }

        pixels.widthPx = widthPx;
        pixels.heightPx = heightPx;
        return true;
    }

    //==========================================================================
    // libpng's simplified API keeps its own jump buffer and reports every error in the
    // image structure, so a damaged file returns here instead of unwinding through us.
    Pixels decodePng (const std::uint8_t* bytes, size_t numBytes, const Limits& limits)
    {
        png_image image;
        std::memset (&image, 0, sizeof (image));
        image.version = PNG_IMAGE_VERSION;

        if (png_image_begin_read_from_memory (&image, bytes, numBytes) == 0)
        {
            png_image_free (&image);
            return failed (Failure::damaged);
        }

        if (! fitsLimits (image.width, image.height, limits))
        {
            png_image_free (&image);
            return failed (Failure::tooLarge);
        }

        image.format = PNG_FORMAT_RGBA;
        Pixels pixels;

        if (! allocate (pixels, (int) image.width, (int) image.height))
        {
            png_image_free (&image);
            return failed (Failure::tooLarge);
        }

        const auto rowStride = (png_int_32) (image.width * bytesPerPixel);

        if (png_image_finish_read (&image, nullptr, pixels.rgba.data(), rowStride, nullptr) == 0)
        {
            png_image_free (&image);
            return failed (Failure::damaged);
        }

        png_image_free (&image);
        pixels.failure = Failure::none;
        return pixels;
    }

    //==========================================================================
    struct TurboJpegHandle
    {
        void operator() (void* handle) const noexcept { tjDestroy (handle); }
    };

    Pixels decodeJpeg (const std::uint8_t* bytes, size_t numBytes, const Limits& limits)
    {
        // TurboJPEG takes the size as an unsigned long; the byte limit keeps it far below.
        const std::unique_ptr<void, TurboJpegHandle> handle (tjInitDecompress());

        if (handle == nullptr)
            return failed (Failure::damaged);

        int widthPx = 0, heightPx = 0, subsampling = 0, colourSpace = 0;

        // A file cut off before its frame header reads as a header of no size at all.
        if (tjDecompressHeader3 (handle.get(), bytes, (unsigned long) numBytes, &widthPx, &heightPx, &subsampling,
                                 &colourSpace) != 0
            || widthPx <= 0 || heightPx <= 0)
            return failed (Failure::damaged);

        if (! fitsLimits (widthPx, heightPx, limits))
            return failed (Failure::tooLarge);

        Pixels pixels;

        if (! allocate (pixels, widthPx, heightPx))
            return failed (Failure::tooLarge);

        // A progressive file can hold any number of scans, each a pass over the whole
        // picture; more than the library's limit is refused rather than decoded for minutes.
        // A warning (a file cut short, stray bytes between markers) still gives the whole
        // picture, with the missing part grey, as every picture viewer shows it.
        const auto result = tjDecompress2 (handle.get(), bytes, (unsigned long) numBytes, pixels.rgba.data(), widthPx,
                                           widthPx * bytesPerPixel, heightPx, TJPF_RGBA, TJFLAG_LIMITSCANS);

        if (result != 0 && tjGetErrorCode (handle.get()) != TJERR_WARNING)
            return failed (Failure::damaged);

        pixels.failure = Failure::none;
        return pixels;
    }

    juce::Image toImage (const Pixels& pixels)
    {
        juce::Image image (juce::Image::ARGB, pixels.widthPx, pixels.heightPx, false);
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < pixels.heightPx; ++y)
        {
            const auto* source = pixels.rgba.data() + (size_t) y * (size_t) pixels.widthPx * bytesPerPixel;
            auto* row = bitmap.getLinePointer (y);

            for (int x = 0; x < pixels.widthPx; ++x, source += bytesPerPixel)
            {
                juce::PixelARGB pixel (source[3], source[0], source[1], source[2]);
                pixel.premultiply();
                reinterpret_cast<juce::PixelARGB*> (row + (size_t) x * (size_t) bitmap.pixelStride)->set (pixel);
            }
        }

        return image;
    }
} // namespace

//==============================================================================
Pixels decodePixels (const void* data, size_t numBytes, const Limits& limits)
{
    if (data == nullptr || numBytes == 0)
        return failed (Failure::empty);

    if (numBytes > limits.maxBytes)
        return failed (Failure::tooManyBytes);

    const auto* bytes = static_cast<const std::uint8_t*> (data);

    switch (sniff (bytes, numBytes))
    {
        case Format::png:   return decodePng (bytes, numBytes, limits);
        case Format::jpeg:  return decodeJpeg (bytes, numBytes, limits);
        case Format::other: break;
    }

    return failed (Failure::notAPicture);
}

Picture decode (const void* data, size_t numBytes, const Limits& limits)
{
    const auto pixels = decodePixels (data, numBytes, limits);

    if (! pixels.isValid())
        return { {}, pixels.failure };

    return { toImage (pixels), Failure::none };
}

Picture load (const juce::File& file, const Limits& limits)
{
    if (! file.existsAsFile())
        return { {}, Failure::unreadable };

    const auto size = file.getSize();

    if (size <= 0)
        return { {}, Failure::empty };

    if ((juce::uint64) size > (juce::uint64) limits.maxBytes)
        return { {}, Failure::tooManyBytes };

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return { {}, Failure::unreadable };

    return decode (bytes.getData(), bytes.getSize(), limits);
}

const char* describe (Failure failure) noexcept
{
    switch (failure)
    {
        case Failure::none:         return "decoded";
        case Failure::unreadable:   return "the file cannot be read";
        case Failure::empty:        return "empty";
        case Failure::tooManyBytes: return "the file is too large";
        case Failure::notAPicture:  return "not a PNG or JPEG";
        case Failure::tooLarge:     return "the picture is too large";
        case Failure::damaged:      return "damaged";
    }

    return "unknown";
}
} // namespace UserPictureDecoder
