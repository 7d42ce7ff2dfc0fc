/*
 * Converts curve presets between memory and their stored form: marker lists to XML and back, panel
 * pictures to JPEG bytes and back, and preset names to paths inside a folder. The functions keep
 * no state and write nothing to disk, so storing the results is left to the caller. On reading,
 * loadPoints parses the whole file strictly and hands the root to xmlToPoints, which converts each
 * number with readAtoi.
 */
#include "curves/PresetFiles.h"

#include "core/StrictXmlReader.h"
#include "core/UserPictureDecoder.h"

#include <limits>

namespace curves::presets
{
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (folderWord)
        .getChildFile (folderName)
        .getChildFile (curveTagName);
}

std::optional<juce::File> presetFile (const juce::File& folder, const juce::String& name, const char* extension)
{
    // The name is the user's text: it may hold separators or name a parent folder, and a
    // preset is only ever written or deleted inside its folder.
    const auto legal = juce::File::createLegalFileName (name);

    if (legal.isEmpty() || legal == "." || legal == "..")
        return std::nullopt;

    // The extension is added after the name is cleaned, so names that differ only in removed
    // characters share a file: "a/b" and "ab" both give "ab.xml".
    const auto file = folder.getChildFile (legal + extension);

    if (file.getParentDirectory() != folder)
        return std::nullopt;

    return file;
}

std::unique_ptr<juce::XmlElement> pointsToXml (const juce::Array<juce::Point<int>>& points)
{
    auto root = std::make_unique<juce::XmlElement> (curveTagName);

    for (const auto& p : points)
    {
        auto* point = root->createNewChildElement (pointTagName);
        point->setAttribute ("x", p.x);
        point->setAttribute ("y", p.y);
    }

    return root;
}

juce::String pointsToXmlText (const juce::Array<juce::Point<int>>& points)
{
    return pointsToXml (points)->toString();
}

int readAtoi (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (! p.isEmpty() && p.isWhitespace())
        ++p;

    auto negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    // Wider than int, so that one digit too many can be seen before it overflows.
    juce::int64 value = 0;

    for (; ! p.isEmpty() && p.isDigit(); ++p)
    {
        value = value * 10 + (*p - '0');

        // The limit is one above the largest int because the smallest int has that magnitude:
        // "-2147483648" passes whole, while "99999999999" stops at 9999999999 and is clamped to
        // 2147483647.
        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            break;
    }

    value = negative ? -value : value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

juce::Array<juce::Point<int>> xmlToPoints (const juce::XmlElement& root)
{
    juce::Array<juce::Point<int>> points;

    for (auto* child : root.getChildIterator())
    {
        // Text between the elements is not a marker and would otherwise add a point of its own.
        if (child->isTextElement())
            continue;

        const auto value = [child] (int index)
        { return index < child->getNumAttributes() ? readAtoi (child->getAttributeValue (index)) : 0; };

        points.add ({ value (0), value (1) });
    }

    return points;
}

juce::Array<juce::Point<int>> loadPoints (const juce::File& xmlFile)
{
    if (! xmlFile.existsAsFile())
        return {};

    if (const auto root = StrictXmlReader::parseDocument (xmlFile))
        return xmlToPoints (*root);

    return {};
}

juce::Image thumbnailOf (const juce::Image& panelImage)
{
    if (! panelImage.isValid())
        return {};

    // A 384 × 252 panel gives 128 × 84; a side under 3 pixels truncates to 0 and is refused below.
    const auto w = panelImage.getWidth() / 3;
    const auto h = panelImage.getHeight() / 3;

    if (w <= 0 || h <= 0)
        return {};

    return panelImage.rescaled (w, h, juce::Graphics::mediumResamplingQuality);
}

bool encodeJpeg (const juce::Image& image, juce::MemoryBlock& outBytes)
{
    outBytes.reset();

    if (! image.isValid())
        return false;

    // The stream overwrites the block from its start and trims it to the bytes written when it is
    // destroyed on return.
    juce::MemoryOutputStream stream (outBytes, false);
    juce::JPEGImageFormat format;
    return format.writeImageToStream (image, stream) && stream.getDataSize() > 0;
}

juce::Image loadThumbnail (const juce::File& jpgFile)
{
    // A thumbnail is a user's file like any other: it may be damaged or made to do harm.
    return UserPictureDecoder::load (jpgFile).image;
}

juce::StringArray listPresetNames (const juce::File& folder)
{
    juce::StringArray names;

    if (! folder.isDirectory())
        return names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, filePattern, juce::File::findFiles))
    {
        names.add (entry.getFile().getFileNameWithoutExtension());

        // Tested after adding, so the list stops at exactly maxPresets names.
        if (names.size() >= maxPresets)
            break;
    }

    return names;
}
} // namespace curves::presets
