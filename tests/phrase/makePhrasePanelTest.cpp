/*
 * Drives a phrase maker against a real package file: typed names, box choices and chip clicks go
 * in, and the stored rows, raised messages and window lists that come out are checked. SetUp
 * builds the window, opens a package in its store and builds the maker on that window; TearDown
 * destroys the maker before the window. A hook on the window records messages, while SQL run
 * directly on the package shows what was stored. Two tests compare the file's bytes before and
 * after, so a refused or failed save must leave no trace. Others check the pen image, slur marks
 * and painted pixels.
 */
#include "tests/phrase/PackageFixture.h"
#include "tests/phrase/PanelImages.h"

#include "core/HostVars.h"
#include "core/InterfaceText.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/PhraseCompent.h"
#include "phrase/createTagPanel.h"
#include "phrase/makePhrasePanel.h"
#include "phrase/phrasePad2.h"
#include "phrase/userTagPanel.h"

#include <memory>
#include <tuple>
#include <vector>

namespace
{
using namespace ltPhrase;

// The save test expects this exact text back from the package and hashes it too, so it has to stay
// in the form the maker writes: nine fields a note, notes parted by semicolons.
constexpr const char* twoNotes = "-3,100,0.25,0,0,96,48,0,0;0,90,0.25,0,0,144,48,0,0";

// Expected messages are looked up by id, so rewording an interface text does not break a test.
juce::String text (const char* id) { return config::utils::interfaceText (nullptr, id); }

struct Message
{
    // Compared by address to tell which control a message points at; not owned.
    juce::Component* target;
    juce::String text;
};
} // namespace

/**
    The phrase maker on the phrase window of a stand-in editor, whose store has a new
    package "maker" open; the maker's pad shows two notes at 96 ticks per quarter.
*/
class makePhrasePanelTest : public PackageFixture
{
protected:
    // The configuration is set up before the window exists, and the package is open before the
    // maker is built on it. A failed ASSERT here skips the test body but not TearDown, which may
    // then meet a null maker.
    void SetUp() override
    {
        PackageFixture::SetUp();
        HostVars vars;
        vars.initConfigFile();

        editor.setSize (1000, 600);
        window = std::make_unique<PhraseCompent> (&editor, &filter);
        editor.addChildComponent (*window);
        window->setBounds (0, 350, 1000, 250);
        package = packageFile ("maker");
        ASSERT_TRUE (window->store.createPackage (package.getFullPathName(), "maker"));
        window->phrasePanel.updatePhraseData();
        // Hooked up before the maker is built, so a message raised during its construction would
        // be recorded too. The tag test counts on the list still being empty after SetUp.
        window->onShowMessage = [this] (juce::Component* target, juce::String message) { messages.push_back ({ target, message }); };

        maker = std::make_unique<makePhrasePanel> (window.get(), &editor);
        editor.addChildComponent (*maker);
        maker->setSize (600, 200);
        fill (twoNotes);
    }

    // The maker was given a raw pointer to the window, so it goes first. The short pump lets
    // queued messages run before the base fixture cleans up.
    void TearDown() override
    {
        maker.reset();
        window.reset();
        RealWindow::pump (30);
        PackageFixture::TearDown();
    }

    /** Shows a phrase on a new pad; every filling's notes live until the test ends. */
    void fill (const juce::String& phraseText, int ex1 = 96)
    {
        // The parsed notes are raw pointers; this set becomes their owner, and the maker receives
        // them through the plain array below.
        auto& notes = *noteSets.emplace_back (std::make_unique<juce::OwnedArray<MidiNote_Phrase>>());
        auto view = Phrase::getPhrase2 (phraseText);

        for (auto* p : view)
            notes.add (p);

        // Sets no modelID, so a kind seen on the pad after a refill comes from the maker itself.
        PhraseModel row;
        row.ex1 = ex1;
        row.phraseName = "Create Phrase";
        row.phease = phraseText;
        maker->refrashPhrasePanel (view, row);
    }

    // Types the name without a change notification and saves directly, with no button click or
    // message loop in between. Spaces go in as given, since trimming is part of what is tested.
    void create (const juce::String& name)
    {
        maker->nameEditor.setText (name, false);
        maker->createPhrase();
    }

