/*
 * Checks what HostVars::initConfigFile does to the user's data folder: what a first start creates,
 * what a later start replaces or repairs, and what it leaves alone when the configuration is
 * unreadable or writing fails. The tests run in the temporary home folder of DataFolderFixture.
 * Most follow one pattern: prepareUsedFolder builds a complete folder and puts recognisable user
 * content over some files, a further set-up runs, and the files are compared with either the
 * user's content or the shipped bytes. The last test only reads the default values of a new
 * HostVars.
 */
#include "core/HostVars.h"

#include "tests/core/DataFolderFixture.h"

#include "BinaryData.h"

#include <vector>

namespace
{
// English.xml doubles as the sample for the whole group in the later tests, which edit and compare
// that file alone.
const char* const languageFiles[] = { "English.xml", "German.xml", "French.xml",
                                      "Italian.xml", "JP.xml", "Russia.xml" };

// The order counts: the default configuration is compared with this list position by position.
// Legato is at index 7 and Pizzicato at 8, which the test for a missing articulation relies on.
const char* const articulations[] = { "Normal", "Accent", "Staccato", "Marcato",
                                      "Sustain", "Tremolo", "Trill", "Legato",
                                      "Pizzicato", "glissIn", "glissOut", "glissTo",
                                      "Crescendo", "Decrescendo", "Cres-decres", "Decres-cres" };

// Both texts differ from the shipped files, so a replaced file can be told from a kept one.
const char* const userLanguageText = "<language id=\"en\"><item id=\"1\">mine</item></language>";
const char* const userDemoText = "my own demo";

/** The bytes shipped for a file, read from the resource table by the generator's own name
    for it ("English.xml" is English_xml), not through the set-up's lookup: when that lookup
    fails, the set-up writes empty files, and the tests must see that as a failure. */
juce::MemoryBlock shipped (const char* fileName)
{
    int size = 0;
    // Only the dot is replaced, which is enough for the names used here; a name with a space or
    // hyphen would need more. The temporary string lives until the call returns, so the pointer
    // into it stays valid.
    const auto* data = BinaryData::getNamedResource (juce::String (fileName).replaceCharacter ('.', '_').toRawUTF8(), size);

    if (data == nullptr || size <= 0)
    {
        // Records a failure without ending the test, as this function returns a value. The empty
        // block it gives back is then refused by holdsShipped.
        ADD_FAILURE() << fileName << " is not shipped";
        return {};
    }

    return { data, (size_t) size };
}

// Builds the map with channel 1 everywhere except for Legato. A value such as "5" there differs
// from the default and shows whether a set-up kept the user's choice.
juce::String channelMapText (const juce::String& legatoChannel)
{
    juce::String text = "  <phraseChannelMap>\n";

    for (auto* name : articulations)
        text << "    <" << name << " channel=\"" << (juce::String (name) == "Legato" ? legatoChannel : "1") << "\"/>\n";

    return text + "  </phraseChannelMap>\n";
}

// The language JP and the folder /music/library differ from the defaults, so a set-up that fell
// back to default values would show. Either argument may be empty, which gives a file without that
// element.
juce::String userConfig (const juce::String& configElement, const juce::String& channelMap)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvanta>\n  " + configElement
         + "\n  <language id=\"cn\">JP</language>\n"
           "  <midiDirLocation id=\"1\">/music/library</midiDirLocation>\n"
         + channelMap + "</Korvanta>\n";
}

// getChildByName compares case exactly, but one case stores the element as "config". The result
// belongs to parent and is valid only as long as that is.
juce::XmlElement* childIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

// Counts instead of stopping at the first match, so a repair that adds a second Config element
// beside a "config" is noticed.
int countChildrenIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    int count = 0;

    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            ++count;

    return count;
}
} // namespace

//==============================================================================
class HostVarsTest : public DataFolderFixture
{
protected:
    // Each call uses a new HostVars, as a new program start would, so only the files carry
    // anything from one call to the next.
    void runSetUp()
    {
        HostVars vars;
        vars.initConfigFile();
    }

