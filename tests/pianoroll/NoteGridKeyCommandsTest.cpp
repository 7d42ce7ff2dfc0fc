/*
 * Presses keys on a harness and checks what each command does to the log, the notes, the
 * selection, the play cursor and the controls. Keys that merely raise a slot or click a control
 * are rows of one table; commands with state, timing or arithmetic have tests of their own.
 * press() spaces its keys a second apart, so the repeat filter stays out of the way unless a test
 * stamps times through pressAt(). Clicks need a flush before the log is compared, direct slots do
 * not. The last test goes through the grid's own key handler with its own quantize and tool strip.
 */
#include "NoteGridCommandHarness.h"

#include "core/BuiltInTextTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int cmd = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

using Log = std::vector<std::string>;

// The full log of a playback start from x 0. The "curves" and "exit" pair occurs once for each of
// the clip's three notes, so a different clip needs a different list. "play:1:0" means one clip
// index, with the value 0.
const Log playStart { "cursorX:0", "syncTempo", "tpq:96", "curves", "exit", "curves", "exit", "curves", "exit", "play:1:0" };
const Log report { "range:0", "notes:0" };

// Joins partial logs in order, so table rows can reuse `report` between lines of their own.
Log join (std::initializer_list<Log> parts)
{
    Log all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

class NoteGridKeyCommandsTest : public ::testing::Test
{
protected:
    // Replaced inside loops so that a case does not see the notes, toggles or last key of the one
    // before.
    std::unique_ptr<NoteGridCommandHarness> h = std::make_unique<NoteGridCommandHarness>();
};

//==============================================================================
// Keys whose command is a slot, a click or a fixed sequence of them.

struct RoutingCase
{
    const char* why;
    int keyCode;
    int mods;
    // Note ids, selected in this order before the press.
    std::vector<int> selected;
    // Buttons switched on silently before the press. The rows that switch others off need them,
    // since a button that is already off is not clicked.
    std::vector<const char*> togglesOn;
    // The complete log after the flush, in order; an extra line fails the row just as a missing
    // one does.
    Log expected;
};

// Slots called directly are logged during the press and clicks during the flush, so clicks stand
// last: K reports range and notes before its own click line. The rows use `playStart`, `report`
// and `join`, so those constants must stay defined above this table, as objects at namespace scope
// are initialised in order of definition.
const std::vector<RoutingCase> routingCases {
    { "A alone takes the CC copy source", 'A', 0, {}, {}, { "ccSource" } },
    { "lower-case letters count as upper-case", 'a', 0, {}, {}, { "ccSource" } },
    { "Shift+D opens the chord page", 'D', shift, {}, {}, { "chordLookup" } },
    { "Alt+D steps the channel filter down", 'D', alt, {}, {}, { "channel:down" } },
    { "Shift+Alt+D steps it up", 'D', shift | alt, {}, {}, { "channel:up" } },
    { "Cmd+Alt+D steps it up", 'D', cmd | alt, {}, {}, { "channel:up" } },
    { "Cmd+Shift+D clicks the pad-click toggle", 'D', cmd | shift, {}, {}, { "click:padClickNoSoundImageButton_ID" } },
    { "D alone steps it up", 'D', 0, {}, {}, { "channel:up" } },
    { "Cmd+D without a selection copies nothing", 'D', cmd, {}, {}, {} },
    { "F zooms in", 'F', 0, {}, {}, { "zoom:in" } },
    { "Alt+F zooms out", 'F', alt, {}, {}, { "zoom:out" } },
    { "Cmd+Shift+F is a zoom step too", 'F', cmd | shift, {}, {}, { "zoom:in" } },
    { "G toggles grid snapping", 'G', 0, {}, {}, { "click:GridEnableButton_ID" } },
    { "Cmd+K shows the shortcuts", 'K', cmd, {}, {}, { "click:ShortcutImageButton_ID" } },
    { "Shift+K shows the introduction", 'K', shift, {}, {}, { "click:SoftIntrodution_ID" } },
    { "K toggles key match, reporting at once", 'K', 0, {}, {}, { "range:0", "notes:0", "click:EnableKeyMatch_ID" } },
    { "Cmd+O: key match on all clips", 'O', cmd, {}, {}, { "click:u8char_EnableKeyMatchAllClips_ID" } },
    { "O: key match on the selection only", 'O', 0, {}, {}, { "click:KeyMatch_OnlyMatchSelectedNotes_ID" } },
    { "Cmd+P opens the settings", 'P', cmd, {}, {}, { "click:u8char_Config_ImageButton_ID" } },
    { "Cmd+Alt+P opens the settings", 'P', cmd | alt, {}, {}, { "click:u8char_Config_ImageButton_ID" } },
    { "Shift+P opens the phrase maker", 'P', shift, {}, {}, { "panel:4" } },
    { "Alt+P toggles the phrase library", 'P', alt, {}, {}, { "phraseLibrary" } },
    { "Shift+Alt+P toggles the phrase library", 'P', shift | alt, {}, {}, { "phraseLibrary" } },
    { "P toggles the pedal", 'P', 0, {}, {}, { "click:PedalButton_ID" } },
    { "Cmd+Shift+P does nothing", 'P', cmd | shift, {}, {}, {} },
    { "Cmd+Q extracts the rhythm", 'Q', cmd, {}, {}, { "phrase:0" } },
    { "Shift+Q applies the rhythm", 'Q', shift, {}, {}, { "phrase:2" } },
    { "Cmd+Shift+Q does nothing", 'Q', cmd | shift, {}, {}, {} },
    { "Alt+Q does nothing", 'Q', alt, {}, {}, {} },
    { "Q quantizes even an empty selection", 'Q', 0, {}, {}, join ({ { "quantify:0:0.062500", "commit:100" }, report }) },
    { "Cmd+Shift+S toggles host sync", 'S', cmd | shift, {}, {}, { "click:u8char_HostPlaySync_ID" } },
    { "Shift+S applies a phrase", 'S', shift, {}, {}, { "phrase:5" } },
    { "Cmd+S extracts a phrase", 'S', cmd, {}, {}, { "phrase:4" } },
    { "S without a selection shows no tool", 'S', 0, {}, {}, {} },
    { "S shows the split tool and previews", 'S', 0, { 1 }, {}, { "previewSplit" } },
    { "[ pages the pads up", '[', 0, {}, {}, { "click:clipPadsPageUp_ID" } },
    { "PageUp pages the pads up", juce::KeyPress::pageUpKey, 0, {}, {}, { "click:clipPadsPageUp_ID" } },
    { "] pages the pads down", ']', 0, {}, {}, { "click:clipPadsPageDn_ID" } },
    { "PageDown pages the pads down", juce::KeyPress::pageDownKey, 0, {}, {}, { "click:clipPadsPageDn_ID" } },
    { "M commits even with nothing selected", 'M', 0, {}, {}, { "commit:100" } },
    { "Delete with nothing selected still refreshes and commits", juce::KeyPress::deleteKey, 0, {}, {}, { "sync", "notes:0", "commit:100" } },
    { "L needs two notes", 'L', 0, { 1 }, {}, {} },
    { "Cmd+B clears the CC data", 'B', cmd, {}, {}, { "ccClear" } },
    { "Alt+B toggles step input", 'B', alt, {}, {}, { "click:u8char_trigButton_stepInput" } },
    { "Shift+E copies a CC segment", 'E', shift, {}, {}, { "ccSegment" } },
    { "E swaps up and down and commits", 'E', 0, {}, {}, { "swap:0", "commit:100" } },
    { "Shift+H shows the note channel panel", 'H', shift, {}, {}, { "panel:6" } },
    { "Cmd+H shows the note channel panel", 'H', cmd, {}, {}, { "panel:6" } },
    { "Shift+Alt+H runs both rows", 'H', shift | alt, {}, {}, { "panel:6", "click:u8char_trigButton_midiChannelEnabled" } },
    { "Alt+H toggles MIDI channels", 'H', alt, {}, {}, { "click:u8char_trigButton_midiChannelEnabled" } },
    { "H opens the hidden CC editor", 'H', 0, {}, {}, { "openCc" } },
    { "I toggles MIDI triggering", 'I', 0, {}, {}, { "click:midiEnableImageButton_ID" } },
    { "Cmd+I: listening, the others off", 'I', cmd, {}, { "u8char_trigButton_razor", "u8char_trigButton_slash" },
      { "click:u8char_trigButton_razor", "click:u8char_trigButton_slash", "click:u8char_trigButton_Listening" } },
    { "Shift+I: razor, the others off", 'I', shift, {}, { "u8char_trigButton_Listening" },
      { "click:u8char_trigButton_Listening", "click:u8char_trigButton_razor" } },
    { "Alt+I: slash, the others off", 'I', alt, {}, { "u8char_trigButton_razor", "u8char_trigButton_Listening" },
      { "click:u8char_trigButton_razor", "click:u8char_trigButton_Listening", "click:u8char_trigButton_slash" } },
    { "Cmd+R arms REC and switches the cursor style off", 'R', cmd, {}, { "u8char_trigButton_playcurStyle" },
      { "click:u8char_trigButton_REC", "click:u8char_trigButton_playcurStyle" } },
    { "Shift+R cycles the speed choice", 'R', shift, {}, {}, { "cycleSpeed" } },
    { "R swaps left and right and commits", 'R', 0, {}, {}, { "swap:1", "commit:100" } },
    { "Cmd+Shift+R does nothing", 'R', cmd | shift, {}, {}, {} },
    { "T needs exactly one note", 'T', 0, { 1, 2 }, {}, {} },
    { "U toggles the tuning", 'U', 0, {}, {}, { "click:u8char_trigButton_SanFenSunYi_Enable_ID" } },
    { "W goes back to the start", 'W', 0, {}, {}, { "returnX:0", "scrollX:0" } },
    { "Cmd+W extracts the tones", 'W', cmd, {}, {}, { "phrase:1" } },
    { "Shift+W applies the tones", 'W', shift, {}, {}, { "phrase:3" } },
    { "Cmd+Shift+W does nothing", 'W', cmd | shift, {}, {}, {} },
    { "Alt+W does nothing", 'W', alt, {}, {}, {} },
    { "Cmd+X with one note takes the CC source", 'X', cmd, { 2 }, {}, { "ccSource" } },
    { "Cmd+X with two notes does nothing", 'X', cmd, { 1, 2 }, {}, {} },
    { "Shift+X copies all CC", 'X', shift, {}, {}, { "ccAll" } },
    { "X restores the clip", 'X', 0, {}, {}, join ({ { "restore:0" }, report, { "commit:100" } }) },
    { "Z alone toggles the loop", 'Z', 0, {}, {}, { "click:loopImageButton_ID" } },
    { "Cmd+Z undoes", 'Z', cmd, {}, {}, join ({ { "undo" }, report }) },
    { "Alt+Z undoes", 'Z', alt, {}, {}, join ({ { "undo" }, report }) },
    { "Alt+Shift+Z undoes", 'Z', alt | shift, {}, {}, join ({ { "undo" }, report }) },
    { "Shift+Z redoes", 'Z', shift, {}, {}, join ({ { "redo" }, report }) },
    { "Cmd+Shift+Z redoes", 'Z', cmd | shift, {}, {}, join ({ { "redo" }, report }) },
    { "Enter does nothing while the tool strip is hidden", juce::KeyPress::returnKey, 0, {}, {}, {} },
    { "a key without a command does nothing", 'J', 0, {}, {}, {} },
    { "Space starts playback", ' ', 0, {}, {}, playStart },
    { "Y starts playback", 'Y', 0, {}, {}, playStart },
    { "key code 0 starts playback", 0, 0, {}, {}, playStart },
};

TEST_F (NoteGridKeyCommandsTest, EveryKeyRunsItsRow)
{
    for (const auto& c : routingCases)
    {
        SCOPED_TRACE (c.why);
        h = std::make_unique<NoteGridCommandHarness>();

        for (const auto* id : c.togglesOn)
            h->button (id)->setToggleState (true, juce::dontSendNotification);

        h->select (c.selected);

        // Handled is expected even for rows that do nothing, such as J, so the grid does not pass
        // such a key on.
        EXPECT_TRUE (h->press (c.keyCode, c.mods));
        NoteGridCommandHarness::flush();
        EXPECT_EQ (h->log, c.expected);
    }
}

TEST_F (NoteGridKeyCommandsTest, CommandsThatNeedAClipDoNothingWithoutOne)
{
    // Models a grid with no clip shown, which is different from a clip that holds no notes.
    h->grid.currentNotes = nullptr;

    for (const int code : { (int) ' ', (int) 'Y', 0, (int) '[', (int) ']', (int) 'X' })
    {
        SCOPED_TRACE (code);
        h->log.clear();
        EXPECT_TRUE (h->press (code));
        // Without the flush, an unwanted click from [ or ] would still be waiting and the empty
        // log would prove nothing.
        NoteGridCommandHarness::flush();
        EXPECT_TRUE (h->log.empty());
    }

    // Undo is pressed separately because it needs a modifier; Z alone toggles the loop.
    EXPECT_TRUE (h->press ('Z', cmd));
    EXPECT_TRUE (h->log.empty());
    EXPECT_FALSE (h->grid.isPlaying);
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, RepeatFilterDropsTheSameKeyWithin100Ms)
{
    const juce::int64 t0 = 5000000;

    EXPECT_TRUE (h->pressAt (t0, 'Q'));
    // 99 ms after the first press is still inside the window. The key counts as handled although
    // its command does not run.
    EXPECT_TRUE (h->pressAt (t0 + 99, 'Q'));  // dropped, still handled
    EXPECT_EQ (h->count ("commit:100"), 1);

    EXPECT_TRUE (h->pressAt (t0 + 150, 'M')); // another key passes at once
    EXPECT_EQ (h->count ("commit:100"), 2);
    // Only 61 ms after the last Q, yet it passes, because the filter compares with the most recent
    // key and that was M.
    EXPECT_TRUE (h->pressAt (t0 + 160, 'Q')); // the code changed in between
    EXPECT_EQ (h->count ("commit:100"), 3);
}

TEST_F (NoteGridKeyCommandsTest, HeldKeyActsOnceUntilItPausesFor100Ms)
{
    const juce::int64 t0 = 7000000;

    // An auto-repeat every 60 ms: each press moves the reference time on.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE (h->pressAt (t0 + i * 60, 'M'));

    // Presses at 0, 60, 120 up to 300 ms give a single commit. Were the window measured from the
    // last accepted press, the one at 120 ms would have acted again.
    EXPECT_EQ (h->count ("commit:100"), 1);

    // Exactly 100 ms after the press at 300 ms. The key acts, so the window covers less than 100
    // ms and not 100 itself.
    EXPECT_TRUE (h->pressAt (t0 + 5 * 60 + 100, 'M'));
    EXPECT_EQ (h->count ("commit:100"), 2);
    EXPECT_EQ (h->grid.lastKeyCode, 'M');
}

//==============================================================================
struct ComboCase
{
    const char* why;
    const char* comboId;
    // Item ids, both here and in `after`, which in these combos equal the item texts.
    int before;
    int keyCode;
    int mods;
    int after;
};

TEST_F (NoteGridKeyCommandsTest, ComboStepsWrapOrStopAtTheEnds)
{
    // Key, mode and bar count wrap round at their ends, while the speed stops at 1 and 7. The rows
    // share one harness, as each sets its own starting item.
    const ComboCase cases[] {
        { "',' steps the key up", "KeyMatch_Key_ID", 5, ',', 0, 6 },
        { "',' on key 12 wraps to 1", "KeyMatch_Key_ID", 12, ',', 0, 1 },
        { "Ctrl+',' steps the key down", "KeyMatch_Key_ID", 5, ',', cmd, 4 },
        { "Ctrl+',' on key 1 wraps to 12", "KeyMatch_Key_ID", 1, ',', cmd, 12 },
        { "'.' steps the mode up", "KeyMatch_Mode_ID", 29, '.', 0, 30 },
        { "'.' on mode 30 wraps to 1", "KeyMatch_Mode_ID", 30, '.', 0, 1 },
        { "Ctrl+'.' on mode 1 wraps to 30", "KeyMatch_Mode_ID", 1, '.', cmd, 30 },
        { "'+' speeds up", "speed_combo_ID", 3, '+', 0, 4 },
        { "'=' speeds up", "speed_combo_ID", 6, '=', 0, 7 },
        { "'+' on speed 7 stays", "speed_combo_ID", 7, '+', 0, 7 },
        { "'-' slows down", "speed_combo_ID", 2, '-', 0, 1 },
        { "'-' on speed 1 stays", "speed_combo_ID", 1, '-', 0, 1 },
        { "V steps the bars per clip", "u8char_perClipNumBar_combo_ID", 2, 'V', 0, 3 },
        { "V on 5 bars wraps to 1", "u8char_perClipNumBar_combo_ID", 5, 'V', 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto* box = h->combo (c.comboId);
        // Set without a notification, so the press is the only thing that can have moved the combo
        // afterwards.
        box->setSelectedId (c.before, juce::dontSendNotification);
        EXPECT_TRUE (h->press (c.keyCode, c.mods));
        // Read without a flush: the selected item must change during the press itself.
        EXPECT_EQ (box->getSelectedId(), c.after);
    }
}

TEST_F (NoteGridKeyCommandsTest, QuantizeStepFromBAndTheNumberPad)
{
    // B halves the step; below 1/64 it starts again at a whole note.
    const float cycle[] { 1.0f / 32, 1.0f / 64, 1.0f, 0.5f, 0.25f, 0.125f, 1.0f / 16 };

    // The first press gives 1/32, so the grid starts at 1/16. Seven presses pass 1/64, jump to 1
    // and end on 1/16 again.
    for (const auto expected : cycle)
    {
        // Set again before each press to show that B clears the remembered length each time, not
        // just once.
        h->grid.noteButtonManager.lastNoteLength = 240;
        EXPECT_TRUE (h->press ('B'));
        EXPECT_FLOAT_EQ (h->grid.quantizeFraction, expected);
        EXPECT_EQ (h->grid.noteButtonManager.lastNoteLength, 0);
    }

    EXPECT_EQ (h->log.back(), ("bubble:" + config::getBuiltInText ("145") + "1/16  [Hot key(B)]").toStdString());

    // A held number-pad key only sets the step: T adds no scale run.
    h->select ({ 1 });
    // Number-pad 3 stands for 1/4, as the quantize submenu also says with "Num3".
    h->heldKeys = { juce::KeyPress::numberPad3 };
    EXPECT_TRUE (h->press ('T'));
    EXPECT_FLOAT_EQ (h->grid.quantizeFraction, 0.25f);
    EXPECT_EQ (h->clip.size(), 3);
    // This message is placed by area, not by component: 400 by 200 at 300, 300 is centred in the
    // viewport of 1000 by 800. The prefix "bubbleAt:" keeps the earlier "bubble:" lines from B out
    // of the comparison.
    EXPECT_EQ (h->logOf ("bubbleAt:"), Log { ("bubbleAt:300 300 400 200:" + config::getBuiltInText ("145") + "1/4").toStdString() });

    // The lowest held key wins.
    h->heldKeys = { juce::KeyPress::numberPad5, juce::KeyPress::numberPad2 };
    EXPECT_TRUE (h->press (juce::KeyPress::upKey));
    EXPECT_FLOAT_EQ (h->grid.quantizeFraction, 0.5f);
    // The arrow was used up by the step choice, so the selected note keeps its pitch.
    EXPECT_EQ (h->clipNote (1)->nKey, 60);

    // Table A keys do not look at the number pad.
    h->log.clear();
    // The two number-pad keys are still held here, and M runs its own command all the same.
    EXPECT_TRUE (h->press ('M'));
    EXPECT_EQ (h->log.back(), "commit:100");
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, ArrowsInEveryCodeStepThePitchOrScroll)
{
    struct ArrowCase
    {
        const char* why;
        int keyCode;
        int mods;
        int keyAfter;
    };

    // Each direction is tried with three key codes: JUCE's constant, the macOS code and the
    // Windows code. Plain arrows move by 1 semitone, with Shift or Cmd by 12, so 60 becomes 72 or
    // 48.
    const ArrowCase pitchCases[] {
        { "juce up", juce::KeyPress::upKey, 0, 61 },
        { "macOS up", 0xF700, 0, 61 },
        { "Windows up", 0x10026, 0, 61 },
        { "Shift+up is an octave", juce::KeyPress::upKey, shift, 72 },
        { "Cmd+up is an octave", 0x10026, cmd, 72 },
        { "juce down", juce::KeyPress::downKey, 0, 59 },
        { "macOS down", 0xF701, 0, 59 },
        { "Windows down", 0x10028, 0, 59 },
        { "Cmd+down is an octave", juce::KeyPress::downKey, cmd, 48 },
    };

    for (const auto& c : pitchCases)
    {
        SCOPED_TRACE (c.why);
        h = std::make_unique<NoteGridCommandHarness>();
        h->select ({ 1 });
        EXPECT_TRUE (h->press (c.keyCode, c.mods));
        EXPECT_EQ (h->clipNote (1)->nKey, c.keyAfter);
        // The button holds its own copy of the note. If it were not updated as well, the display
        // and the next command could disagree with the clip.
        EXPECT_EQ (h->buttonOf (1)->note.nKey, c.keyAfter);
        EXPECT_EQ (h->log.back(), "commit:100");
        // Note 2 is not selected and must keep its pitch.
        EXPECT_EQ (h->clipNote (2)->nKey, 64);
    }

    // Positions build on one another: three steps right from 0 give 125, 250 and 375, three steps
    // left return to 0. The rows cannot be reordered. A step of 125 is an eighth of the viewport's
    // width of 1000.
    const std::pair<int, int> scrollCases[] { { juce::KeyPress::rightKey, 125 }, { 0xF703, 250 }, { 0x10027, 375 },
                                              { juce::KeyPress::leftKey, 250 }, { 0xF702, 125 }, { 0x10025, 0 } };
    h->select ({});

    for (const auto& [code, x] : scrollCases)
    {
        SCOPED_TRACE (code);
        EXPECT_TRUE (h->press (code));
        EXPECT_EQ (h->viewport.getViewPositionX(), x);
    }

    // Without a selection up and down change nothing.
    h->log.clear();
    EXPECT_TRUE (h->press (juce::KeyPress::upKey));
    EXPECT_TRUE (h->log.empty());
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, DeleteReportsEachNoteBeforeRemovingThem)
{
    // Selected against time order, to show that the removals are reported in selection order: 67
    // first, then 60.
    h->select ({ 3, 1 });
    EXPECT_TRUE (h->press (juce::KeyPress::backspaceKey));

    EXPECT_EQ (h->log, (Log { "edited:1:67", "edited:1:60", "sync", "notes:0", "commit:100" }));
    ASSERT_EQ (h->clip.size(), 1);
    EXPECT_EQ (h->clip[0]->id, 2);
    // The grid's button list must shrink along with the clip, leaving the button of note 2.
    EXPECT_EQ (h->grid.noteButtonManager.buttons.size(), 1);
    EXPECT_TRUE (h->grid.noteButtonManager.userSelectedArray.isEmpty());
}

TEST_F (NoteGridKeyCommandsTest, MuteTogglesEachSelectedNoteByItself)
{
    // The mute state lives in three places: the button's flag, the button's note copy and the clip
    // note. They are set alike so that the toggle starts from a consistent state.
    h->buttonOf (1)->isMuted = true;
    h->buttonOf (1)->note.isMute = true;
    h->clipNote (1)->isMute = true;
    h->select ({ 2, 1 });

    EXPECT_TRUE (h->press ('M'));

    // The two notes start out different and swap, which shows there is no shared target state such
    // as "mute them all".
    EXPECT_FALSE (h->clipNote (1)->isMute);
    EXPECT_TRUE (h->clipNote (2)->isMute);
    EXPECT_FALSE (h->buttonOf (1)->isMuted);
    EXPECT_TRUE (h->buttonOf (2)->isMuted);
    EXPECT_EQ (h->log, (Log { "edited:3:64", "edited:3:60", "commit:100" }));
}

TEST_F (NoteGridKeyCommandsTest, SelectAllOrdersByStartAndShowsTheScaler)
{
    // A filtered-out button must not enter the selection, so notes 1 and 3 remain.
    h->buttonOf (2)->isFilteredOut = true;
    EXPECT_TRUE (h->press ('A', cmd));

    const auto& selection = h->grid.noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 2);
    EXPECT_EQ (selection[0]->noteId, 1);
    EXPECT_EQ (selection[1]->noteId, 3);
    EXPECT_EQ (h->log, Log { "panel:5" });
}

TEST_F (NoteGridKeyCommandsTest, CopyPastesOnceThenPasteDuplicatesTheSelection)
{
    h->select ({ 2, 3 });
    EXPECT_TRUE (h->press ('C', cmd));
    // Copying only marks the selection: the clip does not grow and nothing is reported until the
    // paste.
    EXPECT_TRUE (h->grid.noteButtonManager.hasCopiedNotes);
    EXPECT_TRUE (h->log.empty());
    EXPECT_EQ (h->clip.size(), 3);

    h->grid.playCursorLine.setTopLeftPosition (500, 0); // tick 1000
    EXPECT_TRUE (h->press ('V', cmd));

    ASSERT_EQ (h->clip.size(), 5);
    EXPECT_EQ (h->clip[3]->nKey, 64);
    // The earliest copied note lands on the cursor and the other keeps its distance: 480 - 240 =
    // 240 ticks later, at 1240, and it ends at 1480.
    EXPECT_DOUBLE_EQ (h->clip[3]->dStartTime, 1000.0);
    EXPECT_DOUBLE_EQ (h->clip[4]->dStartTime, 1240.0);
    EXPECT_DOUBLE_EQ (h->clip[4]->dEndTime, 1480.0);
    EXPECT_NE (h->clip[3]->id, 2);
    // The cursor moves to the end of the pasted notes, tick 1480 or x 740, so repeated pastes line
    // up one after another.
    EXPECT_EQ (h->grid.playCursorLine.getX(), 740);
    // The mark is used up by one paste, which is why the next Cmd+V takes the duplicate route.
    EXPECT_FALSE (h->grid.noteButtonManager.hasCopiedNotes);

    auto& selection = h->grid.noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 2);
    // The selection passes to the copies, so the second paste duplicates those and not the
    // sources.
    EXPECT_EQ (selection[0]->noteId, h->clip[3]->id);
    EXPECT_FALSE (h->buttonOf (2)->isSelected);
    EXPECT_EQ (h->log, (Log { "edited:2:64", "edited:2:67", "range:0", "notes:0", "notes:0", "commit:100" }));

    // The second paste duplicates the pasted notes at the moved cursor.
    EXPECT_TRUE (h->press ('V', cmd));
    ASSERT_EQ (h->clip.size(), 7);
    EXPECT_DOUBLE_EQ (h->clip[5]->dStartTime, 1480.0);
    EXPECT_EQ (h->log.back(), "commit:100");
}

