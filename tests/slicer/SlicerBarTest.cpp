/*
 * Drives the slicer bar, the lower part of the settings panel, through a SlicerHarness and checks
 * what it shows, where it places its controls and which slots it calls. Each test builds its own
 * harness, acts on a control and then reads either the control or the harness log. Clicks, typed
 * text and the bar's start choices travel through the message queue, so runMessages has to come
 * between the action and the check. Tests that look at a single action first let the start choices
 * arrive and then clear the log, or those calls would be counted too.
 */
#include "slicer/SlicerHarness.h"

#include "core/ConfigUtils.h"

#include <gtest/gtest.h>

namespace
{
// Puts id and text of every item into one "id:text" entry, so a single comparison catches a wrong
// order, a wrong id and a wrong text. The bars item with id 3 that shows 4 becomes "3:4".
juce::StringArray itemTexts (const juce::ComboBox& combo)
{
    juce::StringArray texts;

    for (int i = 0; i < combo.getNumItems(); ++i)
        texts.add (juce::String (combo.getItemId (i)) + ":" + combo.getItemText (i));

    return texts;
}

// Asks the editor for the text of a language entry, so the expectations follow the language table
// the editor uses and hold no translated words. The result is decoded as UTF-8 before it is
// compared with component texts.
juce::String text (SlicerHarness& h, const char* id) { return juce::String::fromUTF8 (h.editor.GetLanguage (id)); }
} // namespace

TEST (SlicerBar, ControlsCarryTheirIdsItemsAndStartValues)
{
    SlicerHarness h;
    auto& bar = h.settings.bottomArea;

    const std::pair<juce::Component*, const char*> ids[] {
        { &bar.barsCombo, "u8char_perClipNumBar_combo_ID" }, { &bar.pageUpButton, "clipPadsPageUp_ID" },
        { &bar.pageDownButton, "clipPadsPageDn_ID" }, { &bar.speedCombo, "speed_combo_ID" },
        { &bar.keySnapButton, "EnableKeyMatch_ID" }, { &bar.allClipsToggle, "u8char_EnableKeyMatchAllClips_ID" },
        { &bar.keyCombo, "KeyMatch_Key_ID" }, { &bar.modeCombo, "KeyMatch_Mode_ID" },
        { &bar.onlySelectedToggle, "KeyMatch_OnlyMatchSelectedNotes_ID" }, { &bar.pedalButton, "PedalButton_ID" },
    };

    for (auto [control, id] : ids)
    {
        EXPECT_EQ (control->getComponentID(), id);
        // The search starts at the editor and must end at this very object, so another component
        // with the same id that is found earlier fails the test.
        EXPECT_EQ (config::utils::findComponentWithIDRecursively (&h.editor, id), control) << id;
        EXPECT_TRUE (control->isVisible()) << id;
    }

    EXPECT_EQ (itemTexts (bar.padCountBox.combo), (juce::StringArray { "1:4 x 1", "2:4 x 2", "3:4 x 3", "4:4 x 4", "5:4 x 5", "6:4 x 6", "7:4 x 7", "8:4 x 8" }));
    // Ids here are positions, not bar counts: id 5 stands for 16 bars. Code that takes the
    // selected id as the number of bars would be right only for ids 1 and 2.
    EXPECT_EQ (itemTexts (bar.barsCombo), (juce::StringArray { "1:1", "2:2", "3:4", "4:8", "5:16" }));
    EXPECT_EQ (itemTexts (bar.speedCombo), (juce::StringArray { "1:-8", "2:-4", "3:-2", "4:1", "5:2", "6:4", "7:8" }));
    EXPECT_EQ (itemTexts (bar.keyCombo), (juce::StringArray { "1:C", "2:#C", "3:D", "4:#D", "5:E", "6:F", "7:#F", "8:G", "9:#G", "10:A", "11:#A", "12:B" }));
    EXPECT_EQ (bar.transposeCombo.getNumItems(), 25);
    EXPECT_EQ (bar.transposeCombo.getItemText (0), "-12");
    EXPECT_EQ (bar.transposeCombo.getItemText (24), "12");

    EXPECT_EQ (bar.padCountBox.combo.getSelectedId(), 4);
    EXPECT_EQ (bar.barsCombo.getSelectedId(), 1);
    EXPECT_EQ (bar.offsetBox.getText(), "0");
    EXPECT_EQ (bar.speedCombo.getSelectedId(), 4);
    EXPECT_EQ (bar.keyCombo.getSelectedId(), 1);
    EXPECT_EQ (bar.modeCombo.getSelectedId(), 1);
    // The 25 transpositions run from -12 to 12 with ids from 1, so id = semitones + 13 and 0 has
    // id 13.
    EXPECT_EQ (bar.transposeCombo.getSelectedId(), 13);
    EXPECT_EQ (bar.transposeCombo.getText(), "0");
    EXPECT_FALSE (bar.pedalButton.getToggleState());
    EXPECT_FALSE (bar.allClipsToggle.getToggleState());
    EXPECT_FALSE (bar.onlySelectedToggle.getToggleState());

    EXPECT_EQ (bar.padCountBox.label.getText(), text (h, "5"));
    EXPECT_EQ (bar.barsCaption.getText(), text (h, "7"));
    EXPECT_EQ (bar.offsetCaption.getText(), text (h, "6"));
    EXPECT_EQ (bar.speedCaption.getText(), text (h, "8"));
    EXPECT_EQ (bar.onlySelectedToggle.getButtonText(), text (h, "13"));
    EXPECT_EQ (bar.speedCombo.getTooltip(), text (h, "9"));
    EXPECT_EQ (bar.allClipsToggle.getTooltip(), text (h, "91"));
    EXPECT_EQ (bar.transposeCombo.getTooltip(), "[Shift + R]" + text (h, "226"));
    EXPECT_EQ (bar.pedalButton.getTooltip(), text (h, "18"));
}

