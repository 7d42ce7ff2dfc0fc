#pragma once

#include <juce_core/juce_core.h>

namespace config::utils
{
/**
    The language files a user can choose: every "*.xml" file in `languageFolder` and its
    subfolders, hidden files and hidden folders left out, in the order the file system
    lists them (a subfolder's files come where the subfolder is met). A missing folder
    gives an empty list.

    The settings panel offers their names (file names without extension) and start-up
    loads the one "Config.xml" names, so both must see the same list.
*/
juce::Array<juce::File> listLanguageFiles (const juce::File& languageFolder);

/**
    The file of the language `name` (a plain file name, never a path): `languageFolder`
    / `name` + ".xml" when that file exists, otherwise the first file of
    listLanguageFiles whose name is `name` + ".xml", found in a subfolder. Names are
    compared as the platform's file system compares them. Returns juce::File() when
    no file has that name.
*/
juce::File findLanguageFile (const juce::File& languageFolder, const juce::String& name);
} // namespace config::utils
