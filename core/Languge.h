#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace config
{
/**
    The language and configuration service: interface texts by id in the user's language,
    and the parsed "Config.xml" of the per-user data folder.

    Not a singleton. Every class that derives from it (the processor, the editor, a few
    dialogs) gets its own instance with its own copy of "Config.xml" and its own view of
    the language tree, so the service needs neither the processor nor the editor. The
    constructor reads the two files once; the texts of an instance never change
    afterwards, even when "Config.xml" is rewritten. The built-in Simplified-Chinese
    texts are one constant table shared by all instances (config::getBuiltInText).

    The parses themselves are kept once per process (config::XmlFileCache): an instance
    made while neither file has changed parses nothing and shares the language tree of
    the instances before it; a changed or new file is parsed again.

    The service only reads files. Creating and repairing the data folder is
    HostVars::initConfigFile; the settings and channel-map panels change `configXml` and
    write it back themselves (through SafeFileWriter).

    Every failure falls back silently: a missing or broken "Config.xml" leaves the
    built-in texts, the home folder as library folder and channel 1 for every
    articulation; a missing or broken language file leaves the built-in texts.

    Threads: an instance has no lock. The processor's instance is built and asked for its
    texts in the processor's constructor; every other instance lives on the message
    thread. The audio thread never asks for a text.

    Fields are public because the settings and channel-map panels read and change some of
    them directly.
*/
class Languge
{
public:
    /** Builds the paths, then reads "Config.xml" and the language file of the language
        it names. Creates no folder and writes nothing. */
    Languge();

    /** Not virtual: an instance is never deleted through a pointer to this base. */
    ~Languge();

    //==============================================================================
    /** The interface text for a text id ("1" to "264", or one of the two named keys).

        Looks in the loaded language file first (items matched by their `id` attribute,
        whatever their tag), then in the built-in table. Never null: an id that no table
        holds gives the empty text, and an item present in the language file with empty
        content also gives the empty text.

        The result is NUL-terminated UTF-8; read it with juce::String::fromUTF8 (or
        juce::CharPointer_UTF8) and keep the string, not the pointer. The pointer stays
        valid for the life of this instance.
    */
    const char* GetLanguage (const juce::String& textId) const;

    /** General form of GetLanguage: looks the id up under the given attribute name of the
        language file's elements (exact, case-sensitive), then in the built-in table. */
    const char* GetLanguage (const juce::String& attributeName, const juce::String& textId) const;

    //==============================================================================
    /** Parses "Config.xml" into `configXml` and takes `currentLanguage` from its
        `language` element (blanks trimmed).

        Returns false when the file is missing (nothing changes), when it does not parse
        (`configXml` becomes empty), or when it has no `language` element or that element
        is empty (`currentLanguage` keeps its value). Does not reload the language file.
    */
    bool readConfig();

    /** Parses the language file named by `currentLanguage` into `languageXml`: the file
        of that name in the language folder, or else the first of that name in its
        subfolders, in the order the settings panel lists them
        (config::utils::findLanguageFile).

        Returns false for the built-in language, for a name that is not a plain file name
        (path separators, "." or ".."), for a missing file (the previous tree stays) and
        for a file that does not parse (`languageXml` becomes empty, the built-in texts
        serve). The constructor is its only caller.
    */
    bool readLanguage();

    /** Full path of the MIDI library folder from `midiDirLocation`, or the user's home
        folder when there is no configuration, no such element or only blanks in it. The
        folder itself is not tested. */
    juce::String getLocationDirPath() const;

    /** Adds the default articulation channel map (every articulation on channel "1") to
        `configXml` when it has no `phraseChannelMap` element at all; an existing map is
        left as it is. Changes memory only; does nothing without a configuration. */
    void checkPhraseChannelMapElement();

    /** MIDI channel (1..16) mapped to an articulation name (matched ignoring case).

        Calls checkPhraseChannelMapElement first. Returns 1 without a configuration, for
        a missing articulation, for an element without attributes and for any value that
        is not a number from 1 to 16, so no note is ever sent on channel 0 or above 16.
    */
    int getChannelMapByArc (const juce::String& articulationName);

    //==============================================================================
    /** Root of the last parse of "Config.xml" by readConfig; empty when the file was
        missing at construction or did not parse. */
    std::unique_ptr<juce::XmlElement> configXml;

    /** Root of the loaded language file; empty when the built-in texts serve. Shared with
        the other instances that loaded the same file unchanged, so it is never changed. */
    std::shared_ptr<const juce::XmlElement> languageXml;

    /** Name of the per-user data folder ("Korvanta"). */
    juce::String appFolderName;

    /** A file name kept beside the paths ("Last_tmp.xml"); nothing reads it. */
    juce::String lastTmpFileName;

    /** Full path of the data folder: the user's application data folder + "/" + appFolderName. */
    juce::String dataDir;

    /** Full path of the language folder: dataDir + "/Language". */
    juce::String langDir;

    /** Full path of "Config.xml" in the data folder. */
    juce::String configFilePath;

    /** Name of the built-in language, Simplified Chinese ("简体中文"). */
    juce::String defaultLanguage;

    /** Name of the language in use, as read from "Config.xml"; defaultLanguage until then. */
    juce::String currentLanguage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Languge)
};
} // namespace config
