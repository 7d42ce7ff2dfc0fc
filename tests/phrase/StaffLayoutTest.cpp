/*
 * Checks the arithmetic that turns a phrase's notes into pixel rectangles on a small pad. noteAt
 * and pad45 supply the inputs for placeNote, where the pitch range picks the layout: on the staff,
 * height follows diatonic steps from a reference line; in the wide layout, the range is spread
 * over the pad's height. Rest glyphs, accidentals, ledger lines and duration bars are checked on
 * their own. Expected bounds are whole pixels, so rounding is part of what the tables fix.
 */
#include "phrase/MidiNote_Phrase.h"
#include "phrase/StaffLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace ltPhrase;
namespace SL = ltPhrase::StaffLayout;

MidiNote_Phrase noteAt (int pitchOffset, int startTick, int status = MidiNote_Phrase::Normal)
{
    MidiNote_Phrase n;
    n.pitchOffset = pitchOffset;
    n.startTick = startTick;
    n.status = status;
    return n;
}

SL::PadGeometry pad45 (int minOffset, int maxOffset, juce::int64 totalTicks = 3840, int modelID = 0)
{
    SL::PadGeometry pad;
    pad.widthPx = 240;
    pad.heightPx = 45;
    pad.modelID = modelID;
    pad.minPitchOffset = minOffset;
    pad.maxPitchOffset = maxOffset;
    pad.totalTicks = totalTicks;
    pad.hasStaffNotes = true;
    return pad;
}
} // namespace

TEST (StaffLayoutTest, PitchOffsetsLandOnTheirStaffSteps)
{
    // Twelve semitones make seven steps. Going up, an altered note shares the step of the natural
    // below it (3 and 4 both give 2); going down, that of the natural above (-2 and -3 both give
    // -1).
    struct Case { int offset; int steps; };
    const Case cases[] {
        { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 2 }, { 5, 3 }, { 6, 3 }, { 7, 4 }, { 8, 5 }, { 9, 5 },
        { 10, 6 }, { 11, 6 }, { 12, 7 }, { 14, 8 }, { 24, 14 },
        { -1, 0 }, { -2, -1 }, { -3, -1 }, { -4, -2 }, { -7, -4 }, { -8, -4 }, { -11, -6 }, { -12, -7 }, { -14, -8 }
    };

    for (const auto& c : cases)
        EXPECT_EQ (SL::diatonicSteps (c.offset), c.steps) << "offset " << c.offset;
}

TEST (StaffLayoutTest, RestLengthsPickTheirGlyphAndDot)
{
    struct Case { const char* text; int cell; bool dotted; };
    // A dotted length uses the cell of its undotted base: 0.1875 is 0.125 × 1.5, so cell 3 with a
    // dot. The cell number rises by one for each halving from 1.0 to 0.015625.
    const Case cases[] {
        { "1.0", 0, false }, { "0.75", 1, true }, { "0.5", 1, false }, { "0.33", 1, false },
        { "0.375", 2, true }, { "0.25", 2, false }, { "0.125", 3, false }, { "0.16667", 3, false },
        { "0.1875", 3, true }, { "0.09375", 4, true }, { "0.0625", 4, false }, { "0.03125", 5, false },
        { "0.046875", 5, true }, { "0.015625", 6, false },
        { "0.3", 0, false }, { "2.0", 0, false }, { "0", 0, false }   // unlisted: a whole rest, no dot
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto glyph = SL::restGlyphFor (juce::String (c.text).getFloatValue());
        EXPECT_EQ (glyph.cell, c.cell);
        EXPECT_EQ (glyph.dotted, c.dotted);
    }
}

TEST (StaffLayoutTest, AccidentalsAndLedgerLinesFollowThePitchOffset)
{
    struct Case { int offset; const char* sign; SL::Ledger ledger; };
    // The sign tells apart offsets that share a step: 1 is step 0 with a sharp, -1 is step 0 with
    // a flat. A natural gives an empty string.
    const Case cases[] {
        { 0, "", SL::Ledger::none }, { 1, "#", SL::Ledger::none }, { 4, "#", SL::Ledger::none },
        { 11, "#", SL::Ledger::none }, { 12, "", SL::Ledger::throughHead }, { 13, "#", SL::Ledger::throughHead },
        { 14, "", SL::Ledger::belowHead }, { 15, "", SL::Ledger::belowHead }, { 16, "#", SL::Ledger::throughHead },
        { -1, "b", SL::Ledger::none }, { -3, "b", SL::Ledger::none }, { -11, "b", SL::Ledger::none },
        { -8, "b", SL::Ledger::throughHead }, { -10, "", SL::Ledger::throughHead }, { -12, "", SL::Ledger::none }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.offset);
        EXPECT_EQ (SL::accidentalFor (c.offset), juce::String (c.sign));
        EXPECT_EQ (SL::ledgerFor (c.offset), c.ledger);
    }
}

