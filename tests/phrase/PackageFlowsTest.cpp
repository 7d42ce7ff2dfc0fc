/*
 * Runs the package list, create dialog, tag bars and pager against a real store in a throw-away
 * folder, with PackageFlows joining them. A button click reaches a panel's callback, which calls
 * the flows; these change the store and the shared filter, refresh the parts and report to
 * RecordingWindow. Tests prepare package files first, then call buildWindow, act, pump the message
 * loop and compare the recorded calls, messages and page changes. Which package is open in the
 * store carries over from one step to the next, so several tests reopen the factory package before
 * building the window.
 */
#include "tests/RealWindow.h"
#include "tests/phrase/PackageFixture.h"
#include "tests/phrase/PanelImages.h"

#include "core/Languge.h"
#include "core/PhraseFilterContext.h"
#include "phrase/PackageFlows.h"
#include "phrase/createNewEmptyDataBasePanel.h"
#include "phrase/pageDownUp.h"
#include "phrase/phraseDbPanel.h"
#include "phrase/tagFlgure.h"
#include "phrase/userTagPanel.h"

#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace
{

/** The phrase window as the flows see it: records what they ask of it. */
struct RecordingWindow final : juce::Component, ltPhrase::PackageFlowContext
{
    void reloadPhraseData() override { calls.add ("reload"); }
    // A fixed count that the load test expects to find again in the pager's total.
    int getPhraseAndFigureCount() override { return 42; }
    void showPhrasesInGrid() override { calls.add ("phrases"); }
    void layOutPhraseGrid() override { calls.add ("layoutGrid"); }
    void layOutWindow() override { calls.add ("layoutWindow"); }
    void packageLoaded() override { calls.add ("loaded"); }

    // Kept apart from calls, so the load test can compare the exact order of the refresh steps
    // without messages in between. The target is stored to check which control a message points
    // at.
    void showMessage (juce::Component* target, const juce::String& text) override
    {
        messages.push_back ({ target, text });
    }

    juce::StringArray calls;
    std::vector<std::pair<juce::Component*, juce::String>> messages;
};
} // namespace

/** The phrase window's package parts on a phrase folder holding the built-in package. */
class PackageFlowsTest : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        phraseFolder = juce::File (ltPhrase::sqliteManager::getPhraseDbFolderPath());
        // Stops the test before it writes anything if the store's phrase folder does not lie
        // inside the temporary home that the base SetUp made.
        ASSERT_TRUE (phraseFolder.isAChildOf (home));
        ASSERT_TRUE (phraseFolder.createDirectory().wasOk());

        language = std::make_unique<config::Languge>();
        store = std::make_unique<ltPhrase::sqliteManager>();
        ASSERT_TRUE (store->createPackage (store->factoryPath, "factory"));
        ASSERT_TRUE (store->openFactoryPackage());
    }

    // The flows go first because they were given references to the window's parts, then the parts,
    // which were given raw pointers to the store and language. The pump delivers messages still
    // waiting while those two exist. The base class comes last, after the store is gone.
    void TearDown() override
    {
        flows.reset();
        pager.reset();
        userTags.reset();
        typeBar.reset();
        createDialog.reset();
        packageList.reset();
        RealWindow::pump (40);
        store.reset();
        language.reset();
        PackageFixture::TearDown();
    }

    /** Builds the window's parts and binds them as the window does. */
    void buildWindow()
    {
        // Package files must be in place before this method runs, because the list is filled in
        // the course of it. The window size also decides where the create dialog is centred.
        window.setSize (800, 600);
        packageList = std::make_unique<ltPhrase::phraseDbPanel> (store.get(), language.get());
        createDialog = std::make_unique<ltPhrase::createNewEmptyDataBasePanel> (language.get());
        typeBar = std::make_unique<ltPhrase::tagFlgure> (store.get(), language.get(), &filter);
        userTags = std::make_unique<ltPhrase::userTagPanel> (store.get(), language.get(), &filter, false);
        pager = std::make_unique<ltPhrase::pageDownUp> (&filter);
        window.addAndMakeVisible (*packageList);
        // Added without being made visible, so the first click on New opens the dialog and the
        // second closes it.
        window.addChildComponent (*createDialog);

        flows = std::make_unique<ltPhrase::PackageFlows> (window, *store, language.get(), &filter, *packageList,
                                                          *createDialog, *typeBar, *userTags, *pager);
        // These callbacks look up flows when they run, not when they are bound, so flows must
        // exist whenever a button is clicked or a load is requested.
        packageList->onNewRequested = [this] { flows->toggleCreateDialog(); };
        packageList->onLoadRequested = [this] (juce::String path, juce::String name) { flows->loadPackage (path, name); };
        createDialog->onCreate = [this] (juce::String name) { flows->createPackage (name); };
        pager->onPageChanged = [this] (bool forward, int size, int page) { pages.emplace_back (forward, size, page); };
        RealWindow::pump (40);
    }

    juce::StringArray listedNames() const
    {
        juce::StringArray names;

        for (int i = 0; i < packageList->packageBox.getNumItems(); ++i)
            names.add (packageList->packageBox.getItemText (i));

        return names;
    }

    juce::String text (const char* id) const { return juce::String::fromUTF8 (language->GetLanguage (id)); }

    juce::File phraseFolder;
    std::unique_ptr<config::Languge> language;
    std::unique_ptr<ltPhrase::sqliteManager> store;
    // Shared by address with the tag bars, the pager and the flows, so a test can set fields here
    // directly and read back what a load has reset.
    config::PhraseFilterContext filter;
    RecordingWindow window;
    std::unique_ptr<ltPhrase::phraseDbPanel> packageList;
    std::unique_ptr<ltPhrase::createNewEmptyDataBasePanel> createDialog;
    std::unique_ptr<ltPhrase::tagFlgure> typeBar;
    std::unique_ptr<ltPhrase::userTagPanel> userTags;
    std::unique_ptr<ltPhrase::pageDownUp> pager;
    std::unique_ptr<ltPhrase::PackageFlows> flows;
    std::vector<std::tuple<bool, int, int>> pages;
};