TEST_F (NoteGridKeyCommandsTest, PastedAndDuplicatedCopiesKeepTheirSourcesLengthOfAtLeastOneTick)
{
    struct Route
    {
        const char* why;
        // Key code and modifiers, pressed in this order.
        std::vector<std::pair<int, int>> presses;
    };

    const Route routes[] = {
        { "Cmd+C then Cmd+V pastes", { { 'C', cmd }, { 'V', cmd } } },
        { "Cmd+V with nothing copied duplicates", { { 'V', cmd } } },
        { "Cmd+D duplicates", { { 'D', cmd } } },
    };

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.why);
        h = std::make_unique<NoteGridCommandHarness>();

        // A piece the split preview leaves (under a tick) and a note of a fractional length.
        for (const auto& [id, end] : { std::pair { 2, 240.8 }, std::pair { 3, 500.7 } })
            h->clipNote (id)->dEndTime = h->buttonOf (id)->note.dEndTime = end;

        h->select ({ 2, 3 });

        for (const auto& [key, mods] : route.presses)
            h->press (key, mods);

        ASSERT_EQ (h->clip.size(), 5);
        // Note 2 was cut to 0.8 ticks, from 240 to 240.8, so its copy is raised to the minimum of
        // 1.
        EXPECT_DOUBLE_EQ (h->clip[3]->dEndTime - h->clip[3]->dStartTime, 1.0) << "never shorter than a tick";
        // 500.7 - 480 = 20.7 ticks. The tolerance is needed because the copy's start and end are
        // sums of doubles.
        EXPECT_NEAR (h->clip[4]->dEndTime - h->clip[4]->dStartTime, 20.7, 1e-9) << "the exact length, not whole ticks";
    }
}

