/*
 * Binds the replaceable preset calls to the real disk.
 */
#include "curves/PresetFileOperations.h"

#include "core/SafeFileWriter.h"

PresetFileOperations PresetFileOperations::standard()
{
    PresetFileOperations ops;
    // Success also needs the folder to be there afterwards.
    ops.createFolder = [] (const juce::File& folder) { return folder.createDirectory().wasOk() && folder.isDirectory(); };
    ops.writeXml = [] (const juce::File& target, const juce::XmlElement& element)
    { return SafeFileWriter::writeXml (target, element); };
    ops.writeBytes = [] (const juce::File& target, const juce::MemoryBlock& bytes)
    { return SafeFileWriter::writeBytes (target, bytes.getData(), bytes.getSize()); };
    // A file that was already missing counts as deleted, but one that still exists afterwards does
    // not.
    ops.deleteFile = [] (const juce::File& target) { return target.deleteFile() && ! target.exists(); };
    return ops;
}
