/*
 * Checks the grid's context menu in two halves: what the menu contains, and what choosing an item
 * does. The first two tests build the menu from a fake text lookup and compare its levels with
 * literal tables. The fixture tests pass item ids to handleResult on a harness and read the log,
 * the clip and the selection afterwards. Items that mirror a shortcut are compared with a real key
 * press on a second harness, so that test follows the key commands when they change; the other
 * tests state their results outright.
 */
#include "NoteGridCommandHarness.h"

#include "core/ConfigGridModelHarmonic.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// JUCE's command modifier is Cmd on macOS and Ctrl elsewhere, so the same cases hold on each
// platform.
constexpr int cmd = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

using Log = std::vector<std::string>;
using Id = NoteGridContextMenu::ItemId;

/** One entry of a menu level as the user sees it. */
struct Entry
{
    int id;           /**< 0 for separators and submenus */
    std::string text; /**< "-" for a separator */

    // The id alone is not enough, because separators and submenus share 0; the text tells them
    // apart.
    bool operator== (const Entry& o) const { return id == o.id && text == o.text; }
};

// Lets GoogleTest print readable entries when two lists differ.
std::ostream& operator<< (std::ostream& os, const Entry& e)
{
    return os << e.id << " '" << e.text << "'";
}

juce::String lookup (const juce::String& textId)
{
    // Turns a text id into a visible marker: "48" becomes "T48". An expected text without the T,
    // such as "Add scale", is therefore written by the menu itself, and what follows the number,
    // as in "T43(M)", is a suffix the menu adds.
    return "T" + textId;
}

std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;

    // The iterator is not recursive here, so a submenu appears as a single entry with id 0 and its
    // contents need a call of their own.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.isSeparator ? "-" : item.text.toStdString() });
    }

    return entries;
}

// Looks at one level and returns null when no item has that text. The result belongs to `menu`, so
// the menu must outlive it.
const juce::PopupMenu* subMenuNamed (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == name)
            return it.getItem().subMenu.get();

    return nullptr;
}

TEST (NoteGridContextMenuTest, MainMenuItemsTextsAndSuffixes)
{
    const auto menu = NoteGridContextMenu::buildMenu (lookup);

    // Order, ids and the exact run of spaces inside each text all count. The ids are not
    // ascending, as they identify commands and not positions.
    const std::vector<Entry> expected {
        { 10, "T48" }, { 14, "T52" }, { 12, "T50" }, { 11, "T49" }, { 0, "-" },
        { 97, "T148 Ctrl + A (Mac:Cmd + Shift + A)" }, { 8, "T43(M)" }, { 1, "T45(S)" }, { 20, "T92" },
        { 21, "T93" }, { 22, "T94" }, { 13, "T51" }, { 9, "T42(Del)" }, { 0, "-" },
        { 102, "T222 ( Ctrl[Cmd] + F )" }, { 109, "T255      ( Ctrl[Cmd] + S )" }, { 110, "T256      ( Shift + S )" },
        { 105, "T229      ( Ctrl[Cmd] + Q )" }, { 107, "T231      ( Shift + Q )" },
        { 106, "T230        ( Ctrl[Cmd] + W )" }, { 108, "T232       ( Shift + W )" }, { 0, "-" },
        { 90, "T106(H)" }, { 91, "T123(Shift + E)" }, { 96, "T127        (Ctrl[Cmd] + X)" },
        { 92, "T124    (Shift + X)" }, { 93, "T126        (Ctrl[Cmd] + B)" }, { 0, "-" },
        { 100, "T215  (Ctrl[Mac:Shift] + H)" }, { 101, "T216  (Alt + H)" }, { 0, "-" },
        { 0, "T44(Q)" }, { 0, "T57" }, { 0, "-" },
        { 98, "T169  Alt + P [Mac:Alt + Shift + P]" }, { 99, "T172  Shift + P" }, { 0, "T102" }, { 0, "T103" },
        { 94, "T130" }, { 95, "T142" },
    };

    EXPECT_EQ (entriesOf (menu), expected);

    // The second argument makes this iterator descend into submenus, so the state of nested chord
    // and quantize items is checked as well.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        SCOPED_TRACE (item.text);
        EXPECT_FALSE (item.isTicked);
        // Audio detection is the one item that must be disabled. Separators and submenu entries
        // count as enabled, which is JUCE's default for an item.
        EXPECT_EQ (item.isEnabled, item.itemID != Id::audioDetection);
    }
}

