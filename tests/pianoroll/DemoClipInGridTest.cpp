#include <gtest/gtest.h>

#include "BinaryData.h"
#include "core/MidiClip.h"
#include "core/MidiFile.h"
#include "core/NoteListUtils.h"
#include "tests/pianoroll/GridHarness.h"

#include <cmath>

// The shipped demo file, sliced as a user would, with its first clip shown on the grid:
// the parser's clips and the grid's placement have to agree on ticks, lengths and keys.
TEST (DemoClipInGridTest, FirstClipOfTheDemoFileLandsOnTheGridBeatByBeat)
{
    juce::MemoryInputStream stream (BinaryData::demo_mid, (size_t) BinaryData::demo_midSize, false);
    ltMidi::MidiFile file;
    ASSERT_TRUE (file.ParseStream (stream, 4));

    ASSERT_EQ (file.trackClips.size(), 1);
    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 24) << "96 bars cut into clips of 4 bars";

    const auto& first = *clips[0];
    EXPECT_EQ (first.lengthTicks, 4 * 4 * 960);
    EXPECT_EQ (first.ticksPerQuarter, 960);
    EXPECT_EQ (first.bpm, 120);
    ASSERT_EQ (first.notes.size(), 16);

    GridHarness harness;
    ltMidi::copyNotes (first.notes, harness.clip);
    harness.loadClipWith ({ first.clipIndex, first.numerator, first.denominator, first.lengthTicks,
                            (int) first.highestKey, (int) first.lowestKey, first.ticksPerQuarter, first.bpm, 0 });

    ASSERT_EQ (harness.grid.noteButtonManager.buttons.size(), 16);

    // One clip spans 240 px at horizontal zoom 1; key 127 is the top row, 20 px at zoom 1.
    const auto pxPerTick = 240.0 * harness.grid.zoomX / first.lengthTicks;
    const auto rowHeight = 20.0 * harness.grid.zoomY;

    for (int beat = 0; beat < 16; ++beat)
    {
        SCOPED_TRACE (beat);
        const auto& note = *first.notes[beat];
        const auto expectedStart = beat * 960 + (beat % 2 == 1 ? 10 : 0);
        EXPECT_EQ ((int) note.dStartTime, expectedStart);
        EXPECT_EQ ((int) (note.dEndTime - note.dStartTime), beat % 4 == 0 ? 250 : 240);

        const auto* button = harness.buttonFor (note.id);
        ASSERT_NE (button, nullptr);
        EXPECT_NEAR (button->getX(), note.dStartTime * pxPerTick, 1.0);
        EXPECT_NEAR (button->getY(), (127 - 60) * rowHeight, 1.0);
    }
}
