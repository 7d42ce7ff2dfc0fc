/*
 * Runs a real phrase panel against a package on disk. The fixture inserts phrases through the
 * store, builds the panel inside a parent, and the tests then change the panel's fields or the
 * shared filter and call resized to lay the pads out again. Menu choices are sent straight to the
 * pads, and results are read from the panel, the dialog it opens and the package file. Clicks on
 * dialog buttons and the deletion of dropped pads are posted, so the message loop must be pumped
 * before their effects are checked.
 */
#include "tests/phrase/PackageFixture.h"
#include "tests/RealWindow.h"

#include "core/BuiltInTextTable.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhrasePanel.h"

#include <optional>
#include <vector>

namespace
{
using namespace ltPhrase;

// Each item holds pitch offset, velocity, length, status, group mark, start tick and duration. The
// second note starts at 960, where the first one ends.
constexpr const char* twoNotes = "0,90,0.25,0,0,0,960;2,90,0.25,0,0,960,960";

/** A package of its own with phrases and figures, a filter record and a panel 500 wide
    inside a parent, as the phrase window's viewport holds it. */
class PhrasePanelFixture : public PackageFixture
{
protected:
    // The package must be open in the store before a test can insert phrases or build a panel.
    void SetUp() override
    {
        PackageFixture::SetUp();
        file = createPackage (store, "panel");
    }

    // The panel goes first and the pump follows, so that calls it has posted run while the store
    // and the filter still exist.
    void TearDown() override
    {
        panel.reset();
        pumpMessages();
        PackageFixture::TearDown();
    }

    /** Adds a phrase (model 0) or figure (model 1); returns its id. */
    int addPhrase (int model, int type, int feel = 15, int meter = 19, const juce::String& text = twoNotes)
    {
        // The running number gives each phrase its own name. EXPECT is used because ASSERT cannot
        // return from a function with a result.
        EXPECT_TRUE (store.InsertPhraseData (text, "p" + juce::String (++added), model, type, feel, meter, 0, 960, 0, {}));
        return store.getLastInsertRowId();
    }

    // Builds a panel from the rows present now, so phrases must be added first. A second call
    // replaces the earlier panel, whose destructor takes it out of the parent. The explicit
    // resized forces a layout, because setBounds triggers one only when the size changes.
    PhrasePanel& makePanel (int width = 500)
    {
        panel = std::make_unique<PhrasePanel> (&store, nullptr, &filter);
        parent.addAndMakeVisible (*panel);
        parent.setSize (width, 600);
        panel->setBounds (0, 0, width, 400);
        panel->resized();
        return *panel;
    }

    // Queries the package file instead of the panel's loaded rows, so it shows what was really
    // written. The result is text, hence the comparisons with "0" and "1".
    juce::String count (const juce::String& sql) const { return single (file, sql); }

    static void pumpMessages() { RealWindow::pump (20); }

    // The panel is given pointers to store and filter and sits inside parent, so it is declared
    // after them and destroyed before them.
    ltPhrase::sqliteManager store;
    juce::File file;
    config::PhraseFilterContext filter;
    juce::Component parent;
    std::unique_ptr<PhrasePanel> panel;
    int added = 0;
};
} // namespace

