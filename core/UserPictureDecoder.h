#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/**
    Decodes pictures that come from a user's file: a picture dropped on the grid, the same
    picture read again when the window reopens, a CC preset's thumbnail.

    Such bytes may be damaged or made to do harm, so they never reach juce::ImageFileFormat
    (whose system-library glue returns from error handlers where libpng and libjpeg need a
    jump). Only two formats are read, by their leading bytes, not by the file's name: PNG
    through libpng's simplified API and JPEG through TurboJPEG, both of which report a
    damaged file as an error value. Anything else is refused. The size of the file and of
    the picture its header announces are checked before any pixel memory is taken, so a
    header that claims a huge picture costs nothing.

    Every function is plain and holds no state: any thread may call them, at once. Nothing
    here throws; every failure comes back as a value. The pictures embedded in the plug-in
    are not user bytes and keep their own loader (config::utils::loadEmbeddedImage).
*/
namespace UserPictureDecoder
{
    /** Why a picture was refused. */
    enum class Failure
    {
        none,          /**< decoded */
        unreadable,    /**< the file is missing, a folder, or could not be read */
        empty,         /**< no bytes */
        tooManyBytes,  /**< larger than Limits::maxBytes */
        notAPicture,   /**< neither PNG nor JPEG by its leading bytes */
        tooLarge,      /**< its header announces a picture above the limits */
        damaged        /**< the decoder found an error in the data */
    };

    /** What a picture may cost. The defaults take any photo a camera makes today (a
        16384-pixel side, 50 megapixels: 200 MB of pixels at most). */
    struct Limits
    {
        size_t maxBytes = (size_t) 128 * 1024 * 1024;
        int maxSidePx = 16384;
        std::int64_t maxPixels = (std::int64_t) 50 * 1000 * 1000;
    };

    /** Decoded pixels: rows from the top, 4 bytes a pixel in the order R, G, B, A, colour
        not premultiplied by alpha. Empty (0 × 0) unless the decode succeeded. */
    struct Pixels
    {
        int widthPx = 0;
        int heightPx = 0;
        std::vector<std::uint8_t> rgba;
        Failure failure = Failure::notAPicture;

        bool isValid() const noexcept { return failure == Failure::none; }
    };

    /** A decoded picture as a juce::Image (ARGB), or an invalid image with the reason. */
    struct Picture
    {
        juce::Image image;
        Failure failure = Failure::notAPicture;

        bool isValid() const noexcept { return failure == Failure::none; }
    };

    /** The pixels of a PNG or JPEG held in `data`. `data` may be null when numBytes is 0. */
    Pixels decodePixels (const void* data, size_t numBytes, const Limits& limits = {});

    /** decodePixels made into a juce::Image of type ARGB. */
    Picture decode (const void* data, size_t numBytes, const Limits& limits = {});

    /** Reads the file (refusing one above Limits::maxBytes before reading it) and decodes
        it. Message thread or any other; it blocks while the file is read. */
    Picture load (const juce::File& file, const Limits& limits = {});

    /** A short English reason for logs and tests ("damaged", "not a PNG or JPEG", ...).
        What the user sees is the interface's own text for a file that cannot be opened. */
    const char* describe (Failure failure) noexcept;
} // namespace UserPictureDecoder
