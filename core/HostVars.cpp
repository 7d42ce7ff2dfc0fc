#include "core/HostVars.h"

#include "core/ConfigFile.h"
#include "core/ConfigPhrase.h"
#include "core/ConfigXml.h"
#include "core/SafeFileWriter.h"
#include "core/StrictXmlReader.h"
#include "core/notePitchBendCache.h"

#if __has_include("BinaryData.h")
 #include "BinaryData.h"
 #define KORVANTA_HAS_BINARY_DATA 1
#else
 #define KORVANTA_HAS_BINARY_DATA 0
#endif

#include <cstdlib>
#include <limits>

namespace
{
    constexpr const char* dataFolderName = "Korvanta";
    constexpr const char* languageFolderName = "Language";
    constexpr const char* locationIdValue = "1";
    constexpr const char* defaultChannel = "1";
    constexpr int firstVersion = 1;

    const char* const languageFileNames[] = { config::file::EnglishXML, config::file::GermanXML,
                                              config::file::FrenchXML,  config::file::ItalianXML,
                                              config::file::jpXML,      config::file::RussiaXML };

    juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, juce::StringRef tagName)
    {
        for (auto* child : parent.getChildIterator())
            if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tagName))
                return child;

        return nullptr;
    }

    // A zero-byte file (a write cut short by a crash, a full disk) counts as missing.
    bool needsWriting (const juce::File& file)
    {
        return ! file.existsAsFile() || file.getSize() == 0;
    }

    /** Writes the embedded file of that name over the target. Without such a resource an
        empty file is created where none was, but an existing file is never emptied. */
    bool writeEmbeddedFile (const juce::File& target, const char* fileName, const HostVars::FileWriter& writeFile)
    {
        const void* data = nullptr;
        size_t size = 0;

        if (! HostVars::findEmbeddedFile (fileName, data, size) && target.existsAsFile() && target.getSize() > 0)
            return true;

        return writeFile (target, data, size);
    }

    bool writeXml (const juce::File& target, const juce::XmlElement& root, const HostVars::FileWriter& writeFile)
    {
        const auto text = root.toString();
        return writeFile (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    bool writeLanguageFiles (const juce::File& languageFolder, bool onlyMissing, const HostVars::FileWriter& writeFile)
    {
        for (auto* name : languageFileNames)
        {
            const auto file = languageFolder.getChildFile (name);

            if (onlyMissing && ! needsWriting (file))
                continue;

            if (! writeEmbeddedFile (file, name, writeFile))
                return false;
        }

        return true;
    }

    juce::XmlElement* addDefaultPhraseChannelMap (juce::XmlElement& root)
    {
        auto* map = root.createNewChildElement (config::Xml::Node_phraseChannelMap);

        for (const auto& articulation : config::phrase::ss)
            map->createNewChildElement (articulation)->setAttribute (config::Xml::Attribute_channel, defaultChannel);

        return map;
    }

    std::unique_ptr<juce::XmlElement> createDefaultConfig()
    {
        auto root = std::make_unique<juce::XmlElement> (dataFolderName);

        root->createNewChildElement (config::Xml::Node_Config)
            ->setAttribute (config::Xml::Attribute_Version, config::Xml::Attribute_Version_Value);

        const auto chinese = juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"); // 简体中文

        auto* languages = root->createNewChildElement (config::Xml::Node_multiLanguages);
        languages->setAttribute (config::Xml::Attribute_id, config::Xml::text_cn);
        languages->addTextElement (chinese + "," + config::Xml::text_English);

        auto* language = root->createNewChildElement (config::Xml::Node_language);
        language->setAttribute (config::Xml::Attribute_id, config::Xml::text_cn);
        language->addTextElement (config::Xml::text_English);

        auto* location = root->createNewChildElement (config::Xml::Node_midiDirLocation);
        location->setAttribute (config::Xml::Attribute_id, locationIdValue);
        location->addTextElement (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName());

        addDefaultPhraseChannelMap (*root);
        return root;
    }

    /** The stored version: the integer value of the `Version` attribute, 0 when it is
        absent or not a number. */
    int readVersion (const juce::XmlElement& configElement)
    {
        if (! configElement.hasAttribute (config::Xml::Attribute_Version))
            return 0;

        // Leading blanks and a sign are accepted; digits that overflow saturate.
        const auto value = std::strtoll (configElement.getStringAttribute (config::Xml::Attribute_Version).toRawUTF8(), nullptr, 10);
        return (int) juce::jlimit<long long> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
    }

    /** Brings the version up to date, replacing the shipped files an older version came
        with. Returns true when the document changed. */
    bool repairVersion (juce::XmlElement& root, const juce::File& languageFolder, const juce::File& demoFile,
                        const HostVars::FileWriter& writeFile)
    {
        auto* configElement = findChildIgnoringCase (root, config::Xml::Node_Config);

        if (configElement == nullptr)
        {
            root.createNewChildElement (config::Xml::Node_Config)
                ->setAttribute (config::Xml::Attribute_Version, config::Xml::Attribute_Version_Value);
            return true;
        }

        const auto version = readVersion (*configElement);

        if (version == firstVersion && demoFile.existsAsFile())
            writeEmbeddedFile (demoFile, config::file::demoMidiFile, writeFile);

        if (version >= juce::String (config::Xml::Attribute_Version_Value).getIntValue())
            return false;

        writeLanguageFiles (languageFolder, false, writeFile);
        configElement->setAttribute (config::Xml::Attribute_Version, config::Xml::Attribute_Version_Value);
        return true;
    }

    /** Adds the channel map, or the articulations an existing map lacks (on channel "1");
        existing entries keep their channels. Returns true when the document changed. */
    bool repairPhraseChannelMap (juce::XmlElement& root)
    {
        auto* map = findChildIgnoringCase (root, config::Xml::Node_phraseChannelMap);

        if (map == nullptr)
        {
            addDefaultPhraseChannelMap (root);
            return true;
        }

        bool changed = false;

        for (const auto& articulation : config::phrase::ss)
        {
            if (findChildIgnoringCase (*map, articulation) == nullptr)
            {
                map->createNewChildElement (articulation)->setAttribute (config::Xml::Attribute_channel, defaultChannel);
                changed = true;
            }
        }

        return changed;
    }
} // namespace

//==============================================================================
HostVars::HostVars() = default;

HostVars::~HostVars() = default;

juce::File HostVars::getDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (dataFolderName);
}