TEST_F (PhrasePanelFixture, PhrasesTakeTwoColumnsFiguresSix)
{
    for (int i = 0; i < 8; ++i)
        addPhrase (0, 1);

    for (int i = 0; i < 7; ++i)
        addPhrase (1, 8);

    makePanel();
    ASSERT_EQ (panel->pads.size(), 8);
    // Two columns are (500 - 20) / 2 = 240 wide. With a margin of 1 on each side the second pad
    // starts at 243 and the second row at 48; four rows give 4 * 47 + 2 = 190.
    EXPECT_EQ (panel->pads[0]->getBounds(), juce::Rectangle<int> (1, 1, 240, 45));
    EXPECT_EQ (panel->pads[1]->getBounds(), juce::Rectangle<int> (243, 1, 240, 45));
    EXPECT_EQ (panel->pads[2]->getY(), 48);
    EXPECT_EQ (panel->contentHeight, 190);
    EXPECT_EQ (panel->pads[0]->model->modelID, 0);

    // The page size is set before the tag model changes, because that change lays the pads out
    // again. Six columns are 480 / 6 = 80 wide, so the seventh figure opens a second row.
    panel->padsPerPage = 24;
    panel->onTagModelChanged (sqliteManager::figureType);
    ASSERT_EQ (panel->pads.size(), 7);
    EXPECT_EQ (panel->pads[0]->getWidth(), 80);
    EXPECT_EQ (panel->pads[5]->getY(), 1);
    EXPECT_EQ (panel->pads[6]->getY(), 48);
    EXPECT_EQ (panel->pads[0]->model->modelID, 1);
    EXPECT_EQ (panel->contentHeight, 96);
}

TEST_F (PhrasePanelFixture, PagingAndContentHeight)
{
    for (int i = 0; i < 8; ++i)
        addPhrase (0, 1);

    makePanel();
    panel->padsPerPage = 3;
    panel->resized();
    EXPECT_EQ (panel->pads.size(), 3);
    EXPECT_EQ (panel->contentHeight, 96);

    struct Case { const char* why; int page; int size; int pads; int height; };
    // The order of the cases matters, since the height carries over. Page 2 of size 8 starts
    // exactly at the end and sets 45, which page 3 then leaves alone; page 0 sets 190, which the
    // huge page keeps.
    const Case cases[] {
        { "page 3 of 3 holds the last two", 3, 3, 2, 49 },
        { "a page starting at the end is empty but laid out", 2, 8, 0, 45 },
        { "a page past the end keeps the height", 3, 8, 0, 45 },
        { "page 0 shows page 1", 0, 8, 8, 190 },
        { "a huge page shows nothing", std::numeric_limits<int>::max(), 8, 0, 190 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Plain assignments to these fields change nothing on screen until the next layout.
        panel->currentPage = c.page;
        panel->padsPerPage = c.size;
        panel->resized();
        EXPECT_EQ (panel->pads.size(), c.pads);
        EXPECT_EQ (panel->contentHeight, c.height);
    }

    // The last case shows nothing, so the pads of the case before it must also have left the
    // panel.
    EXPECT_EQ (panel->getNumChildComponents(), 0);
}

TEST_F (PhrasePanelFixture, UserTagsMustAllBeOnAPhrase)
{
    // Phrase a gets both tags, b gets one and the third none, so each added tag narrows the
    // result.
    const int a = addPhrase (0, 1);
    const int b = addPhrase (0, 1);
    addPhrase (0, 1);
    store.InsertTagData ("mine", 4, 0);
    // Read straight after the insert, because the next insert of any kind replaces the last row
    // id.
    const int mine = store.getLastInsertRowId();
    store.InsertTagData ("loud", 4, 0);
    const int loud = store.getLastInsertRowId();
    store.insertPhraseUserTagData (a, mine);
    store.insertPhraseUserTagData (a, loud);
    store.insertPhraseUserTagData (b, mine);

    makePanel();
    // The panel holds a pointer to this filter, so the change takes effect at the next layout.
    filter.userTagIDs = { mine };
    panel->resized();
    EXPECT_EQ (panel->pads.size(), 2);

    filter.userTagIDs = { mine, loud };
    panel->resized();
    ASSERT_EQ (panel->pads.size(), 1);
    EXPECT_EQ (panel->pads[0]->model->id, a);
}

TEST_F (PhrasePanelFixture, FavouriteToggleWritesThePackageAndLeavesThePads)
{
    const int id = addPhrase (0, 1);
    makePanel();
    filter.favoritesOnly = false;

    ASSERT_EQ (panel->pads.size(), 1);
    panel->pads[0]->menuResult (phrasePad2::favoriteItem);
    EXPECT_EQ (count ("select Favorites from Phrases where id = " + juce::String (id)), "1");
    // The panel's loaded row still says 0 while the package says 1. The second choice must
    // nevertheless bring the package back to 0.
    EXPECT_EQ (panel->phrases[0]->Favorites, 0);
    panel->pads[0]->menuResult (phrasePad2::favoriteItem);
    EXPECT_EQ (count ("select Favorites from Phrases where id = " + juce::String (id)), "0");
}

TEST_F (PhrasePanelFixture, PadClicksAndExtractsReachThePanelsCallbacks)
{
    addPhrase (0, 1);
    makePanel();
    std::vector<std::pair<int, bool>> clicks;
    std::vector<int> parts;
    // These callbacks are set after makePanel has built the pads, so a pad's event must look up
    // the panel's callback when it arrives, not when the pad is created.
    panel->onPhraseClicked = [&] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool, int) { clicks.push_back ({ notes.size(), insert }); };
    panel->onExtractPhrase = [&] (int part, juce::Array<MidiNote_Phrase*>, int) { parts.push_back (part); };

    auto& pad = *panel->pads[0];
    // Calls the pad's own callback directly, which stands in for a mouse click and tests the link
    // from pad to panel.
    pad.onPhraseClicked (pad.notes, true, true, 960);
    pad.menuResult (phrasePad2::extractRhythmItem);
    ASSERT_EQ (clicks.size(), 1u);
    EXPECT_EQ (clicks[0].first, 2);
    EXPECT_TRUE (clicks[0].second);
    EXPECT_EQ (parts, std::vector<int> { 1 });
}

