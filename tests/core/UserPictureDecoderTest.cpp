/*
 * Checks that UserPictureDecoder turns PNG and JPEG bytes into the right pixels and refuses other
 * input with a fitting reason. The pictures are drawn and encoded by JUCE at run time, then cut
 * short, altered or given a false size by the helpers. decodePixels hands out raw RGBA and decode
 * a juce::Image; both report a Failure, which the tests compare because a mere refusal would not
 * show which check fired.
 */
#include "core/UserPictureDecoder.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace
{
using UserPictureDecoder::Failure;

juce::MemoryBlock encode (juce::ImageFileFormat&& format, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and would not
    // compile in a function that returns something.
    EXPECT_TRUE (format.writeImageToStream (image, out));
    return out.getMemoryBlock();
}

/** A 5 × 3 picture with a different colour and opacity in every pixel. */
juce::Image testPicture()
{
    // Opacity falls from 255 in column 0 to 95 in column 4, while red and green reach at most 200,
    // so nothing wraps in 8 bits.
    juce::Image image (juce::Image::ARGB, 5, 3, true);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 50), (juce::uint8) (y * 100), 200,
                                                  (juce::uint8) (255 - x * 40)));

    return image;
}

juce::MemoryBlock pngBytes() { return encode (juce::PNGImageFormat(), testPicture()); }

juce::MemoryBlock jpegBytes (int w = 64, int h = 48)
{
    juce::Image image (juce::Image::RGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::darkorange);
    g.setColour (juce::Colours::navy);
    g.fillRect (0, 0, w / 2, h);
    return encode (juce::JPEGImageFormat(), image);
}

juce::MemoryBlock cut (const juce::MemoryBlock& bytes, size_t numBytes)
{
    return { bytes.getData(), juce::jmin (numBytes, bytes.getSize()) };
}

void putBigEndian32 (juce::MemoryBlock& bytes, size_t at, juce::uint32 value)
{
    // The highest byte goes first: 16385, or 0x4001, is stored as 00 00 40 01.
    for (int i = 0; i < 4; ++i)
        bytes[at + (size_t) i] = (char) (value >> (24 - 8 * i));
}

/** The PNG with the size its header announces changed (and the header's checksum made
    right again, so only the size is wrong). */
juce::MemoryBlock pngAnnouncing (juce::uint32 widthPx, juce::uint32 heightPx)
{
    auto bytes = pngBytes();
    // Offsets in a PNG: 8 bytes of signature and a 4-byte chunk length come before the type at 12;
    // the 13 data bytes start at 16 with width and height.
    constexpr size_t ihdrType = 12, ihdrData = 16, ihdrLength = 13;
    putBigEndian32 (bytes, ihdrData, widthPx);
    putBigEndian32 (bytes, ihdrData + 4, heightPx);
    const auto* typeAndData = static_cast<const Bytef*> (bytes.getData()) + ihdrType;
    // The checksum covers the type and the data, 17 bytes from offset 12, and is stored right
    // after them at 16 + 13 = 29. It has to be computed after both sizes are in place.
    putBigEndian32 (bytes, ihdrData + ihdrLength, (juce::uint32) crc32 (0, typeAndData, 4 + ihdrLength));
    return bytes;
}

/** The JPEG with the size in its frame header changed. */
juce::MemoryBlock jpegAnnouncing (juce::uint16 widthPx, juce::uint16 heightPx)
{
    auto bytes = jpegBytes();
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());

    // Starts behind the two-byte start marker; the bound keeps i + 8, the last byte written,
    // inside the block.
    for (size_t i = 2; i + 9 < bytes.getSize(); ++i)
    {
        if (data[i] == 0xff && (data[i + 1] == 0xc0 || data[i + 1] == 0xc2))
        {
            // Two marker bytes, two length bytes and one for the precision come first, then height
            // before width. 65000 is 0xfde8, stored as fd e8.
            bytes[i + 5] = (char) (heightPx >> 8);
            bytes[i + 6] = (char) heightPx;
            bytes[i + 7] = (char) (widthPx >> 8);
            bytes[i + 8] = (char) widthPx;
            return bytes;
        }
    }

    ADD_FAILURE() << "no frame header";
    return bytes;
}

