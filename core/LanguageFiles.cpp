#include "core/LanguageFiles.h"

namespace config::utils
{
namespace
{
    constexpr const char* languageFilePattern = "*.xml";
    constexpr const char* languageFileExtension = ".xml";
} // namespace

juce::Array<juce::File> listLanguageFiles (const juce::File& languageFolder)
{
    juce::Array<juce::File> files;

    // JUCE's iterator does not follow a symbolic link back into a folder it is already in,
    // so a looping link in the folder cannot keep the listing going.
    if (languageFolder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (languageFolder, true, languageFilePattern,
                                                                juce::File::findFiles | juce::File::ignoreHiddenFiles))
            files.add (entry.getFile());

    return files;
}

juce::File findLanguageFile (const juce::File& languageFolder, const juce::String& name)
{
    if (name.isEmpty())
        return {};

    const auto fileName = name + languageFileExtension;
    const auto direct = languageFolder.getChildFile (fileName);

    if (direct.getParentDirectory() == languageFolder && direct.existsAsFile())
        return direct;

    // juce::File compares paths as the file system does: ignoring case where it does.
    for (const auto& file : listLanguageFiles (languageFolder))
        if (file == file.getParentDirectory().getChildFile (fileName))
            return file;

    return {};
}
} // namespace config::utils
