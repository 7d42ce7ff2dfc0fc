/*
 * Checks a pad's context menu: which items it shows in a given state, and what the result ids do
 * to the pad. No menu is opened; the tests read buildMenu() as text and pass ids straight to
 * handleMenuResult, or to the static deliverMenuResult when the pad may be gone. Effects show in
 * the pad's fields, in files in a temporary folder and in the harness's call log, which is cleared
 * before a checked call so that setup calls do not count.
 */
#include "slicer/SlicerHarness.h"
#include "slicer/SlicerTestFiles.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

namespace
{
/** The menu as text: items "id:text", submenus "[title: ...]", separators "-". */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level, so submenus are entered by the recursive call below. A
    // submenu entry prints no id.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);

        if (item.isSeparator)
            parts.add ("-");
        else if (item.subMenu != nullptr)
            parts.add ("[" + item.text + ": " + describe (*item.subMenu) + "]");
        else
            parts.add (juce::String (item.itemID) + ":" + item.text);
    }

    return parts.joinIntoString (" ");
}

juce::String text (SlicerHarness& h, const char* id) { return juce::String::fromUTF8 (h.editor.GetLanguage (id)); }
} // namespace

TEST (ClipPadMenu, ItemsByState)
{
    SlicerHarness h;
    auto& pad = *h.pad (0);
    const auto common = "1:" + text (h, "229") + " 2:" + text (h, "230") + " - 5:" + text (h, "233") + " - 12:" + text (h, "247");

    EXPECT_EQ (describe (pad.buildMenu()), common);   // unlocked

    pad.isLocked = true;
    EXPECT_EQ (describe (pad.buildMenu()), common);   // locked without a file

    // With the lock set, a non-empty path is enough for the bars to appear; no file is created
    // here. Ids 7 to 11 stand for 1, 2, 4, 8 and 16 bars.
    pad.filePath = "/x/y.mid";
    EXPECT_EQ (describe (pad.buildMenu()), "[" + text (h, "7") + ": 7:1 8:2 9:4 10:8 11:16] - " + common);

    pad.isLocked = false;   // unlocked with a file: no bars
    EXPECT_EQ (describe (pad.buildMenu()), common);
}

TEST (ClipPadMenu, BarsReSliceALockedPadsFileAndClampTheClip)
{
    SlicerTestFiles::TempFolder temp;
    const auto file = temp.file ("eight.mid");
    ASSERT_TRUE (SlicerTestFiles::write (file, { SlicerTestFiles::rising (8) }));

    SlicerHarness h;
    auto& pad = *h.pad (0);
    pad.filesDropped ({ file.getFullPathName() }, 0, 0);
    pad.clipIndex = 2;
    // Setting clipIndex loads nothing by itself. At one bar per clip, index 2 is the third bar,
    // whose note is 60 + 2 = 62.
    pad.loadFile();
    ASSERT_EQ (pad.notes[0]->nKey, 62);

    // Eight bars at four per clip leave two clips, so index 2 is clamped to 1. That clip starts at
    // bar index 4, key 64, and lasts 4 * 384 = 1536 ticks.
    pad.handleMenuResult (9);   // "4"

    EXPECT_EQ (pad.barsPerClip, 4);
    EXPECT_EQ (pad.getOwnClipCount(), 2);
    EXPECT_EQ (pad.clipIndex, 1);
    ASSERT_EQ (pad.notes.size(), 4);
    EXPECT_EQ (pad.notes[0]->nKey, 64);
    EXPECT_EQ (pad.lengthTicks, 4 * 384);

    // Once the file is gone a new bar count is kept and nothing else happens.
    file.deleteFile();
    pad.handleMenuResult (11);
    EXPECT_EQ (pad.barsPerClip, 16);
    EXPECT_EQ (pad.notes.size(), 4);
}

TEST (ClipPadMenu, ExtractAndLockItems)
{
    SlicerHarness h;
    auto& pad = *h.pad (1);
    ltMidi::MidiClip clip;
    clip.notes.add (new ltMidi::ltMidiNote())->nKey = 50;
    pad.setMidiClip (&clip);
    pad.ticksPerQuarter = 480;
    pad.filePath = "/x/y.mid";

    std::vector<juce::String> copies;
    auto& panel = h.settings.padArea.padsPanel;
    panel.copyRhythmToClip = [&] (int tpq, juce::OwnedArray<ltMidi::ltMidiNote>& notes) { copies.push_back ("rhythm " + juce::String (tpq) + " " + juce::String (notes.size())); };
    panel.copyTonesToClip = [&] (int tpq, juce::OwnedArray<ltMidi::ltMidiNote>& notes) { copies.push_back ("tones " + juce::String (tpq) + " " + juce::String (notes.size())); };
    // Comes after the panel's callbacks are replaced, so that the pads are bound to the recording
    // ones.
    h.rebindPads();

    pad.handleMenuResult (1);
    pad.handleMenuResult (2);
    EXPECT_EQ (copies, (std::vector<juce::String> { "rhythm 480 1", "tones 480 1" }));

    h.log.clear();
    // The same id toggles the lock both ways, and unlocking keeps the file path.
    pad.handleMenuResult (12);
    EXPECT_TRUE (pad.isLocked);
    pad.handleMenuResult (12);
    EXPECT_FALSE (pad.isLocked);
    EXPECT_EQ (pad.filePath, "/x/y.mid");
    EXPECT_TRUE (h.log.empty()) << "no lock report, unlike the corner";

    // JUCE returns 0 when a menu is dismissed without a choice; 99 is an id the menu does not
    // have.
    pad.handleMenuResult (0);
    pad.handleMenuResult (99);
    EXPECT_EQ (pad.notes.size(), 1);
}

