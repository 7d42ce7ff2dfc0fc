/*
 * Runs config::Languge against real files in a data folder made for each test. Constructing an
 * instance reads "Config.xml" for the chosen language, then looks for that language's file;
 * GetLanguage answers from the file and falls back to the built-in table. Tests therefore write
 * their files first and construct afterwards, and some run HostVars().initConfigFile() in between
 * as the set-up step. They also cover the folder path and the channel map taken from the same
 * configuration, including damaged files, and that instances share an unchanged language document
 * but not their configuration.
 */
#include "core/Languge.h"

#include "core/BuiltInTextTable.h"
#include "core/HostVars.h"
#include "core/LanguageFiles.h"

#include "tests/core/DataFolderFixture.h"

#include "BinaryData.h"

#include <vector>

namespace
{
// Serves both as a language name in the configuration and as the expected built-in text of id
// "71".
const juce::String chinese = juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87");

juce::String text (const char* utf8) { return juce::String::fromUTF8 (utf8); }

juce::String configWith (const juce::String& children)
{
    // The children are pasted in unescaped, so a caller can pass several elements, or none for a
    // configuration that names no language.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvanta>\n  <Config Version=\"13\"/>\n"
         + children + "\n</Korvanta>\n";
}

juce::String configForLanguage (const juce::String& language)
{
    return configWith ("<language id=\"cn\">" + language + "</language>");
}
} // namespace

//==============================================================================
class LangugeTest : public DataFolderFixture
{
protected:
    // The folder is created after the base set-up has run. A failure here is fatal, so the test
    // body is not run without it.
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        ASSERT_TRUE (languageFolder().createDirectory().wasOk());
    }

    /** The answers every language must give for the ids the language files do not carry. */
    static void expectIdsOutsideTheLanguageFiles (const config::Languge& lang)
    {
        EXPECT_EQ (text (lang.GetLanguage ("166")), "Arpeggio");
        EXPECT_EQ (text (lang.GetLanguage ("262")), "");
        // Ids compare as text, not as numbers: "01" finds nothing although "1" exists.
        EXPECT_EQ (text (lang.GetLanguage ("01")), "");
        EXPECT_EQ (text (lang.GetLanguage ("u8char_DefaultSansSerifTypefaceName")),
                   text ("\xe9\x98\xbf\xe9\x87\x8c\xe5\xb7\xb4\xe5\xb7\xb4\xe6\x99\xae\xe6\x83\xa0\xe4\xbd\x93"));
        EXPECT_EQ (text (lang.GetLanguage ("u8char_soffVesion")), "   v 2.0.22");
    }

    /** True when every text answers from the built-in table. */
    static void expectBuiltInTexts (const config::Languge& lang)
    {
        // A null document is how an instance shows that no language file is in use. The texts
        // below must then come from the table.
        EXPECT_EQ (lang.languageXml, nullptr);
        EXPECT_EQ (text (lang.GetLanguage ("71")), chinese);
        EXPECT_EQ (text (lang.GetLanguage ("47")), config::getBuiltInText ("47"));
        // The English word would show that an English file had been picked up after all, for
        // instance one left in a subfolder.
        EXPECT_NE (text (lang.GetLanguage ("47")), "Cancel");
        expectIdsOutsideTheLanguageFiles (lang);
    }
};