TEST_F (NoteGridKeyCommandsTest, QuickCopyLandsOnTheNextQuarterOfTheClip)
{
    // The end is moved off the quarter line in both the clip note and its button copy. A quarter
    // of the 960-tick clip is 240 ticks.
    h->clipNote (1)->dEndTime = 250.0;
    h->buttonOf (1)->note.dEndTime = 250.0;
    h->select ({ 1 });
    EXPECT_TRUE (h->press ('D', cmd));

    ASSERT_EQ (h->clip.size(), 4);
    EXPECT_DOUBLE_EQ (h->clip[3]->dStartTime, 480.0); // the end 250 rounds up to 2 · 240
    EXPECT_EQ (h->log.back(), "commit:100");
}

TEST_F (NoteGridKeyCommandsTest, SamePitchMovesLaterNotesToTheFirstKey)
{
    // Note 3 comes first in the selection though it is last in time, so its key 67 is the one the
    // others take. "Later" therefore means later in the selection.
    h->select ({ 3, 1, 2 });
    EXPECT_TRUE (h->press ('F', cmd));

    for (const int id : { 1, 2, 3 })
    {
        EXPECT_EQ (h->clipNote (id)->nKey, 67);
        // The buttons have to move to the new row at once: (127 - 67) * 20 = 1200.
        EXPECT_EQ (h->buttonOf (id)->getY(), (127 - 67) * 20);
    }

    EXPECT_EQ (h->log.back(), "commit:100");
}