TEST (SlicerBar, ModeBoxHoldsThirtyTwoModesWithThreeSubmenus)
{
    SlicerHarness h;
    auto& mode = h.settings.bottomArea.modeCombo;
    // The box counts the items inside submenus as well: 21 at the top level plus 5, 3 and 3 in the
    // submenus make 32.
    EXPECT_EQ (mode.getNumItems(), 32);

    juce::StringArray topLevel, submenus;
    juce::Array<int> separatorsBefore;
    int position = 0;

    // The iterator stays on the top level and does not descend, so each submenu shows up as one
    // entry and reports its own item count.
    for (juce::PopupMenu::MenuItemIterator it (*mode.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            separatorsBefore.add (position);
        else if (item.subMenu != nullptr)
            submenus.add (item.text + "=" + juce::String (item.subMenu->getNumItems()));
        else
            topLevel.add (juce::String (item.itemID));

        // Separators and submenus take a position like normal items. The separators at 6 and 12
        // therefore have five entries between them, at positions 7 to 11.
        ++position;
    }

    EXPECT_EQ (topLevel, juce::StringArray::fromTokens ("1 100 2 3 101 4 5 6 7 8 9 21 22 23 24 25 26 27 28 29 30", false));
    EXPECT_EQ (submenus, (juce::StringArray { text (h, "30") + "=5", text (h, "36") + "=3", text (h, "90") + "=3" }));
    EXPECT_EQ (separatorsBefore, (juce::Array<int> { 6, 12, 23 }));

    // Ids 10 and 14 are missing from the top-level list above, so the box has to find them inside
    // submenus. The shown text then carries the suffix of the scale family.
    mode.setSelectedId (10, juce::dontSendNotification);
    EXPECT_EQ (mode.getText(), text (h, "31") + " (Maj)");
    mode.setSelectedId (14, juce::dontSendNotification);
    EXPECT_EQ (mode.getText(), text (h, "35") + " (Min)");
}

// The bar has to put off reporting its start values until the message loop runs. Reported from its
// constructor, they would meet unbound slots and the log would stay empty. The calls that must not
// happen are checked as well, so a start that also rebuilds pads or reports bars or transposition
// fails.
TEST (SlicerBar, StartChoicesArriveAfterConstruction)
{
    SlicerHarness h;   // binds the slots after the bar was built
    SlicerHarness::runMessages (100);

    // The speed slot receives the id of the choice, here 4, and not the speed 1 which that item
    // shows.
    EXPECT_EQ (h.callsTo ("onSpeedChoiceChanged"), std::vector<juce::String> { "4" });
    EXPECT_EQ (h.callsTo ("setRootKey"), std::vector<juce::String> { "1" });
    EXPECT_EQ (h.callsTo ("setKeyMatchEnabled"), std::vector<juce::String> { "0" });
    EXPECT_EQ (h.callsTo ("snapshotPadsToCache").size(), 1u);
    EXPECT_EQ (h.callsTo ("onClipOffsetChanged"), std::vector<juce::String> { "0" });
    EXPECT_TRUE (h.callsTo ("onPadsRebuilt").empty());
    EXPECT_TRUE (h.callsTo ("onBarsPerClipChanged").empty());
    EXPECT_TRUE (h.callsTo ("setSlicerValueK").empty());
}

TEST (SlicerBar, OffsetTextAndPaging)
{
    struct Case
    {
        const char* name;
        // The id in the pad count box, which is also the number of rows of four pads. Paging moves
        // by 4 x id: choice 4 steps by 16, so 10 becomes 26, and choice 2 steps by 8, so 3 becomes
        // 11.
        int padChoice;
        juce::String typed;
        // Expected arguments of onClipOffsetChanged, one entry for each call. An empty list means
        // that the slot must stay silent, which is different from a call with 0.
        std::vector<juce::String> typedRaises;
        bool pageDown;
        juce::String afterPage;
        std::vector<juce::String> pageRaises;
    };

    const Case cases[] {
        { "16 pads from 10: up does nothing", 4, "10", { "10" }, false, "10", {} },
        { "16 pads from 10: down gives 26", 4, "10", { "10" }, true, "26", { "26" } },
        { "16 pads from 16: up gives 0", 4, "16", { "16" }, false, "0", { "0" } },
        { "8 pads from 3: down gives 11", 2, "3", { "3" }, true, "11", { "11" } },
        { "text that is not a number counts as 0", 4, "abc", { "0" }, true, "16", { "16" } },
        { "a negative offset raises nothing", 4, "-3", {}, false, "-3", {} },
        { "leading blanks and trailing text", 4, "  7 clips", { "7" }, true, "23", { "23" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SlicerHarness h;
        auto& bar = h.settings.bottomArea;
        // Set silently, so the choice itself raises nothing, and before the messages run, so the
        // start choices already meet it.
        bar.padCountBox.combo.setSelectedId (c.padChoice, juce::dontSendNotification);
        SlicerHarness::runMessages();   // the start choices
        h.log.clear();

        // The true asks the text box to send its change notice. That notice is posted, so nothing
        // is in the log until the messages have run.
        bar.offsetBox.setText (c.typed, true);
        SlicerHarness::runMessages();
        EXPECT_EQ (h.callsTo ("onClipOffsetChanged"), c.typedRaises);

        // Separates the calls raised by paging from those raised by typing. Without it, the list
        // for the page button would begin with the typed offset.
        h.log.clear();
        (c.pageDown ? bar.pageDownButton : bar.pageUpButton).triggerClick();
        SlicerHarness::runMessages();
        EXPECT_EQ (bar.offsetBox.getText(), c.afterPage);
        EXPECT_EQ (h.callsTo ("onClipOffsetChanged"), c.pageRaises);
    }
}

TEST (SlicerBar, ChoicesRaiseTheirSlots)
{
    SlicerHarness h;
    auto& bar = h.settings.bottomArea;
    SlicerHarness::runMessages();
    h.log.clear();

    bar.barsCombo.setSelectedId (5, juce::sendNotificationSync);
    bar.speedCombo.setSelectedId (2, juce::sendNotificationSync);
    // Switched silently so that it leaves no log entry of its own. The mode and key changes that
    // follow must still pick up the new state and report setKeyMatchEnabled(1).
    bar.allClipsToggle.setToggleState (true, juce::dontSendNotification);
    bar.modeCombo.setSelectedId (7, juce::sendNotificationSync);
    bar.keyCombo.setSelectedId (3, juce::sendNotificationSync);
    bar.transposeCombo.setSelectedId (1, juce::sendNotificationSync);

    // Comparing the whole log fixes the order and rules out extra calls. Bars and transposition
    // arrive as values, 16 for id 5 and -12 for id 1, while speed and key arrive as ids. A change
    // of mode or key sends the root key first and the match state second.
    EXPECT_EQ (h.log, (std::vector<juce::String> { "onBarsPerClipChanged(16)", "onSpeedChoiceChanged(2)",
                                                   "setRootKey(1)", "setKeyMatchEnabled(1)",
                                                   "setRootKey(3)", "setKeyMatchEnabled(1)",
                                                   "setSlicerValueK(-12)" }));

    h.log.clear();
    // A real click flips the toggle from on to off, and only the match state is sent again,
    // without the root key.
    bar.allClipsToggle.triggerClick();
    SlicerHarness::runMessages();
    EXPECT_EQ (h.log, std::vector<juce::String> { "setKeyMatchEnabled(0)" });
}

TEST (SlicerBar, KeySnapAsksTheGridWithKeyModeAndScope)
{
    // The expected text lists the scope, the key and the mode. Scope is 0 for selected notes only
    // and 1 otherwise, and key and mode are their ids less one: key 12 with mode 3 on selected
    // notes gives "0,11,2".
    struct Case { int key, mode; bool onlySelected; juce::String expected; };
    const Case cases[] {
        { 1, 1, false, "1,0,0" },
        { 12, 3, true, "0,11,2" },
        { 3, 100, false, "1,2,99" },   // "Maj Pentatonic" selects the table of index 99
        { 3, 0, false, "" },           // no mode selected: nothing happens
    };

    for (const auto& c : cases)
    {
        SlicerHarness h;
        auto& bar = h.settings.bottomArea;
        bar.keyCombo.setSelectedId (c.key, juce::dontSendNotification);
        bar.modeCombo.setSelectedId (c.mode, juce::dontSendNotification);
        bar.onlySelectedToggle.setToggleState (c.onlySelected, juce::dontSendNotification);
        SlicerHarness::runMessages();
        h.log.clear();

        bar.keySnapButton.triggerClick();
        SlicerHarness::runMessages();

        const auto calls = h.callsTo ("applyKeyMatchScale");
        // An empty expectation stands for no call at all, so it becomes an empty list and not a
        // list holding one empty string.
        EXPECT_EQ (calls, c.expected.isEmpty() ? std::vector<juce::String>() : std::vector<juce::String> { c.expected });
    }
}

TEST (SlicerBar, PedalTogglesAndTellsTheEditor)
{
    SlicerHarness h;
    auto& pedal = h.settings.bottomArea.pedalButton;

    pedal.triggerClick();
    SlicerHarness::runMessages();
    EXPECT_TRUE (pedal.getToggleState());

    pedal.triggerClick();
    SlicerHarness::runMessages();
    EXPECT_FALSE (pedal.getToggleState());
    // The slot gets the state after the click, so two clicks from the off state log 1 and then 0.
    EXPECT_EQ (h.callsTo ("setPedalEnabled"), (std::vector<juce::String> { "1", "0" }));
}

TEST (SlicerBar, TranspositionStepsTurnBackAtEitherEnd)
{
    SlicerHarness h;
    auto& bar = h.settings.bottomArea;
    juce::StringArray seen;

    // 64 steps cover both turning points and the upper one twice: 12 steps up from 0, 24 down to
    // -12, 24 up to 12, and 4 more down to 8.
    for (int i = 0; i < 64; ++i)
    {
        bar.stepTransposition();
        seen.add (bar.transposeCombo.getText());
    }

    juce::StringArray expected;
    for (int v = 1; v <= 12; ++v) expected.add (juce::String (v));
    // Starts at 11 because the end value appears once at a turn; 12 is not repeated before the way
    // down.
    for (int v = 11; v >= -12; --v) expected.add (juce::String (v));
    for (int v = -11; v <= 12; ++v) expected.add (juce::String (v));
    for (int v = 11; expected.size() < 64; --v) expected.add (juce::String (v));

    EXPECT_EQ (seen, expected);
}

TEST (SlicerBar, LayoutSharesTheRowByFractions)
{
    // 1110 wide: the pad count takes 110, the rest 1000 is shared by the fractions.
    const auto bounds = PianoSrollSettingPanelBottomArea::layoutFor (1110, 40);
    // Stops the test on a wrong count, since the loop below uses the same index for the 16
    // expected rectangles.
    ASSERT_EQ (bounds.size(), 16u);

    // The slots follow each other without gaps, and insets only shrink the control inside its
    // slot. Page up owns 339 to 387 and fills 343 to 383. Whole-pixel widths leave a rest: the
    // pedal ends at 1105 of 1110.
    const juce::Rectangle<int> expected[] {
        { 0, 8, 110, 24 },    // pad count
        { 110, 8, 55, 24 },   // bars caption
        { 165, 8, 73, 24 },   // bars
        { 238, 8, 55, 24 },   // offset caption
        { 293, 8, 46, 24 },   // offset box
        { 343, 8, 40, 24 },   // page up: 48 wide slot, inset 4
        { 387, 8, 36, 24 },   // page down
        { 423, 8, 55, 24 },   // speed caption
        { 478, 8, 75, 24 },   // speed
        { 559, 8, 33, 24 },   // key snap: 45 wide slot, inset 6
        { 598, 0, 30, 40 },   // all clips: full height
        { 630, 8, 76, 24 },   // key: 80 wide slot, inset 2
        { 708, 8, 170, 24 },  // mode
        { 878, 8, 85, 24 },   // only selected
        { 963, 8, 90, 24 },   // transposition
        { 1053, 8, 52, 24 },  // pedal
    };

    for (size_t i = 0; i < bounds.size(); ++i)
        EXPECT_EQ (bounds[i], expected[i]) << i;

    // Narrower than 110: everything goes to the pad count, the rest gets nothing.
    const auto narrow = PianoSrollSettingPanelBottomArea::layoutFor (90, 10);
    // Margins of 8 above and below need 16 pixels where only 10 exist, so the height stops at 0
    // instead of going negative.
    EXPECT_EQ (narrow[0], juce::Rectangle<int> (0, 8, 90, 0));

    for (size_t i = 1; i < narrow.size(); ++i)
        EXPECT_EQ (narrow[i].getWidth(), 0) << i;

    // The real bar puts its controls there.
    SlicerHarness h;
    auto& bar = h.settings.bottomArea;
    bar.setBounds (0, 0, 1110, 40);
    EXPECT_EQ (bar.modeCombo.getBounds(), expected[12]);
    EXPECT_EQ (bar.allClipsToggle.getBounds(), expected[10]);
}

// The pads take the height first, up to 110, and the bar gets what is left. A height of 150 gives
// 110 and 40, while at 110 or less the bar has height 0 and sits at the lower edge of the pads.
TEST (SlicerBar, SettingsPanelSplitsPadsOverBar)
{
    struct Case { int height; int padArea; int bar; };

    for (const auto& c : { Case { 90, 90, 0 }, Case { 150, 110, 40 }, Case { 110, 110, 0 } })
    {
        SlicerHarness h;
        h.settings.setBounds (0, 0, 900, c.height);
        EXPECT_EQ (h.settings.padArea.getBounds(), juce::Rectangle<int> (0, 0, 900, c.padArea));
        EXPECT_EQ (h.settings.bottomArea.getBounds(), juce::Rectangle<int> (0, c.padArea, 900, c.bar));
    }
}

TEST (SlicerBar, ImageButtonsShowFramesOfTheirSprites)
{
    SlicerHarness h;
    auto& bar = h.settings.bottomArea;

    // Compares pixel by pixel, because the == of juce::Image only tells whether two images share
    // the same pixel data. Sizes are compared first, so the loops can use one set of coordinates
    // for both.
    auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    struct Case { juce::ImageButton* button; int frameWidth, frameHeight; bool downIsOver; };
    const Case cases[] {
        { &bar.pageUpButton, 25, 42, true },
        { &bar.pageDownButton, 25, 42, true },
        { &bar.keySnapButton, 40, 40, true },
        { &bar.pedalButton, 26, 27, false },   // the pedal's pressed (on) frame is its third
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button->getComponentID());
        const auto normal = c.button->getNormalImage(), over = c.button->getOverImage(), down = c.button->getDownImage();
        ASSERT_TRUE (normal.isValid() && over.isValid() && down.isValid());
        EXPECT_EQ (normal.getBounds(), juce::Rectangle<int> (c.frameWidth, c.frameHeight));
        // Different pixels show that the two states use different frames of the sprite; the right
        // frame size alone would not reveal the same frame being used twice.
        EXPECT_FALSE (sameImage (normal, over));
        EXPECT_EQ (sameImage (down, over), c.downIsOver);
    }
}
