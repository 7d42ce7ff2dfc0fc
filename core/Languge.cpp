#include "core/Languge.h"

#include "core/BuiltInTextTable.h"
#include "core/ConfigFile.h"
#include "core/ConfigPhrase.h"
#include "core/ConfigXml.h"
#include "core/LanguageFiles.h"
#include "core/LanguageServiceCount.h"
#include "core/MidiRange.h"
#include "core/XmlFileCache.h"
#include "core/XmlLookup.h"

#include <atomic>
#include <cstdlib>

namespace config
{
namespace
{
    std::atomic<int> servicesMade { 0 };

    using midiRange::highestChannel;
    using midiRange::lowestChannel;
    constexpr const char* defaultChannel = "1";

    // The text of an element's first child node, or empty when that node is not text
    // (or there is none).
    juce::String firstChildText (const juce::XmlElement& element)
    {
        if (auto* first = element.getFirstChildElement())
            if (first->isTextElement())
                return first->getText();

        return {};
    }

    juce::String homeFolderPath()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    }

    bool isPlainFileName (const juce::String& name)
    {
        return name.isNotEmpty()
            && name != "." && name != ".."
            && juce::File::createLegalFileName (name) == name;
    }
} // namespace

//==============================================================================
Languge::Languge()
    : appFolderName ("Korvanta"),
      lastTmpFileName ("Last_tmp.xml")
{
    ++servicesMade;

    const auto appDataPath = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                 .getFullPathName();

    dataDir = appDataPath + "/" + appFolderName;
    langDir = appDataPath + "/" + appFolderName + "/" + "Language";
    configFilePath = dataDir + "/" + config::file::str_ConfigFilename;

    defaultLanguage = juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"); // 简体中文
    currentLanguage = defaultLanguage;

    readConfig();
    readLanguage();
}

Languge::~Languge() = default;

int languageServicesMade() noexcept
{
    return servicesMade.load();
}

//==============================================================================
const char* Languge::GetLanguage (const juce::String& textId) const
{
    return GetLanguage (config::Xml::Attribute_id, textId);
}

const char* Languge::GetLanguage (const juce::String& attributeName, const juce::String& textId) const
{
    // The pointers handed out point into the language tree, which lives as long as the
    // instance, or into the built-in table, a program constant.
    if (languageXml != nullptr)
    {
        for (auto* item : languageXml->getChildIterator())
        {
            if (item->isTextElement() || ! item->hasAttribute (attributeName))
                continue;

            if (item->getStringAttribute (attributeName) != textId)
                continue;

            if (auto* first = item->getFirstChildElement())
                if (first->isTextElement())
                    return first->getText().toRawUTF8();

            return "";
        }
    }

    return config::getBuiltInTextUtf8 (textId);
}

//==============================================================================
bool Languge::readConfig()
{
    if (configFilePath.isEmpty())
        return false;

    const juce::File file (configFilePath);

    if (! file.existsAsFile())
        return false;

    // The set-up leaves a file it cannot read completely alone; the same file gives no
    // language here either. A copy of the kept parse, as the settings and channel-map
    // panels change their instance's tree.
    const auto document = XmlFileCache::parse (file);
    configXml = document != nullptr ? std::make_unique<juce::XmlElement> (*document) : nullptr;

    if (configXml == nullptr)
        return false;

    auto* language = findChildIgnoringCase (*configXml, config::Xml::Node_language);

    if (language == nullptr || language->getFirstChildElement() == nullptr)
        return false;

    currentLanguage = firstChildText (*language).trim();
    return true;
}

bool Languge::readLanguage()
{
    if (currentLanguage == defaultLanguage)
        return false;

    // The name comes from a file the user can edit: only a plain name inside the language
    // folder is accepted, never a path.
    if (! isPlainFileName (currentLanguage) || langDir.isEmpty())
        return false;

    // The settings panel offers the files of the subfolders too, by their plain names:
    // the folder's own file of that name first, else the first one the panel lists.
    const auto file = config::utils::findLanguageFile (juce::File (langDir), currentLanguage);

    if (! file.existsAsFile())
        return false;

    // A language file may be edited or shared by anyone: only a whole, well-formed file
    // counts, and the built-in texts serve otherwise.
    languageXml = XmlFileCache::parse (file);
    return languageXml != nullptr;
}

juce::String Languge::getLocationDirPath() const
{
    if (configXml == nullptr)
        return homeFolderPath();

    auto* location = findChildIgnoringCase (*configXml, config::Xml::Node_midiDirLocation);

    if (location == nullptr)
        return homeFolderPath();

    const auto path = firstChildText (*location).trim();
    return path.isEmpty() ? homeFolderPath() : path;
}

void Languge::checkPhraseChannelMapElement()
{
    if (configXml == nullptr)
        return;

    if (findChildIgnoringCase (*configXml, config::Xml::Node_phraseChannelMap) != nullptr)
        return;

    auto* map = configXml->createNewChildElement (config::Xml::Node_phraseChannelMap);

    for (const auto& articulation : config::phrase::ss)
        map->createNewChildElement (articulation)->setAttribute (config::Xml::Attribute_channel, defaultChannel);
}

int Languge::getChannelMapByArc (const juce::String& articulationName)
{
    checkPhraseChannelMapElement();

    if (configXml == nullptr)
        return lowestChannel;

    auto* map = findChildIgnoringCase (*configXml, config::Xml::Node_phraseChannelMap);

    if (map == nullptr || map->getNumChildElements() == 0)
        return lowestChannel;

    auto* entry = findChildIgnoringCase (*map, articulationName);

    if (entry == nullptr || entry->getNumAttributes() == 0)
        return lowestChannel;

    // Read like atoi (leading blanks, an optional sign, then digits), but saturating
    // rather than wrapping on absurdly long numbers; anything that is not a channel
    // falls back to channel 1.
    const auto channel = std::strtoll (entry->getAttributeValue (0).toRawUTF8(), nullptr, 10);
    return (channel >= lowestChannel && channel <= highestChannel) ? (int) channel : lowestChannel;
}
} // namespace config
