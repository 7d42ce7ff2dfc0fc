/*
 * Turns a note's start tick and pitch offset into pixel bounds on a pad, and works out the signs,
 * duration bar and anchor points that go with it. placeNote joins most of it: usesWideLayout
 * chooses between a linear pitch scale and a staff position built from referenceY and
 * diatonicSteps. No state is kept, so results depend on the arguments alone and the calls need no
 * order.
 */
#include "phrase/StaffLayout.h"

#include "phrase/MidiNote_Phrase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ltPhrase::StaffLayout
{
namespace
{
struct RestEntry
{
    float length;
    RestGlyph glyph;
};

// Exact single-precision values as the phrase text is parsed (0.16667 and 0.33 stand
// for triplet values and are written that way in stored phrases).
constexpr RestEntry restTable[] {
    { 1.0f,      { 0, false } },
    { 0.75f,     { 1, true } },
    { 0.5f,      { 1, false } },
    { 0.33f,     { 1, false } },
    { 0.375f,    { 2, true } },
    { 0.25f,     { 2, false } },
    { 0.125f,    { 3, false } },
    { 0.16667f,  { 3, false } },
    { 0.1875f,   { 3, true } },
    { 0.09375f,  { 4, true } },
    { 0.0625f,   { 4, false } },
    { 0.03125f,  { 5, false } },
    { 0.046875f, { 5, true } },
    { 0.015625f, { 6, false } }
};

constexpr int semitonesPerOctave = 12;
constexpr int stepsPerOctave = 7;

// Steps above the reference A for each semitone of the octave.
constexpr int stepsAbove[semitonesPerOctave] { 0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6 };

// Steps below the reference for remainders 0, -1, ... -11.
constexpr int stepsBelow[semitonesPerOctave] { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6 };

// Semitones above A that need a sign. They are the second entry of each equal pair in
// `stepsAbove`, and the tables and this list have to change together.
bool isSignedPitchClass (int pitchClass) noexcept
{
    return pitchClass == 1 || pitchClass == 4 || pitchClass == 6 || pitchClass == 9 || pitchClass == 11;
}

constexpr int wideMarginPx = 3;
constexpr int wideMinHeadPx = 3;
constexpr int wideBottomPx = 6;
// The six pixels under the top of the lowest head plus three above the highest one, taken off the
// height that pitches spread over.
constexpr int wideSpanReservePx = 9;
constexpr int referenceTopPx = 7;
constexpr int lowPhraseShiftHeads = 4;
constexpr int lowPhraseBottomOffset = -12;
constexpr int lowPhraseTopOffset = 7;

double startFraction (const PadGeometry& pad, const MidiNote_Phrase& note) noexcept
{
    // Divides as doubles, since integer division would put every note before the end at 0: tick
    // 960 of 3840 gives 0.25.
    return pad.totalTicks == 0 ? 0.0 : (double) note.startTick / (double) pad.totalTicks;
}

int roundToPixel (double value) noexcept
{
    // The clamp keeps the value within int before the cast; halves round away from zero.
    return (int) std::lround (std::clamp (value, -1.0e9, 1.0e9));
}
} // namespace

RestGlyph restGlyphFor (float length) noexcept
{
    for (const auto& entry : restTable)
        if (entry.length == length)
            return entry.glyph;

    // Reached for a length such as 0.0078125, which the table does not list.
    return {};
}

int diatonicSteps (int pitchOffset) noexcept
{
    if (pitchOffset >= 0)
        return stepsPerOctave * (pitchOffset / semitonesPerOctave) + stepsAbove[pitchOffset % semitonesPerOctave];

    // Division truncates toward zero, so the remainder is 0 to -11 and its negation indexes
    // `stepsBelow`. Offset -14 gives quotient -1 and remainder -2, hence -(7 + 1) = -8.
    const int remainder = pitchOffset - semitonesPerOctave * (pitchOffset / semitonesPerOctave);
    return -(stepsPerOctave * (-(pitchOffset / semitonesPerOctave)) + stepsBelow[-remainder]);
}

juce::String accidentalFor (int pitchOffset)
{
    // The second modulo brings negative remainders into 0 to 11: -1 becomes 11, a signed class,
    // and is written as a flat.
    const int pitchClass = ((pitchOffset % semitonesPerOctave) + semitonesPerOctave) % semitonesPerOctave;

    if (! isSignedPitchClass (pitchClass))
        return {};

    return pitchOffset >= 0 ? "#" : "b";
}

Ledger ledgerFor (int pitchOffset) noexcept
{
    switch (pitchOffset)
    {
        case 14: case 15:
            return Ledger::belowHead;
        case -10: case -8: case 12: case 13: case 16:
            return Ledger::throughHead;
        default:
            return Ledger::none;
    }
}

int columnsFor (int modelID) noexcept
{
    return modelID == 0 ? 2 : 1;
}

int lineSpacingFor (int heightPx, int lineCount) noexcept
{
    // A height of 60 with five lines gives 60 / 6 - 2 = 8. A negative line count is treated as
    // none, so the divisor stays at least 1.
    return heightPx / (std::max (lineCount, 0) + 1) - 2;
}

bool usesWideLayout (int minPitchOffset, int maxPitchOffset) noexcept
{
    // Subtracts in 64 bits, because the difference of two extreme offsets does not fit an int.
    return std::abs ((juce::int64) maxPitchOffset - minPitchOffset) >= wideRangeSemitones;
}

float referenceY (const PadGeometry& pad) noexcept
{
    const int spacing = lineSpacingFor (pad.heightPx, pad.lineCount);
    // With a height of 60, five lines and heads 4 high this is 2 + 24 + 7 = 33; the shift for low
    // phrases then takes off 16.
    float y = 0.5f * (float) pad.noteHeadHeight + 3.0f * (float) spacing + (float) referenceTopPx;

    if (pad.hasStaffNotes && pad.minPitchOffset <= lowPhraseBottomOffset && pad.maxPitchOffset <= lowPhraseTopOffset)
        y -= (float) (lowPhraseShiftHeads * pad.noteHeadHeight);

    return y;
}

std::optional<juce::Rectangle<int>> placeNote (const PadGeometry& pad, const MidiNote_Phrase& note)
{
    const bool isRest = note.status == MidiNote_Phrase::Rest;
    const int columns = columnsFor (pad.modelID);

    if (usesWideLayout (pad.minPitchOffset, pad.maxPitchOffset))
    {
        if (isRest)
            return std::nullopt;

        // This branch needs a span of at least 20 semitones, so the divisor is not zero. A height
        // of 60 over 24 semitones gives 2, raised to the minimum of 3.
        const int range = std::abs (pad.maxPitchOffset - pad.minPitchOffset);
        const int size = std::max (pad.heightPx / range, wideMinHeadPx);
        // A phrase with no length has no time axis: everything starts at the left edge.
        const double x = pad.totalTicks == 0 ? 0.0
                                             : startFraction (pad, note) * (double) (pad.widthPx / columns - 2 * wideMarginPx) + wideMarginPx;
        // Multiplies before dividing to keep the precision. On a pad 60 high the lowest offset
        // rises 0 and lands at y 54, the highest rises 51 and lands at y 3.
        const juce::int64 rise = (juce::int64) (note.pitchOffset - pad.minPitchOffset) * (pad.heightPx - wideSpanReservePx)
                                 / (pad.maxPitchOffset - pad.minPitchOffset);
        const double y = (double) pad.heightPx - (double) (rise + wideBottomPx);
        return juce::Rectangle<int> (roundToPixel (x), roundToPixel (y), size, size);
    }

    const int columnWidth = pad.widthPx / columns;
    const int spanColumns = pad.modelID == 1 ? 1 : 2;
    const double x = (double) (columnWidth * spanColumns) * startFraction (pad, note);

    if (isRest)
        return juce::Rectangle<int> (roundToPixel (x), pad.heightPx / 3, restWidthPx, restHeightPx);

    const double halfStep = lineSpacingFor (pad.heightPx, pad.lineCount) * 0.5;
    // Pixels grow downward, so higher notes subtract. Offset 14 is 8 steps; with a reference of 33
    // and half steps of 4 its top is at y 1.
    const double y = referenceY (pad) - diatonicSteps (note.pitchOffset) * halfStep;
    return juce::Rectangle<int> (roundToPixel (x), roundToPixel (y), pad.noteHeadWidth, pad.noteHeadHeight);
}

int durationBarWidth (int padWidthPx, int modelID, float length, float minLength, float totalLength) noexcept
{
    // Written as a negation so that a NaN length also gives 0.
    if (! (length > minLength))
        return 0;

    const float columnWidth = (float) padWidthPx / (float) columnsFor (modelID);

    if (modelID == 0)
        return (int) std::clamp (columnWidth * length, -1.0e6f, 1.0e6f);

    if (totalLength == 0.0f || ! std::isfinite (totalLength))
        return 0;

    // A figure measures only the excess over its shortest note: 200 px, length 0.5, minimum 0.25
    // and total 1 give 50. The clamp keeps the cast within int.
    return (int) std::clamp (columnWidth * (length - minLength) / totalLength, -1.0e6f, 1.0e6f);
}

juce::Point<int> arcAnchor (juce::Rectangle<int> head) noexcept
{
    // A head at the very top still gets its anchor at y -4, above the pad's edge, while one at y
    // 10 gives 3.
    return { head.getX() + head.getWidth() / 2, std::max (head.getY() - 3, 0) - 4 };
}

juce::Point<int> bracketAnchor (juce::Rectangle<int> head) noexcept
{
    // Unlike the arc's anchor this never goes above y 0: a top of 10 gives 7, and tops up to 3
    // give 0.
    return { head.getX() + head.getWidth() / 2, std::max (head.getY(), 3) - 3 };
}
} // namespace ltPhrase::StaffLayout