TEST (ClipPadMenu, CreateNewPadWritesAndReadsBackOneNote)
{
    SlicerTestFiles::TempFolder temp;
    SlicerHarness h;
    auto& pad = *h.pad (3);
    pad.tmpFolder = temp.folder.getFullPathName();
    ltMidi::MidiClip clip;
    clip.lengthTicks = 1920;

    for (int i = 0; i < 10; ++i)
        testNotes::add (clip.notes, { 0, 40 + i, i * 96.0, i * 96.0 + 48.0 });

    pad.setMidiClip (&clip);
    // Meter and key are set to values unlike the new pad's, to show that they are replaced: the
    // file says 4/4 and key 0.
    pad.numerator = 7;
    pad.key = 3;
    h.log.clear();

    pad.handleMenuResult (5);

    const auto files = temp.folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0].getFileName().endsWith ("_Korvanta_temp.mid"));
    EXPECT_EQ (pad.filePath, files[0].getFullPathName());
    EXPECT_TRUE (pad.isLocked);

    juce::MemoryBlock bytes;
    files[0].loadFileAsData (bytes);
    const std::vector<juce::uint8> reference { 0x4d, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x01, 0x00, 0x60,
                                               0x4d, 0x54, 0x72, 0x6b, 0x00, 0x00, 0x00, 0x19,
                                               0x00, 0xff, 0x59, 0x02, 0x00, 0x00, 0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60,
                                               0x00, 0x90, 0x40, 0x64, 0x60, 0x40, 0x00, 0x00, 0xff, 0x2f, 0x00 };
    EXPECT_EQ (std::vector<juce::uint8> ((const juce::uint8*) bytes.getData(), (const juce::uint8*) bytes.getData() + bytes.getSize()), reference);

    ASSERT_EQ (pad.notes.size(), 1);
    EXPECT_EQ (pad.notes[0]->nKey, 64);
    EXPECT_EQ (pad.notes[0]->nVelocity, 100);
    EXPECT_DOUBLE_EQ (pad.notes[0]->dEndTime, 96.0);
    EXPECT_EQ (pad.getParms (false), (juce::Array<int> { 3, 4, 4, 384, 64, 64, 96, 120, 0 }));
    EXPECT_EQ (pad.key, 0);
    // The order counts: the save comes before the request to play, and no other call may be
    // logged.
    EXPECT_EQ (h.slotNames(), (juce::StringArray { "getBarsPerClip", "savePadsContext", "requestPlayPad" }));
}

TEST (ClipPadMenu, CreateNewPadInAnUnwritableFolderKeepsThePreviousFile)
{
    SlicerTestFiles::TempFolder temp;
    const auto previous = temp.file ("previous.mid");
    // Keys start at 70 so that a note read from this file cannot be mistaken for the default note,
    // key 64.
    ASSERT_TRUE (SlicerTestFiles::write (previous, { SlicerTestFiles::rising (2, 70) }));

    SlicerHarness h;
    auto& pad = *h.pad (0);
    pad.filesDropped ({ previous.getFullPathName() }, 0, 0);
    pad.tmpFolder = temp.file ("no such folder").getFullPathName();
    h.log.clear();

    pad.handleMenuResult (5);

    // Here "70" is the id of a language text and has nothing to do with key 70.
    EXPECT_EQ (h.callsTo ("showBubbleMessage"), std::vector<juce::String> { text (h, "70") });
    EXPECT_EQ (pad.filePath, previous.getFullPathName());
    EXPECT_TRUE (pad.isLocked);
    ASSERT_EQ (pad.notes.size(), 1);
    EXPECT_EQ (pad.notes[0]->nKey, 70) << "the previous file is read again";
    // The search includes subfolders, and the previous file must be the one file found.
    EXPECT_EQ (temp.folder.findChildFiles (juce::File::findFiles, true).size(), 1);

    // Without a previous file the pad keeps the default note.
    auto& fresh = *h.pad (1);
    fresh.tmpFolder = pad.tmpFolder;
    fresh.handleMenuResult (5);
    EXPECT_FALSE (fresh.isLocked);
    EXPECT_TRUE (fresh.filePath.isEmpty());
    ASSERT_EQ (fresh.notes.size(), 1);
    EXPECT_EQ (fresh.notes[0]->nKey, 64);
}

TEST (ClipPadMenu, AResultForADeletedPadDoesNothing)
{
    SlicerHarness h;
    juce::Component::SafePointer<MidiClipButton> pad (h.pad (0));

    // Sent synchronously, so the old pads are gone before the next line. A SafePointer turns null
    // when its component is deleted.
    h.settings.bottomArea.padCountBox.combo.setSelectedId (1, juce::sendNotificationSync);   // rebuilds the pads
    ASSERT_EQ (pad, nullptr);

    // On a live pad, 12 would toggle the lock and 5 would write a file and lock the pad. The check
    // below shows that neither reached the pad now in its place.
    MidiClipButton::deliverMenuResult (pad, 12);
    MidiClipButton::deliverMenuResult (pad, 5);
    EXPECT_FALSE (h.pad (0)->isLocked);
}