TEST (NoteGridContextMenuTest, SubmenusAndEveryIdOnce)
{
    const auto menu = NoteGridContextMenu::buildMenu (lookup);

    // ASSERT ends the test when the submenu is missing, before the next line would dereference
    // null.
    ASSERT_NE (subMenuNamed (menu, "T44(Q)"), nullptr);
    // Listed from the finest step to the whole note. The ids fall from 7 to 2 and then jump to 15,
    // so a step cannot be computed from its id by one simple rule.
    EXPECT_EQ (entriesOf (*subMenuNamed (menu, "T44(Q)")),
               (std::vector<Entry> { { 7, "1/64 (Num7 Or B)" }, { 6, "1/32 (Num6 Or B)" }, { 5, "1/16 (Num5 Or B)" },
                                     { 4, "1/8   (Num4 Or B)" }, { 3, "1/4   (Num3 Or B)" }, { 2, "1/2   (Num2 Or B)" },
                                     { 15, "1       (Num1 Or B)" } }));

    ASSERT_NE (subMenuNamed (menu, "T57"), nullptr);
    EXPECT_EQ (entriesOf (*subMenuNamed (menu, "T57")),
               (std::vector<Entry> { { 16, "T58" }, { 17, "T59" }, { 18, "T60" }, { 19, "T61" } }));

    ASSERT_NE (subMenuNamed (menu, "T103"), nullptr);
    EXPECT_EQ (entriesOf (*subMenuNamed (menu, "T103")),
               (std::vector<Entry> { { 23, "Add scale" }, { 103, "Add scale down" }, { 104, "Up - Down" } }));

    const auto* chords = subMenuNamed (menu, "T102");
    ASSERT_NE (chords, nullptr);
    EXPECT_EQ (entriesOf (*chords), (std::vector<Entry> { { 0, "Major" }, { 0, "Minor" }, { 0, "Dorminant" },
                                                          { 0, "Diminish/Augmented" }, { 0, "Suspended" }, { 0, "Diad" } }));

    const auto* major = subMenuNamed (*chords, "Major");
    ASSERT_NE (major, nullptr);
    EXPECT_EQ (entriesOf (*major), (std::vector<Entry> {
                                       { 24, "Maj" }, { 0, "-" }, { 25, "6" }, { 26, "6sus4" }, { 27, "6/9" }, { 0, "-" },
                                       { 28, "Maj7" }, { 29, "Maj7b5" }, { 30, "Maj7#5" }, { 31, "Maj7#11" }, { 32, "Maj7add13" },
                                       { 0, "-" }, { 33, "Maj9" }, { 34, "Maj9sus4" }, { 35, "Maj9#5" }, { 36, "Maj9#11" },
                                       { 0, "-" }, { 37, "Maj11" }, { 0, "-" }, { 38, "Maj13" } }));
    EXPECT_EQ (entriesOf (*subMenuNamed (*chords, "Diad")), (std::vector<Entry> { { 88, "Oct" }, { 89, "5" } }));

    // Chord items run 24..89 in menu order; every id 1..110 appears exactly once.
    std::map<int, int> seen;
    std::vector<int> chordOrder;

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto id = it.getItem().itemID;

        // Zero is skipped because separators and submenu entries share it.
        if (id != 0)
            ++seen[id];

        if (id >= Id::firstChord && id <= Id::lastChord)
            chordOrder.push_back (id);
    }

    // Three checks prove the full range together: 110 distinct ids with a smallest of 1 and a
    // largest of 110 leave no gap.
    EXPECT_EQ (seen.size(), 110u);
    EXPECT_EQ (seen.begin()->first, 1);
    EXPECT_EQ (seen.rbegin()->first, 110);

    for (const auto& [id, times] : seen)
        EXPECT_EQ (times, 1) << id;

    // 89 - 24 + 1 = 66 chords. The size is asserted first so that the index loop compares a
    // complete list.
    ASSERT_EQ (chordOrder.size(), 66u);
    for (size_t i = 0; i < chordOrder.size(); ++i)
        EXPECT_EQ (chordOrder[i], 24 + (int) i);
}