TEST_F (PhrasePanelFixture, DeleteAsksFirstAndActsOnTheAnswer)
{
    enum class Answer { submit, cancel, tickThenCancel };
    struct Case { const char* why; Answer answer; bool deleted; std::vector<bool> toggles; };
    const Case cases[] {
        { "Submit deletes the phrase and its links", Answer::submit, true, {} },
        { "Cancel keeps it", Answer::cancel, false, {} },
        { "ticking the toggle reports it and Cancel still keeps the phrase", Answer::tickThenCancel, false, { true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // A cancelled round leaves its phrase in the package, so later rounds start with more
        // rows. The new phrase is the last one, which is why the pad is taken with getLast.
        const int id = addPhrase (0, 1);
        // The tag link lets the case check that deleting a phrase also removes its link.
        store.InsertTagData ("t" + juce::String (id), 4, 0);
        store.insertPhraseUserTagData (id, store.getLastInsertRowId());
        makePanel();

        std::vector<bool> toggles;
        // Answering false makes the panel ask before it deletes.
        panel->isDeleteConfirmSkipped = [] { return false; };
        panel->onDontAskAgainChanged = [&] (bool on) { toggles.push_back (on); };

        auto& pad = *panel->pads.getLast();
        pad.menuResult (phrasePad2::deleteItem);

        auto* dialog = panel->deleteDialog.get();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getParentComponent(), &parent);
        // The dialog is centred over the panel's 500 by 400 area: (500 - 300) / 2 = 100 and (400 -
        // 180) / 2 = 110. The parent's height of 600 would give 210.
        EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (100, 110, 300, 180));
        EXPECT_EQ (dialog->itemIds, juce::Array<int> ({ id }));
        // Opening the dialog must not delete anything yet.
        EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (id)), "1");

        if (c.answer == Answer::tickThenCancel)
            dialog->dontShowAgainToggle.triggerClick();

        // triggerClick only posts the click, so the tick has to be delivered before the dialog is
        // closed by the next button.
        pumpMessages();
        (c.answer == Answer::submit ? dialog->submitButton : dialog->cancelButton).triggerClick();
        pumpMessages();

        EXPECT_EQ (panel->deleteDialog, nullptr);
        // The panel is the parent's one remaining child once the dialog is gone.
        EXPECT_EQ (parent.getNumChildComponents(), 1);
        EXPECT_EQ (toggles, c.toggles);
        // Each phrase has exactly one link, so the same number fits both the phrase and the link
        // count.
        const juce::String expected = c.deleted ? "0" : "1";
        EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (id)), expected);
        EXPECT_EQ (count ("select count(*) from exPhrasesUserTags where PhrasesID = " + juce::String (id)), expected);
        EXPECT_EQ (panel->phrases.size(), count ("select count(*) from Phrases").getIntValue());
    }
}