    // An empty or non-numeric answer reads as 0.
    int count (const juce::String& sql) const { return single (package, sql).getIntValue(); }

    juce::String lastMessage() const { return messages.empty() ? juce::String() : messages.back().text; }

    // Writes the tags through the window's store, then rebuilds the maker's chips from it; without
    // the reload chipNamed would not find them.
    void addUserTags (std::initializer_list<const char*> names)
    {
        for (const auto* name : names)
            window->store.InsertTagData (name, sqliteManager::userTag, 0);

        maker->userTags->reloadUserTags();
    }

    // Takes the first exact match, or nullptr. Tests that use the result straight away must have
    // added the tag before.
    userTagPad* chipNamed (const juce::String& name) const
    {
        for (auto* chip : maker->userTags->pads)
            if (chip->tag.tagName == name)
                return chip;

        return nullptr;
    }

    // The window and maker hold pointers to these two, so they are declared first and destroyed
    // last.
    juce::Component editor;
    config::PhraseFilterContext filter;
    std::unique_ptr<PhraseCompent> window;
    std::unique_ptr<makePhrasePanel> maker;
    std::vector<std::unique_ptr<juce::OwnedArray<MidiNote_Phrase>>> noteSets;
    std::vector<Message> messages;
    juce::File package;
};

TEST_F (makePhrasePanelTest, EveryRefusalLeavesThePackageUntouched)
{
    // The second seeded row carries this hash but different note text, so the notes are recognised
    // by the Hash column. It is a figure (modelID 1) while the maker saves a phrase (modelID 0),
    // so the check spans both kinds.
    const auto hash = sqliteManager::phraseHash (twoNotes);
    ASSERT_TRUE (exec (package, "insert into Phrases(phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, Favorites, "
                                "ex1, ex2, Hash, ex4) values ('0,1,1,0,0,0,1', 'Taken', 0, 1, 15, 19, 0, 96, 0, 'other', ''), "
                                "('0,1,1,0,0,0,1', 'Figure of it', 1, 8, 15, 19, 0, 96, 0, '" + hash + "', '')"));

    struct Case { const char* why; juce::String name; const char* textId; };
    // The order shows which check answers: "Taken" has another hash and can fail by name alone,
    // "Fresh" by notes alone. The padded "Taken" is refused because the name is trimmed before the
    // lookup.
    const Case cases[] {
        { "only spaces", "   ", "184" },
        { "the prompt itself", text ("184"), "184" },
        { "a phrase of that name exists", "  Taken ", "187" },
        { "the same notes exist as a figure", "Fresh", "223" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Comparing bytes also catches a write that leaves the row count at 2.
        const auto before = readBytes (package);
        messages.clear();
        create (c.name);

        // Stops here on a wrong count, because the next lines index the first message.
        ASSERT_EQ (messages.size(), 1u);
        EXPECT_EQ (messages[0].text, text (c.textId));
        EXPECT_EQ (messages[0].target, &maker->nameEditor);
        EXPECT_EQ (readBytes (package), before);
        EXPECT_EQ (count ("select count(*) from Phrases"), 2);
    }
}

TEST_F (makePhrasePanelTest, ASaveWritesOneRowWithItsUserTagsAndTheWindowListsIt)
{
    // "Dark" stays unselected, so a save that linked all chips would give three links instead of
    // two.
    addUserTags ({ "Swing", "Dark", "Latin" });
    chipNamed ("Swing")->setSelected (true);
    chipNamed ("Latin")->setSelected (true);
    // The boxes are set silently; the save reads their ids when it runs.
    maker->typeBox.setSelectedId (3, juce::dontSendNotification);
    maker->feelBox.setSelectedId (16, juce::dontSendNotification);
    maker->meterBox.setSelectedId (20, juce::dontSendNotification);

    create (" Riff ");
    EXPECT_EQ (lastMessage(), text ("185"));

    const auto row = rows (package, "select id, phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, Favorites, "
                                    "ex1, ex2, Hash, ex4 from Phrases");
    ASSERT_EQ (row.size(), 1u);
    // The database picks the id, so it is taken from the row itself. The name has lost its spaces,
    // and the closing bar stands for an empty ex4.
    EXPECT_EQ (row[0].joinIntoString ("|"), row[0][0] + "|" + twoNotes + "|Riff|0|3|16|20|0|96|0|"
                                                + sqliteManager::phraseHash (twoNotes) + "|");
    // Ordering by id gives insertion order, which is expected to follow the chips: Swing, then
    // Latin.
    const auto links = rows (package, "select PhrasesID, tagID from exPhrasesUserTags order by id");
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[0][0], row[0][0]);
    EXPECT_EQ (links[1][0], row[0][0]);
    EXPECT_EQ (links[0][1], single (package, "select id from Tags where tagName = 'Swing'"));
    EXPECT_EQ (links[1][1], single (package, "select id from Tags where tagName = 'Latin'"));

    ASSERT_EQ (window->phrasePanel.phrases.size(), 1);
    EXPECT_EQ (window->phrasePanel.phrases[0]->phraseName, "Riff");
    EXPECT_EQ (window->pager.total, 1);
    EXPECT_EQ (window->lastPhraseName, "Riff");

    // The same click again finds the name taken; the maker keeps everything for the next try.
    create (" Riff ");
    EXPECT_EQ (lastMessage(), text ("187"));
    EXPECT_EQ (count ("select count(*) from Phrases"), 1);

    // As a figure the name is free, once the notes differ.
    maker->kindBox.setSelectedId (2, juce::sendNotificationSync);
    // Changing the kind swaps the type list and selects id 8. Ids and positions differ:
    // getItemText (1) is the second entry, not the one selected.
    EXPECT_EQ (maker->typeBox.getSelectedId(), 8);
    EXPECT_EQ (maker->typeBox.getItemText (1), "Diatonic Figures");
    EXPECT_EQ (maker->previewPad->model->modelID, 1);
    // Velocity counts towards the hash: going from 90 to 80 makes these new notes. Unchanged, they
    // would be refused as duplicates of the phrase just saved, whatever the kind.
    maker->previewPad->notes[1]->velocity = 80;
    create ("Riff");
    EXPECT_EQ (lastMessage(), text ("185"));
    EXPECT_EQ (single (package, "select typeTagID || ',' || modelID from Phrases where modelID = 1"), "8,1");
    EXPECT_EQ (window->pager.total, 2);

    // Switching back selects the first id again, not the 3 chosen earlier.
    maker->kindBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (maker->typeBox.getSelectedId(), 1);
    EXPECT_EQ (maker->typeBox.getItemText (1), "Melodic");
}

