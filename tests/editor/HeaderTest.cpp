/*
 * Checks the editor's toolbar: button ids, tooltips, pictures, layout, and what a click sends on.
 * The toolbar reports clicks through replaceable callbacks, so the tests swap in recorders that
 * log the name and argument of each call, then compare that log with a table. Transport and undo
 * buttons work differently: they send key presses to the component carrying the grid's id, and a
 * recording component takes the grid's place for that test. Clicks are made either through JUCE's
 * queued click, which needs the message loop to run, or by calling the handler directly, which
 * doesn't.
 */
#include "tests/editor/EditorFixture.h"

#include "core/ComponentIds.h"
#include "core/InterfaceImages.h"
#include "editor/MenuButtonRelease.h"
#include "tests/RealWindow.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <vector>

namespace
{
/** Stands in for the note grid: it carries the grid's ID and records the keys it is sent. */
class KeyRecorder final : public juce::Component
{
public:
    // The id is how the toolbar finds its target, so only one component on the page may carry it
    // during the test.
    KeyRecorder() { setComponentID ("NoteGrid_ID"); }

    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        // True marks the key as handled, so JUCE offers it to no further component.
        return true;
    }

    std::vector<juce::KeyPress> keys;
};
} // namespace

class HeaderTest : public EditorFixture
{
protected:
    Header& header() { return editor->getToolbar(); }

    /** Every slot the toolbar raises, recorded as "name(argument)". */
    void recordSlots()
    {
        // Assigning replaces the callbacks the editor installed, so after this a click is logged
        // and no longer reaches what they did. Booleans are logged as 0 or 1. The help panel
        // callback belongs to the editor, not to the toolbar.
        auto& h = header();
        h.toggleQuantizeSnap = [this] { calls.add ("toggleQuantizeSnap"); };
        h.setLoopEnabled = [this] (bool b) { calls.add ("setLoopEnabled(" + juce::String ((int) b) + ")"); };
        h.setMidiTriggerEnabled = [this] (bool b) { calls.add ("setMidiTriggerEnabled(" + juce::String ((int) b) + ")"); };
        h.setPadClickNoSound = [this] (bool b) { calls.add ("setPadClickNoSound(" + juce::String ((int) b) + ")"); };
        h.toggleHostPlaySync = [this] (bool b) { calls.add ("toggleHostPlaySync(" + juce::String ((int) b) + ")"); };
        h.onArpToggled = [this] { calls.add ("onArpToggled"); };
        h.setMidiChannelEnabled = [this] (bool b) { calls.add ("setMidiChannelEnabled(" + juce::String ((int) b) + ")"); };
        h.setRecordArmed = [this] (bool b) { calls.add ("setRecordArmed(" + juce::String ((int) b) + ")"); };
        h.setStepInputEnabled = [this] (bool b) { calls.add ("setStepInputEnabled(" + juce::String ((int) b) + ")"); };
        h.showSanFenSunYiPanel = [this] (bool b) { calls.add ("showSanFenSunYiPanel(" + juce::String ((int) b) + ")"); };
        h.setSanFenSunYiEnabled = [this] (bool b) { calls.add ("setSanFenSunYiEnabled(" + juce::String ((int) b) + ")"); };
        h.toggleSanFenSunYiPanel = [this] { calls.add ("toggleSanFenSunYiPanel"); };
        h.showConfigPanel = [this] { calls.add ("showConfigPanel"); };
        editor->showHelpPanel = [this] (bool b) { calls.add ("showHelpPanel(" + juce::String ((int) b) + ")"); };
    }

    juce::StringArray takeCalls()
    {
        // Reading also empties the log, so each check sees just the calls made since the previous
        // one, and an unexpected extra call shows up as a mismatch.
        auto taken = calls;
        calls.clear();
        return taken;
    }

    juce::StringArray calls;
};