TEST_F (PhrasePanelFixture, DontShowAgainDeletesLaterRequestsAtOnce)
{
    const int first = addPhrase (0, 1);
    const int second = addPhrase (0, 1);
    makePanel();

    // The editor keeps the choice and answers the question with it.
    bool skip = false;
    panel->onDontAskAgainChanged = [&] (bool on) { skip = on; };
    panel->isDeleteConfirmSkipped = [&] { return skip; };

    panel->pads[0]->menuResult (phrasePad2::deleteItem);
    ASSERT_NE (panel->deleteDialog, nullptr);
    // The tick is reported by itself, so the choice holds even though this dialog is then
    // cancelled and both phrases stay.
    panel->deleteDialog->dontShowAgainToggle.triggerClick();
    pumpMessages();
    panel->deleteDialog->cancelButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (count ("select count(*) from Phrases"), "2");

    // No pumping follows: with the question skipped, the row and its pad must be gone when
    // menuResult returns.
    panel->pads[1]->menuResult (phrasePad2::deleteItem);
    EXPECT_EQ (panel->deleteDialog, nullptr);
    EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (second)), "0");
    EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (first)), "1");
    EXPECT_EQ (panel->pads.size(), 1);
}

TEST_F (PhrasePanelFixture, ASecondDeleteRequestReplacesTheDialog)
{
    const int first = addPhrase (0, 1);
    const int second = addPhrase (0, 1);
    makePanel();

    panel->pads[0]->menuResult (phrasePad2::deleteItem);
    panel->pads[1]->menuResult (phrasePad2::deleteItem);
    pumpMessages();
    ASSERT_NE (panel->deleteDialog, nullptr);
    // Two children are the panel and one dialog, so the first dialog has left the parent.
    EXPECT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_EQ (panel->deleteDialog->itemIds, juce::Array<int> ({ second }));

    // This reference is valid only until the submit click below is delivered, which destroys the
    // dialog.
    auto& dialog = *panel->deleteDialog;
    EXPECT_TRUE (dialog.submitButton.isVisible() && dialog.cancelButton.isVisible() && dialog.dontShowAgainToggle.isVisible());
    EXPECT_EQ (dialog.dontShowAgainToggle.getButtonText(), config::getBuiltInText ("227"));
    RealWindow::savePng (dialog.createComponentSnapshot (dialog.getLocalBounds()), "/tmp/korvanta_phrase_delete_dialog.png");

    panel->deleteDialog->submitButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (first)), "1");
    EXPECT_EQ (count ("select count(*) from Phrases where id = " + juce::String (second)), "0");
}

TEST_F (PhrasePanelFixture, AFactoryNamedStoreWithoutTheBuiltInPackageKeepsItsRows)
{
    addPhrase (0, 1);
    makePanel();
    ASSERT_EQ (panel->phrases.size(), 1);

    // Added after the panel has loaded its rows, so a real reload would show two.
    addPhrase (0, 1);
    // Under this name the reload finds no rows to take, and the panel must keep the one it has
    // instead of going empty. Restoring the name makes the second phrase appear.
    store.packageName = "factory";
    panel->updatePhraseData();
    EXPECT_EQ (panel->phrases.size(), 1);

    store.packageName = "panel";
    panel->updatePhraseData();
    EXPECT_EQ (panel->phrases.size(), 2);
}