bool HostVars::findEmbeddedFile (const juce::String& fileName, const void*& outData, size_t& outSize)
{
    outData = nullptr;
    outSize = 0;

   #if KORVANTA_HAS_BINARY_DATA
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        if (fileName != juce::String::fromUTF8 (BinaryData::originalFilenames[i]))
            continue;

        int size = 0;

        if (auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size))
        {
            outData = data;
            outSize = (size_t) size;
            return true;
        }
    }
   #else
    juce::ignoreUnused (fileName);
   #endif

    return false;
}

//==============================================================================
void HostVars::initConfigFile()
{
    initConfigFile (SafeFileWriter::writeBytes);
}

void HostVars::initConfigFile (const FileWriter& writeFile)
{
    const auto dataFolder = getDataFolder();
    const auto languageFolder = dataFolder.getChildFile (languageFolderName);
    const auto phraseFolder = dataFolder.getChildFile (config::file::phraseFolderName);
    const auto tmpFolder = dataFolder.getChildFile (config::file::tmpFolderName);

    for (const auto& folder : { dataFolder, languageFolder, phraseFolder, tmpFolder })
        if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
            return;

    if (! writeLanguageFiles (languageFolder, true, writeFile))
        return;

    // The demo file is a convenience: failing to write it does not stop the set-up.
    const auto demoFile = dataFolder.getChildFile (config::file::demoMidiFile);

    if (needsWriting (demoFile))
        writeEmbeddedFile (demoFile, config::file::demoMidiFile, writeFile);

    const auto factoryPackage = phraseFolder.getChildFile (config::file::factoryPackageFile);

    if (needsWriting (factoryPackage) && ! writeEmbeddedFile (factoryPackage, config::file::factoryPackageFile, writeFile))
        return;

    // A zero-byte configuration holds nothing to keep; it is treated as missing so that
    // the settings panels, which only rewrite a file they can read, work again.
    const auto configFile = dataFolder.getChildFile (config::file::str_ConfigFilename);

    if (! configFile.exists() || (configFile.existsAsFile() && configFile.getSize() == 0))
    {
        writeXml (configFile, *createDefaultConfig(), writeFile);
        return;
    }

    // A file that does not parse may still be the user's work: leave it untouched.
    auto root = StrictXmlReader::parseDocument (configFile);

    if (root == nullptr)
        return;

    const bool versionChanged = repairVersion (*root, languageFolder, demoFile, writeFile);
    const bool mapChanged = repairPhraseChannelMap (*root);

    if (versionChanged || mapChanged)
        writeXml (configFile, *root, writeFile);
}

void HostVars::releaseCache()
{
    // The one place the owning raw pointers of padNotes are deleted; an OwnedArray
    // deletes its notes from the last to the first.
    for (auto& entry : padNotes)
        delete entry.second;

    padNotes.clear();
}