TEST_F (LangugeTest, EnglishAnswersEveryIdFromItsFileAndTheRestFromTheBuiltInTable)
{
    HostVars().initConfigFile(); // a fresh folder chooses English

    const config::Languge lang;
    EXPECT_EQ (lang.currentLanguage, "English");
    ASSERT_NE (lang.languageXml, nullptr);

    // The shipped file itself, not what the set-up's own lookup found: a failed lookup
    // would write an empty file and must fail here.
    const auto shipped = juce::XmlDocument::parse (juce::String::fromUTF8 (BinaryData::English_xml, BinaryData::English_xmlSize));
    ASSERT_NE (shipped, nullptr);

    // Counts the items compared, so a shipped file that parses but holds few or no items cannot
    // pass by leaving the loop with nothing to do.
    int checked = 0;

    for (auto* item : shipped->getChildWithTagNameIterator ("item"))
    {
        const auto id = item->getStringAttribute ("id");
        SCOPED_TRACE (id);
        EXPECT_EQ (text (lang.GetLanguage (id)), item->getAllSubText());
        ++checked;
    }

    EXPECT_GT (checked, 200);

    EXPECT_EQ (text (lang.GetLanguage ("1")), "(Ctrl + K) \nShortCut Introduction"); // CR LF read as one line feed
    EXPECT_EQ (text (lang.GetLanguage ("47")), "Cancel");
    // The file holds the backslashes and hex digits as plain characters, and they must come back
    // undecoded. The built-in table answers the same id with real Chinese text.
    EXPECT_EQ (text (lang.GetLanguage ("71")), "\\xe7\\xae\\x80\\xe4\\xbd\\x93\\xe4\\xb8\\xad\\xe6\\x96\\x87");
    expectIdsOutsideTheLanguageFiles (lang);
}

