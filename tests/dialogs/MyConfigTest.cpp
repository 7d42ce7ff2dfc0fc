/*
 * Tests the settings panel against a real configuration file on disk, and two document helpers
 * without a panel. The panel tests share a processor, an editor that is also the language service,
 * and a panel whose bubble and chooser hooks are replaced, so messages are recorded and choosers
 * are answered by the test. A typical test fills the fields, triggers a button, runs the message
 * loop and then compares the file, the last bubble and the editor's own copy of the settings. That
 * copy is separate from the file, so a test that rewrites the file to see it shown has the editor
 * read it again, or makes a new editor, before building the panel anew.
 */
#include "dialogs/MyConfig.h"

#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "core/StrictXmlReader.h"
#include "dialogs/SettingsDocument.h"
#include "tests/PixelCounts.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The bytes are spelled out so that the literal does not depend on the source file's encoding;
// twelve UTF-8 bytes decode to four characters.
const juce::String builtInLanguage = juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"); // 简体中文

/** What the panel last showed in a bubble, and where. */
struct Bubble
{
    // Compared with a control's address and not followed, since a rebuilt panel leaves an earlier
    // address stale.
    juce::Component* target = nullptr;
    juce::String text;
    // Counts the calls, because target and text alone cannot tell a repeated message from one left
    // over from before.
    int count = 0;
};
} // namespace

//==============================================================================
TEST (SettingsDocumentTest, LanguageListTakesXmlFilesOfSubfoldersButNotHiddenOnes)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("korvanta_languages", {}, false);
    // getNonexistentChildFile() only picks an unused name; creating the subfolder creates the
    // folder itself on the way.
    ASSERT_TRUE (folder.getChildFile ("more").createDirectory().wasOk());

    // Two of the four names qualify, one of them in the subfolder. With the built-in name that
    // makes the three entries expected below.
    for (const auto* name : { "English.xml", "more/JP.xml", ".Hidden.xml", "notes.txt" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<language id=\"x\"/>"));

    auto names = config::settings::listLanguageNames (folder, builtInLanguage);
    ASSERT_EQ (names.size(), 3);
    EXPECT_EQ (names[2], builtInLanguage) << "the built-in texts come last";
    // Only the last place is fixed. The order in which a folder scan finds files is up to the
    // system, so the other names are sorted before they are compared.
    names.remove (2);
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ("English", "JP"));

    // A folder that does not exist is no error: the list then holds the built-in name alone.
    EXPECT_EQ (config::settings::listLanguageNames (folder.getChildFile ("missing"), builtInLanguage),
               juce::StringArray (builtInLanguage));
    folder.deleteRecursively();
}