//==============================================================================
class NoteGridContextMenuResultTest : public ::testing::Test
{
protected:
    // Held by pointer so that a loop can swap in a fresh harness; the harness has reference
    // members and cannot be assigned to.
    std::unique_ptr<NoteGridCommandHarness> h = std::make_unique<NoteGridCommandHarness>();
};

TEST_F (NoteGridContextMenuResultTest, KeyItemsActAsTheirShortcut)
{
    struct KeyCase
    {
        int id;
        int keyCode;
        int mods;
    };

    // The modifiers listed here go to the key press alone. Codes 0x10026 and 0x10028 are the
    // Windows forms of arrow up and arrow down.
    const KeyCase cases[] {
        { Id::copy, 'C', cmd }, { Id::quickCopy, 'D', cmd }, { Id::paste, 'V', cmd }, { Id::legato, 'L', 0 },
        { Id::crossSliceCopy, 'C', cmd }, { Id::semitoneUp, 0x10026, 0 }, { Id::semitoneDown, 0x10028, 0 },
        { Id::octaveUp, 0x10026, cmd }, { Id::octaveDown, 0x10028, cmd }, { Id::swapUpDown, 'E', 0 },
        { Id::swapLeftRight, 'R', 0 }, { Id::scaleUp, 'T', 0 }, { Id::ccPanel, 'H', 0 }, { Id::ccCopySegment, 'E', shift },
        { Id::ccCopyAll, 'X', shift }, { Id::ccClear, 'B', cmd }, { Id::ccSource, 'X', cmd }, { Id::selectAll, 'A', cmd },
        { Id::noteChannel, 'H', shift }, { Id::midiChannel, 'H', alt }, { Id::convertToRhythm, 'F', cmd },
        { Id::scaleDown, 'T', shift }, { Id::scaleUpDown, 'T', cmd | shift },
    };

    // Two selections, because commands differ in what they need: legato does nothing with one
    // note, while a scale run does nothing with two.
    for (const std::vector<int>& selection : { std::vector<int> { 1 }, std::vector<int> { 1, 3 } })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.id);
            SCOPED_TRACE (selection.size());

            // Both harnesses are new for each case, so edits, the last key and the clock start out
            // equal on the two sides.
            NoteGridCommandHarness byKey;
            byKey.select (selection);
            byKey.press (c.keyCode, c.mods);
            NoteGridCommandHarness::flush();

            NoteGridCommandHarness byMenu;
            byMenu.select (selection);
            // No modifier is passed, so the item has to supply its shortcut's own. Select all, for
            // instance, must act as Cmd+A although nothing is held.
            byMenu.menu.handleResult (c.id, juce::ModifierKeys());
            NoteGridCommandHarness::flush();

            EXPECT_EQ (byMenu.log, byKey.log);
            EXPECT_EQ (byMenu.clip.size(), byKey.clip.size());
            EXPECT_EQ (byMenu.grid.noteButtonManager.userSelectedArray.size(),
                       byKey.grid.noteButtonManager.userSelectedArray.size());
        }
    }
}

TEST_F (NoteGridContextMenuResultTest, SlotItemsAndItemsWithoutEffect)
{
    // Covers a dismissed menu, the disabled item and 111, one past the highest id: none of these
    // may log anything. The remaining rows raise a single slot each.
    const std::pair<int, Log> cases[] {
        { Id::dismissed, {} },
        { Id::audioDetection, {} },
        { 111, {} },
        { Id::chordDetection, { "chordLookup" } },
        { Id::phraseLibrary, { "phraseLibrary" } },
        { Id::createPhrase, { "panel:4" } },
        { Id::extractRhythm, { "phrase:0" } },
        { Id::extractTones, { "phrase:1" } },
        { Id::applyRhythm, { "phrase:2" } },
        { Id::applyTones, { "phrase:3" } },
        { Id::extractPhrase, { "phrase:4" } },
        { Id::applyPhrase, { "phrase:5" } },
    };

    for (const auto& [id, expected] : cases)
    {
        SCOPED_TRACE (id);
        h = std::make_unique<NoteGridCommandHarness>();
        h->select ({ 1 });
        h->menu.handleResult (id, juce::ModifierKeys());
        NoteGridCommandHarness::flush();
        EXPECT_EQ (h->log, expected);
        // With one note selected, an item that fell through to an editing command would change
        // this count.
        EXPECT_EQ (h->clip.size(), 3);
    }
}