TEST_F (PhrasePanelFixture, RenderedPanelShowsAStaffOnEveryPad)
{
    // The texts cover plain notes, a slur (status 6, marks 1 and 2) before a rest, a triplet
    // bracket (status 7, marks 3 and 4) and notes far above and below the staff.
    const juce::String texts[] {
        "0,90,0.25,0,0,0,960;4,90,0.25,2,0,960,960;7,90,0.25,0,0,1920,960;12,90,0.25,0,0,2880,960",
        "0,90,0.125,6,1,0,480;2,90,0.125,0,0,480,480;4,90,0.125,6,2,960,480;0,90,0.125,8,0,1440,480",
        "-12,90,0.16667,7,3,0,320;-10,90,0.16667,0,0,320,320;-8,90,0.16667,7,4,640,320",
        "0,90,0.25,0,0,0,960;24,90,0.25,0,0,960,960;-3,90,0.5,0,0,1920,1920"
    };

    for (const auto& text : texts)
        addPhrase (0, 1, 15, 19, text);

    makePanel();
    ASSERT_EQ (panel->pads.size(), 4);
    const auto image = panel->createComponentSnapshot ({ 0, 0, 500, panel->contentHeight }, true, 1.0f);

    // The top staff line of every pad, 12 pixels below the pad's top (inside its 1-pixel margin).
    for (auto* pad : panel->pads)
    {
        const auto line = pad->getPosition() + juce::Point<int> (pad->getWidth() / 3, pad->firstLineY);
        EXPECT_LT (image.getPixelAt (line.x, line.y).getBrightness(), 0.3f) << pad->phraseName;
    }

    // The second pad's slur passes above its staff between its two ends, and the third
    // pad's bracket over its triplet does as well.
    auto darkAboveStaff = [&image] (const phrasePad2& pad)
    {
        // The second note lies between the two ends of the slur and of the bracket, so its centre
        // column must cross either line.
        const int x = pad.getX() + pad.staffNotes[1]->getBounds().getCentreX();

        // The scan stops just above the first staff line, which would otherwise count as dark
        // itself.
        for (int y = pad.getY(); y < pad.getY() + pad.firstLineY; ++y)
            if (image.getPixelAt (x, y).getBrightness() < 0.5f)
                return true;

        return false;
    };

    EXPECT_TRUE (darkAboveStaff (*panel->pads[1]));
    EXPECT_TRUE (darkAboveStaff (*panel->pads[2]));
    // The counter-check: this phrase has neither slur nor bracket, so the same column must stay
    // light.
    EXPECT_FALSE (darkAboveStaff (*panel->pads[0]));

    RealWindow::savePng (image.rescaled (image.getWidth() * 2, image.getHeight() * 2), "/tmp/korvanta_phrase_panel.png");
}

TEST_F (PhrasePanelFixture, APadDroppedByALayoutNoLongerReachesThePanel)
{
    addPhrase (0, 1);
    makePanel();
    int clicks = 0;
    panel->onPhraseClicked = [&] (juce::Array<MidiNote_Phrase*>, bool, bool, int) { ++clicks; };

    // A SafePointer turns null when its component is deleted, which makes the moment of deletion
    // visible.
    const juce::Component::SafePointer<phrasePad2> old (panel->pads[0]);
    // The old pad is detached at once but lives until the message loop runs. A layout can start
    // from a pad's own menu choice, as an unconfirmed delete does, and that pad must survive until
    // its handler returns.
    panel->resized();
    ASSERT_NE (old, nullptr) << "deleted only from a posted call";
    EXPECT_EQ (old->getParentComponent(), nullptr);
    // A delete request from the detached pad must not open a dialog for the panel.
    old->menuResult (phrasePad2::deleteItem);
    EXPECT_EQ (panel->deleteDialog, nullptr);

    pumpMessages();
    EXPECT_EQ (old, nullptr);
    EXPECT_EQ (clicks, 0);
}
