// "Config.xml" (with its channel map) and a language file, as a user may edit or share
// them: the first byte chooses which file the rest becomes. The set-up reads and repairs
// "Config.xml"; the language service reads both and answers texts, the library folder and
// articulation channels from them.
#include "tests/fuzz/FuzzSupport.h"

#include "core/ConfigPhrase.h"
#include "core/HostVars.h"
#include "core/Languge.h"
#include "core/StrictXmlReader.h"

namespace
{
const juce::String plainConfig = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvanta><Config Version=\"13\"/>"
                                 "<language id=\"cn\">Fuzz</language></Korvanta>\n";
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::Input input (data, size);
    const auto isLanguageFile = (input.byte() & 1) != 0;

    const auto dataFolder = HostVars::getDataFolder();
    const auto configFile = dataFolder.getChildFile ("Config.xml");
    const auto languageFile = dataFolder.getChildFile ("Language").getChildFile ("Fuzz.xml");

    if (isLanguageFile)
    {
        fuzz::writeFile (configFile, plainConfig.toRawUTF8(), plainConfig.getNumBytesAsUTF8());
        fuzz::writeFile (languageFile, input.rest(), input.restSize());
    }
    else
    {
        fuzz::writeFile (configFile, input.rest(), input.restSize());
        languageFile.deleteFile();
    }

    HostVars().initConfigFile();

    config::Languge lang;
    lang.readLanguage();

    for (const auto* id : { "1", "47", "64", "166", "262", "u8char_soffVesion" })
        juce::ignoreUnused (juce::String::fromUTF8 (lang.GetLanguage (id)));

    juce::ignoreUnused (lang.getLocationDirPath());

    for (const auto& articulation : config::phrase::ss)
    {
        const auto channel = lang.getChannelMapByArc (articulation);

        if (channel < 1 || channel > 16)
            std::abort();
    }

    // Whatever the set-up wrote back must read again.
    if (configFile.getSize() > 0 && lang.configXml != nullptr && StrictXmlReader::parseDocument (configFile) == nullptr)
        std::abort();

    return 0;
}