TEST_F (HeaderTest, ButtonsCarryTheirIdsAndTooltips)
{
    auto& h = header();

    struct Case
    {
        // A reference, so the table works on the toolbar's live buttons and copies nothing.
        juce::Button& button;
        const char* id;
        const char* prefix;
        // Key into the language texts, or null where the tooltip is fixed and nothing is looked
        // up.
        const char* textId;
        const char* suffix;
    };

    const Case cases[] {
        { h.gridButton, "GridEnableButton_ID", "", "3", "" },
        { h.loopButton, "loopImageButton_ID", "", "72", "" },
        { h.midiTriggerButton, "midiEnableImageButton_ID", "", "73", "" },
        { h.padClickNoSoundButton, "padClickNoSoundImageButton_ID", "", "74", "" },
        { h.hostSyncButton, "u8char_HostPlaySync_ID", "Ctrl[Cmd] + Shift + S ", "101", "" },
        { h.arpButton, "u8char_trigButton_arp_Enable_ID", "", "166", "(Alt[Option] + R)" },
        { h.undoButton, "u8char_unDo_ImageButton_ID", "", "75", "" },
        { h.redoButton, "u8char_reDo_ImageButton_ID", "", "76", "" },
        { h.recordButton, "u8char_trigButton_REC", "REC  ( Ctrl[Cmd] + R )", nullptr, "" },
        { h.stepInputButton, "u8char_trigButton_stepInput", "(Alt[Option] + B)", "261", "" },
        { h.playButton, "", "", "149", "" },
        { h.backToStartButton, "", "", "150", "" },
        { h.stopButton, "", "", "151", "" },
        { h.sanFenSunYiToggle, "u8char_trigButton_SanFenSunYi_Enable_ID", "", "152", "" },
        { h.sanFenSunYiButton, "u8char_imgButton_SanFenSunYi_ID", "", "152", "" },
        { h.midiChannelButton, "u8char_trigButton_midiChannelEnabled", "[Alt + H] ", "217", "" },
        { h.phraseButton, "u8char_trigButton_phrase", "", "169", "   Alt + P [Mac:Alt + Shift + P]" },
        { h.listeningButton, "u8char_trigButton_Listening", "", "238", "( Ctrl[Cmd] + I)" },
        { h.playCursorStyleButton, "u8char_trigButton_playcurStyle", "", "239", "" },
        { h.razorButton, "u8char_trigButton_razor", "", "240", " (Shift + I)" },
        { h.slashToolButton, "u8char_trigButton_slash", "", "241", " (Alt[Option] + I)" },
        { h.stickyNoteButton, "u8char_trigButton_sticker", "", "243", "" },
        { h.noteInputHelpButton, "", "", "259", "" },
        { h.shortcutButton, "ShortcutImageButton_ID", "", "1", "" },
        { h.introductionButton, "SoftIntrodution_ID", "", "2", "" },
        { h.configButton, "u8char_Config_ImageButton_ID", "", "95", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (c.button.getComponentID(), c.id);
        // The tooltip is prefix, looked-up text and suffix joined as they stand, so any spacing
        // belongs to the table. The razor gives an empty prefix, "Razor" and " (Shift + I)".
        const auto expected = juce::String (c.prefix) + (c.textId != nullptr ? text (c.textId) : juce::String()) + c.suffix;
        EXPECT_EQ (c.button.getTooltip(), expected);
        EXPECT_TRUE (c.button.isVisible());

        if (c.textId != nullptr)
        {
            // If a text were missing, both sides of the comparison above could be equally empty
            // and still match; this catches that.
            EXPECT_TRUE (text (c.textId).isNotEmpty());
        }
    }

    // A new data folder names English; the texts come from its language file.
    EXPECT_EQ (h.loopButton.getTooltip(), "(Z)Play loop");
    EXPECT_EQ (h.razorButton.getTooltip(), "Razor (Shift + I)");
}

TEST_F (HeaderTest, OnlyTheMidiTriggerStartsOnAndPicturesAreCut)
{
    auto& h = header();

    for (auto* b : std::initializer_list<juce::Button*> { &h.gridButton, &h.loopButton, &h.padClickNoSoundButton,
                                                           &h.hostSyncButton, &h.arpButton, &h.recordButton,
                                                           &h.midiChannelButton, &h.phraseButton, &h.sanFenSunYiToggle })
        EXPECT_FALSE (b->getToggleState());

    EXPECT_TRUE (h.midiTriggerButton.getToggleState());

    EXPECT_EQ (h.toolbarSprite.getWidth(), 500);
    EXPECT_EQ (h.stepInputButton.getNormalImage().getWidth(), 20);
    // The button shows half the width of the embedded picture, so the check follows the picture's
    // size instead of fixing a number.
    EXPECT_EQ (h.loopButton.getNormalImage().getWidth() * 2, config::utils::loadEmbeddedImage ("Loop_png").getWidth());
}

TEST_F (HeaderTest, LayoutFillsFromTheLeftThenTheRight)
{
    auto& h = header();

    struct Case
    {
        const char* why;
        int width;
        juce::Component& component;
        juce::Rectangle<int> bounds;
    };

    // Slots are cut from the left first, and the right group then takes what remains. The left
    // group ends at 745 and the right one needs 107 pixels (1200 - 1093), so both just fit at 852.
    // At 800 the shortcuts slot would run from 693 to 753, but only 745 to 753 is free, hence
    // width 8. At 300 the MIDI trigger gets the last 10 pixels; later slots are empty, and their
    // insets still move the position, as in 300 + 3 = 303.
    const Case cases[] {
        { "title", 1200, h.titlePart, { 0, 0, 250, 24 } },
        { "grid: 3 px in vertically", 1200, h.gridButton, { 250, 3, 20, 18 } },
        { "pad click: 3 px in horizontally", 1200, h.padClickNoSoundButton, { 313, 0, 20, 24 } },
        { "arp after a 3 px gap", 1200, h.arpButton, { 359, 0, 20, 24 } },
        { "record: 1 px in all round", 1200, h.recordButton, { 441, 1, 18, 22 } },
        { "stop after three 1 px gaps", 1200, h.stopButton, { 523, 0, 20, 24 } },
        { "last of the left group", 1200, h.noteInputHelpButton, { 725, 0, 20, 24 } },
        { "settings at the right edge", 1200, h.configButton, { 1177, 2, 21, 20 } },
        { "introduction", 1200, h.introductionButton, { 1155, 0, 18, 24 } },
        { "shortcuts", 1200, h.shortcutButton, { 1093, 0, 60, 24 } },
        { "exactly both groups: shortcuts still full", 852, h.shortcutButton, { 745, 0, 60, 24 } },
        { "narrower: shortcuts lose first", 800, h.shortcutButton, { 745, 0, 8, 24 } },
        { "narrower: settings keep theirs", 800, h.configButton, { 777, 2, 21, 20 } },
        { "narrow: left group runs out", 300, h.midiTriggerButton, { 290, 0, 10, 24 } },
        { "narrow: later slices are empty", 300, h.padClickNoSoundButton, { 303, 0, 0, 24 } },
        { "narrow: right group gets nothing", 300, h.configButton, { 302, 2, 0, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Setting a new size lays the toolbar out at once, so the bounds can be read straight
        // after.
        h.setSize (c.width, 24);
        EXPECT_EQ (c.component.getBounds(), c.bounds);
    }
}

TEST_F (HeaderTest, TogglesFlipThemselvesAndReportTheNewState)
{
    recordSlots();
    auto& h = header();

    struct Case
    {
        juce::Button& button;
        // Calls expected from the first and from the second click, in order.
        juce::StringArray first, second;
    };

    // The MIDI trigger starts on, so its first click reports 0. Host sync passes 1 both times, so
    // its argument does not carry the button's state. The shortcut and introduction buttons share
    // one callback and are told apart by the argument alone.
    const Case cases[] {
        { h.gridButton, { "toggleQuantizeSnap" }, { "toggleQuantizeSnap" } },
        { h.loopButton, { "setLoopEnabled(1)" }, { "setLoopEnabled(0)" } },
        { h.midiTriggerButton, { "setMidiTriggerEnabled(0)" }, { "setMidiTriggerEnabled(1)" } },
        { h.padClickNoSoundButton, { "setPadClickNoSound(1)" }, { "setPadClickNoSound(0)" } },
        { h.hostSyncButton, { "toggleHostPlaySync(1)" }, { "toggleHostPlaySync(1)" } },
        { h.arpButton, { "onArpToggled" }, { "onArpToggled" } },
        { h.midiChannelButton, { "setMidiChannelEnabled(1)" }, { "setMidiChannelEnabled(0)" } },
        { h.sanFenSunYiToggle, { "showSanFenSunYiPanel(1)", "setSanFenSunYiEnabled(1)" },
          { "showSanFenSunYiPanel(0)", "setSanFenSunYiEnabled(0)" } },
        { h.sanFenSunYiButton, { "toggleSanFenSunYiPanel" }, { "toggleSanFenSunYiPanel" } },
        { h.configButton, { "showConfigPanel" }, { "showConfigPanel" } },
        { h.shortcutButton, { "showHelpPanel(1)" }, { "showHelpPanel(1)" } },
        { h.introductionButton, { "showHelpPanel(0)" }, { "showHelpPanel(0)" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button.getComponentID());
        const auto before = c.button.getToggleState();
        c.button.triggerClick();
        // triggerClick only queues the click, so the message loop has to run before the log is
        // read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (takeCalls(), c.first);

        c.button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (takeCalls(), c.second);
        // Two clicks must leave the toggle where it began, whether it started on or off.
        EXPECT_EQ (c.button.getToggleState(), before);
    }
}

TEST_F (HeaderTest, RecordingTurnsStepInputOffFirst)
{
    recordSlots();
    auto& h = header();
    // Set without notification, so the preparation itself logs no call.
    h.stepInputButton.setToggleState (true, juce::dontSendNotification);

    // The handler is called directly, without the button's own click handling, so the change from
    // 1 to 0 across the two calls comes from the handler itself.
    h.recordButton.onClick();
    EXPECT_EQ (takeCalls(), juce::StringArray ({ "setStepInputEnabled(0)", "setRecordArmed(1)" }));
    EXPECT_FALSE (h.stepInputButton.getToggleState());

    h.recordButton.onClick();
    // Step input is already off by now, so the second click has nothing to switch off and only
    // disarms.
    EXPECT_EQ (takeCalls(), juce::StringArray ({ "setRecordArmed(0)" }));
}

TEST_F (HeaderTest, TransportButtonsSendTheGridItsKeys)
{
    // The page's own grid steps aside for a recorder with its id.
    auto& realGrid = editor->getNoteGrid();
    // With two components under the same id, the lookup could find the real grid and the recorder
    // would stay empty.
    realGrid.setComponentID ("moved aside");
    KeyRecorder grid;
    editor->getPianoRollPage().addAndMakeVisible (grid);
    auto& h = header();

    // JUCE maps this to Ctrl or to Cmd depending on the platform, so the table holds on each of
    // them.
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;

    struct Case
    {
        juce::Button& button;
        int key;
        int modifiers;
    };

    // Play and stop send the same key, and redo is undo's key with Shift added.
    const Case cases[] {
        { h.playButton, 'Y', 0 },
        { h.stopButton, 'Y', 0 },
        { h.backToStartButton, 'W', 0 },
        { h.undoButton, 'Z', command },
        { h.redoButton, 'Z', command | shift },
    };

    for (const auto& c : cases)
    {
        grid.keys.clear();
        c.button.onClick();
        // Asserted, because the next lines read the first entry; it also shows that one click
        // sends exactly one key.
        ASSERT_EQ (grid.keys.size(), 1u);
        EXPECT_EQ (grid.keys[0].getKeyCode(), c.key);
        // The raw flags are compared whole, so an extra modifier fails as well as a missing one.
        EXPECT_EQ (grid.keys[0].getModifiers().getRawFlags(), c.modifiers);
    }

    // Without a grid a click does nothing.
    editor->getPianoRollPage().removeChildComponent (&grid);
    h.undoButton.onClick();
    // Gives the real grid its id back, so the page is again as the fixture made it.
    realGrid.setComponentID (config::componentIds::noteGrid);
}

TEST (MenuButtonReleaseTest, LeftReleaseClicksRightReleaseOpensTheMenuOnlyWhereThereIsOne)
{
    using editor::menuButton::ReleaseAction;
    using juce::ModifierKeys;

    struct Case
    {
        const char* why;
        int modifiers;
        bool offersMenu;
        ReleaseAction action;
    };

    // A left release clicks whether or not there is a menu. A right release depends on the menu
    // and never turns into a click, and without a button flag nothing happens even where a menu
    // exists.
    const Case cases[] {
        { "left release, menu button", ModifierKeys::leftButtonModifier, true, ReleaseAction::click },
        { "left release, plain button", ModifierKeys::leftButtonModifier, false, ReleaseAction::click },
        { "right release opens the menu", ModifierKeys::rightButtonModifier, true, ReleaseAction::menu },
        { "right release without a menu does nothing", ModifierKeys::rightButtonModifier, false, ReleaseAction::none },
        { "no button", 0, true, ReleaseAction::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (editor::menuButton::decideRelease (ModifierKeys (c.modifiers), c.offersMenu), c.action);
    }
}

TEST_F (HeaderTest, RightClickOnRecordOpensTheMenuWithoutArming)
{
    // The menu opens a real window, so the test is skipped where this variable is unset or empty.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    // Named so that it lives until the test ends; a nameless temporary would be destroyed before
    // the first release is sent.
    const RealWindow::TolerantXErrors tolerantXErrors;
    recordSlots();
    auto& h = header();

    // Calls mouseUp directly, so the choice between click and menu is tested without the message
    // loop or a real pointer.
    const auto release = [] (juce::Component& target, juce::ModifierKeys mods)
    {
        const juce::Point<float> centre (10.0f, 10.0f);
        target.mouseUp (ViewTestEvents::mouseAt (target, centre, centre, mods));
    };

    release (h.recordButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (takeCalls().isEmpty());
    EXPECT_FALSE (h.recordButton.getToggleState());
    // Returns true only if a menu was open, so this line both proves that the menu appeared and
    // closes it before the next step.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    bool phraseClicked = false;
    // Replaces the button's own handler, so the flag shows whether a release counted as a click.
    h.phraseButton.onClick = [&phraseClicked] { phraseClicked = true; };
    release (h.phraseButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (phraseClicked);

    release (h.phraseButton, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (phraseClicked);

    release (h.recordButton, juce::ModifierKeys::leftButtonModifier);
    // The argument is 1, which confirms that the earlier right release left recording unarmed.
    EXPECT_EQ (takeCalls(), juce::StringArray ({ "setRecordArmed(1)" }));
}