// Each row parses a document, lets applyChoices() change it in place and compares the result as a
// tree, so white space and quoting in the written form play no part.
TEST (SettingsDocumentTest, ChoicesReplaceTheirElementsAndKeepTheRest)
{
    const struct
    {
        const char* why;
        const char* before;
        const char* after;
    } cases[] = {
        { "a full file: the two texts change, the rest stays",
          "<Korvanta><Config Version=\"13\"/><multiLanguages id=\"cn\">a,b</multiLanguages><language id=\"cn\">English</language>"
          "<midiDirLocation id=\"1\">/old</midiDirLocation><phraseChannelMap><Normal channel=\"3\"/></phraseChannelMap></Korvanta>",
          "<Korvanta><Config Version=\"13\"/><multiLanguages id=\"cn\">a,b</multiLanguages><language id=\"cn\">JP</language>"
          "<midiDirLocation id=\"1\">/music</midiDirLocation><phraseChannelMap><Normal channel=\"3\"/></phraseChannelMap></Korvanta>" },
        { "missing elements are appended in the set-up's form, the location first",
          "<Korvanta><Config Version=\"13\"/></Korvanta>",
          "<Korvanta><Config Version=\"13\"/><midiDirLocation id=\"1\">/music</midiDirLocation><language id=\"cn\">JP</language>"
          "<multiLanguages id=\"cn\">\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87,English</multiLanguages></Korvanta>" },
        { "names are matched ignoring case; an empty element gets its text",
          "<Korvanta><MIDIDIRLOCATION id=\"1\"/><Language>English</Language><multilanguages/></Korvanta>",
          "<Korvanta><MIDIDIRLOCATION id=\"1\">/music</MIDIDIRLOCATION><Language>JP</Language><multilanguages/></Korvanta>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto document = juce::parseXML (juce::String::fromUTF8 (c.before));
        const auto expected = juce::parseXML (juce::String::fromUTF8 (c.after));
        ASSERT_TRUE (document != nullptr && expected != nullptr);
        // "/home/someone" occurs in no expected document: with a folder chosen, that path must not
        // find its way into the result.
        config::settings::applyChoices (*document, { "/music", "JP" }, "/home/someone", builtInLanguage);
        // The comparison goes through the children in sequence, and false makes the order of
        // attributes count too. An element appended in the wrong place therefore fails the row.
        EXPECT_TRUE (document->isEquivalentTo (expected.get(), false)) << document->toString();
    }
}

//==============================================================================
/**
    The panel on a processor's data folder, set up as at the first start (a "Config.xml"
    naming English, the shipped language files), with its file work observed.
*/
class MyConfigTest : public DataFolderFixture
{
protected:
    // Each object is built on the one before: the editor refers to the processor, and the panel is
    // given the editor. No configuration is written by hand here, unlike in EnglishEditorFixture.
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        processor = std::make_unique<PalvestrumAudioProcessor>();
        editor = std::make_unique<DialogTestSupport::LanguageEditor> (*processor);
        buildPanel();
    }

    // Takes the objects down in reverse order and before the base class. Left to the members' own
    // destructors, they would outlive the data folder fixture's TearDown().
    void TearDown() override
    {
        panel.reset();
        editor.reset();
        processor.reset();
        DataFolderFixture::TearDown();
    }

    // Replaces the panel and connects the hooks again. Whatever a test set on the old panel, such
    // as writeConfigFile, is gone afterwards and has to be set after this call.
    void buildPanel()
    {
        panel = std::make_unique<MyConfig> (editor.get());
        // A JUCE component starts out invisible, so without this the tests could not tell a panel
        // that hid itself after a submit.
        panel->setVisible (true);
        panel->onShowBubble = [this] (juce::Component* target, juce::String text)
        {
            bubble.target = target;
            bubble.text = text;
            ++bubble.count;
        };
        // Keeps the callback instead of opening a dialog. The test decides when to answer, and may
        // answer more than once.
        panel->launchChooser = [this] (juce::FileChooser&, int flags, std::function<void (const juce::File&)> onChosen)
        {
            chooserFlags.add (flags);
            answerChooser = std::move (onChosen);
        };
    }

    // Looks the text up through the editor, so expectations follow the language it has loaded
    // instead of repeating the wording.
    juce::String text (const char* textId) const { return config::utils::interfaceText (editor.get(), textId); }

    std::unique_ptr<PalvestrumAudioProcessor> processor;
    std::unique_ptr<DialogTestSupport::LanguageEditor> editor;
    std::unique_ptr<MyConfig> panel;
    Bubble bubble;
    // One entry for each launch; buildPanel() does not clear it.
    juce::Array<int> chooserFlags;
    // Belongs to the latest launch and is empty before the first one. After buildPanel() it still
    // points into the old panel, so a chooser has to be launched again before it is called.
    std::function<void (const juce::File&)> answerChooser;
};