TEST_F (makePhrasePanelTest, AFailedLinkLeavesNoPhraseBehind)
{
    // Two tags are needed: the trigger lets a phrase's first link in, when the count is 0, and
    // aborts the second, when it is 1. The failure thus comes after the phrase and one link were
    // written.
    addUserTags ({ "One", "Two" });

    for (auto* chip : maker->userTags->pads)
        chip->setSelected (true);

    // The package refuses a phrase's second link.
    ASSERT_TRUE (exec (package, "create trigger refuseSecond before insert on exPhrasesUserTags "
                                "when (select count(*) from exPhrasesUserTags where PhrasesID = new.PhrasesID) >= 1 "
                                "begin select raise(abort, 'refused'); end"));
    // Read after the trigger is created, as that changes the file as well.
    const auto before = readBytes (package);

    create ("Linked");
    EXPECT_EQ (lastMessage(), text ("186"));
    EXPECT_EQ (readBytes (package), before) << "rolled back, not written and taken out again";
    EXPECT_EQ (count ("select count(*) from Phrases"), 0);
    EXPECT_EQ (count ("select count(*) from exPhrasesUserTags"), 0);
    EXPECT_TRUE (window->phrasePanel.phrases.isEmpty());
}

TEST_F (makePhrasePanelTest, TagsAreCreatedAndRenamedWithTheirMessages)
{
    addUserTags ({ "Swing" });
    auto& creator = *maker->tagCreator;

    creator.nameEditor.setText ("Swing", false);
    creator.createTag();
    ASSERT_EQ (messages.size(), 1u);
    // A duplicate tag is reported on the chip that already has the name, not on the text field,
    // and the message starts with that name.
    EXPECT_EQ (messages[0].text, "Swing " + text ("205"));
    EXPECT_EQ (messages[0].target, chipNamed ("Swing"));

    creator.nameEditor.setText ("Waltz", false);
    creator.createTag();
    EXPECT_NE (chipNamed ("Waltz"), nullptr);
    EXPECT_EQ (window->userTagBar.pads.size(), 2) << "the window's bar reads the new tag too";

    // Rename: the chip's menu opens the dialog; a second request closes it again.
    auto* chip = chipNamed ("Swing");
    auto& dialog = maker->tagNameDialog;
    // Three requests in all: open, close, open. The dialog is left open for the refusals below.
    chip->menuItemChosen (userTagPad::renameItemId);
    EXPECT_TRUE (dialog.isVisible());
    chip->menuItemChosen (userTagPad::renameItemId);
    EXPECT_FALSE (dialog.isVisible());
    chip->menuItemChosen (userTagPad::renameItemId);

    struct Case { const char* why; juce::String typed; const char* textId; };
    const Case refusals[] { { "an empty name", "  ", "192" }, { "the name of another tag", "Waltz", "193" } };

    for (const auto& c : refusals)
    {
        SCOPED_TRACE (c.why);
        messages.clear();
        dialog.nameEditor.setText (c.typed, false);
        // Calling onClick directly runs the handler at once, so no pump is needed before the
        // checks.
        dialog.updateButton.onClick();
        ASSERT_EQ (messages.size(), 1u);
        EXPECT_EQ (messages[0].text, text (c.textId));
        EXPECT_EQ (messages[0].target, &dialog.nameEditor);
        EXPECT_TRUE (dialog.isVisible());
    }

    dialog.nameEditor.setText (" Shuffle ", false);
    dialog.updateButton.onClick();
    EXPECT_FALSE (dialog.isVisible());
    // The chip pointer predates the rename, so the chip has to be updated in place rather than
    // replaced.
    EXPECT_EQ (chip->tag.tagName, "Shuffle");
    EXPECT_EQ (single (package, "select tagName from Tags where id = " + juce::String (chip->tag.id)), "Shuffle");
    EXPECT_EQ (window->userTagBar.userTags[0]->tagName, "Shuffle");
}

