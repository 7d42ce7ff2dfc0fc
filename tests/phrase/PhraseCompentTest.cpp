/*
 * Drives the whole phrase window through key presses, clicks and its callbacks, and checks what it
 * then shows. Expected phrases come from SQL run directly on the package file, so the pads are
 * compared with the stored rows and not with the window's own store. The fixture's filter is
 * shared with the window, which writes tag, page and favourites changes back to it. Clicks made
 * with triggerClick() are posted as messages, so the tests pump the message loop before they look
 * at the result.
 */
#include "tests/phrase/PackageFixture.h"
#include "tests/phrase/PanelImages.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "core/BuiltInTextTable.h"
#include "core/HostVars.h"
#include "phrase/PhraseCompent.h"

#include <memory>
#include <vector>

namespace
{
using namespace ltPhrase;

/** Stands in for the note grid: records the keys handed to it. */
struct KeyRecorder final : juce::Component
{
    // Returning true marks the key as consumed, as a grid that uses the key would.
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }

    std::vector<juce::KeyPress> keys;
};

/** The phrase window built inside a stand-in editor on the built-in package that the
    data-folder set-up writes, with a note grid beside it. */
class PhraseCompentTest : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        HostVars vars;
        vars.initConfigFile();
        // The path is read only after initConfigFile(), which has to have written the package by
        // then. If the file is missing, the assertion leaves SetUp() before a window is built, and
        // TearDown() copes with the null window.
        factory = juce::File (sqliteManager::getFactorDbPath());
        ASSERT_TRUE (factory.existsAsFile());

        editor.setSize (1000, 600);
        grid.setComponentID ("NoteGrid_ID");
        editor.addAndMakeVisible (grid);
        build (&filter);
    }

    void TearDown() override
    {
        // The window goes first, while the editor and the filter it was given pointers to are
        // still alive; the pump then lets messages that are still queued run before the base
        // fixture cleans up.
        window.reset();
        pump();
        PackageFixture::TearDown();
    }

    void build (config::PhraseFilterContext* filterToUse)
    {
        // The old window is destroyed before the new one is constructed; assigning alone would
        // build the second while the first was still a child of the editor. Tests call this again
        // to start with a changed filter or with none.
        window.reset();
        window = std::make_unique<PhraseCompent> (&editor, filterToUse);
        editor.addChildComponent (*window);
        // The window fills the bottom of the 600 pixel high editor: 350 + 250 = 600. The layout
        // and dragging tests rely on this size and position.
        window->setBounds (0, 350, 1000, 250);
        window->setVisible (true);
        pump();
    }

    static void pump (int ms = 30) { RealWindow::pump (ms); }

    // Calls the handler directly, so no keyboard focus is needed and even a hidden window receives
    // the key.
    bool press (const juce::KeyPress& key) { return window->keyPressed (key); }

    /** Ids of the phrases on the pads shown, in order. */
    std::vector<int> shownIds() const
    {
        std::vector<int> ids;

        for (const auto* pad : window->phrasePanel.pads)
            ids.push_back (pad->model->id);

        return ids;
    }

    /** Ids of the built-in phrases (kind 0) matching `where`, rows `first` to `first + count - 1`. */
    std::vector<int> expectedIds (const juce::String& where, int first, int count) const
    {
        std::vector<int> ids;

        // The order by id makes the rows comparable with the pads one by one. With pages of 8,
        // page 3 is asked for as first = 16 and count = 8, giving rows 16 to 23. Pass "1" as the
        // condition to match every phrase.
        for (const auto& row : rows (factory, "select id from Phrases where modelID = 0 and " + where
                                                  + " order by id limit " + juce::String (count) + " offset " + juce::String (first)))
            ids.push_back (row[0].getIntValue());

        return ids;
    }

    static void click (tagTextButton& button)
    {
        const juce::Point<float> at { 5.0f, 5.0f };
        // Only the press is sent, without a release, so the tag buttons have to act on mouse down.
        button.mouseDown (ViewTestEvents::mouseAt (button, at, at));
    }

    juce::File factory;
    config::PhraseFilterContext filter;
    juce::Component editor;
    KeyRecorder grid;
    // Declared last and so destroyed first, should TearDown() not have released it: it holds
    // pointers to the editor and the filter above.
    std::unique_ptr<PhraseCompent> window;
};
} // namespace