TEST_F (MyConfigTest, ShowsTheShippedLanguagesTheCurrentOneAndTheLibraryFolder)
{
    auto& box = panel->languageCombo;
    const auto expected = config::settings::listLanguageNames (languageFolder(), builtInLanguage);
    ASSERT_GE (expected.size(), 7) << "six shipped files and the built-in texts";
    ASSERT_EQ (box.getNumItems(), expected.size());

    // Ids run one ahead of the index because a JUCE combo box keeps id 0 for "nothing selected":
    // the third name, at index 2, has id 3.
    for (int i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), expected[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    EXPECT_EQ (box.getText(), "English");
    EXPECT_EQ (box.getSelectedId(), expected.indexOf ("English") + 1);
    EXPECT_EQ (panel->libraryPathEditor.getText(), home.getFullPathName());
    EXPECT_EQ (panel->noteLabel.getText(), text ("100"));

    // A language the file names that no language file offers is still shown.
    writeText (configFile(), "<Korvanta><language>Klingon</language></Korvanta>");
    // The editor works from its own copy, so it has to read the changed file before a new panel
    // can show the name.
    editor->readConfig();
    buildPanel();
    EXPECT_EQ (panel->languageCombo.getText(), "Klingon");
    // Id 0 shows that the name is plain text in the box and not one of its items.
    EXPECT_EQ (panel->languageCombo.getSelectedId(), 0);
}

TEST_F (MyConfigTest, LanguageChosenFromASubfolderShowsItsTextsAndIsStoredByName)
{
    // A user's own language file, kept in a folder of its own inside the language folder.
    writeText (languageFolder().getChildFile ("mine/Custom.xml"),
               "<language id=\"xx\"><item id=\"98\">Send it</item><item id=\"99\">Leave it</item></language>");
    writeText (configFile(), "<Korvanta><Config Version=\"13\"/><language id=\"cn\">Custom</language></Korvanta>");

    // The next start: a new editor, and its settings panel.
    panel.reset();
    // The assignment destroys the old editor, which is why the panel that was given a pointer to
    // it had to go first.
    editor = std::make_unique<DialogTestSupport::LanguageEditor> (*processor);
    buildPanel();

    // The two captions come from items 98 and 99 of the file in the subfolder, so the plain name
    // "Custom" was enough to find it.
    EXPECT_EQ (panel->submitButton.getButtonText(), "Send it");
    EXPECT_EQ (panel->cancelButton.getButtonText(), "Leave it");
    EXPECT_EQ (panel->languageCombo.getText(), "Custom");
    EXPECT_NE (panel->languageCombo.getSelectedId(), 0) << "offered by the list, and chosen";

    // triggerClick() only posts the click. The handler runs once the message loop does, so the
    // checks have to wait for the pump.
    panel->submitButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    const auto after = juce::parseXML (configFile());
    ASSERT_NE (after, nullptr);
    EXPECT_EQ (after->getChildByName ("language")->getAllSubText(), "Custom") << "the plain name, never a path";
}

TEST_F (MyConfigTest, SubmitWritesTheChoicesIntoTheFileAndHides)
{
    const auto before = juce::parseXML (configFile());
    ASSERT_NE (before, nullptr);

    panel->libraryPathEditor.setText ("/music library");
    // Changes the box without a change callback, so what reaches the file comes from the submit
    // alone.
    panel->languageCombo.setText ("JP", juce::dontSendNotification);
    panel->submitButton.triggerClick();
    DialogTestSupport::pumpBriefly();

    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (bubble.count, 0);

    const auto after = juce::parseXML (configFile());
    ASSERT_NE (after, nullptr);
    EXPECT_EQ (after->getChildByName ("midiDirLocation")->getAllSubText(), "/music library");
    EXPECT_EQ (after->getChildByName ("language")->getAllSubText(), "JP");
    EXPECT_EQ (after->getChildByName ("Config")->getStringAttribute ("Version"), "13");
    // Compared with the map read before the submit: a setting the panel does not offer has to come
    // through unchanged.
    EXPECT_TRUE (after->getChildByName ("phraseChannelMap")->isEquivalentTo (before->getChildByName ("phraseChannelMap"), false));
    EXPECT_TRUE (configFile().loadFileAsString().contains ("\r\n")) << "CR LF line ends, as the set-up writes";
    // Nothing that looks like a temporary file may stay beside the configuration after a
    // successful write.
    EXPECT_EQ (configFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.tmp*").size(), 0);

    // The editor's own copy follows; the texts of the running window do not.
    EXPECT_EQ (editor->getLocationDirPath(), "/music library");
    EXPECT_EQ (text ("98"), "Submit");
}

TEST_F (MyConfigTest, SubmitAppendsAMissingLibraryFolderAtTheEndOfTheFile)
{
    writeText (configFile(), "<Korvanta><Config Version=\"13\"/><multiLanguages id=\"cn\">a,b</multiLanguages>"
                             "<language id=\"cn\">English</language><phraseChannelMap><Normal channel=\"3\"/></phraseChannelMap>"
                             "</Korvanta>");
    editor->readConfig();
    buildPanel();
    EXPECT_EQ (panel->libraryPathEditor.getText(), home.getFullPathName()) << "no folder in the file: the home folder";

    panel->libraryPathEditor.setText ("/music");
    panel->submitButton.triggerClick();
    DialogTestSupport::pumpBriefly();

    EXPECT_FALSE (panel->isVisible());
    const auto after = juce::parseXML (configFile());
    ASSERT_NE (after, nullptr);
    // The file had four elements, at indices 0 to 3, so the added one makes five and sits at index
    // 4.
    ASSERT_EQ (after->getNumChildElements(), 5);
    const auto* appended = after->getChildElement (4);
    EXPECT_EQ (appended->getTagName(), "midiDirLocation");
    EXPECT_EQ (appended->getStringAttribute ("id"), "1");
    EXPECT_EQ (appended->getAllSubText(), "/music");
    EXPECT_EQ (after->getChildElement (3)->getTagName(), "phraseChannelMap") << "the rest keeps its place";
    EXPECT_EQ (after->getChildByName ("multiLanguages")->getAllSubText(), "a,b");
}

// In each row the submit has to leave the panel open and the file as it was. The rows differ in
// whether the writer is reached and whether the user is told: an empty folder field stops the
// submit without a bubble.
TEST_F (MyConfigTest, SubmitThatCannotOrMustNotWriteKeepsTheFile)
{
    const struct
    {
        const char* why;
        const char* fileText; // nullptr: as it is (the set-up's file); "": no file
        const char* folder;
        bool writerFails;
        bool showsFailure;
    } cases[] = {
        { "empty folder field", nullptr, "", false, false },
        { "a write that fails", nullptr, "/music", true, true },
        { "a file that does not parse", "<Korvanta><language>English</language>", "/music", false, true },
        { "a file without a language, which the service does not read", "<Korvanta><Config Version=\"13\"/></Korvanta>",
          "/music", false, true },
        { "no file: only the set-up makes one", "", "/music", false, true },
    };

    // The rows with nullptr have to come first. They use the file as they find it, and a later row
    // replaces it with a text of its own.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);

        if (c.fileText != nullptr && *c.fileText == 0)
            ASSERT_TRUE (configFile().deleteFile());
        else if (c.fileText != nullptr)
            writeText (configFile(), c.fileText);

        buildPanel();
        bubble = {};
        auto writes = 0;
        // Stands in for the writer and touches no file. The count shows how far the submit got:
        // one call where the writer fails, none where the submit stops earlier.
        panel->writeConfigFile = [&] (const juce::File&, const juce::XmlElement&)
        {
            ++writes;
            return ! c.writerFails;
        };

        const auto bytesBefore = readBytes (configFile());
        panel->libraryPathEditor.setText (c.folder);
        panel->submitButton.triggerClick();
        DialogTestSupport::pumpBriefly();

        EXPECT_EQ (readBytes (configFile()), bytesBefore) << "the old file, byte for byte";
        // Empty bytes stand for a missing file here, so in the last row this checks that the
        // submit did not create one.
        EXPECT_EQ (configFile().existsAsFile(), ! bytesBefore.isEmpty());
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (writes, c.writerFails ? 1 : 0);
        EXPECT_EQ (bubble.count, c.showsFailure ? 1 : 0);

        if (c.showsFailure)
        {
            EXPECT_EQ (bubble.target, &panel->submitButton);
            EXPECT_EQ (bubble.text, text ("70"));
            EXPECT_NE (editor->getLocationDirPath(), "/music") << "the editor's copy stays the file's";
        }
    }
}

TEST_F (MyConfigTest, NameTheFileCannotCarryIsRefusedAndTheNextStartKeepsEverySetting)
{
    // A user's settings: a language, a library folder and a channel map of their own.
    auto document = juce::parseXML (configFile());
    ASSERT_NE (document, nullptr);
    // The first child of such an element is its text node, and setText() works on text nodes only;
    // the element and its attributes stay.
    document->getChildByName ("language")->getFirstChildElement()->setText ("JP");
    document->getChildByName ("midiDirLocation")->getFirstChildElement()->setText ("/music");
    auto* firstArticulation = document->getChildByName ("phraseChannelMap")->getFirstChildElement();
    ASSERT_NE (firstArticulation, nullptr);
    // The name is taken from the file instead of being written into the test, and is used at the
    // end to ask a fresh service for its channel.
    const auto articulation = firstArticulation->getTagName();
    firstArticulation->setAttribute ("channel", "3");
    ASSERT_TRUE (document->writeTo (configFile()));

    // Names a folder or a file on disk can have: ESC, SOH and the unit separator.
    const auto oddFolder = home.getChildFile (juce::String ("Songs") + juce::String::charToString (0x1b) + "[1m");
    ASSERT_TRUE (oddFolder.createDirectory().wasOk());
    // XML 1.0 has no way to carry these control characters, not even as character references,
    // although a file system accepts them in names.
    const auto oddLanguage = juce::String ("Mine") + juce::String::charToString (0x01);
    writeText (languageFolder().getChildFile (oddLanguage + ".xml"), "<language id=\"xx\"/>");

    const struct
    {
        const char* why;
        // Brings the odd name into the panel the way a user would. The panel is a parameter
        // because each row builds a new one.
        std::function<void (MyConfig&)> name;
        bool isFolder;
    } cases[] = {
        { "a folder chosen in the chooser",
          [&] (MyConfig& p)
          {
              p.chooseLibraryFolder();
              // Works only after chooseLibraryFolder(), which stores this panel's callback in
              // answerChooser.
              answerChooser (oddFolder);
          },
          true },
        { "a folder typed (pasted) into the field",
          [] (MyConfig& p)
          {
              // With everything selected, the inserted text replaces the old path instead of being
              // added to it.
              p.libraryPathEditor.selectAll();
              p.libraryPathEditor.insertTextAtCaret ("/music/new" + juce::String::charToString (0x1f));
          },
          true },
        { "a language file's name",
          [&] (MyConfig& p)
          {
              // Searched by text, since the item's position depends on the order in which the
              // folder scan found the files.
              for (int i = 0; i < p.languageCombo.getNumItems(); ++i)
                  if (p.languageCombo.getItemText (i) == oddLanguage)
                      p.languageCombo.setSelectedItemIndex (i, juce::dontSendNotification);
          },
          false },
    };

    // Taken once, before the loop, so each row is held against the same original and a change made
    // by an earlier row would show as well.
    const auto bytesBefore = readBytes (configFile());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        editor->readConfig();
        buildPanel();
        bubble = {};
        c.name (*panel);
        // If the control had dropped the character on the way in, the submit below would be tried
        // with an ordinary name and the row would prove nothing.
        ASSERT_FALSE (StrictXmlReader::canHoldText (c.isFolder ? panel->libraryPathEditor.getText()
                                                               : panel->languageCombo.getText()))
            << "the name reached the panel";

        panel->submitButton.triggerClick();
        DialogTestSupport::pumpBriefly();

        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (bubble.count, 1);
        // The casts give both branches one type; pointers to two different control classes have no
        // common type of their own here.
        EXPECT_EQ (bubble.target, c.isFolder ? static_cast<juce::Component*> (&panel->libraryPathEditor)
                                             : static_cast<juce::Component*> (&panel->languageCombo));
        EXPECT_EQ (bubble.text, text ("264"));
        // Needed beside the comparison above, which would also hold if the text were missing and
        // both sides were empty.
        EXPECT_TRUE (bubble.text.isNotEmpty());
        EXPECT_EQ (readBytes (configFile()), bytesBefore) << "the old file, byte for byte";
        EXPECT_EQ (editor->getLocationDirPath(), "/music") << "the editor's copy stays the file's";

        // The next start reads every setting the user had.
        const PalvestrumAudioProcessor restarted;
        // A service built from scratch has only the file to go by, so these values show what a
        // restart would find.
        config::Languge next;
        ASSERT_NE (next.configXml, nullptr) << "the file reads";
        EXPECT_EQ (next.currentLanguage, "JP");
        EXPECT_EQ (next.getLocationDirPath(), "/music");
        EXPECT_EQ (next.getChannelMapByArc (articulation), 3);
    }
}