TEST (StaffLayoutTest, NineteenSemitonesStayOnTheStaffTwentyUseTheWideLayout)
{
    // Only the spread counts: 12 - (-7) = 19 stays on the staff, 12 - (-8) = 20 does not. The last
    // call swaps the bounds and gives the same answer.
    EXPECT_FALSE (SL::usesWideLayout (-7, 12));
    EXPECT_TRUE (SL::usesWideLayout (-8, 12));
    EXPECT_TRUE (SL::usesWideLayout (12, -8));

    // Wide layout: the lowest note sits at the bottom, the highest at the top, heads H / range.
    const auto pad = pad45 (0, 20);
    const auto low = SL::placeNote (pad, noteAt (0, 0));
    const auto high = SL::placeNote (pad, noteAt (20, 1920));
    ASSERT_TRUE (low.has_value() && high.has_value());
    EXPECT_EQ (*low, juce::Rectangle<int> (3, 39, 3, 3));
    EXPECT_EQ (*high, juce::Rectangle<int> (60, 3, 3, 3));   // 1920 / 3840 × (240 / 2 − 6) + 3

    // A rest keeps its bounds in the wide layout.
    EXPECT_FALSE (SL::placeNote (pad, noteAt (5, 0, MidiNote_Phrase::Rest)).has_value());
}

TEST (StaffLayoutTest, StaffLayoutPlacesHeadsByStepsAndTime)
{
    // H 45: line spacing 45 / 6 − 2 = 5; reference 0.5 × 4 + 3 × 5 + 7 = 24.
    const auto pad = pad45 (0, 12);
    EXPECT_EQ (SL::lineSpacingFor (45, 5), 5);
    EXPECT_FLOAT_EQ (SL::referenceY (pad), 24.0f);

    struct Case { int offset; int startTick; juce::Rectangle<int> bounds; };
    // A step is half the line spacing, 2.5 pixels, and halves round up: offset 2 gives 24 - 2.5 =
    // 21.5, so 22, and offset -2 gives 26.5, so 27.
    const Case cases[] {
        { 0, 0, { 0, 24, 7, 4 } },
        { 12, 0, { 0, 7, 7, 4 } },           // 7 steps × 2.5 = 17.5 above: 6.5 rounds to 7
        { 2, 960, { 60, 22, 7, 4 } },        // a quarter of the way across the whole pad
        { -2, 1920, { 120, 27, 7, 4 } }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.offset);
        const auto bounds = SL::placeNote (pad, noteAt (c.offset, c.startTick));
        ASSERT_TRUE (bounds.has_value());
        EXPECT_EQ (*bounds, c.bounds);
    }

    // A rest sits a third of the way down in an 11 × 22 box.
    EXPECT_EQ (*SL::placeNote (pad, noteAt (0, 960, MidiNote_Phrase::Rest)), juce::Rectangle<int> (60, 15, 11, 22));

    // A figure spans its one column only once.
    EXPECT_EQ (SL::placeNote (pad45 (0, 12, 3840, 1), noteAt (0, 960))->getX(), 60);
}

TEST (StaffLayoutTest, LowPhrasesMoveUpFourHeadsAndAZeroLengthPhraseStaysAtTheLeft)
{
    // Four heads of 4 pixels make the 16. A lowest offset of -11 is not low enough to move, and
    // -12 to 8 spans 20 semitones, which belongs to the wide layout.
    EXPECT_FLOAT_EQ (SL::referenceY (pad45 (-12, 7)), 24.0f - 16.0f);
    EXPECT_FLOAT_EQ (SL::referenceY (pad45 (-11, 7)), 24.0f);
    EXPECT_FLOAT_EQ (SL::referenceY (pad45 (-12, 8)), 24.0f);

    // A total of 0 leaves nothing to divide 480 by. Both the staff (span 5) and the wide layout
    // (span 30) then give x 0, without the wide layout's 3-pixel margin.
    EXPECT_EQ (SL::placeNote (pad45 (0, 5, 0), noteAt (5, 480))->getX(), 0);
    EXPECT_EQ (SL::placeNote (pad45 (0, 30, 0), noteAt (5, 480))->getX(), 0);
}

TEST (StaffLayoutTest, DurationBarsOnlyForNotesLongerThanTheShortest)
{
    // A note as long as the shortest gets no bar. With modelID 0 the width counted is half the
    // pad, 240 / 2 = 120; with 1 it is the whole 240.
    EXPECT_EQ (SL::durationBarWidth (240, 0, 0.125f, 0.125f, 1.0f), 0);
    EXPECT_EQ (SL::durationBarWidth (240, 0, 0.25f, 0.125f, 1.0f), 30);     // 120 × 0.25
    EXPECT_EQ (SL::durationBarWidth (240, 1, 0.25f, 0.125f, 0.5f), 60);     // 240 × 0.125 / 0.5
    EXPECT_EQ (SL::durationBarWidth (240, 1, 0.25f, 0.125f, 0.0f), 0);      // nothing to divide by
}