TEST_F (NoteGridContextMenuResultTest, QuantizeItemsStoreTheStepAndCommit)
{
    const std::pair<int, float> cases[] { { 2, 0.5f }, { 3, 0.25f }, { 4, 0.125f }, { 5, 0.0625f },
                                          { 6, 0.03125f }, { 7, 0.015625f }, { 15, 1.0f } };

    for (const auto& [id, fraction] : cases)
    {
        SCOPED_TRACE (id);
        h->log.clear();
        h->select ({ 1, 2 });
        h->menu.handleResult (id, juce::ModifierKeys());
        EXPECT_FLOAT_EQ (h->grid.quantizeFraction, fraction);
        // The menu reports the range and the notes before it commits, whereas the Q key commits
        // first and reports afterwards, as routingCases shows in the key command tests.
        EXPECT_EQ (h->log, (Log { "quantify:2:" + std::to_string (fraction), "range:0", "notes:0", "commit:100" }));
    }

    // The Q key uses the step the menu stored.
    h->log.clear();
    // The last case was id 15, so the stored step is a whole note. Notes 1 and 2 are still
    // selected, hence the 2.
    h->press ('Q');
    EXPECT_EQ (h->log.front(), "quantify:2:" + std::to_string (1.0f));
}

TEST_F (NoteGridContextMenuResultTest, MuteAndDeleteCommit)
{
    h->select ({ 2 });
    h->menu.handleResult (Id::mute, juce::ModifierKeys());
    EXPECT_TRUE (h->clipNote (2)->isMute);
    EXPECT_EQ (h->log, (Log { "edited:3:64", "commit:100" }));

    h->log.clear();
    // Works on the selection left from the mute step, so note 2 is the one removed. Its removal is
    // reported while the note still exists, which is why key 64 can be logged.
    h->menu.handleResult (Id::deleteNotes, juce::ModifierKeys());
    EXPECT_EQ (h->clipNote (2), nullptr);
    EXPECT_EQ (h->log, (Log { "edited:1:64", "sync", "notes:0", "commit:100" }));
}

TEST_F (NoteGridContextMenuResultTest, SplitItems)
{
    // Split at the mouse uses the point where the menu was opened, not the pointer now.
    h->menu.openPoint = { 180, (127 - 64) * 20 + 3 }; // tick 360 inside note 2
    h->mouse = { 0, 0 };
    h->menu.handleResult (Id::splitAtMouse, juce::ModifierKeys());
    EXPECT_EQ (h->clipNote (2), nullptr);
    // Both halves are reported as added before the original is reported as removed.
    EXPECT_EQ (h->log, (Log { "edited:2:64", "edited:2:64", "edited:1:64", "sync", "commit:200" }));

    // The split tool shows once; a strip already showing is left alone.
    h->log.clear();
    // Bounds are given beforehand to show that the menu item leaves the strip where it is. The S
    // key, in contrast, places it at the mouse.
    h->noteTool.setBounds (50, 60, 180, 100);
    h->menu.handleResult (Id::splitTool, juce::ModifierKeys());
    EXPECT_TRUE (h->noteTool.isVisible());
    EXPECT_EQ (h->noteTool.getPosition(), juce::Point<int> (50, 60));
    h->menu.handleResult (Id::splitTool, juce::ModifierKeys());
    // Two calls, one line: the second finds the strip visible and must not start another preview.
    EXPECT_EQ (h->log, Log { "previewSplit" });
}