/**
    While it lives, a test run as root acts as the user "nobody", so that file permissions
    hold for it as they hold for a user (root may write anywhere); root comes back after.
    Not acting means the run is an ordinary user already, or could not switch.
*/
class ActingAsOrdinaryUser final
{
public:
    // Serves as user id and as group id.
    static constexpr uid_t nobody = 65534;

    ActingAsOrdinaryUser()
    {
        // For an ordinary user both flags stay false, and the destructor then has nothing to undo.
        if (::getuid() != 0)
            return;

        // The saved ids stay root's, so both can be taken back.
        groupSwitched = ::setresgid (nobody, nobody, 0) == 0;
        // The group has to change first: once the effective user is no longer root, the process
        // loses the right to set its group freely. If the group could not be changed, the user is
        // left alone.
        userSwitched = groupSwitched && ::setresuid (nobody, nobody, 0) == 0;
    }

    // Goes back in reverse order, user first. That is permitted because the saved user id is still
    // 0.
    ~ActingAsOrdinaryUser()
    {
        if (userSwitched)
            ::setresuid (0, 0, 0);

        if (groupSwitched)
            ::setresgid (0, 0, 0);
    }

    // Asks for the ids in force instead of the flags, so it holds for an ordinary user, where
    // nothing was switched, and after a full switch. With only the group switched it is false.
    bool canTest() const { return ::getuid() != 0 && ::geteuid() != 0; }

private:
    bool groupSwitched = false;
    bool userSwitched = false;
};