TEST_F (LangugeTest, BuiltInTableServesWhenNoUsableLanguageFileIsNamed)
{
    // A valid language file outside the language folder that a path could reach.
    writeText (dataFolder().getChildFile ("evil.xml"), "<language><item id=\"47\">EVIL</item></language>");
    // This file has a plain name that exists in the tree, so the "sub/English" case below fails to
    // load because of the separator in the configured name and not because nothing is there.
    writeText (languageFolder().getChildFile ("sub/English.xml"), "<language><item id=\"47\">SUB</item></language>");
    writeText (languageFolder().getChildFile ("Broken.xml"), "this is not XML at all");
    writeText (languageFolder().getChildFile ("Empty.xml"), {});

    // Language files that JUCE's parser took in part, or expanded: only whole, plain
    // documents count.
    writeText (languageFolder().getChildFile ("Cut.xml"), "<language><item id=\"47\">Half</item></langu");
    writeText (languageFolder().getChildFile ("Unclosed.xml"), "<language><item id=\"47\">Half</item></language");
    writeText (languageFolder().getChildFile ("Entity.xml"),
               "<!DOCTYPE language [<!ENTITY e \"EVIL\">]><language><item id=\"47\">&e;</item></language>");
    writeText (languageFolder().getChildFile ("TwoRoots.xml"),
               "<language><item id=\"47\">One</item></language><language/>");
    writeText (languageFolder().getChildFile ("Ampersand.xml"), "<language><item id=\"47\">A & B</item></language>");

    // An empty optional means no configuration file at all, while an empty string means a file
    // with nothing in it. Both must end in the built-in texts.
    struct Case { const char* why; std::optional<juce::String> config; };

    const Case cases[] = {
        { "no configuration file",        std::nullopt },
        { "Chinese chosen",               configForLanguage (chinese) },
        { "no file of that name",         configForLanguage ("Klingon") },
        { "language file is not XML",     configForLanguage ("Broken") },
        { "language file is empty",       configForLanguage ("Empty") },
        { "language file cut off",        configForLanguage ("Cut") },
        { "root tag without its bracket", configForLanguage ("Unclosed") },
        { "language file with entities",  configForLanguage ("Entity") },
        { "language file with two roots", configForLanguage ("TwoRoots") },
        { "language file with a bare &",  configForLanguage ("Ampersand") },
        { "path out of the folder",       configForLanguage ("../evil") },
        { "path into a subfolder",        configForLanguage ("sub/English") },
        { "parent folder name",           configForLanguage ("..") },
        { "current folder name",          configForLanguage (".") },
        { "unparsable configuration",     juce::String ("<Korvanta><language>English</lang") },
        { "empty configuration",          juce::String() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Removes the previous case's file; otherwise the case without a configuration would read
        // the one before it.
        configFile().deleteFile();

        if (c.config.has_value())
            writeText (configFile(), *c.config);

        config::Languge lang;
        expectBuiltInTexts (lang);
        // Asking again after construction must still report failure. The folder and channel
        // lookups that follow must give their defaults too, even where the configuration itself is
        // readable.
        EXPECT_FALSE (lang.readLanguage());
        EXPECT_EQ (lang.getLocationDirPath(), home.getFullPathName());
        EXPECT_EQ (lang.getChannelMapByArc ("Legato"), 1);
    }
}

TEST_F (LangugeTest, LanguageFileInASubfolderLoadsByItsPlainName)
{
    struct File { const char* path; const char* text47; };

    // The folder is emptied before each layout, so a "Custom.xml" from one case cannot satisfy the
    // next. The configuration is written once and survives this.
    const auto writeLanguageFiles = [this] (const std::vector<File>& files)
    {
        ASSERT_TRUE (languageFolder().deleteRecursively());
        ASSERT_TRUE (languageFolder().createDirectory().wasOk());

        for (const auto& file : files)
            writeText (languageFolder().getChildFile (file.path),
                       "<language><item id=\"47\">" + juce::String (file.text47) + "</item></language>");
    };

    struct Case { const char* why; std::vector<File> files; std::optional<juce::String> expected47; };

    // The near names guard against loose matching: "Custom2.xml" shares the start of the wanted
    // name and "ustom.xml" its end. In the last case "Custom.xml" is itself a folder, so a match
    // by name alone is not enough.
    const Case cases[] = {
        { "only in a subfolder",               { { "more/Custom.xml", "sub" } },                               juce::String ("sub") },
        { "deeper down",                       { { "a/b/c/Custom.xml", "deep" } },                             juce::String ("deep") },
        { "the folder's own file comes first", { { "a/Custom.xml", "sub" }, { "Custom.xml", "top" } },         juce::String ("top") },
        { "other names only",                  { { "more/Custom2.xml", "no" }, { "more/ustom.xml", "no" } },  std::nullopt },
        { "a hidden subfolder is not listed",  { { ".hidden/Custom.xml", "hidden" } },                         std::nullopt },
        { "a folder is not a file",            { { "more/Custom.xml/English.xml", "inner" } },                 std::nullopt },
    };

    writeText (configFile(), configForLanguage ("Custom"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        writeLanguageFiles (c.files);

        const config::Languge lang;
        EXPECT_EQ (lang.currentLanguage, "Custom") << "the plain name, as the file stores it";

        if (c.expected47.has_value())
        {
            EXPECT_EQ (text (lang.GetLanguage ("47")), *c.expected47);
        }
        else
        {
            expectBuiltInTexts (lang);
        }
    }

    // In two subfolders: the one the settings panel lists first.
    writeLanguageFiles ({ { "one/Custom.xml", "one" }, { "two/Custom.xml", "two" } });
    // Which subfolder comes first is not fixed by this test, so it asks the listing. Each file's
    // text equals its folder's name: if "two" is listed first, the expected text is "two".
    const auto listed = config::utils::listLanguageFiles (languageFolder());
    ASSERT_EQ (listed.size(), 2);
    EXPECT_EQ (text (config::Languge().GetLanguage ("47")), listed[0].getParentDirectory().getFileName());
}

TEST_F (LangugeTest, EachNewInstanceSharesTheUnchangedLanguageFileAndSeesEveryChange)
{
    HostVars().initConfigFile(); // English

    const config::Languge first;
    const config::Languge second;
    ASSERT_NE (first.languageXml, nullptr);
    // Pointer equality is the point here: two parses of the same file would hold equal texts at
    // different addresses.
    EXPECT_EQ (first.languageXml.get(), second.languageXml.get()) << "the unchanged file is not parsed again";

    // Rewritten at once with the same size: a time-and-size key could miss it.
    const auto english = languageFolder().getChildFile ("English.xml");
    const auto original = english.loadFileAsString();
    ASSERT_TRUE (original.contains (">Cancel<"));
    writeText (english, original.replace (">Cancel<", ">Cancxl<"));

    const config::Languge afterEdit;
    // The new instance must see the edit while `first` stays alive and still uses the old
    // document, so a change has to lead to a new document and not to an update of the shared one.
    EXPECT_EQ (text (afterEdit.GetLanguage ("47")), "Cancxl");
    EXPECT_EQ (text (first.GetLanguage ("47")), "Cancel") << "an instance keeps the texts it was made with";

    // A new language file, then "Config.xml" choosing it and changing a channel in place.
    writeText (languageFolder().getChildFile ("Custom.xml"), "<language><item id=\"47\">Custom</item></language>");

    // The two rounds write configurations of equal length that differ in one digit, and the
    // language file stays as it is. The second round must answer 4, so the configuration's content
    // has to be read anew.
    for (const auto* channel : { "3", "4" })
    {
        SCOPED_TRACE (channel);
        writeText (configFile(), configWith ("<language id=\"cn\">Custom</language><phraseChannelMap><Legato channel=\""
                                             + juce::String (channel) + "\"/></phraseChannelMap>"));
        config::Languge lang;
        EXPECT_EQ (text (lang.GetLanguage ("47")), "Custom");
        EXPECT_EQ (lang.getChannelMapByArc ("Legato"), juce::String (channel).getIntValue());
    }

    // Instances change their own copy of "Config.xml" only.
    config::Languge changed;
    ASSERT_NE (changed.configXml, nullptr);
    changed.configXml->deleteAllChildElementsWithTagName ("phraseChannelMap");
    // The file still holds channel 4 from the last round above. An answer of 1, the default, would
    // mean that the deletion had reached a copy shared between instances.
    EXPECT_EQ (config::Languge().getChannelMapByArc ("Legato"), 4);
}

TEST_F (LangugeTest, ConfigThatTheSetUpLeavesAloneAsUnreadableGivesNoLanguageEither)
{
    writeText (languageFolder().getChildFile ("Custom.xml"), "<language><item id=\"47\">Custom cancel</item></language>");

    const juce::String complete = "<Korvanta><Config Version=\"13\"/><language id=\"cn\">Custom</language>"
                                  "<midiDirLocation id=\"1\">/music/library</midiDirLocation></Korvanta>";

    struct Case { const char* why; juce::String config; };

    // Dropping four characters leaves "</Korva" at the end, and dropping one leaves "</Korvanta".
    // The language element is whole in all three texts, so a parser that keeps what it has read so
    // far would still find "Custom".
    const Case cases[] = {
        { "cut off inside the closing tag", complete.dropLastCharacters (4) },
        { "closing tag without its bracket", complete.dropLastCharacters (1) },
        { "an unknown entity", complete.replace ("</Korvanta>", "&nbsp;</Korvanta>") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        writeText (configFile(), c.config);

        HostVars().initConfigFile();
        // Unchanged text is the evidence that the set-up did not take the file as readable.
        // Without it the checks below would be about a file the set-up had rewritten.
        ASSERT_EQ (configFile().loadFileAsString(), c.config) << "the set-up found it unreadable";

        config::Languge lang;
        EXPECT_FALSE (lang.readConfig());
        // The half-read document must be dropped, not kept for other lookups: the folder below
        // falls back to the home folder although "/music/library" stands in the text.
        EXPECT_EQ (lang.configXml, nullptr);
        EXPECT_NE (lang.currentLanguage, "Custom");
        EXPECT_EQ (lang.getLocationDirPath(), home.getFullPathName());
        expectBuiltInTexts (lang);
    }

    // The whole file is read by both.
    writeText (configFile(), complete);
    // The set-up runs on the readable file too and must keep both the chosen language and the
    // folder.
    HostVars().initConfigFile();
    const config::Languge lang;
    EXPECT_EQ (lang.currentLanguage, "Custom");
    EXPECT_EQ (text (lang.GetLanguage ("47")), "Custom cancel");
    EXPECT_EQ (lang.getLocationDirPath(), "/music/library");
}

TEST_F (LangugeTest, LanguageFileLookupFollowsDocumentOrderAndKeepsEmptyItems)
{
    // Each item sets up one rule of the lookup: a repeated id, a match under another tag, an empty
    // item, a line break with a trailing blank, a nested element, and an item found by an
    // attribute other than its id.
    writeText (languageFolder().getChildFile ("Custom.xml"),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<language id=\"xx\">\r\n"
               "  <item id=\"1\">first</item>\r\n"
               "  <item id=\"1\">second</item>\r\n"
               "  <other id=\"2\">from another tag</other>\r\n"
               "  <item id=\"3\"></item>\r\n"
               "  <item id=\"4\">line one\r\nline two </item>\r\n"
               "  <item id=\"5\"><b>bold</b></item>\r\n"
               "  <item key=\"k\" id=\"6\">by key</item>\r\n"
               "</language>\r\n");
    // Blanks and line breaks around the name must be trimmed, or the lookup would search for a
    // file whose name contains them.
    writeText (configFile(), configForLanguage ("  Custom \r\n "));

    const config::Languge lang;
    EXPECT_EQ (lang.currentLanguage, "Custom");

    struct Case { const char* id; juce::String expected; };

    // For id "1" the first of the two items wins. For "2" the tag name plays no part. For "5" the
    // text sits inside a nested element, which gives an empty answer and not "bold".
    const Case cases[] = {
        { "1",  "first" },
        { "2",  "from another tag" },
        { "3",  "" },                               // an empty item hides the built-in text
        { "4",  "line one\nline two " },
        { "5",  "" },                               // first child is not text
        { "7",  config::getBuiltInText ("7") },     // not in the file
        { "01", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (text (lang.GetLanguage (c.id)), c.expected);
    }

    // If the built-in text of "3" were empty as well, the case above could not tell an empty item
    // from a fallback to the table.
    EXPECT_NE (config::getBuiltInText ("3"), "");
    // The two-argument form takes an attribute name and its value. The name is matched with case,
    // so "Key" does not find the `key` attribute.
    EXPECT_EQ (text (lang.GetLanguage ("key", "k")), "by key");
    EXPECT_EQ (text (lang.GetLanguage ("Key", "k")), "");
}

TEST_F (LangugeTest, InstanceBuiltBeforeTheSetUpKeepsBuiltInTexts)
{
    // Built while the folder holds neither a configuration nor a language file.
    const config::Languge early;
    HostVars().initConfigFile();
    const config::Languge late;

    // Checked after the set-up has written its files, to show that a living instance does not pick
    // them up; only one constructed later does.
    expectBuiltInTexts (early);
    EXPECT_EQ (text (late.GetLanguage ("47")), "Cancel");
}

TEST_F (LangugeTest, ReadConfigKeepsTheLanguageWhenTheElementIsMissingOrEmpty)
{
    const juce::String configs[] = { configWith ("<midiDirLocation id=\"1\">/x</midiDirLocation>"),
                                     configWith ("<language id=\"cn\"/>"),
                                     configWith ("<LANGUAGE id=\"cn\">   </LANGUAGE>") };

    config::Languge lang;

    for (const auto& configText : configs)
    {
        SCOPED_TRACE (configText);
        writeText (configFile(), configText);
        // Set afresh in each round to a name that none of the configurations contains, so an
        // overwrite with an empty or default name would be noticed.
        lang.currentLanguage = "JP";

        EXPECT_FALSE (lang.readConfig());
        EXPECT_EQ (lang.currentLanguage, "JP");
        // The configuration was read even though the call returned false. Here false means that no
        // language name was found, and the other settings stay available.
        EXPECT_NE (lang.configXml, nullptr);
    }
}

TEST_F (LangugeTest, LocationDirPathFallsBackToTheHomeFolder)
{
    struct Case { const char* why; juce::String element; juce::String expected; };

    const auto homePath = home.getFullPathName();
    // The tag is found whatever its case, as "MidiDirLocation" shows. The path is trimmed but not
    // checked against the disk, so a folder that no longer exists is returned as written.
    const Case cases[] = {
        { "no element",           {},                                                           homePath },
        { "blanks only",          "<midiDirLocation id=\"1\">   </midiDirLocation>",            homePath },
        { "empty element",        "<midiDirLocation id=\"1\"/>",                                homePath },
        { "blanks trimmed",       "<MidiDirLocation id=\"1\">  /music/lib  </MidiDirLocation>", "/music/lib" },
        { "deleted folder as is", "<midiDirLocation id=\"1\">/no/such/folder</midiDirLocation>", "/no/such/folder" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        writeText (configFile(), configWith (c.element));
        EXPECT_EQ (config::Languge().getLocationDirPath(), c.expected);
    }
}

TEST_F (LangugeTest, ChannelMapAnswersOnlyChannelsOneToSixteen)
{
    // Ten entries, most of them at or past an edge of the range: 16 is the highest accepted value,
    // while 0, 17 and -3 fall outside. "abc" holds no number, a leading blank before 7 is allowed,
    // and one entry has no channel attribute.
    writeText (configFile(), configWith ("<phraseChannelMap>"
                                         "<Normal channel=\"16\"/>"
                                         "<Accent channel=\"abc\"/>"
                                         "<Staccato channel=\"0\"/>"
                                         "<Marcato channel=\"17\"/>"
                                         "<Sustain channel=\" 7\"/>"
                                         "<Tremolo/>"
                                         "<Legato channel=\"5\"/>"
                                         "<Pizzicato channel=\"-3\"/>"
                                         "<glissIn channel=\"+9\"/>"
                                         "<glissOut channel=\"18446744073709551621\"/>"
                                         "</phraseChannelMap>"));
    config::Languge lang;

    struct Case { const char* name; int expected; };

    // Names match without regard to case. An unusable value, an absent entry and an empty name all
    // answer channel 1, so the caller cannot tell the default from a stored 1.
    const Case cases[] = {
        { "Normal", 16 }, { "legato", 5 }, { "LEGATO", 5 }, { "Sustain", 7 },
        { "Accent", 1 }, { "Staccato", 1 }, { "Marcato", 1 }, { "Tremolo", 1 },
        { "Pizzicato", 1 }, { "Trill", 1 }, { "", 1 },
        { "glissIn", 9 },      // a sign is read as atoi reads it
        { "glissOut", 1 },     // 2^64 + 5 must not wrap round to channel 5
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (lang.getChannelMapByArc (c.name), c.expected);
    }

    // An existing map is not completed: "Trill" stays absent.
    auto* map = lang.configXml->getChildByName ("phraseChannelMap");
    // Still the ten entries written above, after all the lookups, including those for names that
    // are not in the map.
    EXPECT_EQ (map->getNumChildElements(), 10);
    EXPECT_EQ (map->getChildByName ("Trill"), nullptr);

    // Without a map the default one is added in memory only.
    writeText (configFile(), configForLanguage (chinese));
    config::Languge withoutMap;
    // The default map puts the phrases on channel 1, so the answer is the same as without a map;
    // the checks below show that the elements were really added.
    EXPECT_EQ (withoutMap.getChannelMapByArc ("Legato"), 1);
    auto* added = withoutMap.configXml->getChildByName ("phraseChannelMap");
    ASSERT_NE (added, nullptr);
    EXPECT_EQ (added->getNumChildElements(), 16);
    // Index 14 is the fifteenth of the sixteen default entries, so this also pins their order.
    EXPECT_EQ (added->getChildElement (14)->getTagName(), "Cres-decres");
    EXPECT_EQ (added->getChildElement (14)->getStringAttribute ("channel"), "1");
    // The file must match what was written character for character, which shows that the added map
    // was not saved.
    EXPECT_EQ (configFile().loadFileAsString(), configForLanguage (chinese));

    // Without any configuration there is nothing to add to.
    configFile().deleteFile();
    config::Languge withoutConfig;
    // Called directly with a null document: it must return without creating one, and the lookup
    // after it must still give channel 1.
    withoutConfig.checkPhraseChannelMapElement();
    EXPECT_EQ (withoutConfig.configXml, nullptr);
    EXPECT_EQ (withoutConfig.getChannelMapByArc ("Legato"), 1);
    // Neither construction nor the lookups may bring a configuration file into being; in these
    // tests that is left to the set-up.
    EXPECT_FALSE (configFile().exists());
}
