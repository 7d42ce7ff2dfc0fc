#pragma once

#include <juce_core/juce_core.h>

namespace config::settings
{
/**
    What the settings panel reads from the data folder and writes into "Config.xml", as
    plain functions over files and XML elements, so the rules can be tested without a
    window. Message thread in practice; they keep no state.
*/

/**
    The languages the settings panel offers: the name (without extension) of every file
    config::utils::listLanguageFiles finds (the "*.xml" files of `languageFolder` and its
    subfolders, hidden ones left out, in listing order), then `builtInLanguage` (the texts
    that need no file). Empty names are dropped. A missing folder gives the built-in
    language alone. Start-up finds a chosen name's file in the same list.
*/
juce::StringArray listLanguageNames (const juce::File& languageFolder, const juce::String& builtInLanguage);

/** The two settings the panel edits. */
struct Choices
{
    /** The MIDI library folder, as typed or chosen (not tested for existence). */
    juce::String libraryFolder;
    /** The language name, as the language box shows it. */
    juce::String language;
};

/**
    Writes the choices into a parsed "Config.xml" (its document element), keeping
    everything else as it was.

    The elements are found by name ignoring case. Missing ones are appended in the order
    `midiDirLocation` (id "1", `homeFolder`), `language` (id "cn", `builtInLanguage`) and
    `multiLanguages` (id "cn", `builtInLanguage` + ",English"), as the set-up writes them;
    then the text of `midiDirLocation` becomes the library folder and that of `language`
    the language. An existing `multiLanguages` is left alone. An element whose first child
    is not text (an empty `<midiDirLocation/>` written by hand) gets the text put in front,
    so a choice is never dropped and the next start reads it.
*/
void applyChoices (juce::XmlElement& document, const Choices& choices, const juce::String& homeFolder,
                   const juce::String& builtInLanguage);

/** True when `folder` is a folder that holds nothing, hidden entries included. */
bool isEmptyFolder (const juce::File& folder);
} // namespace config::settings
