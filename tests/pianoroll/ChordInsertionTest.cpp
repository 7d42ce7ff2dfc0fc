/*
 * Checks how chords and scale runs grow from one selected note. The functions take the anchor, a
 * list of intervals starting with the root, and the command and Shift flags, and return just the
 * notes to add, which carry the anchor's velocity, channel and mute state. A plain chord shares
 * the anchor's times; the other forms and all scale runs line up behind it in slots as long as the
 * anchor. Keys outside 0 to 127 are dropped without closing the gap.
 */
#include "pianoroll/ChordInsertion.h"

#include "core/ConfigGridModelHarmonic.h"
#include "core/ConfigGridModelScales.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

namespace
{
/** The selected note a chord grows from: muted, channel 9, velocity 77, which the chord's
    notes take over. */
ltMidi::ltMidiNote anchorNote (int key, double start = 0.0, double end = 96.0)
{
    return testNotes::make ({ 42, key, start, end, 9, 77, true });
}

struct Placed
{
    int key;
    double start;
    double end;

    // Exact comparison of doubles works here because the times are small whole numbers.
    bool operator== (const Placed& o) const { return key == o.key && start == o.start && end == o.end; }
};

// Lets GoogleTest print a failed comparison as 64@96-192 instead of raw bytes.
std::ostream& operator<< (std::ostream& os, const Placed& p)
{
    return os << p.key << "@" << p.start << "-" << p.end;
}

// Keeps key and times alone, so velocity, channel and mute need checks of their own.
std::vector<Placed> placed (const std::vector<ltMidi::ltMidiNote>& notes)
{
    std::vector<Placed> out;
    for (const auto& n : notes)
        out.push_back ({ n.nKey, n.dStartTime, n.dEndTime });
    return out;
}

// The flags are command, then Shift. With both, the top is played once and the run returns to the
// root: 0 4 7 becomes 0 4 7 4 0. An empty list must come back empty, as it has no top to turn at.
TEST (ChordInsertionTest, OffsetOrderFollowsTheModifiers)
{
    const juce::Array<int> maj { 0, 4, 7 };
    EXPECT_EQ (pianoroll::orderRunOffsets (maj, false, false), maj);
    EXPECT_EQ (pianoroll::orderRunOffsets (maj, true, false), maj);
    EXPECT_EQ (pianoroll::orderRunOffsets (maj, false, true), (juce::Array<int> { 7, 4, 0 }));
    EXPECT_EQ (pianoroll::orderRunOffsets (maj, true, true), (juce::Array<int> { 0, 4, 7, 4, 0 }));
    EXPECT_TRUE (pianoroll::orderRunOffsets ({}, true, true).isEmpty());
}

TEST (ChordInsertionTest, MajorChordInItsFourForms)
{
    struct Case
    {
        const char* why;
        bool command;
        bool shift;
        std::vector<Placed> expected;
    };

    // The anchor fills slot 0, so the added notes start at 96. With Shift the offsets are 7 4 0;
    // the 7 is skipped and the rest counted from 60 - 12 = 48, giving 52 and 48. With both flags
    // the offsets after the first are 4 7 4 0, which fill slots 1 to 4 and end on 60 at 384 to
    // 480.
    const Case cases[] {
        { "no modifier sounds with the root", false, false, { { 64, 0, 96 }, { 67, 0, 96 } } },
        { "command arpeggiates upwards", true, false, { { 64, 96, 192 }, { 67, 192, 288 } } },
        { "Shift skips the largest interval and drops an octave", false, true, { { 52, 96, 192 }, { 48, 192, 288 } } },
        { "both go up and back to the root", true, true,
          { { 64, 96, 192 }, { 67, 192, 288 }, { 64, 288, 384 }, { 60, 384, 480 } } },
    };

    const auto maj = config::GridModel::harmonic::Maj.toArray();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto notes = pianoroll::chordNotes (anchorNote (60), maj, c.command, c.shift);
        EXPECT_EQ (placed (notes), c.expected);

        for (const auto& n : notes)
        {
            EXPECT_EQ (n.nVelocity, 77);
            EXPECT_EQ (n.channel, 9);
            EXPECT_TRUE (n.isMute);
        }
    }
}