TEST_F (NoteGridKeyCommandsTest, LegatoJoinsNotesInTimeOrder)
{
    // Selected in reverse, so the command has to sort by start before joining. Note 2 lies between
    // the two but is not selected and plays no part.
    h->select ({ 3, 1 });
    EXPECT_TRUE (h->press ('L'));

    EXPECT_DOUBLE_EQ (h->clipNote (1)->dEndTime, 480.0);
    // Note 1 now runs from 0 to 480, the start of note 3, which is 240 pixels at two ticks per
    // pixel.
    EXPECT_EQ (h->buttonOf (1)->getWidth(), 240);
    // The last note has no successor to reach for, so its end stays and no edit is reported for
    // it.
    EXPECT_DOUBLE_EQ (h->clipNote (3)->dEndTime, 720.0);
    EXPECT_EQ (h->log, (Log { "edited:0:60", "range:0", "notes:0", "commit:100" }));
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, SplitAtTheMouseMakesTwoSelectedNotes)
{
    h->mouse = { 60, (127 - 60) * 20 + 5 }; // tick 120 inside note 1
    EXPECT_TRUE (h->press ('C'));

    // Three notes, plus two halves, minus the original. The halves stand at the end of the array,
    // at index 2 and 3, after the untouched notes 2 and 3.
    ASSERT_EQ (h->clip.size(), 4);
    EXPECT_EQ (h->clipNote (1), nullptr);
    EXPECT_DOUBLE_EQ (h->clip[2]->dEndTime, 120.0);
    EXPECT_DOUBLE_EQ (h->clip[3]->dStartTime, 120.0);
    EXPECT_DOUBLE_EQ (h->clip[3]->dEndTime, 240.0);
    EXPECT_EQ (h->grid.noteButtonManager.userSelectedArray.size(), 2);
    EXPECT_EQ (h->buttonOf (1), nullptr);
    EXPECT_EQ (h->log, (Log { "edited:2:60", "edited:2:60", "edited:1:60", "sync", "commit:200" }));
}