juce::MemoryBlock fromText (const char* text) { return { text, std::strlen (text) }; }

//==============================================================================
TEST (UserPictureDecoderTest, PngKeepsEveryPixelAndItsOpacity)
{
    const auto bytes = pngBytes();
    const auto picture = UserPictureDecoder::decode (bytes.getData(), bytes.getSize());

    ASSERT_TRUE (picture.isValid());
    const auto expected = testPicture();
    ASSERT_EQ (picture.image.getBounds(), expected.getBounds());
    EXPECT_EQ (picture.image.getFormat(), juce::Image::ARGB);

    // Both images keep premultiplied pixels, so a translucent colour may differ by the
    // rounding of one premultiplication.
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 4; };

    for (int y = 0; y < expected.getHeight(); ++y)
    {
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const auto got = picture.image.getPixelAt (x, y), want = expected.getPixelAt (x, y);
            EXPECT_EQ (got.getAlpha(), want.getAlpha()) << x << "," << y;
            // At the lowest opacity, 95, one step of a premultiplied value is worth 255 / 95,
            // about 2.7, in the plain colour, which the allowance of 4 covers.
            EXPECT_TRUE (near (got.getRed(), want.getRed()) && near (got.getGreen(), want.getGreen())
                         && near (got.getBlue(), want.getBlue()))
                << x << "," << y << ": " << got.toDisplayString (true) << " for " << want.toDisplayString (true);
        }
    }
}

TEST (UserPictureDecoderTest, JpegDecodesToItsSizeAndColours)
{
    const auto bytes = jpegBytes();
    const auto pixels = UserPictureDecoder::decodePixels (bytes.getData(), bytes.getSize());

    ASSERT_TRUE (pixels.isValid());
    EXPECT_EQ (pixels.widthPx, 64);
    EXPECT_EQ (pixels.heightPx, 48);
    // Four bytes a pixel without padding at the row ends, 12288 in all, although a JPEG has no
    // opacity of its own.
    ASSERT_EQ (pixels.rgba.size(), (size_t) 64 * 48 * 4);

    const auto picture = UserPictureDecoder::decode (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (picture.isValid());
    // Both points lie 28 pixels from the border at x = 32, near which lossy compression mixes the
    // colours.
    const auto left = picture.image.getPixelAt (4, 20);
    const auto right = picture.image.getPixelAt (60, 20);
    EXPECT_LT (left.getRed(), 30);
    EXPECT_GT (left.getBlue(), 90);
    EXPECT_GT (right.getRed(), 220);
    EXPECT_EQ (right.getAlpha(), 255);
}

// Each of these took the host down, hung it or read out of bounds through JUCE's loaders.
TEST (UserPictureDecoderTest, DamagedOrForeignBytesAreRefusedWithTheirReason)
{
    const auto png = pngBytes();
    const auto jpeg = jpegBytes();

    juce::MemoryBlock badChecksum (png);
    badChecksum[png.getSize() / 2] = (char) (badChecksum[png.getSize() / 2] ^ 0x55);

    static const juce::uint8 oneTransparentGif[] { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0,
                                                   0xff, 0xff, 0xff, 0x21, 0xf9, 4, 1, 0, 0, 0, 0, 0x2c, 0, 0, 0, 0,
                                                   1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b };

    struct Case
    {
        const char* why;
        juce::MemoryBlock bytes;
        Failure failure;
    };

    // How much of the signature is there decides the reason: four bytes of the PNG one give
    // notAPicture, while all eight give damaged, as the format is then known but the rest is
    // lacking. For a JPEG three bytes are enough.
    const Case cases[] = {
        { "no bytes", {}, Failure::empty },
        { "four-byte PNG signature", cut (png, 4), Failure::notAPicture },
        { "PNG signature alone", cut (png, 8), Failure::damaged },
        { "PNG cut in the header", cut (png, 20), Failure::damaged },
        { "PNG cut in half", cut (png, png.getSize() / 2), Failure::damaged },
        { "PNG with a flipped byte", badChecksum, Failure::damaged },
        { "JPEG start marker alone", cut (jpeg, 3), Failure::damaged },
        { "JPEG cut inside its tables", cut (jpeg, 40), Failure::damaged },
        { "one-pixel GIF", { oneTransparentGif, sizeof (oneTransparentGif) }, Failure::notAPicture },
        { "BMP", fromText ("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0"), Failure::notAPicture },
        { "text", fromText ("no picture in here"), Failure::notAPicture },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto picture = UserPictureDecoder::decode (c.bytes.getData(), c.bytes.getSize());
        EXPECT_EQ (picture.failure, c.failure) << UserPictureDecoder::describe (picture.failure);
        EXPECT_FALSE (picture.image.isValid());
    }
}

TEST (UserPictureDecoderTest, JpegCutShortStillGivesTheWholePicture)
{
    const auto bytes = jpegBytes (256, 256);
    // Unlike the 40-byte cut, which is refused, losing the last quarter still has to yield an
    // image of full size.
    const auto truncated = cut (bytes, bytes.getSize() * 3 / 4);
    const auto picture = UserPictureDecoder::decode (truncated.getData(), truncated.getSize());

    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.image.getBounds(), juce::Rectangle<int> (0, 0, 256, 256));
}