TEST_F (makePhrasePanelTest, CloseRemembersTheChoicesAndTheNameTitlesThePad)
{
    bool closed = false;
    maker->onClose = [&closed] { closed = true; };
    maker->kindBox.setSelectedId (2, juce::sendNotificationSync);
    maker->feelBox.setSelectedId (18, juce::dontSendNotification);
    maker->nameEditor.setText ("  Lick ", true);
    // A text editor posts its change callback to the message loop, so the pad sees the new name
    // only after pumping.
    RealWindow::pump (30);
    RealWindow::pump (30);
    EXPECT_EQ (maker->previewPad->phraseName, "  Lick ") << "the pad shows the name as typed";

    maker->closeTextButton.onClick();
    EXPECT_TRUE (closed);
    EXPECT_EQ (window->lastPhraseKind, "Figure");
    EXPECT_EQ (window->lastTypeName, "Basic Rhythms");
    EXPECT_EQ (window->lastFeelName, "Combi");
    // Remembered trimmed, unlike the title on the pad.
    EXPECT_EQ (window->lastPhraseName, "Lick");
    EXPECT_EQ (count ("select count(*) from Phrases"), 0);

    // A new maker on the same window starts from the remembered choices.
    makePhrasePanel second (window.get(), &editor);
    EXPECT_EQ (second.kindBox.getSelectedId(), 2);
    EXPECT_EQ (second.typeBox.getSelectedId(), 8);
    EXPECT_EQ (second.feelBox.getSelectedId(), 18);
    EXPECT_EQ (second.nameEditor.getText(), "Lick");

    // A refill takes the field's name, or the caller's when the field is empty.
    fill (twoNotes);
    // The row passed by fill says "Create Phrase", but the field's text wins until it is cleared.
    EXPECT_EQ (maker->previewPad->phraseName, "  Lick ");
    EXPECT_EQ (maker->previewPad->model->modelID, 1);
    maker->nameEditor.clear();
    fill (twoNotes);
    EXPECT_EQ (maker->previewPad->phraseName, "Create Phrase");
}