TEST_F (PackageFlowsTest, ListShowsPackageFilesOnlyAndSelectsFactory)
{
    // Only the name counts, as the content "x" is no package. "my.song.pfs" loses just its last
    // extension, ".d.pfs" is left out for its leading dot and "e.txt" for its extension; the
    // directory "c.pfs" below is left out too.
    for (const auto* name : { "b.pfs", "my.song.pfs", ".d.pfs", "e.txt" })
        ASSERT_TRUE (phraseFolder.getChildFile (name).replaceWithText ("x"));

    ASSERT_TRUE (phraseFolder.getChildFile ("c.pfs").createDirectory().wasOk());

    buildWindow();
    const auto names = listedNames();
    // Compared as a set because the order in which a folder lists its files is not fixed.
    EXPECT_EQ (std::set<juce::String> (names.begin(), names.end()), (std::set<juce::String> { "factory", "b", "my.song" }));

    // Ids start at 1 because a ComboBox uses 0 for "nothing selected".
    for (int i = 0; i < packageList->packageBox.getNumItems(); ++i)
        EXPECT_EQ (packageList->packageBox.getItemId (i), i + 1) << "ids in listing order";

    EXPECT_EQ (packageList->packageBox.getText(), "factory");

    packageList->setSize (300, 60);
    // The columns fill the width: 206 + a gap of 4 + 90 = 300. The second row starts at 1 + 24 + 2
    // = 27.
    EXPECT_EQ (packageList->packageBox.getBounds(), juce::Rectangle<int> (0, 1, 206, 24));
    EXPECT_EQ (packageList->newButton.getBounds(), juce::Rectangle<int> (210, 1, 90, 24));
    EXPECT_EQ (packageList->loadButton.getBounds(), juce::Rectangle<int> (0, 27, 206, 30));
    EXPECT_EQ (packageList->moreButton.getBounds(), juce::Rectangle<int> (210, 27, 90, 30));
    const auto image = PanelImages::render (*packageList, "phraseDbPanel");
    EXPECT_GT (PanelImages::countPixels (image, packageList->newButton.getBounds().reduced (4), juce::Colours::white), 0)
        << "white text on the black New button";
}

TEST_F (PackageFlowsTest, MissingFolderLeavesTheListAsItIs)
{
    buildWindow();
    const auto before = listedNames();
    ASSERT_TRUE (phraseFolder.deleteRecursively());

    packageList->loadPhraseNames();
    EXPECT_EQ (listedNames(), before);
}

TEST_F (PackageFlowsTest, NewTogglesACentredDialog)
{
    buildWindow();
    packageList->newButton.triggerClick();
    // triggerClick only posts the click, so nothing has happened until the message loop runs.
    RealWindow::pump (40);
    EXPECT_TRUE (createDialog->isVisible());
    // Centred in the 800 by 600 window: (800 - 500) / 2 = 150 and (600 - 200) / 2 = 200.
    EXPECT_EQ (createDialog->getBounds(), juce::Rectangle<int> (150, 200, 500, 200));

    packageList->newButton.triggerClick();
    RealWindow::pump (40);
    EXPECT_FALSE (createDialog->isVisible());
}

