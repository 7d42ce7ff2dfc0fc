/*
 * Deals the clips of a parsed MIDI file onto the slicer's pad grid and checks what lands where,
 * along with pad ids, shortcuts, layout, rebuilds and background. The tests drive a SlicerHarness
 * through its slots or the pad-count combo, then read the pads or the harness's call log. FakeFile
 * puts the clip number into the note key and shownClips takes it out again, so whole grids compare
 * as lists of numbers. Tests that check the log clear it before the step they measure.
 */
#include "slicer/SlicerHarness.h"

#include "core/ConfigUtils.h"
#include "core/ComponentIds.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A parsed-file stand-in: track t holds clipCounts[t] clips, clip k of it has one note of
    key 20 + k (and a header that tells the clips apart: bpm 100 + k). */
struct FakeFile
{
    explicit FakeFile (const std::vector<int>& clipCounts)
    {
        for (auto count : clipCounts)
        {
            auto* clips = file.trackClips.add (new juce::OwnedArray<ltMidi::MidiClip>());

            for (int k = 0; k < count; ++k)
            {
                auto* clip = clips->add (new ltMidi::MidiClip());
                clip->bpm = 100 + k;
                clip->numerator = 3;
                clip->lengthTicks = 288;
                // Clip 0 starts its note at 10 and clip 2 at 586, so a start of 0.0 seen on a pad
                // must come from the dealing.
                const auto start = 288.0 * k + 10;
                testNotes::add (clip->notes, { 0, 20 + k, start, start + 50 });
            }
        }
    }

    ltMidi::MidiFile file;
};

/** The clip number each pad shows (its note key − 20), -1 for an empty pad. */
std::vector<int> shownClips (SlicerHarness& h)
{
    std::vector<int> shown;

    for (auto* pad : h.settings.padArea.padsPanel.pads)
        shown.push_back (pad->notes.isEmpty() ? -1 : pad->notes[0]->nKey - 20);

    return shown;
}

/** Gives pad `index` a clip of its own (key 90) and locks it. */
void lockWithOwnClip (SlicerHarness& h, int index)
{
    // This clip is gone when the function returns, yet the pad is read later and must still show
    // key 90, which shownClips turns into 70.
    ltMidi::MidiClip own;
    auto* note = own.notes.add (new ltMidi::ltMidiNote());
    note->nKey = 90;
    h.pad (index)->setMidiClip (&own);
    h.pad (index)->isLocked = true;
}
} // namespace