TEST_F (makePhrasePanelTest, ThePenFollowsTheDrawingAndPadClicksReachTheEditor)
{
    auto& pen = maker->penImage;
    const auto& left = maker->quillLeft;
    ASSERT_TRUE (left.isValid());
    // The quill picture holds both pens side by side, one half each.
    EXPECT_EQ (left.getWidth(), maker->quillImage.getWidth() / 2);

    struct Case { bool rightwards; juce::Point<int> at; juce::Point<int> penTopLeft; bool leftHalf; };
    // The pen's bottom edge sits on the cursor's y. Drawing rightwards, its right edge lies 4
    // pixels past x 300; drawing leftwards, its left edge is at 300.
    const Case cases[] {
        { true, { 300, 150 }, { 300 - left.getWidth() + 4, 150 - left.getHeight() }, true },
        { false, { 300, 150 }, { 300, 150 - left.getHeight() }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rightwards);
        maker->previewPad->onDrawCursor (c.rightwards, false, c.at);
        EXPECT_TRUE (pen.isVisible());
        EXPECT_EQ (pen.getPosition(), c.penTopLeft);
        EXPECT_EQ (pen.getImage(), c.leftHalf ? maker->quillLeft : maker->quillRight);
    }

    // With the hide flag set the pen still moves, but to the bare point without the offsets above.
    maker->previewPad->onDrawCursor (true, true, { 40, 60 });
    EXPECT_FALSE (pen.isVisible());
    EXPECT_EQ (pen.getPosition(), juce::Point<int> (40, 60));

    // A click on the maker's pad previews or inserts as a library pad's does.
    std::vector<std::tuple<int, bool, bool, int>> clicks;
    maker->onPhraseClicked = [&clicks] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)
    { clicks.emplace_back (notes.size(), insert, apply, ex1); };
    maker->previewPad->onPhraseClicked (maker->previewPad->notes, true, false, 96);
    ASSERT_EQ (clicks.size(), 1u);
    EXPECT_EQ (clicks[0], std::make_tuple (2, true, false, 96));
}

TEST_F (makePhrasePanelTest, NormalOnASlurEndReleasesTheWholeSlur)
{
    // Status 6 with marks 1 and 2 opens and closes a slur over the first two notes; the third has
    // an accent.
    fill ("0,100,0.25,6,1,0,96,0,0;4,100,0.25,6,2,96,96,0,0;5,100,0.25,1,0,192,96,0,0");
    auto& pad = *maker->previewPad;
    // Only the closing note is selected, yet its partner must be reset too, or half a slur would
    // remain.
    pad.selectedStaffNotes.add (pad.staffNotes[1]);

    maker->applyMenuItem (1);
    EXPECT_EQ (pad.notes[2]->status, MidiNote_Phrase::Accent) << "an unselected note outside the slur stays";

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (pad.notes[i]->status, MidiNote_Phrase::Normal);
        EXPECT_EQ (pad.notes[i]->groupMark, 0);
    }
}

TEST_F (makePhrasePanelTest, PictureShowsTheFrameThePadAndTheNameField)
{
    maker->nameEditor.setText ("Picture", false);
    const auto image = PanelImages::render (*maker, "phrase_maker");

    // The rectangle leaves out a 2-pixel rim of the 600 by 200 panel, where the frame is.
    EXPECT_GT (PanelImages::countPixels (image, { 2, 2, 596, 196 }, juce::Colour (0xFFFFFFE0)), 1000) << "the light inner face";
    EXPECT_GT (PanelImages::countPixels (image, maker->nameEditor.getBounds(), juce::Colour (0xFFFFFACD)), 1000);

    // The pad's staff: dark lines across most of its width.
    const auto pad = maker->previewPad->getBounds();
    int darkRows = 0;

    // A row counts when over half its pixels are dark. Heads and stems cover too little of a row
    // for that, so staff lines are what is counted.
    for (int y = pad.getY(); y < pad.getBottom(); ++y)
    {
        int dark = 0;
        for (int x = pad.getX(); x < pad.getRight(); ++x)
            dark += image.getPixelAt (x, y).getBrightness() < 0.35f ? 1 : 0;
        darkRows += dark > pad.getWidth() / 2 ? 1 : 0;
    }

    EXPECT_GE (darkRows, 3);
}