TEST_F (PackageFlowsTest, RefusedNamesAreReportedAtTheNameFieldAndKeepTheDialogOpen)
{
    ASSERT_TRUE (store->createPackage (phraseFolder.getChildFile ("Rock.pfs").getFullPathName(), "Rock"));
    ASSERT_TRUE (phraseFolder.getChildFile ("Folder.pfs").createDirectory().wasOk());
    // Creating Rock left it open in the store, and the loop below expects "factory" to be the open
    // package throughout.
    ASSERT_TRUE (store->openFactoryPackage());
    buildWindow();

    struct Case
    {
        const char* why;
        juce::String name;
        const char* textId;
    };

    // Text 181 answers a name with nothing usable in it, 182 a package file that already exists,
    // and 70 a creation that failed. The directory "Folder.pfs" does not count as an existing
    // package, so that case gets as far as creating the file and ends with 70.
    const Case cases[] {
        { "empty name", "", "181" },
        { "only characters no file name may hold", "/\\:", "181" },
        { "dots only", "..", "181" },
        { "an existing package", "Rock", "182" },
        { "a folder in the way cannot become a package", "Folder", "70" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The cases share one window, so each starts with the dialog open and no messages left
        // from the case before.
        createDialog->setVisible (true);
        window.messages.clear();
        const auto before = listedNames();

        createDialog->nameEditor.setText (c.name, false);
        createDialog->createButton.triggerClick();
        RealWindow::pump (40);

        ASSERT_EQ (window.messages.size(), 1u);
        EXPECT_EQ (window.messages[0].first, &createDialog->nameEditor);
        EXPECT_EQ (window.messages[0].second, text (c.textId));
        EXPECT_TRUE (createDialog->isVisible());
        EXPECT_EQ (listedNames(), before);
        EXPECT_EQ (store->packageName, "factory") << "the open package stays";
    }
}

TEST_F (PackageFlowsTest, CreatedPackageIsListedSelectedAndLoaded)
{
    buildWindow();
    createDialog->setVisible (true);
    // The spaces around the name must be trimmed from the file name, the list entry and the
    // store's package name alike.
    createDialog->nameEditor.setText ("  Rock2  ", false);
    createDialog->createButton.triggerClick();
    RealWindow::pump (100);

    EXPECT_TRUE (phraseFolder.getChildFile ("Rock2.pfs").existsAsFile());
    EXPECT_TRUE (listedNames().contains ("Rock2"));
    EXPECT_EQ (packageList->packageBox.getText(), "Rock2");
    EXPECT_FALSE (createDialog->isVisible());
    EXPECT_EQ (store->packageName, "Rock2");

    // Creating also loads the new package, so the creation message comes first and the load
    // message second.
    ASSERT_EQ (window.messages.size(), 2u);
    EXPECT_EQ (window.messages[0].second, text ("183"));
    EXPECT_EQ (window.messages[1].second, "[Rock2]" + text ("200") + "!");
    EXPECT_EQ (window.messages[1].first, &packageList->packageBox);
}

TEST_F (PackageFlowsTest, NameWithSeparatorsMakesItsFileInThePhraseFolder)
{
    buildWindow();
    // Dropping the separators leaves "..upandover", a plain file name. Used as a path, the same
    // text would climb out of the phrase folder, which the second check below rules out.
    createDialog->nameEditor.setText ("../up/and\\over", false);
    createDialog->createButton.triggerClick();
    RealWindow::pump (100);

    EXPECT_TRUE (phraseFolder.getChildFile ("..upandover.pfs").existsAsFile());
    EXPECT_FALSE (phraseFolder.getParentDirectory().getChildFile ("up").exists());
}

TEST_F (PackageFlowsTest, LoadResetsTheFilterAndRefreshesEveryPart)
{
    const auto other = phraseFolder.getChildFile ("Other.pfs");
    ASSERT_TRUE (store->createPackage (other.getFullPathName(), "Other"));
    // The tag goes into the package that is open, here Other. With factory reopened afterwards,
    // the tag can only appear once Other is loaded.
    store->InsertTagData ("mine", ltPhrase::sqliteManager::userTag, 0);
    ASSERT_TRUE (store->openFactoryPackage());
    buildWindow();

    // Each field gets a value different from what a load leaves behind, so a reset that is skipped
    // shows up. favoritesOnly is the exception: it must survive.
    filter.phraseTypeTagID = 2;
    filter.feelTagID = 16;
    filter.meterTagID = 20;
    filter.figureTypeTagID = 9;
    filter.userTagIDs = { 24 };
    filter.favoritesOnly = true;
    filter.pageNumber = 5;
    filter.pageSize = 24;
    typeBar->setSize (300, 400);
    // Switches the bar away from phrases, so the checks on shownModel and the toggle buttons prove
    // that the load switched it back.
    typeBar->showFigures();
    EXPECT_TRUE (userTags->userTags.isEmpty());

    packageList->packageBox.setText ("Other", juce::dontSendNotification);
    packageList->loadButton.triggerClick();
    RealWindow::pump (40);

    EXPECT_EQ (store->packageName, "Other");
    EXPECT_EQ (filter.phraseTypeTagID, -1);
    EXPECT_EQ (filter.feelTagID, -1);
    EXPECT_EQ (filter.meterTagID, -1);
    EXPECT_EQ (filter.figureTypeTagID, -1);
    EXPECT_TRUE (filter.userTagIDs.isEmpty());
    EXPECT_TRUE (filter.favoritesOnly) << "kept";
    EXPECT_EQ (filter.pageNumber, 1);
    EXPECT_EQ (filter.pageSize, 8);
    // Exactly one page change is reported: not forward, 8 to a page, page 1.
    EXPECT_EQ (pages, (std::vector<std::tuple<bool, int, int>> { { false, 8, 1 } }));
    EXPECT_EQ (pager->pageEditor.getText(), "1");
    EXPECT_EQ (pager->total, 42);

    EXPECT_EQ (typeBar->shownModel, 0);
    EXPECT_TRUE (typeBar->phraseButton.getToggleState());
    EXPECT_FALSE (typeBar->figureButton.getToggleState());
    EXPECT_TRUE (typeBar->feelMeter.isVisible());
    EXPECT_EQ (typeBar->typeButtons.size(), 7);
    ASSERT_EQ (userTags->userTags.size(), 1);
    EXPECT_EQ (userTags->userTags[0]->tagName, "mine");

    // The whole list is compared, so a missing, repeated or reordered step fails. The data is
    // reloaded before anything is shown or laid out.
    EXPECT_EQ (window.calls, juce::StringArray ({ "reload", "phrases", "layoutGrid", "layoutWindow", "loaded" }));
    ASSERT_EQ (window.messages.size(), 1u);
    EXPECT_EQ (window.messages[0].second, "[Other]" + text ("200") + "!");
}

TEST_F (PackageFlowsTest, FailedLoadReopensFactoryAndNamesTheFile)
{
    const auto mine = phraseFolder.getChildFile ("Mine.pfs");
    ASSERT_TRUE (store->createPackage (mine.getFullPathName(), "Mine"));
    // Mine stays open while the window is built, so its tag is on show at first. The tag's absence
    // after the failed load proves that the panel was refreshed from factory.
    store->InsertTagData ("only in Mine", ltPhrase::sqliteManager::userTag, 0);
    buildWindow();
    ASSERT_EQ (userTags->userTags.size(), 1);
    filter.feelTagID = 17;

    // Deleted after the list was filled: the store must not create it again.
    ASSERT_TRUE (mine.deleteFile());
    flows->loadPackage (mine.getFullPathName(), "Mine");

    EXPECT_FALSE (mine.exists());
    EXPECT_EQ (store->packageName, "factory");
    EXPECT_TRUE (store->isOpen());
    EXPECT_TRUE (userTags->userTags.isEmpty()) << "refreshed from the built-in package";
    // The filter is reset on a failed load as well, since the open package has changed to factory.
    EXPECT_EQ (filter.feelTagID, -1);
    EXPECT_TRUE (window.calls.contains ("reload"));
    ASSERT_EQ (window.messages.size(), 1u);
    EXPECT_EQ (window.messages[0].second, text ("64") + mine.getFullPathName());
    EXPECT_EQ (window.messages[0].first, &packageList->packageBox);
}

TEST_F (PackageFlowsTest, LoadWithAnEmptyListAndMoreThroughTheLauncher)
{
    buildWindow();
    packageList->packageBox.clear (juce::dontSendNotification);
    int loads = 0;
    // Replaces the callback bound in buildWindow, so a request is counted and nothing is loaded.
    // With no package in the box, none may be made.
    packageList->onLoadRequested = [&loads] (juce::String, juce::String) { ++loads; };
    packageList->requestLoad();
    EXPECT_EQ (loads, 0);

    juce::Array<juce::URL> opened;
    // Stands in for the real launcher so that no browser opens during the test; returning true
    // reports a successful launch.
    packageList->openWebPage = [&opened] (const juce::URL& page)
    {
        opened.add (page);
        return true;
    };
    packageList->moreButton.triggerClick();
    RealWindow::pump (40);
    ASSERT_EQ (opened.size(), 1);
    EXPECT_EQ (opened[0].toString (false), "https://korvanta.example/market");
    EXPECT_EQ (packageList->moreButton.getTooltip(), "korvanta.example");
}