TEST_F (MyConfigTest, SubmitToAFileOrFolderTheUserMayNotChangeSaysSo)
{
    // The two rows block different ways of writing. In the first, the file could still be replaced
    // by a rename, since that needs rights on the folder only; in the second, it could be
    // overwritten in place, but no new file can be made beside it.
    const struct
    {
        const char* why;
        int folderMode;
        int fileMode;
    } cases[] = {
        { "a read-only file in a folder the user may change", 0755, 0444 },
        { "a file in a read-only folder", 0555, 0644 },
    };

    const auto folder = configFile().getParentDirectory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        buildPanel();
        bubble = {};
        panel->libraryPathEditor.setText ("/music");
        const auto bytesBefore = readBytes (configFile());

        // The user's own files; as root, the test makes them nobody's and acts as nobody.
        if (::getuid() == 0)
            for (const auto& f : { folder, configFile() })
                ASSERT_EQ (::chown (f.getFullPathName().toRawUTF8(), ActingAsOrdinaryUser::nobody, ActingAsOrdinaryUser::nobody), 0);

        ASSERT_EQ (::chmod (configFile().getFullPathName().toRawUTF8(), (mode_t) c.fileMode), 0);
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), (mode_t) c.folderMode), 0);

        {
            // The switch lasts for this block only. The pump belongs inside it, because the
            // click's handler runs there and not in triggerClick().
            const ActingAsOrdinaryUser user;

            // The skip returns from the whole test; the destructor of user still gives the ids
            // back on the way out.
            if (! user.canTest())
                GTEST_SKIP() << "cannot act as an ordinary user";

            panel->submitButton.triggerClick();
            DialogTestSupport::pumpBriefly();
        }

        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        ::chmod (configFile().getFullPathName().toRawUTF8(), 0644);

        // The modes are restored before the checks, so the next row finds a file and a folder it
        // can work with.
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (bubble.count, 1);
        EXPECT_EQ (bubble.target, &panel->submitButton);
        EXPECT_EQ (bubble.text, text ("70"));
        EXPECT_EQ (readBytes (configFile()), bytesBefore) << "the old file, byte for byte";
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.tmp*").size(), 0);
    }
}

