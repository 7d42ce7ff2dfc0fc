/*
 * Lists the languages on offer, writes the two chosen settings into a parsed XML document, and
 * tests whether a folder is empty. applyChoices first makes sure an element exists, then
 * overwrites its leading text, so default texts last only where no choice follows. Saving the
 * document is left to the caller.
 */
#include "dialogs/SettingsDocument.h"

#include "core/ConfigXml.h"
#include "core/LanguageFiles.h"
#include "core/XmlLookup.h"

namespace config::settings
{
namespace
{
    /** The element `tagName` under `document`, appended with `id` and `text` when missing. */
    juce::XmlElement& findOrAppend (juce::XmlElement& document, const char* tagName, const char* id, const juce::String& text)
    {
        // An existing element is returned untouched; id and text apply only to a new one.
        if (auto* existing = findChildIgnoringCase (document, tagName))
            return *existing;

        auto* created = document.createNewChildElement (tagName);
        created->setAttribute (Xml::Attribute_id, id);
        created->addTextElement (text);
        return *created;
    }

    void setLeadingText (juce::XmlElement& element, const juce::String& text)
    {
        // Only the first child is replaced or preceded, so later children of the element stay. The
        // element takes ownership of the new text node.
        if (auto* first = element.getFirstChildElement(); first != nullptr && first->isTextElement())
            first->setText (text);
        else
            element.prependChildElement (juce::XmlElement::createTextElement (text));
    }
} // namespace

juce::StringArray listLanguageNames (const juce::File& languageFolder, const juce::String& builtInLanguage)
{
    juce::StringArray names;

    for (const auto& file : config::utils::listLanguageFiles (languageFolder))
        names.add (file.getFileNameWithoutExtension());

    // Added after the files, so it comes last; a file of the same name leaves two equal entries.
    names.add (builtInLanguage);
    names.removeEmptyStrings();
    return names;
}

void applyChoices (juce::XmlElement& document, const Choices& choices, const juce::String& homeFolder,
                   const juce::String& builtInLanguage)
{
    auto& location = findOrAppend (document, Xml::Node_midiDirLocation, "1", homeFolder);
    setLeadingText (location, choices.libraryFolder);

    auto& language = findOrAppend (document, Xml::Node_language, Xml::text_cn, builtInLanguage);
    setLeadingText (language, choices.language);

    findOrAppend (document, Xml::Node_multiLanguages, Xml::text_cn, builtInLanguage + "," + Xml::text_English);
}

bool isEmptyFolder (const juce::File& folder)
{
    // A missing path or a plain file counts as not empty, so false does not prove that the folder
    // has contents.
    if (! folder.isDirectory())
        return false;

    // The first entry settles the answer, so a large folder is not read through.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        juce::ignoreUnused (entry);
        return false;
    }

    return true;
}
} // namespace config::settings
