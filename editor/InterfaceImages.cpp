/*
 * Turns pictures compiled into the binary into JUCE images and cuts areas or halves out of them;
 * an invalid image passes through the cutting functions as an invalid image.
 */
#include "editor/InterfaceImages.h"

#include "BinaryData.h"

namespace config::utils
{
juce::Image loadEmbeddedImage (const char* resourceName)
{
    int numBytes = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, numBytes);

    if (data == nullptr || numBytes <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, numBytes);
}

juce::Image cutImage (const juce::Image& sheet, juce::Rectangle<int> area)
{
    if (! sheet.isValid())
        return {};

    return sheet.getClippedImage (area);
}

juce::Image leftHalf (const juce::Image& sheet)
{
    return cutImage (sheet, { 0, 0, sheet.getWidth() / 2, sheet.getHeight() });
}

juce::Image rightHalf (const juce::Image& sheet)
{
    // With an odd width the last column falls in neither half: a 41-pixel sheet gives columns 0-19
    // and 20-39.
    return cutImage (sheet, { sheet.getWidth() / 2, 0, sheet.getWidth() / 2, sheet.getHeight() });
}
} // namespace config::utils