TEST_F (NoteGridKeyCommandsTest, SplitAtTheMouseOnEmptySpaceOrAHiddenNote)
{
    // y 10 falls in the top row, key 127, where there is no note. The command still commits, with
    // nothing changed.
    h->mouse = { 60, 10 };
    EXPECT_TRUE (h->press ('C'));
    EXPECT_EQ (h->log, Log { "commit:200" });
    EXPECT_EQ (h->clip.size(), 3);

    h->log.clear();
    // Over a filtered-out note the command stops earlier, so unlike on empty space there is not
    // even a commit.
    h->buttonOf (1)->isFilteredOut = true;
    h->mouse = { 60, (127 - 60) * 20 + 5 };
    EXPECT_TRUE (h->press ('C'));
    EXPECT_TRUE (h->log.empty());
    EXPECT_EQ (h->clip.size(), 3);
}

TEST_F (NoteGridKeyCommandsTest, SplitToolAndEnterConfirm)
{
    h->select ({ 2 });
    h->mouse = { 333, 444 };
    EXPECT_TRUE (h->press ('S'));
    EXPECT_TRUE (h->noteTool.isVisible());
    // The harness strip starts with no size, so both the position at the mouse and the size of 180
    // by 100 come from the command.
    EXPECT_EQ (h->noteTool.getBounds(), juce::Rectangle<int> (333, 444, 180, 100));

    // Enter is accepted because S has just made the strip visible; the routing table covers the
    // hidden case.
    EXPECT_TRUE (h->press (juce::KeyPress::returnKey));
    EXPECT_EQ (h->log, (Log { "previewSplit", "confirmSplit" }));
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, ScaleRunsInTheirThreeForms)
{
    struct RunCase
    {
        const char* why;
        int mods;
        int anchorKey;
        // Keys of the added notes in the order they are reported, without the anchor itself.
        std::vector<int> keys;
    };

    // With both combos on item 1 the run follows the major steps 2, 2, 1, 2, 2, 2, 1. The run up
    // and back has 7 + 7 = 14 notes: the octave 72 is played once and the anchor's 60 closes it.
    // From 120 the next key after 127 would be 129, so the run ends there.
    const RunCase cases[] {
        { "T climbs the major scale to the octave", 0, 60, { 62, 64, 65, 67, 69, 71, 72 } },
        { "Shift+T falls to the octave below", shift, 60, { 59, 57, 55, 53, 52, 50, 48 } },
        { "Cmd+Shift+T climbs and comes back", cmd | shift, 60,
          { 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62, 60 } },
        { "keys above 127 are left out", 0, 120, { 122, 124, 125, 127 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        h = std::make_unique<NoteGridCommandHarness>();
        h->clipNote (1)->nKey = c.anchorKey;
        h->buttonOf (1)->note.nKey = c.anchorKey;
        h->select ({ 1 });
        EXPECT_TRUE (h->press ('T', c.mods));

        std::vector<int> keys;
        for (const auto& n : h->addedNotes)
            keys.push_back (n.nKey);

        EXPECT_EQ (keys, c.keys);
        EXPECT_EQ (h->log.back(), "commit:100");
        EXPECT_EQ (h->grid.noteButtonManager.userSelectedArray.size(), (int) c.keys.size() + 1);
        // ASSERT is needed because front() on an empty vector is undefined.
        ASSERT_FALSE (h->addedNotes.empty());
        // The run begins where the anchor ends, at tick 240, and its first note takes over the
        // anchor's length of 240 and its channel.
        EXPECT_DOUBLE_EQ (h->addedNotes.front().dStartTime, 240.0);
        EXPECT_DOUBLE_EQ (h->addedNotes.front().dEndTime, 480.0);
        EXPECT_EQ (h->addedNotes.front().channel, 2);
        EXPECT_EQ (h->addedNotes.front().nVelocity, 100);
    }
}

TEST_F (NoteGridKeyCommandsTest, ScaleRunNeedsBothCombosAndAScale)
{
    h->select ({ 1 });
    // Id 0 clears the combo. Without a key the command gives up before it edits, so there is no
    // commit.
    h->combo ("KeyMatch_Key_ID")->setSelectedId (0, juce::dontSendNotification);
    EXPECT_TRUE (h->press ('T'));
    EXPECT_TRUE (h->log.empty());

    // A mode past the 30 scales has no intervals: nothing added, the commit still happens.
    h->combo ("KeyMatch_Key_ID")->setSelectedId (3, juce::dontSendNotification);
    // The harness fills this combo with 30 items, so 31 has to be added before it can be selected.
    h->combo ("KeyMatch_Mode_ID")->addItem ("31", 31);
    h->combo ("KeyMatch_Mode_ID")->setSelectedId (31, juce::dontSendNotification);
    EXPECT_TRUE (h->press ('T'));
    EXPECT_EQ (h->log, Log { "commit:100" });
    EXPECT_EQ (h->clip.size(), 3);
}

//==============================================================================
TEST_F (NoteGridKeyCommandsTest, PlayStopAndCursorStart)
{
    // A value other than 0 shows that playback starts from the return position and that the cursor
    // line moves there too.
    h->returnCursorX = 44;
    EXPECT_TRUE (h->press (' '));
    EXPECT_TRUE (h->grid.isPlaying);
    EXPECT_EQ (h->log.front(), "cursorX:44");
    EXPECT_EQ (h->grid.playCursorLine.getX(), 44);

    h->log.clear();
    EXPECT_TRUE (h->press (' '));
    // The stop is only requested here: the recorder for it does not touch the grid's state.
    EXPECT_EQ (h->log, (Log { "stop", "repaint" }));
    EXPECT_TRUE (h->grid.isPlaying); // the editor's clock clears it

    h->recording = true;
    h->log.clear();
    // Still playing, so Y stops as well. With recording on, the take is finished after the stop
    // and the repaint.
    EXPECT_TRUE (h->press ('Y'));
    EXPECT_EQ (h->log, (Log { "stop", "repaint", "finishRecording" }));

    // Cmd+Space starts from the key position without moving the line.
    h->grid.isPlaying = false;
    h->recording = false;
    // Differs from both the line at 44 and the return position, so the 77 in the log can come from
    // here alone.
    h->grid.playCursorPosition = { 77, 0 };
    h->log.clear();
    EXPECT_TRUE (h->press (' ', cmd));
    EXPECT_EQ (h->log.front(), "cursorX:77");
    EXPECT_DOUBLE_EQ (h->grid.playPosition.load(), 77.0);
    EXPECT_EQ (h->grid.playCursorLine.getX(), 44);
}

TEST_F (NoteGridKeyCommandsTest, CountInClicksForOneClipLengthThenPlays)
{
    h->recording = true;
    h->metronomeOn = true; // 960 ticks at 120 bpm and 96 ticks per quarter: 5 s

    // Recording together with the metronome turns Space into a count-in; playback waits until it
    // has run out.
    EXPECT_TRUE (h->press (' '));
    EXPECT_TRUE (h->grid.playback.isCountInRunning());
    EXPECT_FALSE (h->grid.isPlaying);
    EXPECT_TRUE (h->log.empty());

    h->steadyMs = 50.0;
    // Steps are called by hand in place of a timer, each reading `steadyMs`.
    h->grid.playback.countInStep();
    h->steadyMs = 1250.0;
    h->grid.playback.countInStep();
    // At 120 bpm a beat lasts 500 ms. 50 ms is beat 0 with 50 ms gone; 1250 = 2 * 500 + 250 is
    // beat 2, counted from 0, with 250 ms gone.
    EXPECT_EQ (h->logOf ("tick:"), (Log { "tick:0/4/4/120/50", "tick:2/4/4/120/250" }));

    h->steadyMs = 4999.0;
    h->grid.playback.countInStep();
    EXPECT_FALSE (h->grid.isPlaying);

    h->log.clear();
    // Just past the 5000 ms of one clip length. The log was emptied, so the comparison also shows
    // that playback starts once and that this last step clicks no further beat.
    h->steadyMs = 5001.0;
    h->grid.playback.countInStep();
    EXPECT_FALSE (h->grid.playback.isCountInRunning());
    EXPECT_TRUE (h->grid.isPlaying);
    EXPECT_EQ (h->log, playStart);
}

TEST_F (NoteGridKeyCommandsTest, CountInIsCappedAndSpaceOrYCancelsIt)
{
    h->recording = true;
    h->metronomeOn = true;
    // 960 ticks of 10 seconds each make the 9600 s.
    h->grid.getTickDuration = [] { return 10.0; }; // 9600 s, capped to a minute

    EXPECT_TRUE (h->press (' '));
    h->steadyMs = 59999.0;
    h->grid.playback.countInStep();
    EXPECT_TRUE (h->grid.playback.isCountInRunning());
    // The limit is inclusive: at exactly 60000 ms the count-in ends and playback starts.
    h->steadyMs = 60000.0;
    h->grid.playback.countInStep();
    EXPECT_TRUE (h->grid.isPlaying);

    for (const int cancelKey : { (int) ' ', (int) 'Y' })
    {
        SCOPED_TRACE (cancelKey);
        // The previous round left the grid playing or the clock late; both are reset so that Space
        // begins a new count-in at 0.
        h->grid.isPlaying = false;
        h->steadyMs = 0.0;
        EXPECT_TRUE (h->press ('W')); // another key between keeps the filter out of the way
        EXPECT_TRUE (h->press (' '));
        EXPECT_TRUE (h->grid.playback.isCountInRunning());
        EXPECT_TRUE (h->press (cancelKey));
        EXPECT_FALSE (h->grid.playback.isCountInRunning());
        // Beyond any possible end of the count-in. A step that arrives after the cancel must not
        // start playback.
        h->steadyMs = 70000.0;
        h->grid.playback.countInStep();
        EXPECT_FALSE (h->grid.isPlaying);
    }
}

TEST_F (NoteGridKeyCommandsTest, UndoAndRedoKeepPlaybackRunning)
{
    // The harness slot for undo and redo clears this flag, so it stays true only if the command
    // saves it and puts it back after the call.
    h->grid.isPlaying = true;
    EXPECT_TRUE (h->press ('Z', cmd));
    EXPECT_TRUE (h->grid.isPlaying);
    EXPECT_TRUE (h->press ('Z', shift));
    EXPECT_TRUE (h->grid.isPlaying);
    EXPECT_EQ (h->log, join ({ { "undo" }, report, { "redo" }, report }));

    // An empty clip still undoes.
    h->clip.clear();
    h->log.clear();
    // The grid still points at the clip, which is merely empty. That is enough for undo to run,
    // unlike a null clip.
    EXPECT_TRUE (h->press ('Z', alt));
    EXPECT_EQ (h->log.front(), "undo");
}

TEST_F (NoteGridKeyCommandsTest, CcSourceIsTheSelectedButtonUntilItGoes)
{
    h->select ({ 2 });
    EXPECT_TRUE (h->press ('X', cmd));
    // Cmd+X remembers the button itself and not a note id, so the reference has to go empty when
    // the button is destroyed.
    EXPECT_EQ (h->grid.ccSourceButton.getComponent(), h->buttonOf (2));

    EXPECT_TRUE (h->press (juce::KeyPress::deleteKey));
    NoteGridCommandHarness::flush(); // the retired button is deleted from a posted call
    EXPECT_EQ (h->grid.ccSourceButton.getComponent(), nullptr);
}

TEST_F (NoteGridKeyCommandsTest, BackToStartAndArpeggio)
{
    // The width of 5 is deliberately unlike the 2 expected later: W resets x and width but keeps
    // the height of 100.
    h->grid.playCursorLine.setBounds (300, 0, 5, 100);
    h->grid.playCursorPosition = { 300, 0 };
    EXPECT_TRUE (h->press ('W'));
    EXPECT_EQ (h->grid.playCursorLine.getBounds(), juce::Rectangle<int> (0, 0, 2, 100));
    // Reset along with the line, because Cmd+Space starts from this position and would otherwise
    // still begin at 300.
    EXPECT_EQ (h->grid.playCursorPosition.x, 0);

    // Arpeggio on: the bubble tells the user; the loop is switched off.
    h->button ("loopImageButton_ID")->setToggleState (true, juce::dontSendNotification);
    h->log.clear();
    EXPECT_TRUE (h->press ('R', alt));
    NoteGridCommandHarness::flush();
    // The bubble is shown during the press and the two clicks arrive with the flush, which fixes
    // this order.
    EXPECT_EQ (h->log, (Log { ("bubble:" + config::getBuiltInText ("168")).toStdString(), "click:u8char_trigButton_arp_Enable_ID",
                              "click:loopImageButton_ID" }));
    EXPECT_TRUE (h->button ("u8char_trigButton_arp_Enable_ID")->getToggleState());
    EXPECT_EQ (h->lastBubbleTarget, &h->grid);

    // Arpeggio off again: no bubble, the loop is already off.
    h->log.clear();
    EXPECT_TRUE (h->press ('R', alt));
    NoteGridCommandHarness::flush();
    // A click here would switch the loop back on, so the command has to look at the toggle's state
    // before it clicks.
    EXPECT_EQ (h->log, Log { "click:u8char_trigButton_arp_Enable_ID" });
}

TEST_F (NoteGridKeyCommandsTest, HClosesTheVisibleCcEditor)
{
    // The command chooses between opening and closing by asking isCcCurveEditorVisible, which
    // answers with this flag.
    h->ccEditorVisible = true;
    EXPECT_TRUE (h->press ('H'));
    EXPECT_EQ (h->log, Log { "closeCc" });
}
//==============================================================================
TEST (NoteGridKeyCommandsWiringTest, TheGridHandsEveryKeyToItsCommands)
{
    // With false, the grid keeps its own quantize, tool strip and split preview, so this test sees
    // real edits where the others see log lines.
    NoteGridCommandHarness h (false);
    h.select ({ 2 });

    // Enters through the component's keyPressed and not through handleKey, which proves that the
    // grid forwards keys to its commands.
    EXPECT_TRUE (h.grid.keyPressed (juce::KeyPress ('M')));
    EXPECT_TRUE (h.clipNote (2)->isMute);
    EXPECT_TRUE (h.grid.keyPressed (juce::KeyPress ('J')));

    // S shows the grid's own tool strip at the mouse; Enter confirms it (a count of 0 closes it).
    h.mouse = { 150, 200 };
    EXPECT_TRUE (h.press ('S'));
    // This is the grid's strip, not the plain component of the same name in the harness.
    EXPECT_TRUE (h.grid.noteTool.isVisible());
    EXPECT_EQ (h.grid.noteTool.getBounds(), juce::Rectangle<int> (150, 200, 180, 100));
    EXPECT_TRUE (h.press (juce::KeyPress::returnKey));
    EXPECT_FALSE (h.grid.noteTool.isVisible());

    // Q quantizes through the grid: a start of 250 ticks moves onto the 1/16 step of 24.
    h.clipNote (2)->dStartTime = 250.0;
    h.buttonOf (2)->note.dStartTime = 250.0;
    h.log.clear();
    EXPECT_TRUE (h.press ('Q'));
    // A whole note is 4 * 96 = 384 ticks, so the step is 384 / 16 = 24. The test asks for a
    // multiple of 24 and leaves open which neighbour of 250 is taken, 240 or 264.
    EXPECT_EQ (std::fmod (h.clipNote (2)->dStartTime, 24.0), 0.0);
    EXPECT_EQ (h.count ("commit:100"), 1);
}
} // namespace