TEST (UserPictureDecoderTest, AnnouncedSizeAboveTheLimitsIsRefusedBeforeDecoding)
{
    struct Case
    {
        const char* why;
        juce::MemoryBlock bytes;
    };

    // The first case has fewer pixels than the 256 x 256 picture that passes, so its side alone is
    // at fault. The second has shorter sides but 256 million pixels. The third comes to 4225000000
    // pixels, more than a signed 32-bit int holds.
    const Case cases[] = {
        { "PNG wider than a side may be", pngAnnouncing (16385, 1) },
        { "PNG of more pixels than allowed", pngAnnouncing (16000, 16000) },
        { "JPEG of 65000 square", jpegAnnouncing (65000, 65000) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (UserPictureDecoder::decodePixels (c.bytes.getData(), c.bytes.getSize()).failure, Failure::tooLarge);
    }

    // Sizes beyond what the libraries themselves take are refused by them.
    const auto huge = pngAnnouncing (0x7fffffff, 0x7fffffff);
    EXPECT_EQ (UserPictureDecoder::decodePixels (huge.getData(), huge.getSize()).failure, Failure::damaged);

    // The same limits, made small, hold a picture that would otherwise pass.
    UserPictureDecoder::Limits small;
    // One side is enough: the picture is 5 wide but only 3 high.
    small.maxSidePx = 4;
    const auto png = pngBytes();
    EXPECT_EQ (UserPictureDecoder::decodePixels (png.getData(), png.getSize(), small).failure, Failure::tooLarge);

    // Back to the defaults, or the side limit of 4 would still apply.
    small = {};
    small.maxBytes = png.getSize() - 1;
    EXPECT_EQ (UserPictureDecoder::decodePixels (png.getData(), png.getSize(), small).failure, Failure::tooManyBytes);
}

TEST (UserPictureDecoderTest, LoadReadsByContentAndRefusesWhatItCannotRead)
{
    const juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    ASSERT_TRUE (folder.createDirectory());

    // A JPEG named .png is still a JPEG: the leading bytes decide.
    const auto misnamed = folder.getChildFile ("photo.png");
    const auto jpeg = jpegBytes();
    ASSERT_TRUE (misnamed.replaceWithData (jpeg.getData(), jpeg.getSize()));
    EXPECT_TRUE (UserPictureDecoder::load (misnamed).isValid());

    const auto empty = folder.getChildFile ("empty.png");
    ASSERT_TRUE (empty.create());

    UserPictureDecoder::Limits tiny;
    tiny.maxBytes = 16;

    EXPECT_EQ (UserPictureDecoder::load (folder.getChildFile ("missing.png")).failure, Failure::unreadable);
    EXPECT_EQ (UserPictureDecoder::load (folder).failure, Failure::unreadable);
    EXPECT_EQ (UserPictureDecoder::load (empty).failure, Failure::empty);
    // The same file loaded above under the default limits, so only the byte limit can be the
    // cause.
    EXPECT_EQ (UserPictureDecoder::load (misnamed, tiny).failure, Failure::tooManyBytes);

    // The folder is removed with its contents here, because juce::TemporaryFile does a plain
    // delete at the end, which does not remove a folder that still holds files.
    folder.deleteRecursively();
}
} // namespace