TEST_F (MyConfigTest, FolderWithALineBreakShowsOnOneLine)
{
    // A folder's name may hold a line break; the one-line field shows it as a blank.
    const auto folder = home.getChildFile ("two\nlines");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    panel->chooseLibraryFolder();
    answerChooser (folder);
    // The path is expected with one blank where the line break was, while the folder on disk keeps
    // its real name.
    EXPECT_EQ (panel->libraryPathEditor.getText(), home.getChildFile ("two lines").getFullPathName());

    writeText (configFile(), "<Korvanta><language>English</language><midiDirLocation>/a\r\nb</midiDirLocation></Korvanta>");
    editor->readConfig();
    buildPanel();
    // Checks only that neither character is left, and leaves open what stands in their place.
    EXPECT_FALSE (panel->libraryPathEditor.getText().containsAnyOf ("\r\n")) << panel->libraryPathEditor.getText();
}

TEST_F (MyConfigTest, ClearTmpEmptiesTheFolderAndSaysSoOnlyWhenItIsEmpty)
{
    const auto tmp = dataFolder().getChildFile ("Tmp");
    ASSERT_TRUE (tmp.isDirectory());
    writeText (tmp.getChildFile ("clip.mid"), "x");
    // Emptying the folder has to reach nested folders and hidden files, not just the visible files
    // at the top.
    writeText (tmp.getChildFile ("nested/deeper/.hidden"), "x");

    panel->clearTmpButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    EXPECT_TRUE (tmp.isDirectory());
    EXPECT_TRUE (config::settings::isEmptyFolder (tmp));
    EXPECT_EQ (bubble.target, &panel->clearTmpButton);
    EXPECT_EQ (bubble.text, MyConfig::cleanedUpText);

    // Called directly instead of through the button, so the result is there at once and no pump is
    // needed.
    panel->clearTemporaryFiles();
    EXPECT_EQ (bubble.count, 2) << "a second press says it again";

    // A deletion that leaves something behind (a file in use, a folder without rights).
    writeText (tmp.getChildFile ("busy.mid"), "x");
    // Deletes nothing and reports failure, so busy.mid stays and the other message is due.
    panel->deleteFolder = [] (const juce::File&) { return false; };
    panel->clearTemporaryFiles();
    EXPECT_EQ (bubble.text, text ("122"));
    EXPECT_TRUE (tmp.getChildFile ("busy.mid").existsAsFile());

    // No Tmp folder: nothing done, nothing said.
    ASSERT_TRUE (tmp.deleteRecursively());
    // Three bubbles have been shown by now, so the count has to start again for the zero below to
    // mean anything.
    bubble = {};
    panel->clearTemporaryFiles();
    EXPECT_EQ (bubble.count, 0);
    EXPECT_FALSE (tmp.exists());
}