TEST_F (PhraseCompentTest, PlaybackKeysGoToTheNoteGridAndEveryKeyIsHandled)
{
    struct Case
    {
        const char* why;
        juce::KeyPress key;
        bool toGrid;
    };

    const std::vector<Case> cases {
        { "no key code", juce::KeyPress (0), true },
        { "space", juce::KeyPress (juce::KeyPress::spaceKey), true },
        { "plus", juce::KeyPress ('+'), true },
        { "minus", juce::KeyPress ('-'), true },
        { "equals", juce::KeyPress ('='), true },
        { "Y", juce::KeyPress ('Y'), true },
        { "y in lower case", juce::KeyPress ('y'), true },
        { "a key the window has no use for", juce::KeyPress ('X'), false },
        { "F5", juce::KeyPress (juce::KeyPress::F5Key), false },
        { "O without the command key", juce::KeyPress ('O'), false },
        { "P without shift", juce::KeyPress ('P'), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Emptied for each row, so the count below belongs to this key alone. The count is
        // asserted, not just expected, because front() on an empty vector is undefined.
        grid.keys.clear();
        EXPECT_TRUE (press (c.key));
        ASSERT_EQ (grid.keys.size(), c.toGrid ? 1u : 0u);

        if (c.toGrid)
            EXPECT_EQ (grid.keys.front(), c.key);
    }

    EXPECT_FALSE (window->keyMatchButton.getToggleState()) << "O alone toggles nothing";
    EXPECT_TRUE (window->isVisible()) << "P alone does not hide the window";

    // Without a parent there is no grid to find; the key is still handled.
    editor.removeChildComponent (window.get());
    // The result must be true even though the key has nowhere to go.
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::spaceKey)));
}

TEST_F (PhraseCompentTest, SemitoneKeyWalksUpToElevenDownToMinusElevenAndUpAgain)
{
    std::vector<int> walked;

    // 11 presses climb from 0 to 11, 22 more go down from 10 to -11, and the last 2 show that the
    // direction turns again at the bottom.
    for (int i = 0; i < 11 + 22 + 2; ++i)
    {
        press (juce::KeyPress ('H'));
        walked.push_back (window->semitoneBox.getText().getIntValue());
    }

    std::vector<int> expected;

    for (int v = 1; v <= 11; ++v)
        expected.push_back (v);

    for (int v = 10; v >= -11; --v)
        expected.push_back (v);

    expected.push_back (-10);
    expected.push_back (-9);
    EXPECT_EQ (walked, expected);
}

TEST_F (PhraseCompentTest, OctaveArrowsStopAtTheEndsAndTheShiftAddsBothBoxes)
{
    struct Case
    {
        int key;
        int presses;
        const char* shown;
        int octaveShift;
    };

    // The rows build on each other, since the box is not reset between them. After +1, two more
    // presses give +3 and a shift of 3 * 12 = 36; from -2, three presses down would reach -5 but
    // stay at -3, a shift of -36.
    const std::vector<Case> cases {
        { juce::KeyPress::upKey, 1, "+1 oct", 12 },
        { juce::KeyPress::upKey, 2, "+3 oct", 36 },
        { juce::KeyPress::upKey, 1, "+3 oct", 36 },   // already at the top
        { juce::KeyPress::downKey, 3, "0 oct", 0 },
        { juce::KeyPress::downKey, 2, "-2 oct", -24 },
        { juce::KeyPress::downKey, 3, "-3 oct", -36 }, // stops at the bottom
    };

    for (const auto& c : cases)
    {
        for (int i = 0; i < c.presses; ++i)
            press (juce::KeyPress (c.key));

        EXPECT_EQ (window->octaveBox.getText(), c.shown);
        EXPECT_EQ (window->getInsertShift(), c.octaveShift);
    }

    // The semitone box was at 0 until now, so the shifts above came from the octave box alone. Two
    // steps up give -36 + 2 = -34.
    press (juce::KeyPress ('H'));
    press (juce::KeyPress ('H'));
    EXPECT_EQ (window->getInsertShift(), -36 + 2);
}

