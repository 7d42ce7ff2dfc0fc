#include "core/SafeFileWriter.h"

bool SafeFileWriter::writeBytes (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    if (data == nullptr && numBytes > 0)
        return false;

    if (! target.getParentDirectory().isDirectory())
        return false;

    // The temporary file is a hidden sibling of the target, so the final rename stays on
    // one file system and is atomic. Its destructor removes it whenever we bail out.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        if (numBytes > 0 && ! out.write (data, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

bool SafeFileWriter::writeText (const juce::File& target, const juce::String& text)
{
    return writeBytes (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool SafeFileWriter::writeXml (const juce::File& target,
                               const juce::XmlElement& element,
                               const juce::XmlElement::TextFormat& format)
{
    return writeText (target, element.toString (format));
}