TEST_F (MyConfigTest, FolderChooserOnlyFillsTheFieldAndCancelStoresNothing)
{
    const auto bytesBefore = readBytes (configFile());
    const auto chosen = home.getChildFile ("Library");
    ASSERT_TRUE (chosen.createDirectory().wasOk());

    panel->folderButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    ASSERT_EQ (chooserFlags.size(), 1);
    // The flags are a bit set, so the one bit is tested and the others are left open.
    EXPECT_NE (chooserFlags[0] & juce::FileBrowserComponent::canSelectDirectories, 0);
    ASSERT_NE (panel->folderChooser, nullptr);

    // The stored callback is answered three times in a row: with an empty file, a path that does
    // not exist and a real folder. Only the last may change the field.
    answerChooser (juce::File()); // cancelled
    EXPECT_EQ (panel->libraryPathEditor.getText(), home.getFullPathName());
    answerChooser (home.getChildFile ("not there"));
    EXPECT_EQ (panel->libraryPathEditor.getText(), home.getFullPathName()) << "only a folder that exists";
    answerChooser (chosen);
    EXPECT_EQ (panel->libraryPathEditor.getText(), chosen.getFullPathName());

    panel->cancelButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    EXPECT_FALSE (panel->isVisible());
    EXPECT_EQ (readBytes (configFile()), bytesBefore);
    EXPECT_EQ (panel->libraryPathEditor.getText(), chosen.getFullPathName()) << "kept for the next showing";

    // The data-folder button opens a chooser there and takes nothing from it.
    panel->configFolderButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    ASSERT_EQ (chooserFlags.size(), 2);
    ASSERT_NE (panel->configFolderChooser, nullptr);
    // This is the second chooser's callback. The home folder exists and differs from the chosen
    // one, so an answer taken over by mistake would show in the field.
    answerChooser (home);
    EXPECT_EQ (panel->libraryPathEditor.getText(), chosen.getFullPathName());
}