    /** A data folder as the user has it after a while: every file present, the English
        language file and the demo edited by the user. */
    void prepareUsedFolder (const juce::String& configText)
    {
        // The set-up has to come first: it creates the folders and all shipped files. Run after
        // the three writes, it could already act on the given configuration.
        runSetUp();
        writeText (languageFolder().getChildFile ("English.xml"), userLanguageText);
        writeText (dataFolder().getChildFile ("demo.mid"), userDemoText);
        writeText (configFile(), configText);
    }

    bool holdsShipped (const juce::File& file, const char* fileName) const
    {
        const auto resource = shipped (fileName);
        // An empty resource never counts as a match, or an empty file would pass when the look-up
        // fails.
        return ! resource.isEmpty() && readBytes (file) == resource;
    }
};

TEST_F (HostVarsTest, FirstStartBuildsFolderTreeFilesAndDefaultConfig)
{
    runSetUp();

    for (auto* folder : { "Language", "Phrase", "Tmp" })
        EXPECT_TRUE (dataFolder().getChildFile (folder).isDirectory()) << folder;

    for (auto* name : languageFiles)
        EXPECT_TRUE (holdsShipped (languageFolder().getChildFile (name), name)) << name;

    EXPECT_TRUE (holdsShipped (dataFolder().getChildFile ("demo.mid"), "demo.mid"));
    EXPECT_TRUE (holdsShipped (dataFolder().getChildFile ("Phrase/factory.pfs"), "factory.pfs"));

    juce::String expected;
    // The whole document is fixed to the byte: CRLF line ends, an empty line after the
    // declaration, and non-ASCII characters written as numeric references. The MIDI folder
    // defaults to the user's home folder, which is the temporary one here.
    expected << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
             << "<Korvanta>\r\n"
             << "  <Config Version=\"13\"/>\r\n"
             << "  <multiLanguages id=\"cn\">&#31616;&#20307;&#20013;&#25991;,English</multiLanguages>\r\n"
             << "  <language id=\"cn\">English</language>\r\n"
             << "  <midiDirLocation id=\"1\">" << home.getFullPathName() << "</midiDirLocation>\r\n"
             << "  <phraseChannelMap>\r\n";

    for (auto* name : articulations)
        expected << "    <" << name << " channel=\"1\"/>\r\n";

    expected << "  </phraseChannelMap>\r\n"
             << "</Korvanta>\r\n";

    EXPECT_EQ (configFile().loadFileAsString(), expected);

    // The text above is what a reader sees once the character references are resolved.
    const auto parsed = juce::XmlDocument::parse (configFile());
    ASSERT_NE (parsed, nullptr);
    // The four references must resolve to four characters, spelled out here as three UTF-8 bytes
    // each.
    EXPECT_EQ (parsed->getChildByName ("multiLanguages")->getAllSubText(),
               juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87,English"));

    // No temporary file is left beside what was written.
    juce::Array<juce::File> leftovers;
    dataFolder().findChildFiles (leftovers, juce::File::findFiles, true, "*_temp*");
    EXPECT_TRUE (leftovers.isEmpty());
}

TEST_F (HostVarsTest, LaterStartKeepsUserFilesAndCurrentConfigByteForByte)
{
    prepareUsedFolder (userConfig ("<Config Version=\"13\"/>", channelMapText ("5")));
    // Read back from the disk rather than taken from the string, so the comparison is between two
    // states of the same file.
    const auto configBefore = readBytes (configFile());

    runSetUp();

    EXPECT_EQ (languageFolder().getChildFile ("English.xml").loadFileAsString(), userLanguageText);
    EXPECT_EQ (dataFolder().getChildFile ("demo.mid").loadFileAsString(), userDemoText);
    EXPECT_EQ (readBytes (configFile()), configBefore);
}

// Each case starts from a used folder with one particular Config element, runs the set-up and
// checks the language file, the demo and the configuration separately. A second run then has to
// leave everything as it is.
TEST_F (HostVarsTest, StoredVersionDecidesWhichShippedFilesAreReplaced)
{
    struct Case
    {
        const char* why;
        const char* configElement;
        bool languageReplaced;
        bool demoReplaced;
        bool configRewritten;
        // Applies to the rows that leave it out. Only the row for version 14 sets it, because a
        // newer version is not lowered to 13.
        const char* versionAfter = "13";
    };

    // Version 12 brings back the language file but keeps the demo, while version 1 replaces both.
    // A version read as 0 keeps the demo too, so the demo does not simply follow from a low
    // number. A missing Config element is not treated like version 0: the element is added, and no
    // shipped file is replaced.
    const Case cases[] = {
        { "current version",                    "<Config Version=\"13\"/>",                false, false, false },
        { "newer version",                      "<Config Version=\"14\"/>",                false, false, false, "14" },
        { "version 12",                         "<Config Version=\"12\"/>",                true,  false, true },
        { "version 1 also replaces the demo",   "<Config Version=\"1\"/>",                 true,  true,  true },
        { "no attribute reads as 0",            "<Config/>",                               true,  false, true },
        { "not a number reads as 0",            "<Config Version=\"abc\"/>",               true,  false, true },
        { "tag matched ignoring case",          "<config Version=\"12\"/>",                true,  false, true },
        { "version read by its name",           "<Config Build=\"5\" Version=\"13\"/>",    false, false, false },
        { "missing Config element is added",    "",                                        false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Removes what the case before left behind; otherwise the set-up inside prepareUsedFolder
        // would start from that configuration.
        home.getChildFile (".config").deleteRecursively();
        prepareUsedFolder (userConfig (c.configElement, channelMapText ("5")));
        const auto configBefore = readBytes (configFile());

        runSetUp();

        const auto english = languageFolder().getChildFile ("English.xml");
        const auto demo = dataFolder().getChildFile ("demo.mid");

        if (c.languageReplaced)
            EXPECT_TRUE (holdsShipped (english, "English.xml"));
        else
            EXPECT_EQ (english.loadFileAsString(), userLanguageText);

        if (c.demoReplaced)
            EXPECT_TRUE (holdsShipped (demo, "demo.mid"));
        else
            EXPECT_EQ (demo.loadFileAsString(), userDemoText);

        // Compares in both directions: a case that expects no rewrite fails on a single changed
        // byte, and one that expects a rewrite fails if the file stayed the same.
        EXPECT_EQ (readBytes (configFile()) != configBefore, c.configRewritten);

        const auto root = juce::XmlDocument::parse (configFile());
        ASSERT_NE (root, nullptr);
        // Together with the look-up below, which ignores case, this accepts either spelling of the
        // tag but not two elements.
        EXPECT_EQ (countChildrenIgnoringCase (*root, "Config"), 1);
        EXPECT_EQ (childIgnoringCase (*root, "Config")->getStringAttribute ("Version"), c.versionAfter);

        // Everything else the user chose survives the repair.
        EXPECT_EQ (root->getChildByName ("language")->getAllSubText(), "JP");
        EXPECT_EQ (root->getChildByName ("midiDirLocation")->getAllSubText(), "/music/library");
        EXPECT_EQ (root->getChildByName ("phraseChannelMap")->getChildByName ("Legato")->getStringAttribute ("channel"), "5");

        // A repaired file is current: the next start changes nothing more.
        writeText (english, userLanguageText);
        // The user's text was just put back into the language file, so a second replacement would
        // be visible there as well as in the configuration.
        const auto configAfter = readBytes (configFile());
        runSetUp();
        EXPECT_EQ (readBytes (configFile()), configAfter);
        EXPECT_EQ (english.loadFileAsString(), userLanguageText);
    }
}

TEST_F (HostVarsTest, MissingArticulationIsAppendedAndOthersKept)
{
    // The text to remove must match the output of channelMapText exactly, including indentation
    // and line end, or the map would stay complete. Trill gets channel 7 to show that existing
    // entries keep their values.
    auto mapWithoutLegato = channelMapText ("5").replace ("    <Legato channel=\"5\"/>\n", "")
                                                .replace ("<Trill channel=\"1\"/>", "<Trill channel=\"7\"/>");
    prepareUsedFolder (userConfig ("<Config Version=\"13\"/>", mapWithoutLegato));

    runSetUp();

    const auto root = juce::XmlDocument::parse (configFile());
    ASSERT_NE (root, nullptr);
    auto* map = root->getChildByName ("phraseChannelMap");
    ASSERT_NE (map, nullptr);
    // The 15 entries that were left plus the added Legato. The count is fatal because the checks
    // below use index 15.
    ASSERT_EQ (map->getNumChildElements(), 16);

    EXPECT_EQ (map->getChildByName ("Trill")->getStringAttribute ("channel"), "7");
    EXPECT_EQ (map->getChildElement (15)->getTagName(), "Legato");
    EXPECT_EQ (map->getChildElement (15)->getStringAttribute ("channel"), "1");
    // Pizzicato has moved up from index 8 to 7 and stays there, which shows that Legato went to
    // the end and not back to its old place.
    EXPECT_EQ (map->getChildElement (7)->getTagName(), "Pizzicato");

    // A file without any map gets the whole default one.
    writeText (configFile(), userConfig ("<Config Version=\"13\"/>", {}));
    runSetUp();

    const auto repaired = juce::XmlDocument::parse (configFile());
    ASSERT_NE (repaired, nullptr);
    auto* newMap = repaired->getChildByName ("phraseChannelMap");
    ASSERT_NE (newMap, nullptr);
    ASSERT_EQ (newMap->getNumChildElements(), 16);

    // Unlike the repaired map above, a map built from nothing follows the default order, with
    // Legato at index 7 again.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (newMap->getChildElement (i)->getTagName(), articulations[i]);
        EXPECT_EQ (newMap->getChildElement (i)->getStringAttribute ("channel"), "1");
    }
}

TEST_F (HostVarsTest, DeletedOrEmptiedShippedFilesAreWrittenAgain)
{
    runSetUp();

    struct Case { const char* why; const char* resource; juce::File file; bool emptyInsteadOfDeleted; };

    // The configuration written by the first set-up is current, so it is the missing or empty file
    // that causes the rewrite here, not an old version.
    const Case cases[] = {
        { "deleted factory package", "factory.pfs", dataFolder().getChildFile ("Phrase/factory.pfs"), false },
        { "deleted demo",            "demo.mid",    dataFolder().getChildFile ("demo.mid"),           false },
        { "emptied demo",            "demo.mid",    dataFolder().getChildFile ("demo.mid"),           true },
        { "emptied language file",   "English.xml", languageFolder().getChildFile ("English.xml"),    true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        // An emptied file still exists with zero bytes, so a check for existence alone would not
        // bring it back.
        if (c.emptyInsteadOfDeleted)
            writeText (c.file, {});
        else
            ASSERT_TRUE (c.file.deleteFile());

        runSetUp();
        EXPECT_TRUE (holdsShipped (c.file, c.resource));
    }
}

TEST_F (HostVarsTest, UnreadableConfigIsLeftUntouchedAndEmptyOneGetsDefaults)
{
    const juce::String broken[] = {
        "<Korvanta><Config Version=\"12\"><language>English</lang",   // cut inside a closing tag
        "<Korvanta><Config Version=\"12\"/><language>English",         // cut inside a text
        "<Korvanta><Config Version=\"12\"/>&nbsp;</Korvanta>",         // unknown entity
        "Version=12",
    };

    for (const auto& text : broken)
    {
        SCOPED_TRACE (text);
        // From the second text on, the set-up in here meets the broken configuration of the round
        // before. That does no harm, since the three files are written afresh afterwards.
        prepareUsedFolder (text);

        runSetUp();

        // The broken text must stay exactly as it was, so the user can still mend it by hand.
        EXPECT_EQ (configFile().loadFileAsString(), text);
        // Version 12 would have replaced the language files; nothing was read, so nothing was.
        EXPECT_EQ (languageFolder().getChildFile ("English.xml").loadFileAsString(), userLanguageText);
    }

    // A zero-byte file holds nothing to keep: it gets the default document.
    writeText (configFile(), {});
    // The difference from the broken texts is the size: zero bytes are treated like a missing
    // configuration, while any unreadable content is kept.
    runSetUp();

    const auto root = juce::XmlDocument::parse (configFile());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Korvanta");
    EXPECT_EQ (root->getChildByName ("language")->getAllSubText(), "English");
}

TEST_F (HostVarsTest, UnwritableDataFolderEndsSetUpQuietly)
{
    // Where the data folder should go there is a file of the user's: it stays as it was.
    const auto blocker = home.getChildFile (".config");
    // .config is the parent of the data folder. With a plain file in that place, none of the
    // folders below it can be created.
    writeText (blocker, "not a folder");

    runSetUp();

    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");

    // A file in place of the language folder stops the set-up before "Config.xml".
    ASSERT_TRUE (blocker.deleteFile());
    // This also creates the data folder itself, so the set-up gets one step further than before
    // and fails only at the language folder.
    writeText (dataFolder().getChildFile ("Language"), "in the way");

    runSetUp();

    EXPECT_EQ (dataFolder().getChildFile ("Language").loadFileAsString(), "in the way");
    EXPECT_FALSE (configFile().exists());

    // A disk that takes no writes (a read-only folder, a full disk): the set-up tries to
    // replace the old version's language files and the configuration, every write fails,
    // and the user's files stay complete. The failing writer stands in for the disk, since
    // tests run as root, which writes into read-only folders all the same.
    ASSERT_TRUE (dataFolder().getChildFile ("Language").deleteFile());
    // The version is 12 so that the set-up has a reason to write both the language files and the
    // configuration. The real writer is still used here, which restores the language folder.
    prepareUsedFolder (userConfig ("<Config Version=\"12\"/>", channelMapText ("5")));
    const auto configBefore = readBytes (configFile());
    std::vector<juce::String> attempts;

    // The given function takes the place of the normal writer. It notes each target and reports
    // failure without touching the disk, so attempts shows what was tried and in which order.
    HostVars().initConfigFile ([&attempts] (const juce::File& target, const void*, size_t)
    {
        attempts.push_back (target.getFileName());
        return false;
    });

    // German.xml and the others are missing from the list because the first failure ends that
    // group. The demo is missing because version 12 does not replace it.
    EXPECT_EQ (attempts, (std::vector<juce::String> { "English.xml", "Config.xml" }))
        << "the first failed language file ends the replacement; the configuration is tried all the same";
    // Failed writes must leave the old content whole, neither emptied nor cut short.
    EXPECT_EQ (readBytes (configFile()), configBefore);
    EXPECT_EQ (languageFolder().getChildFile ("English.xml").loadFileAsString(), userLanguageText);
}

TEST_F (HostVarsTest, DefaultsOfTheHostValues)
{
    const HostVars vars;
    // Exact comparison is fine for these floating-point values, as each is a constant that can be
    // stored without rounding.
    EXPECT_EQ (vars.bpm.load(), 120.0);
    EXPECT_EQ (vars.sampleRate.load(), 44100.0);
    EXPECT_EQ (vars.ticksPerQuarter.load(), 960.0);
    // 3840 ticks are four quarter notes of 960 ticks, one bar in 4/4, which fits the single bar
    // per clip checked below.
    EXPECT_EQ (vars.clipLengthTicks.load(), 3840.0);
    EXPECT_EQ (vars.playSpeed.load(), 1.0f);
    EXPECT_EQ (vars.selectedClipIndex, -1);
    EXPECT_TRUE (vars.isMidiEnable.load());
    EXPECT_FALSE (vars.isLoopEnabled.load());
    EXPECT_EQ (vars.horizontalZoom.load(), 2.0f);
    // The middle of the 14-bit MIDI pitch bend range from 0 to 16383, the value for no bend.
    EXPECT_EQ (vars.pitchBendCentre, 8192);
    EXPECT_EQ (vars.barsPerClip, 1);
    EXPECT_FALSE (vars.lastParms.isValid());
}
