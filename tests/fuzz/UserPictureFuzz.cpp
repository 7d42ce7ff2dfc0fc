// A picture dropped on the grid (and read again when the window reopens), or a CC
// preset's thumbnail: decoded into pixels and into the image the grid paints.
#include "tests/fuzz/FuzzSupport.h"

#include "core/UserPictureDecoder.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Limits a little below the real ones keep each run fast; the checks are the same.
    UserPictureDecoder::Limits limits;
    limits.maxPixels = 4 * 1000 * 1000;

    const auto picture = UserPictureDecoder::decode (data, size, limits);

    if (picture.isValid() != picture.image.isValid())
        std::abort();

    if (picture.isValid())
    {
        const auto w = picture.image.getWidth(), h = picture.image.getHeight();
        const auto corner = picture.image.getPixelAt (w - 1, h - 1);
        juce::ignoreUnused (corner);
    }

    return 0;
}
