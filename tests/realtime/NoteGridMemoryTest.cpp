// Part of the heap-counting program (HeapCallCounter): every byte the grid takes from the
// heap for a clip's notes, large mapped blocks included, whatever else the process has done.

#include <gtest/gtest.h>

#include "tests/pianoroll/GridHarness.h"
#include "tests/realtime/HeapCallCounter.h"

#include <iostream>
#include <vector>

namespace
{
std::vector<testNotes::NoteSpec> randomClip (int numNotes, int seed)
{
    std::vector<testNotes::NoteSpec> notes;
    juce::Random random (seed);

    for (int i = 0; i < numNotes; ++i)
    {
        const auto start = (double) random.nextInt (8 * 384 - 96);
        notes.push_back ({ i + 1, random.nextInt (128), start, start + 24 + random.nextInt (72), 1 + random.nextInt (16) });
    }

    return notes;
}
} // namespace

TEST (NoteGridMemoryTest, ATenThousandNoteClipCostsUnderTwentyMegabytes)
{
    constexpr int numNotes = 10000;
    constexpr long long limitBytes = 20ll * 1024 * 1024;

    // Just above what a note costs today (about 1,890 bytes: the button, its picture
    // bookkeeping and the slots bound on it), so that a regression shows here first.
    constexpr long long budgetPerNote = 1950;

    GridHarness harness;
    juce::Array<int> params { 0, 4, 4, 384, 127, 0, 96, 120, 0 };

    // As the editor binds it; the harness would log every call, which is not the grid's cost.
    harness.grid.showComponentForNote = [] (int, juce::Component*) {};

    // What any first clip makes once (fonts, shared caches) is not a cost per note.
    harness.setClip (randomClip (16, 15));
    harness.grid.renderNotes (harness.clip, params);
    harness.grid.emptyShownClip();

    harness.setClip (randomClip (numNotes, 16));
    long long added = 0;

    {
        const HeapCallCounter counter;
        harness.grid.renderNotes (harness.clip, params);
        added = counter.getLiveBytes();
    }

    ASSERT_EQ (harness.grid.noteButtonManager.buttons.size(), numNotes);
    RecordProperty ("bytesPerNote", (int) (added / numNotes));
    std::cout << "[ grid     ] " << added / numNotes << " bytes per note\n";
    EXPECT_LT (added, limitBytes);
    EXPECT_LE (added / numNotes, budgetPerNote) << "bytes per note";
}

