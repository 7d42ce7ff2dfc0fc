/*
 * Follows user tags from the name field to the phrase filter. Creating a tag raises onCreated,
 * which makes the panel reload its chips from the store, and a left press on a chip goes through
 * onTagSelected to applyUserTagToggle and into the filter's id list. Built with true as its last
 * argument, the panel serves the maker instead and its chips offer a rename menu. Button clicks
 * are posted, so results appear after pump().
 */
#include "tests/phrase/PhraseLibraryFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "phrase/TagFilterRules.h"
#include "phrase/createTagPanel.h"
#include "phrase/updateTagNamePanel.h"
#include "phrase/userTagPanel.h"

#include <memory>

namespace
{
// The modifiers decide which mouse button the press stands for. The handler is called directly, so
// its effect is there on return.
void press (juce::Component& target, juce::ModifierKeys mods)
{
    const juce::Point<float> at { 3.0f, 3.0f };
    target.mouseDown (ViewTestEvents::mouseAt (target, at, at, mods));
}

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
} // namespace

/** The phrase window's user-tag panel and tag creator, bound as the window binds them. */
class userTagPanelTest : public PhraseLibraryFixture
{
protected:
    void SetUp() override
    {
        PhraseLibraryFixture::SetUp();
        panel = std::make_unique<ltPhrase::userTagPanel> (&store, language.get(), &filter, false);
        panel->onTagSelected = [this] (ltPhrase::tag& clicked, bool selected)
        {
            ltPhrase::tagFilter::applyUserTagToggle (filter, clicked.id, selected);
        };
        panel->setSize (400, 60);

        creator = std::make_unique<ltPhrase::createTagPanel> (&store, language.get());
        // The panel does not watch the store; this callback is what makes a new tag appear as a
        // chip.
        creator->onCreated = [this] { panel->reloadUserTags(); };
        creator->onExists = [this] (juce::Component* target, juce::String name) { existing.add (name); existingTarget = target; };
        creator->onShowMessage = [this] (juce::Component*, juce::String message) { messages.add (message); };
    }

    void TearDown() override
    {
        // The creator goes first because its onCreated handler reaches into the panel.
        creator.reset();
        panel.reset();
        PhraseLibraryFixture::TearDown();
    }

    // The field keeps its text after a creation, so setText replaces the previous name here; the
    // false suppresses the text-change message.
    void create (const juce::String& typed)
    {
        creator->nameEditor.setText (typed, false);
        creator->createButton.triggerClick();
        pump();
    }

    // Names come in pad order, which lets the tests check both which chips exist and how they are
    // ordered.
    juce::StringArray chipNames() const
    {
        juce::StringArray names;

        for (const auto* chip : panel->pads)
            names.add (chip->tag.tagName);

        return names;
    }

    std::unique_ptr<ltPhrase::userTagPanel> panel;
    std::unique_ptr<ltPhrase::createTagPanel> creator;
    juce::StringArray existing, messages;
    juce::Component* existingTarget = nullptr;
};