TEST (ChordInsertionTest, EveryMenuChordAddsItsIntervalsAboveTheRoot)
{
    for (const auto& chord : config::GridModel::chordTable)
    {
        SCOPED_TRACE (chord.menuText);
        // Looks the shape up by menu id, so the table and the lookup are checked against each
        // other.
        const auto shape = config::GridModel::chordForMenuId (chord.menuId).toArray();
        const auto notes = pianoroll::chordNotes (anchorNote (48, 10, 20), shape, false, false);

        // One note fewer than the intervals, because the root is the anchor and already exists.
        // Note i - 1 therefore belongs to interval i.
        ASSERT_EQ ((int) notes.size(), shape.size() - 1);

        for (int i = 1; i < shape.size(); ++i)
        {
            EXPECT_EQ (notes[(size_t) i - 1].nKey, 48 + shape[i]);
            EXPECT_EQ (notes[(size_t) i - 1].dStartTime, 10.0);
        }
    }

    // The two diads add the octave and the fifth above the selected note.
    EXPECT_EQ (placed (pianoroll::chordNotes (anchorNote (60), config::GridModel::chordForMenuId (88).toArray(), false, false)),
               (std::vector<Placed> { { 72, 0, 96 } }));
    EXPECT_EQ (placed (pianoroll::chordNotes (anchorNote (60), config::GridModel::chordForMenuId (89).toArray(), false, false)),
               (std::vector<Placed> { { 67, 0, 96 } }));
}

TEST (ChordInsertionTest, NotesOutsideTheKeyRangeAreLeftOutKeepingTheirSlots)
{
    // From 120 the intervals 4 and 7 give 124 and 127, the highest key; 11 would give 131, so it
    // and the larger ones are dropped.
    const auto maj13 = config::GridModel::harmonic::maj13.toArray(); // 0 4 7 11 14 17 21
    EXPECT_EQ (placed (pianoroll::chordNotes (anchorNote (120), maj13, false, false)),
               (std::vector<Placed> { { 124, 0, 96 }, { 127, 0, 96 } }));

    const auto maj = config::GridModel::harmonic::Maj.toArray();
    // An octave below 5 is -7, and the two remaining notes would be -3 and -7, both under key 0.
    EXPECT_TRUE (pianoroll::chordNotes (anchorNote (5), maj, false, true).empty());

    // Up and down from 125: only the return to the root fits, still in the fourth slot.
    EXPECT_EQ (placed (pianoroll::chordNotes (anchorNote (125), maj, true, true)),
               (std::vector<Placed> { { 125, 384, 480 } }));
}

// Covers an end equal to the start and an end before it. Slots are as long as the anchor, so
// without a positive length there is nowhere to place notes.
TEST (ChordInsertionTest, AnchorWithoutLengthMakesNoNotes)
{
    const auto maj = config::GridModel::harmonic::Maj.toArray();
    EXPECT_TRUE (pianoroll::chordNotes (anchorNote (60, 96, 96), maj, false, false).empty());
    EXPECT_TRUE (pianoroll::scaleRunNotes (anchorNote (60, 96, 50), maj, true, false).empty());
}

TEST (ChordInsertionTest, ScaleRunsAlwaysFollowTheAnchor)
{
    // The run starts where the anchor ends, at 110, even without modifiers, and each note lasts 10
    // like the anchor. It closes with the octave, 72, which is not in the interval list itself.
    const auto major = config::GridModel::scaleForModeNumber (0).toArray();

    EXPECT_EQ (placed (pianoroll::scaleRunNotes (anchorNote (60, 100, 110), major, false, false)),
               (std::vector<Placed> { { 62, 110, 120 }, { 64, 120, 130 }, { 65, 130, 140 }, { 67, 140, 150 },
                                      { 69, 150, 160 }, { 71, 160, 170 }, { 72, 170, 180 } }));

    // Downwards the run takes the scale an octave lower from the top: 48 + 11 = 59 first, 48 last.
    const auto down = pianoroll::scaleRunNotes (anchorNote (60), major, false, true);
    ASSERT_EQ (down.size(), 7u);
    EXPECT_EQ (down.front().nKey, 59);
    EXPECT_EQ (down.back().nKey, 48);

    const auto pentatonic = config::GridModel::scaleForModeNumber (9).toArray(); // 0 2 4 7 9
    // Five steps up to the octave 72 and five back to the root; 72 is not repeated at the turn.
    const auto upDown = pianoroll::scaleRunNotes (anchorNote (60), pentatonic, true, true);
    std::vector<int> keys;
    for (const auto& n : upDown)
        keys.push_back (n.nKey);
    EXPECT_EQ (keys, (std::vector<int> { 62, 64, 67, 69, 72, 69, 67, 64, 62, 60 }));

    // An empty scale does not even produce the closing octave, and a downward run from key 0 has
    // no valid key at all.
    EXPECT_TRUE (pianoroll::scaleRunNotes (anchorNote (60), {}, false, false).empty());
    EXPECT_TRUE (pianoroll::scaleRunNotes (anchorNote (0), major, false, true).empty());
}
} // namespace