TEST_F (NoteGridContextMenuResultTest, ChordItemsAddSelectedNotesAndCommit)
{
    struct ChordCase
    {
        const char* why;
        int mods;
        // Expected notes in the order they are reported, as key and start tick.
        std::vector<std::pair<int, double>> keysAndStarts;
    };

    // Item 24 is the plain major chord, 4 and 7 semitones above the root 60. Without modifiers the
    // notes start with the root at 0. With a modifier they follow one another, each a root length
    // of 240 ticks later. Downwards the keys are 52 and 48, 8 and 12 below the root.
    const ChordCase cases[] {
        { "no modifier: with the root", 0, { { 64, 0.0 }, { 67, 0.0 } } },
        { "command: up", cmd, { { 64, 240.0 }, { 67, 480.0 } } },
        { "Shift: down", shift, { { 52, 240.0 }, { 48, 480.0 } } },
        { "both: up and down", cmd | shift, { { 64, 240.0 }, { 67, 480.0 }, { 64, 720.0 }, { 60, 960.0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        h = std::make_unique<NoteGridCommandHarness>();
        h->select ({ 1 });
        h->menu.handleResult (24, juce::ModifierKeys (c.mods));

        std::vector<std::pair<int, double>> added;
        for (const auto& n : h->addedNotes)
            added.emplace_back (n.nKey, n.dStartTime);

        EXPECT_EQ (added, c.keysAndStarts);
        EXPECT_EQ (h->clip.size(), 3 + (int) added.size());
        // The root stays selected beside the added notes, so the selection is one larger than the
        // number added.
        EXPECT_EQ (h->grid.noteButtonManager.userSelectedArray.size(), 1 + (int) added.size());
        EXPECT_TRUE (h->buttonOf (1)->isSelected);
        // Guards the next line, where stepping back three entries from the end needs at least
        // three of them.
        ASSERT_GE (h->log.size(), 3u);
        EXPECT_EQ (Log (h->log.end() - 3, h->log.end()), (Log { "range:0", "notes:0", "commit:100" }));
    }
}

TEST_F (NoteGridContextMenuResultTest, ChordItemsNeedExactlyOneNoteAndStayInRange)
{
    // Two selected notes give no single root, so the item must leave log and clip untouched,
    // without even a commit.
    h->select ({ 1, 2 });
    h->menu.handleResult (30, juce::ModifierKeys());
    EXPECT_TRUE (h->log.empty());
    EXPECT_EQ (h->clip.size(), 3);

    // Maj13 on key 120: only 124 and 127 fit, and the edit is still committed.
    h->clipNote (1)->nKey = 120;
    // The clip note and the button's copy are set together, so the root is 120 whichever of them
    // the command reads.
    h->buttonOf (1)->note.nKey = 120;
    h->select ({ 1 });
    h->menu.handleResult (38, juce::ModifierKeys());
    EXPECT_EQ (h->log, (Log { "edited:2:124", "edited:2:127", "range:0", "notes:0", "commit:100" }));

    // Nothing fits: still one undo step.
    h->log.clear();
    h->clipNote (1)->nKey = 5;
    h->buttonOf (1)->note.nKey = 5;
    h->select ({ 1 });
    // Downwards from key 5 the chord would need keys 8 and 12 lower, both below 0, so no note is
    // added.
    h->menu.handleResult (24, juce::ModifierKeys (shift));
    EXPECT_EQ (h->log, (Log { "range:0", "notes:0", "commit:100" }));
}

TEST_F (NoteGridContextMenuResultTest, KeyItemRightAfterTheSameKeyIsFiltered)
{
    h->select ({ 1, 3 });
    h->pressAt (9000000, 'L');
    // Remembered instead of assumed, so the test checks just that the menu item adds no further
    // commit.
    const auto commitsAfterKey = h->count ("commit:100");

    // Replaces the clock that jumps a second per reading. 9000050 is 50 ms after the key press,
    // inside the 100 ms window, and legato acts as the same key L, so the filter drops it.
    h->menu.wallClockMs = [] { return (juce::int64) 9000050; };
    h->menu.handleResult (Id::legato, juce::ModifierKeys());
    EXPECT_EQ (h->count ("commit:100"), commitsAfterKey);
}
} // namespace
