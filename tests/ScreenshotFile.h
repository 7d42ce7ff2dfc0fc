#pragma once

#include <juce_graphics/juce_graphics.h>

/** Writes a test's picture as a PNG file for a person to look at, replacing an older one;
    true when the whole file was written. */
inline bool saveScreenshot (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
