#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The file system calls of the curve presets, as replaceable functions.

    Presets are files the user keeps: `writeXml` and `writeBytes` replace a file only
    after a complete, checked write to a temporary file beside it (SafeFileWriter), so a
    failure leaves the old file. Tests, which run as root where permissions cannot make a
    write fail, replace single members to make one step fail.

    Every member returns true on success. Message thread only.
*/
struct PresetFileOperations
{
    /** Makes the folder and its parents (true when it already exists). */
    std::function<bool (const juce::File& folder)> createFolder;

    /** Writes the element as an XML document in JUCE's default text format. */
    std::function<bool (const juce::File& target, const juce::XmlElement& element)> writeXml;

    /** Writes the bytes. */
    std::function<bool (const juce::File& target, const juce::MemoryBlock& bytes)> writeBytes;

    /** Deletes the file (true when it is gone). */
    std::function<bool (const juce::File& target)> deleteFile;

    /** The real operations. */
    static PresetFileOperations standard();
};