TEST_F (userTagPanelTest, CreatingTagsAddsChipsAndRefusesExactDuplicates)
{
    EXPECT_TRUE (panel->pads.isEmpty()) << "a new package has no user tags";

    create ("Groove");
    EXPECT_EQ (chipNames(), juce::StringArray ("Groove"));
    EXPECT_EQ (creator->nameEditor.getText(), "Groove") << "the field keeps its text";

    // The name is trimmed before the comparison, so this is "Groove" again: onExists gets the
    // trimmed name and the field it came from, and no chip is added.
    create ("  Groove ");
    EXPECT_EQ (chipNames(), juce::StringArray ("Groove")) << "blanks around a name make no new tag";
    EXPECT_EQ (existing, juce::StringArray ("Groove"));
    EXPECT_EQ (existingTarget, &creator->nameEditor);

    create ("groove");
    EXPECT_EQ (chipNames(), juce::StringArray ({ "Groove", "groove" })) << "case matters";

    // Nothing remains after trimming, so no tag is made and no message is shown either.
    create ("   ");
    EXPECT_EQ (panel->pads.size(), 2);
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (userTagPanelTest, AFailedInsertIsReportedAndAddsNothing)
{
    // This manager is never opened, which makes the insert fail.
    ltPhrase::sqliteManager closed;
    ltPhrase::createTagPanel onClosedStore (&closed, language.get());
    int created = 0;
    onClosedStore.onCreated = [&created] { ++created; };
    onClosedStore.onShowMessage = [this] (juce::Component*, juce::String message) { messages.add (message); };

    onClosedStore.nameEditor.setText ("Lost", false);
    // Calls the creation directly instead of through the button, so the outcome can be checked
    // without pumping.
    onClosedStore.createTag();
    EXPECT_EQ (created, 0);
    EXPECT_EQ (messages, juce::StringArray (text ("70")));
}

TEST_F (userTagPanelTest, ClickingAChipTwiceAddsAndRemovesItsTagFromTheFilter)
{
    create ("A");
    create ("B");
    // The ids are read from the chips because the store assigns them; the test assumes no
    // particular numbers.
    const int idA = panel->pads[0]->tag.id;
    const int idB = panel->pads[1]->tag.id;

    press (*panel->pads[0], leftButton);
    press (*panel->pads[1], leftButton);
    // The filter lists the ids in the order of the presses.
    EXPECT_EQ (filter.userTagIDs, (juce::Array<int> { idA, idB }));
    EXPECT_TRUE (panel->pads[0]->isSelected);

    press (*panel->pads[0], leftButton);
    EXPECT_EQ (filter.userTagIDs, juce::Array<int> { idB });
    EXPECT_FALSE (panel->pads[0]->isSelected);

    // Chip B is selected at this point, so a right press treated like a left one would take idB
    // out of the filter.
    press (*panel->pads[1], rightButton);
    EXPECT_EQ (filter.userTagIDs, juce::Array<int> { idB }) << "a right press in the window does nothing";
    EXPECT_EQ (panel->pads[1]->buildMenu().getNumItems(), 0);
}

TEST_F (userTagPanelTest, ChipsAreMarkedFromTheFilterAfterTheirLayout)
{
    create ("A");
    create ("B");
    create ("C");
    // Written straight into the filter, without presses, so the second panel can learn of A and C
    // from the filter alone.
    filter.userTagIDs = { panel->pads[0]->tag.id, panel->pads[2]->tag.id };

    ltPhrase::userTagPanel reopened (&store, language.get(), &filter, false);
    int raised = 0;
    reopened.onTagSelected = [&raised] (ltPhrase::tag&, bool) { ++raised; };
    reopened.bindFilter (&filter);
    // The marking posted by bindFilter gets its turn before the panel has a size. The chips must
    // nevertheless be marked when setSize returns, as no pump() follows it.
    pump();
    reopened.setSize (400, 60);

    ASSERT_EQ (reopened.pads.size(), 3);
    EXPECT_TRUE (reopened.pads[0]->isSelected);
    EXPECT_FALSE (reopened.pads[1]->isSelected);
    EXPECT_TRUE (reopened.pads[2]->isSelected);
    // Marking from the filter is not a click, so the handler that would write the filter stays
    // silent.
    EXPECT_EQ (raised, 0);
    EXPECT_EQ (reopened.getSelectedTags().size(), 2);
}

TEST_F (userTagPanelTest, MakerChipsOfferRenameOnly)
{
    create ("Old");
    // The maker panel gets a null filter, so there is no filter choice for its chips to show.
    ltPhrase::userTagPanel makerPanel (&store, language.get(), nullptr, true);
    makerPanel.setSize (400, 60);
    ltPhrase::userTagPad* requested = nullptr;
    makerPanel.onRenameRequested = [&requested] (ltPhrase::userTagPad* chip) { requested = chip; };

    auto* chip = makerPanel.pads[0];
    const auto menu = chip->buildMenu();
    ASSERT_EQ (menu.getNumItems(), 1);
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, text ("214"));
    EXPECT_EQ (items.getItem().itemID, ltPhrase::userTagPad::renameItemId);

    // JUCE reports 0 when a popup menu closes without a choice.
    chip->menuItemChosen (0);
    EXPECT_EQ (requested, nullptr) << "a dismissed menu does nothing";
    chip->menuItemChosen (ltPhrase::userTagPad::renameItemId);
    EXPECT_EQ (requested, chip);

    ltPhrase::updateTagNamePanel dialog (language.get());
    dialog.pad = chip;
    juce::StringArray names;
    dialog.onRename = [&names] (juce::String name) { names.add (name); };
    dialog.nameEditor.setText ("  New name ", false);
    dialog.updateButton.triggerClick();
    pump();
    // The dialog trims as the creator does: "  New name " arrives as "New name".
    EXPECT_EQ (names, juce::StringArray ("New name"));

    // A layout rebuilds the chips, and by the end of pump() the old one is gone. The raw chip
    // pointer must not be used after this, while dialog.pad has turned null by itself.
    makerPanel.resized();
    pump();
    EXPECT_EQ (dialog.pad.getComponent(), nullptr) << "a rebuilt panel leaves no dangling chip";
}

TEST_F (userTagPanelTest, ChipsWrapAndShowTheirSelection)
{
    // Five names are too many for one row of the 160 pixel width set below, which forces the wrap.
    for (const auto* name : { "Walking bass", "Backbeat", "Ghost notes", "Shuffle", "Clave" })
        create (name);

    panel->setSize (160, 80);
    EXPECT_GT (panel->pads.getLast()->getY(), panel->pads[0]->getY()) << "a full row wraps";

    for (const auto* chip : panel->pads)
    {
        EXPECT_GE (chip->getHeight(), 16);
        EXPECT_GT (chip->getWidth(), 4);
    }

    press (*panel->pads[1], leftButton);
    const auto image = PanelImages::render (*panel, "userTagPanel");
    const auto unselected = panel->pads[0]->getBounds();
    const auto selected = panel->pads[1]->getBounds();
    // Asking for more pixels than the chip is wide rules out a pass from a single one-pixel line
    // along one edge. The selected chip must have none of this green and as much white instead.
    EXPECT_GT (PanelImages::countPixels (image, unselected, juce::Colour (0xFF32CD32)), unselected.getWidth());
    EXPECT_EQ (PanelImages::countPixels (image, selected, juce::Colour (0xFF32CD32)), 0);
    EXPECT_GT (PanelImages::countPixels (image, selected, juce::Colours::white), selected.getWidth());
}