TEST_F (MyConfigTest, PanelDrawsItsPictureLogoAndControlsWhereTheyBelong)
{
    // The bounds expected below hold for this size: the submit button starts at half the width,
    // 150, and ends at 521 + 78 = 599, one pixel above the bottom edge.
    panel->setBounds (0, 0, 300, 600);
    const auto image = DialogTestSupport::render (*panel);
    DialogTestSupport::saveScreenshot (image, "settings_panel");

    EXPECT_EQ (panel->submitButton.getBounds(), juce::Rectangle<int> (150, 521, 150, 78));
    EXPECT_EQ (panel->languageCombo.getBounds(), juce::Rectangle<int> (69, 354, 167, 40));
    EXPECT_EQ (panel->closeButton.getBounds(), juce::Rectangle<int> (270, 10, 20, 20));

    // The colourful logo lies at (100, 131), on the dark background picture.
    const auto colourful = [] (juce::Colour c) { return c.getSaturation() > 0.4f && c.getBrightness() > 0.4f; };
    // The area has 200 * 128 = 25600 pixels, so about eight in a hundred must be colourful; the
    // logo need not match pixel for pixel.
    EXPECT_GT (PixelCounts::matching (image, { 100, 131, 200, 128 }, colourful), 2000);
    // The counter-check: a strip below the logo and above the submit button has no colourful
    // pixel, so the count above is not owed to the background.
    EXPECT_EQ (PixelCounts::matching (image, { 0, 440, 300, 70 }, colourful), 0);

    // The library folder's black caption is written on the light band of the picture.
    const juce::Rectangle<int> band { 5, 262, 295, 27 };
    // The band has 295 * 27 = 7965 pixels, so more than 3982 must be light. The dark pixels
    // counted next are the caption's, and they leave the band mostly light.
    EXPECT_GT (PixelCounts::light (image, band), band.getWidth() * band.getHeight() / 2);
    EXPECT_GT (PixelCounts::matching (image, band, [] (juce::Colour c) { return c.getBrightness() < 0.25f; }), 150);
    EXPECT_LT (image.getPixelAt (150, 10).getBrightness(), 0.3f);
}
