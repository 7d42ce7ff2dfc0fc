/*
 * Renders a random 10000-note clip and checks that the heap grows by less than 20 MiB.
 */
#include <gtest/gtest.h>

#include "tests/pianoroll/GridHarness.h"

#include <malloc.h>

namespace
{
/** Bytes the heap has handed out and not had back. */
size_t heapBytesInUse()
{
    return mallinfo2().uordblks;
}
} // namespace

TEST (NoteGridMemoryTest, ATenThousandNoteClipCostsUnderTwentyMegabytes)
{
    constexpr int numNotes = 10000;
    constexpr size_t budgetBytes = 20u * 1024u * 1024u;

    GridHarness harness;
    std::vector<GridHarness::NoteSpec> notes;
    juce::Random random (16);

    for (int i = 0; i < numNotes; ++i)
    {
        // Starts stop at 2975 and lengths at 95 ticks, so no note passes tick 3070 of the 3072.
        const auto start = (double) random.nextInt (8 * 384 - 96);
        notes.push_back ({ i + 1, random.nextInt (128), start, start + 24 + random.nextInt (72), 1 + random.nextInt (16) });
    }

    harness.setClip (notes);

    juce::Array<int> params { 0, 4, 4, 384, 127, 0, 96, 120, 0 };
    // Read after the clip is filled, so the notes themselves are not counted.
    const auto before = heapBytesInUse();
    harness.grid.renderNotes (harness.clip, params);
    const auto after = heapBytesInUse();

    ASSERT_EQ (harness.grid.noteButtonManager.buttons.size(), numNotes);
    // The sizes are unsigned, so a shrinking heap must give 0 instead of wrapping.
    const auto added = after > before ? after - before : 0;
    RecordProperty ("bytesPerNote", (int) (added / numNotes));
    EXPECT_LT (added, budgetBytes) << added / numNotes << " bytes per note";
}