TEST (PadGrid, DealsClipsFromTheOffsetOntoUnlockedPads)
{
    struct Case
    {
        const char* name;
        std::vector<int> clipCounts;
        int track, offset;
        std::vector<int> locked;
        std::vector<int> expected;   // per pad: clip number, -1 empty, 70 its own locked clip
    };

    // With 4 clips and pad 1 locked, clip 0 goes to pad 0, pad 1 keeps its own and clip 1 moves on
    // to pad 2, so a lock shifts clips and drops none. With both ends locked and offset 2, pads 1
    // to 14 take clips 2 to 15.
    const std::vector<Case> cases {
        { "more pads than clips", { 5 }, 0, 0, {}, { 0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "more clips than pads", { 20 }, 0, 0, {}, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { "ten clips from offset 4", { 10 }, 0, 4, {}, { 4, 5, 6, 7, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "a locked pad is passed over", { 4 }, 0, 0, { 1 }, { 0, 70, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "locked pads at both ends", { 30 }, 0, 2, { 0, 15 }, { 70, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 70 } },
        { "a negative offset counts as 0", { 3 }, 0, -5, {}, { 0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "an offset past the last clip empties the pads", { 3 }, 0, 3, { 2 }, { -1, -1, 70, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "the second track", { 2, 3 }, 1, 0, {}, { 0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "a missing track empties the unlocked pads", { 2 }, 3, 0, { 4 }, { -1, -1, -1, -1, 70, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "a negative track too", { 2 }, -1, 0, {}, std::vector<int> (16, -1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SlicerHarness h;

        // Fill every pad first so emptied pads show.
        FakeFile before ({ 16 });
        h.settings.setMidiFile (before.file);

        for (auto index : c.locked)
            lockWithOwnClip (h, index);

        FakeFile fake (c.clipCounts);
        fake.file.selectedTrack = c.track;
        fake.file.clipOffset = c.offset;
        // Drops the calls logged by the first setMidiFile, so the exact match below counts a
        // single deal.
        h.log.clear();
        h.settings.setMidiFile (fake.file);

        EXPECT_EQ (shownClips (h), c.expected);
        EXPECT_EQ (h.callsTo ("setActivePadIndex"), std::vector<juce::String> { "-1" });
    }
}

// One clip is dealt, so pad 0 gets the header and the new handler while pad 1 keeps the handler it
// was built with.
TEST (PadGrid, DealtPadsTakeTheClipHeaderAndFreshSlotCopies)
{
    SlicerHarness h;
    auto& panel = h.settings.padArea.padsPanel;

    // Handlers bound on the panel after the pads were built reach a pad only when it is dealt a clip.
    bool saved = false;
    panel.savePadsContext = [&saved] { saved = true; };
    EXPECT_FALSE (h.pad (0)->savePadsContext == nullptr);   // the harness's own copy

    FakeFile fake ({ 1 });
    h.settings.setMidiFile (fake.file);

    auto& pad = *h.pad (0);
    EXPECT_EQ (pad.numerator, 3);
    EXPECT_EQ (pad.lengthTicks, 288);
    EXPECT_EQ (pad.bpm, 100);
    // The clip's note was given start 10; the pad holds it at 0.
    EXPECT_DOUBLE_EQ (pad.notes[0]->dStartTime, 0.0);
    pad.savePadsContext();
    EXPECT_TRUE (saved);

    saved = false;
    h.pad (1)->savePadsContext();
    EXPECT_FALSE (saved);
}

TEST (PadGrid, PadIdsKeysAndRebuildsFollowThePadCount)
{
    struct Case { int choice; int pads; int columns; };

    // All four grids have two rows (16 / 8, 32 / 16, 4 / 2, 8 / 4), so a panel 110 high gives rows
    // of 55. Choice 4 repeats the harness's 16 pads and must neither rebuild nor replace them.
    for (const auto& c : { Case { 4, 16, 8 }, Case { 8, 32, 16 }, Case { 1, 4, 2 }, Case { 2, 8, 4 } })
    {
        SCOPED_TRACE (c.choice);
        SlicerHarness h;
        auto& panel = h.settings.padArea.padsPanel;
        panel.setBounds (0, 0, 800, 110);
        // Compared by address and not dereferenced later, since a rebuild may already have deleted
        // it.
        auto* first = h.pad (0);
        h.log.clear();

        h.settings.bottomArea.padCountBox.combo.setSelectedId (c.choice, juce::sendNotificationSync);

        ASSERT_EQ (panel.pads.size(), c.pads);
        EXPECT_EQ (h.callsTo ("onPadsRebuilt"), c.choice == 4 ? std::vector<juce::String>() : std::vector<juce::String> { juce::String (c.pads) });
        EXPECT_EQ (h.pad (0) == first, c.choice == 4);

        const auto cellWidth = 800 / c.columns;

        for (int i = 0; i < c.pads; ++i)
        {
            auto* pad = h.pad (i);
            EXPECT_EQ (pad->padIndex, i);
            EXPECT_EQ (pad->getComponentID(), "PadsFlexPanel_ClipButton_ID" + juce::String (i));
            EXPECT_EQ (config::utils::findComponentWithIDRecursively (&h.editor, config::componentIds::padPrefix + juce::String (i)), pad);

            // Keys 1 to 9 belong to pads 0 to 8; pads from 9 on must answer to none of them.
            for (int k = 0; k <= 8; ++k)
                EXPECT_EQ (pad->isRegisteredForShortcut (juce::KeyPress ('1' + k)), k == i) << "key " << k + 1;

            // Cells keep a 3 pixel margin on each side: pad 9 of 16 sits in column 1, row 1, at
            // (103, 58) and measures 94 by 49.
            EXPECT_EQ (pad->getBounds(), juce::Rectangle<int> ((i % c.columns) * cellWidth + 3, (i / c.columns) * 55 + 3, cellWidth - 6, 49));
        }

        EXPECT_EQ (config::utils::findComponentWithIDRecursively (&h.editor, config::componentIds::padPrefix + juce::String (c.pads)), nullptr);
    }
}

// The order matters: the snapshot needs the old pads, which the rebuild replaces, and clips can be
// dealt again once the new pads stand.
TEST (PadGrid, PadCountSequenceSnapshotsRebuildsResetsAndDealsAgain)
{
    SlicerHarness h;
    h.settings.bottomArea.offsetBox.setText ("-2", false);
    h.log.clear();

    h.settings.bottomArea.padCountBox.combo.setSelectedId (2, juce::sendNotificationSync);

    EXPECT_EQ (h.slotNames(), (juce::StringArray { "snapshotPadsToCache", "onPadsRebuilt", "resetPadRestoreState", "onClipOffsetChanged" }));
    EXPECT_EQ (h.callsTo ("onClipOffsetChanged"), std::vector<juce::String> { "-2" });
}

TEST (PadGrid, LayoutNeverGivesNegativeSizes)
{
    SlicerHarness h;
    auto& panel = h.settings.padArea.padsPanel;

    // 100 / 8 truncates to cells of 12, and less 6 of margin that leaves 6; the columns start at
    // 3, 15 and 27.
    panel.setBounds (0, 0, 100, 110);
    EXPECT_EQ (h.pad (0)->getBounds(), juce::Rectangle<int> (3, 3, 6, 49));
    EXPECT_EQ (h.pad (1)->getX(), 15);
    EXPECT_EQ (h.pad (2)->getX(), 27);
    EXPECT_EQ (h.pad (8)->getBounds(), juce::Rectangle<int> (3, 58, 6, 49));

    // Cells of 5 by 2 are smaller than their margins, so both sizes stop at 0 instead of reaching
    // -1 and -4.
    panel.setBounds (0, 0, 40, 4);

    for (auto* pad : panel.pads)
        EXPECT_TRUE (pad->getWidth() == 0 && pad->getHeight() == 0) << pad->getBounds().toString();

    // The pad area always gives the whole of itself to the panel.
    h.settings.padArea.setBounds (0, 0, 321, 77);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 321, 77));
}

TEST (PadGrid, NoteRangeAndRepaintRequestsReachThePads)
{
    SlicerHarness h;
    FakeFile fake ({ 3 });
    h.settings.setMidiFile (fake.file);

    auto& pad = *h.pad (1);
    // The notes are edited directly, and the slot call below is what makes the pad work out its
    // range again.
    pad.notes[0]->nKey = 100;
    pad.notes.add (new ltMidi::ltMidiNote (*pad.notes[0]))->nKey = 10;
    h.settings.onClipNoteRangeChanged (1);
    EXPECT_EQ (pad.highestKey, 100);
    EXPECT_EQ (pad.lowestKey, 10);

    h.settings.onClipNoteRangeChanged (99);   // names no pad: ignored
    h.settings.onClipNotesChanged (0);
}

TEST (PadGrid, PanelIsTheWindowBackgroundDarkened)
{
    SlicerHarness h;
    auto& panel = h.settings.padArea.padsPanel;
    panel.setBounds (0, 0, 100, 110);

    juce::Image image (juce::Image::ARGB, 100, 110, true);
    {
        juce::Graphics g (image);
        panel.paint (g);
    }

    const auto base = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    // Pixel (1, 1) lies in the margin outside the first pad, and paint draws the panel without its
    // children. Each channel is divided by 1.8 and truncated, so 100 would give 55.
    const auto shown = image.getPixelAt (1, 1);
    EXPECT_EQ (shown.getRed(), (juce::uint8) (base.getRed() / 1.8f));
    EXPECT_EQ (shown.getGreen(), (juce::uint8) (base.getGreen() / 1.8f));
    EXPECT_EQ (shown.getBlue(), (juce::uint8) (base.getBlue() / 1.8f));
}