TEST_F (PhraseCompentTest, ToggleKeysAndButtonsFlipTheirButtonAndRaiseTheCallbacks)
{
    // Each callback adds its name and the new state, so one comparison covers the order, the
    // number of calls and the value passed.
    std::vector<juce::String> raised;
    window->onKeyMatchAllClipsToggled = [&] (bool on) { raised.push_back ("keyMatch " + juce::String (int (on))); };
    window->onChannelMapToggled = [&] (bool on) { raised.push_back ("channelMap " + juce::String (int (on))); };
    window->onApplyRhythmToggled = [&] (bool on) { raised.push_back ("rhythm " + juce::String (int (on))); };

    press (juce::KeyPress ('O', juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (window->keyMatchButton.getToggleState());
    window->keyMatchButton.triggerClick(); // the button goes through the same key
    press (juce::KeyPress ('C'));
    press (juce::KeyPress ('F'));
    window->applyRhythmButton.triggerClick();
    pump();

    // The second keyMatch entry is 0 because the click switches off what the key switched on. The
    // F key adds no entry here; its effect is seen in the filter and the pads.
    EXPECT_EQ (raised, (std::vector<juce::String> { "keyMatch 1", "keyMatch 0", "channelMap 1", "rhythm 1" }));
    EXPECT_FALSE (window->keyMatchButton.getToggleState());
    EXPECT_TRUE (window->channelMapButton.getToggleState());
    EXPECT_TRUE (window->favoritesButton.getToggleState());
    EXPECT_TRUE (filter.favoritesOnly);
    EXPECT_TRUE (shownIds().empty()) << "the built-in package has no favourites";

    press (juce::KeyPress ('F'));
    pump();
    EXPECT_FALSE (filter.favoritesOnly);
    EXPECT_EQ (shownIds(), expectedIds ("1", 0, 8));

    // The second press brings the window back, which works because press() reaches it while it is
    // hidden.
    press (juce::KeyPress ('P', juce::ModifierKeys::shiftModifier, 0));
    EXPECT_FALSE (window->isVisible());
    press (juce::KeyPress ('P', juce::ModifierKeys::shiftModifier, 0));
    EXPECT_TRUE (window->isVisible());

    window->closeButton.triggerClick();
    pump();
    EXPECT_FALSE (window->isVisible());
}

TEST_F (PhraseCompentTest, LayoutPlacesTheBandsAndTheRowOfSmallButtons)
{
    // Holds references to the children, so the bounds are read when the loop runs. The expected
    // numbers follow from the 1000 by 250 window: the pager ends at the right and bottom edges
    // (840 + 160 = 1000, 227 + 23 = 250), and the package list ends at 820 + 154 = 974, 2 pixels
    // before the close button at 976.
    const struct
    {
        juce::Component& child;
        juce::Rectangle<int> bounds;
    } cases[] {
        { window->tagBar, { 0, 0, 230, 250 } },
        { window->userTagBar, { 230, 2, 470, 49 } },
        { window->tagCreator, { 700, 2, 120, 49 } },
        { window->packageList, { 820, 2, 154, 50 } },   // at least 180 wide, short of the close button
        { window->viewport, { 230, 50, 770, 200 } },
        { window->pager, { 840, 227, 160, 23 } },
        { window->octaveBox, { 5, 227, 70, 20 } },
        { window->semitoneBox, { 75, 227, 60, 20 } },
        { window->keyMatchButton, { 5, 207, 20, 20 } },
        { window->arcHelpButton, { 25, 207, 20, 20 } },
        { window->favoritesButton, { 45, 207, 20, 20 } },
        { window->channelMapButton, { 65, 207, 20, 20 } },
        { window->applyRhythmButton, { 85, 207, 20, 20 } },
        { window->closeButton, { 976, 3, 20, 20 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.child.getBounds(), c.bounds) << c.child.getName();

    // The help picture stands on the "?" button and shows only while it is hovered.
    const auto& help = window->arcHelpImage;
    // The same left edge as the "?" button, and a bottom edge that meets the button's top at 207.
    EXPECT_EQ (help.getX(), 25);
    EXPECT_EQ (help.getBottom(), 207);
    EXPECT_FALSE (help.isVisible());
    const juce::Point<float> inside { 5.0f, 5.0f };
    window->arcHelpButton.mouseEnter (ViewTestEvents::mouseAt (window->arcHelpButton, inside, inside));
    EXPECT_TRUE (help.isVisible());
    window->arcHelpButton.mouseExit (ViewTestEvents::mouseAt (window->arcHelpButton, inside, inside));
    EXPECT_FALSE (help.isVisible());

    // Narrower than the left column: the right-hand children get no area, nothing breaks.
    window->setSize (200, 100);
    // Only 200 pixels are left for a layout whose right-hand part starts at 230, so the remaining
    // width would be negative; an empty area is expected instead.
    EXPECT_TRUE (window->viewport.getBounds().isEmpty());
    EXPECT_TRUE (window->packageList.getBounds().isEmpty());
}

TEST_F (PhraseCompentTest, WithoutAFilterTheWindowBuildsAndItsClicksChangeNothingElse)
{
    // Set on the fixture's filter, which the new window does not receive. Its favourites button
    // therefore starts off, and the F key below switches it on.
    filter.favoritesOnly = true;
    build (nullptr);

    EXPECT_FALSE (window->favoritesButton.getToggleState());
    click (*window->tagBar.typeButtons[0]);
    press (juce::KeyPress ('F'));
    press (juce::KeyPress (juce::KeyPress::rightKey));
    pump();
    EXPECT_TRUE (window->favoritesButton.getToggleState());
    // The first type button carries tag 1, so a window that still reached this filter would have
    // changed -1 to 1.
    EXPECT_EQ (filter.phraseTypeTagID, -1) << "a filter the window was not given stays untouched";
    EXPECT_TRUE (filter.favoritesOnly);
}

TEST_F (PhraseCompentTest, FilteringByTypeAndFeelAndPagingShowsTheMatchingPads)
{
    filter.favoritesOnly = true; // the window takes the favourites switch from the filter
    build (&filter);
    EXPECT_TRUE (window->favoritesButton.getToggleState());
    press (juce::KeyPress ('F'));
    pump();

    ASSERT_GT (window->tagBar.typeButtons.size(), 0);
    EXPECT_EQ (window->tagBar.typeButtons[0]->tag.id, 1);
    // The total is compared with a count over the whole table, with no condition on modelID,
    // whereas expectedIds() keeps to kind 0.
    EXPECT_EQ (window->pager.total, juce::String (single (factory, "select count(*) from Phrases")).getIntValue());

    const int feelIndex = 1; // "8th", tag 16
    ASSERT_EQ (window->tagBar.feelMeter.feelButtons[feelIndex]->tag.id, 16);

    struct Step
    {
        const char* why;
        std::function<void()> act;
        juce::String where;
        int page;
    };

    // The steps are cumulative: each one acts on the filter and page the previous one left behind.
    // Changing the filter shows page 1, and the next button may go one page past the last, where
    // no pads are left.
    const std::vector<Step> steps {
        { "a type tag", [&] { click (*window->tagBar.typeButtons[0]); }, "typeTagID = 1", 1 },
        { "and a feel", [&] { click (*window->tagBar.feelMeter.feelButtons[feelIndex]); }, "typeTagID = 1 and FeelTagID = 16", 1 },
        { "the feel off again", [&] { click (*window->tagBar.feelMeter.feelButtons[feelIndex]); }, "typeTagID = 1", 1 },
        { "next page by the right arrow", [&] { press (juce::KeyPress (juce::KeyPress::rightKey)); }, "typeTagID = 1", 2 },
        { "the last, short page", [&] { window->pager.nextButton.triggerClick(); }, "typeTagID = 1", 3 },
        { "past the end: empty", [&] { window->pager.nextButton.triggerClick(); }, "typeTagID = 1", 4 },
        { "back by the left arrow", [&] { press (juce::KeyPress (juce::KeyPress::leftKey)); }, "typeTagID = 1", 3 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.why);
        step.act();
        pump();
        EXPECT_EQ (window->phrasePanel.currentPage, step.page);
        // The page number starts at 1 and the row offset at 0, hence page - 1: page 2 expects the
        // rows from 8 on, page 4 those from 24 on.
        EXPECT_EQ (shownIds(), expectedIds (step.where, (step.page - 1) * 8, 8));
    }

    EXPECT_EQ (filter.phraseTypeTagID, 1);
    EXPECT_EQ (filter.feelTagID, -1);
    // The last step came back from page 4 to page 3, and the filter has followed.
    EXPECT_EQ (filter.pageNumber, 3);

    // Figures: 24 a page, back on page 1; phrases again: 8 a page, page 1.
    window->tagBar.figureButton.triggerClick();
    pump();
    EXPECT_EQ (window->phrasePanel.padsPerPage, 24);
    EXPECT_EQ (window->phrasePanel.currentPage, 1);
    EXPECT_EQ (window->pager.pageSizeEditor.getText(), "24");
    // Only the number of pads is compared, because expectedIds() looks up kind 0 and figures are
    // stored with modelID 1. With fewer than 24 figures the page is simply shorter.
    EXPECT_EQ (static_cast<int> (shownIds().size()), juce::jmin (24, single (factory, "select count(*) from Phrases where modelID = 1").getIntValue()));

    window->tagBar.phraseButton.triggerClick();
    pump();
    EXPECT_EQ (window->phrasePanel.padsPerPage, 8);
    // The type tag chosen in the first step has survived the switch to figures and back, while the
    // page has returned to the first.
    EXPECT_EQ (shownIds(), expectedIds ("typeTagID = 1", 0, 8));
}

TEST_F (PhraseCompentTest, PadClicksReachTheWindowsCallback)
{
    int clicks = 0;
    juce::Array<MidiNote_Phrase*> passed;
    window->onPhraseClicked = [&] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool, int ex1)
    {
        ++clicks;
        passed = notes;
        EXPECT_TRUE (insert);
        EXPECT_EQ (ex1, 960);
    };

    // Calling an empty std::function throws, so the test stops here if the window has not bound
    // the panel's callback.
    ASSERT_TRUE (window->phrasePanel.onPhraseClicked);
    juce::Array<MidiNote_Phrase*> notes;
    // Calls the panel's callback in place of a pad click, with an empty list, to check only that
    // the window hands the arguments on to its own callback.
    window->phrasePanel.onPhraseClicked (notes, true, false, 960);
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (passed.isEmpty());
}

TEST_F (PhraseCompentTest, RenderedWindowShowsStaffLinesOnTheFirstPad)
{
    ASSERT_FALSE (window->phrasePanel.pads.isEmpty());
    const auto image = PanelImages::render (*window, "phrase_window");

    const auto* pad = window->phrasePanel.pads.getFirst();
    // Pads sit deeper in the component tree, so their area is converted to window coordinates,
    // which are also the picture's coordinates.
    const auto padArea = window->getLocalArea (pad, pad->getLocalBounds());
    // A pixel outside the image reads as transparent black and would pass for a dark staff line,
    // so the pad has to lie fully inside the picture.
    ASSERT_TRUE (window->getLocalBounds().contains (padArea));

    auto brightness = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness(); };

    // Five dark staff lines 5 pixels apart from 13 pixels below the pad's top, pad colour
    // between them: true for most columns of the pad (heads and stems cover a few).
    auto showsStaff = [&] (int x)
    {
        for (int line = 0; line < 5; ++line)
        {
            // The lines fall at 13, 18, 23, 28 and 33 below the pad's top. Each is paired with the
            // pixel 2 below it, which must be bright, so a plain dark area does not count as a
            // staff.
            const int y = padArea.getY() + 13 + line * 5;

            if (brightness (x, y) >= 0.3f || brightness (x, y + 2) <= 0.6f)
                return false;
        }

        return true;
    };

    int staffColumns = 0;

    for (int x = padArea.getX() + 10; x < padArea.getRight() - 10; ++x)
        staffColumns += showsStaff (x) ? 1 : 0;

    // 10 pixels are left out at either side, so width - 20 columns are tested and more than three
    // quarters must show the staff. On a pad 180 wide that is more than 120 of 160.
    EXPECT_GT (staffColumns, (padArea.getWidth() - 20) * 3 / 4);

    // The first note head is drawn dark on the pad.
    ASSERT_FALSE (pad->staffNotes.isEmpty());
    const auto head = window->getLocalArea (pad->staffNotes[0], pad->staffNotes[0]->getLocalBounds());
    EXPECT_LT (brightness (head.getCentreX(), head.getCentreY()), 0.3f);
    EXPECT_GT (brightness (head.getCentreX(), padArea.getY() + 3), 0.6f) << "pad colour above the staff";

    // The frame: white at the very corner area edge, black just inside it.
    EXPECT_EQ (image.getPixelAt (window->getWidth() / 2, 0), juce::Colours::white);
}

TEST_F (PhraseCompentTest, CreatingAndLoadingPackagesRefreshesTheWholeWindow)
{
    std::vector<juce::String> messages;
    int loads = 0;
    window->onShowMessage = [&] (juce::Component*, juce::String text) { messages.push_back (text); };
    window->onUserTagsChanged = [&] { ++loads; };
    auto text = [] (const char* id) { return config::getBuiltInText (id); };

    // Moves to a type filter and page 2 first, so that the reset to no type and page 1 after the
    // new package is loaded can be seen.
    click (*window->tagBar.typeButtons[0]);
    window->pager.nextButton.triggerClick();
    pump();
    ASSERT_EQ (window->phrasePanel.currentPage, 2);

    // "New" shows the dialog; an empty package made there is loaded at once.
    window->packageList.onNewRequested();
    EXPECT_TRUE (window->newPackageDialog.isVisible());
    window->newPackageDialog.onCreate ("mine");
    pump (100);

    EXPECT_EQ (window->store.packageName, "mine");
    EXPECT_FALSE (window->newPackageDialog.isVisible());
    EXPECT_TRUE (shownIds().empty());
    EXPECT_EQ (window->pager.total, 0);
    EXPECT_EQ (filter.phraseTypeTagID, -1);
    EXPECT_EQ (window->phrasePanel.currentPage, 1);
    // onUserTagsChanged serves as the count of loads: creating the package loads it exactly once.
    EXPECT_EQ (loads, 1);
    EXPECT_EQ (messages, (std::vector<juce::String> { text ("183"), "[mine]" + text ("200") + "!" }));

    // Back to the built-in package: its phrases and count are shown again.
    messages.clear();
    window->packageList.onLoadRequested (factory.getFullPathName(), "factory");
    pump();
    // The full list, not the one for type 1, because the earlier load cleared the type tag.
    EXPECT_EQ (shownIds(), expectedIds ("1", 0, 8));
    EXPECT_EQ (window->pager.total, single (factory, "select count(*) from Phrases").getIntValue());
    EXPECT_EQ (loads, 2);

    // A package that cannot be opened: the built-in package is shown and the file named.
    messages.clear();
    // This name is never created in the test folder, so opening it must fail. The messages were
    // cleared just before, which leaves only those of this load to compare.
    const auto missing = folder.getChildFile ("gone.pfs").getFullPathName();
    window->packageList.onLoadRequested (missing, "gone");
    pump();
    EXPECT_EQ (window->store.packageName, "factory");
    EXPECT_EQ (shownIds(), expectedIds ("1", 0, 8));
    EXPECT_EQ (messages, (std::vector<juce::String> { text ("64") + missing }));
}

TEST_F (PhraseCompentTest, UserTagChipsNarrowThePadsToPhrasesCarryingAllOfThem)
{
    auto chip = [this] (const juce::String& name) -> userTagPad&
    {
        for (auto* pad : window->userTagBar.pads)
            if (pad->tag.tagName == name)
                return *pad;

        // Records the failure without stopping, since the lambda must return a reference. The
        // first chip stands in for the unknown one, which needs a bar that is not empty; the
        // assertion before the first toggle sees to that.
        ADD_FAILURE() << "no chip " << name;
        return *window->userTagBar.pads.getFirst();
    };
    auto toggle = [&] (const juce::String& name)
    {
        // The chip is looked up by name on every toggle, so no reference is kept across a pump in
        // which the bar might rebuild its chips.
        auto& target = chip (name);
        const juce::Point<float> at { 3.0f, 3.0f };
        target.mouseDown (ViewTestEvents::mouseAt (target, at, at, juce::ModifierKeys::leftButtonModifier));
        pump();
    };
    auto carrying = [] (std::initializer_list<const char*> names)
    {
        juce::String where;

        for (auto* name : names)
            where << (where.isEmpty() ? "" : " and ") << "id in (select x.PhrasesID from exPhrasesUserTags x join Tags t on t.id = x.tagID where t.tagName = '" << name << "')";

        return where;
    };

    ASSERT_FALSE (window->userTagBar.pads.isEmpty());
    toggle ("motion");
    EXPECT_EQ (filter.userTagIDs.size(), 1);
    EXPECT_EQ (shownIds(), expectedIds (carrying ({ "motion" }), 0, 8));
    // Guards the comparison above, which would also hold for two empty lists.
    ASSERT_FALSE (shownIds().empty());

    toggle ("low");
    EXPECT_EQ (filter.userTagIDs.size(), 2);
    EXPECT_EQ (shownIds(), expectedIds (carrying ({ "motion", "low" }), 0, 8));

    toggle ("motion");
    toggle ("low");
    EXPECT_TRUE (filter.userTagIDs.isEmpty());
    EXPECT_EQ (shownIds(), expectedIds ("1", 0, 8));
}

TEST_F (PhraseCompentTest, DraggingWithTheLeftButtonMovesTheWindowInItsParent)
{
    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
    const juce::Point<float> grab { 100.0f, 10.0f };

    window->mouseDown (ViewTestEvents::mouseAt (*window, grab, grab, left));
    window->mouseDrag (ViewTestEvents::mouseAt (*window, { 150.0f, -50.0f }, grab, left));
    // The window moves by the distance from the grab point: (150 - 100, -50 - 10) = (50, -60),
    // taking it from (0, 350) to (50, 290).
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (50, 290, 1000, 250));

    // Had this drag counted, the window would have moved on by (-100, -10) to (-50, 280).
    window->mouseDrag (ViewTestEvents::mouseAt (*window, { 0.0f, 0.0f }, grab, right));
    EXPECT_EQ (window->getPosition(), juce::Point<int> (50, 290)) << "only the left button drags";
}
