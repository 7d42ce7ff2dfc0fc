#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>

/**
    The curve preset format: the marker list as XML and a JPEG thumbnail a third of the
    panel's size, as a pair of files named after the preset in
    "Miravelto/Preset/Curve" of the user application data folder.

    The XML is a `Curve` element holding one `Point` per marker, with the integer
    attributes `x` then `y`, written in JUCE's default text format (UTF-8 declaration,
    CR LF line ends). Reading takes the first and second attribute of every child of the
    root whatever their names, converted as C's atoi does, so older or hand-made files
    load.
*/
namespace curves::presets
{
/** Folder names, file extensions and element names of the format. */
static constexpr const char* folderWord = "Miravelto";
static constexpr const char* folderName = "Preset";
static constexpr const char* curveTagName = "Curve";
static constexpr const char* pointTagName = "Point";
static constexpr const char* filePattern = "*.xml";
static constexpr const char* xmlExtension = ".xml";
static constexpr const char* jpgExtension = ".jpg";

/** At most this many presets are listed and laid out. */
static constexpr int maxPresets = 50;

/** The preset folder (it may not exist). */
juce::File presetFolder();

/**
    The file `name` + `extension` directly inside `folder`, or nullopt when the name is
    not usable: the name is reduced to a legal file name, and a result that is empty,
    "." or "..", or that would not be a direct child of the folder, is refused.
*/
std::optional<juce::File> presetFile (const juce::File& folder, const juce::String& name, const char* extension);

/** The XML element of a marker list. */
std::unique_ptr<juce::XmlElement> pointsToXml (const juce::Array<juce::Point<int>>& points);

/** The document text as the preset file holds it. */
juce::String pointsToXmlText (const juce::Array<juce::Point<int>>& points);

/** C's atoi: leading white space, an optional sign, then digits up to the first other
    character; no digits give 0; out of range saturates. */
int readAtoi (const juce::String& text);

/** The marker list of a parsed preset: the first and second attribute of every child of
    the root, in document order (a missing attribute reads 0). */
juce::Array<juce::Point<int>> xmlToPoints (const juce::XmlElement& root);

/** The marker list of a preset file; empty when the file is missing or does not parse
    as a whole (it is read with the strict reader for user files). */
juce::Array<juce::Point<int>> loadPoints (const juce::File& xmlFile);

/** The panel picture at a third of its width and height (truncating). */
juce::Image thumbnailOf (const juce::Image& panelImage);

/** The picture as JPEG bytes at the encoder's default quality; false when it is not
    valid or the encoder fails. */
bool encodeJpeg (const juce::Image& image, juce::MemoryBlock& outBytes);

/** A thumbnail from the preset folder, decoded by the decoder for pictures from users'
    files; an invalid image when the file is missing or is not a picture that decodes. */
juce::Image loadThumbnail (const juce::File& jpgFile);

/** The names (file names without extension) of the first `maxPresets` "*.xml" files
    directly in `folder`, in the order the listing yields them; empty when the folder is
    missing. */
juce::StringArray listPresetNames (const juce::File& folder);
} // namespace curves::presets
