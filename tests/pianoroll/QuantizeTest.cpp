/*
 * Tests moving notes onto a time grid, from the arithmetic up to the buttons on screen. A note
 * fraction and the ticks per quarter give a step, quantizeSpan moves one start to a multiple of
 * it, and quantizeSpans adds the pixel position for each button. quantifyNoteButtons then applies
 * the result to the buttons, to the clip notes with the same id and to the edit callback. A step
 * of 0 means there is no grid, and each level is checked for leaving things unchanged or returning
 * nothing in that case.
 */
#include "pianoroll/NoteButton.h"
#include "pianoroll/Quantize.h"
#include "pianoroll/QuantizeButtons.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using pianoroll::TickSpan;

TEST (QuantizeTest, StepIsTicksPerWholeNoteTimesFractionTruncated)
{
    struct Case { const char* why; int ticksPerQuarter; float fraction; int expected; };

    // The step is ticks per quarter times 4 times the fraction, cut to a whole number: 96 * 4 / 16
    // is 24, 100 * 4 / 3 is 133.33 and gives 133, and 10 * 4 / 64 is 0.625 and gives 0. NaN and
    // infinity must be caught before the conversion, because turning them into an int is undefined
    // in C++.
    const Case cases[] = {
        { "1/16 at 96", 96, 1.0f / 16.0f, 24 },
        { "whole note at 96", 96, 1.0f, 384 },
        { "1/64 at 96", 96, 1.0f / 64.0f, 6 },
        { "1/3 truncates", 100, 1.0f / 3.0f, 133 },
        { "below one tick is no step", 10, 1.0f / 64.0f, 0 },
        { "zero ticks per quarter", 0, 1.0f / 16.0f, 0 },
        { "negative ticks per quarter", -96, 1.0f / 16.0f, 0 },
        { "NaN fraction", 96, std::numeric_limits<float>::quiet_NaN(), 0 },
        { "infinite fraction", 96, std::numeric_limits<float>::infinity(), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (pianoroll::quantizeStepTicks (c.ticksPerQuarter, c.fraction), c.expected);
    }
}

TEST (QuantizeTest, StartsMoveToTheNearerMultipleKeepingLength)
{
    struct Case { const char* why; TickSpan in; int step; TickSpan expected; };

    // The remainder is taken from the whole part of the start, and the full start is then shifted
    // by whole ticks. For 35.5 the whole part 35 leaves 11, which is under half of 24, so the
    // start goes back by 11 to 24.5 and the end moves from 40 to 29. A start that is still
    // negative afterwards becomes 0, and the end follows so that the length is kept: -30 to -10
    // becomes 0 to 20.
    const Case cases[] = {
        { "35 is 11 past 24: back to 24", { 35, 50 }, 24, { 24, 39 } },
        { "36 is halfway: on to 48", { 36, 50 }, 24, { 48, 62 } },
        { "12 is halfway: on to 24", { 12, 20 }, 24, { 24, 32 } },
        { "11 goes back to 0", { 11, 20 }, 24, { 0, 9 } },
        { "the fraction of the start stays", { 35.5, 40 }, 24, { 24.5, 29 } },
        { "on the grid already", { 48, 60 }, 24, { 48, 60 } },
        { "slightly before 0 comes to 0", { -5, 10 }, 24, { 0, 15 } },
        { "before 0 by more than a step lands at 0 with its length", { -30, -10 }, 24, { 0, 20 } },
        { "a fractional start before 0 keeps its length at 0", { -0.5, 10 }, 24, { 0, 10.5 } },
        { "no step leaves the note", { 35, 50 }, 0, { 35, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto out = pianoroll::quantizeSpan (c.in, c.step);
        EXPECT_DOUBLE_EQ (out.startTick, c.expected.startTick);
        EXPECT_DOUBLE_EQ (out.endTick, c.expected.endTick);
    }
}

TEST (QuantizeTest, QuantizingTwiceChangesNothingAndNeverShortensOrGoesNegative)
{
    for (const int step : { 6, 24, 96 })
    {
        // Moving on by 0.75 visits the fractions .0, .25, .5 and .75, which a double holds
        // exactly, so once and twice can be compared without a tolerance. Starting at -150 covers
        // starts more than one step before 0 even for a step of 96.
        for (double start = -150.0; start <= 500.0; start += 0.75)
        {
            SCOPED_TRACE (juce::String (start) + " step " + juce::String (step));
            const TickSpan in { start, start + 17.0 };
            const auto once = pianoroll::quantizeSpan (in, step);
            const auto twice = pianoroll::quantizeSpan (once, step);

            EXPECT_EQ (once, twice);
            EXPECT_DOUBLE_EQ (once.lengthTicks(), in.lengthTicks());
            EXPECT_GE (once.startTick, 0.0);
            // Only the whole part has to be a multiple of the step, because the fraction of the
            // original start survives.
            EXPECT_EQ ((long long) std::trunc (once.startTick) % step, 0);
        }
    }
}

TEST (QuantizeTest, SpansGetTheirButtonXFromTheWholeTickStart)
{
    const std::vector<TickSpan> spans { { 35.5, 40 }, { 100, 130 } };

    // A clip length of 240 at zoom 2 gives half a tick per pixel. The start 24.5 is cut to 24
    // before the division, so the button lands at 48 and not 49. The second span goes from 100 to
    // 96 and so to pixel 192. With a length of 960 at zoom 1 the same 96 ticks lie at pixel 24.
    const auto atZoom2 = pianoroll::quantizeSpans (spans, 96, 1.0f / 16.0f, pianoroll::GridMapping::forClip (240, 2.0f, 1.0f));
    ASSERT_EQ (atZoom2.size(), 2u);
    EXPECT_DOUBLE_EQ (atZoom2[0].span.startTick, 24.5);
    EXPECT_EQ (atZoom2[0].xPx, 48);
    EXPECT_DOUBLE_EQ (atZoom2[1].span.startTick, 96.0);
    EXPECT_EQ (atZoom2[1].xPx, 192);

    const auto longClip = pianoroll::quantizeSpans (spans, 96, 1.0f / 16.0f, pianoroll::GridMapping::forClip (960, 1.0f, 1.0f));
    EXPECT_EQ (longClip[1].xPx, 24) << "q = 4 ticks per pixel";

    const auto noClipLength = pianoroll::quantizeSpans (spans, 96, 1.0f / 16.0f, pianoroll::GridMapping::forClip (0, 1.0f, 1.0f));
    ASSERT_EQ (noClipLength.size(), 2u);
    EXPECT_DOUBLE_EQ (noClipLength[0].span.startTick, 24.5) << "times still quantize";
    EXPECT_FALSE (noClipLength[0].xPx.has_value()) << "no division by a zero clip length";

    // With no step the list comes back empty, unlike quantizeSpan, which hands the single span
    // back unchanged. A caller has to check the size before using an index.
    EXPECT_TRUE (pianoroll::quantizeSpans (spans, 10, 1.0f / 64.0f, pianoroll::GridMapping::forClip (240, 2.0f, 1.0f)).empty());
}

TEST (QuantizeTest, SpanIsWrittenIntoEveryClipNoteWithTheId)
{
    juce::OwnedArray<ltMidi::ltMidiNote> clip;

    // Id 5 occurs twice, at both ends of the list, so a search that stopped at the first match
    // would return 1 and leave clip[2] alone. The return value is the number of notes written, 0
    // for an unknown id.
    for (const int id : { 5, 7, 5 })
        testNotes::add (clip, { id, 60, 1.0, 2.0 });

    EXPECT_EQ (pianoroll::applySpanToNotes (clip, 5, { 24.0, 48.0 }), 2);
    EXPECT_DOUBLE_EQ (clip[0]->dStartTime, 24.0);
    EXPECT_DOUBLE_EQ (clip[2]->dEndTime, 48.0);
    EXPECT_DOUBLE_EQ (clip[1]->dStartTime, 1.0);
    EXPECT_EQ (pianoroll::applySpanToNotes (clip, 99, { 0.0, 1.0 }), 0);
}

TEST (QuantizeTest, StepBubbleNamesOnlyTheSevenMenuSteps)
{
    struct Case { float fraction; const char* name; };

    // The named fractions are powers of two and exact as floats, so they are matched without
    // tolerance: 0.0625001 is already nameless.
    const Case cases[] = {
        { 1.0f, "1/1" }, { 0.5f, "1/2" }, { 0.25f, "1/4" }, { 0.125f, "1/8" }, { 0.0625f, "1/16" },
        { 0.03125f, "1/32" }, { 0.015625f, "1/64" }, { 3.0f / 16.0f, "" }, { 0.0f, "" }, { 0.0625001f, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fraction);
        EXPECT_EQ (pianoroll::quantizeStepName (c.fraction), juce::String (c.name));
    }

    EXPECT_EQ (pianoroll::quantizeStepBubbleText ("Step: ", 0.0625f), "Step: 1/16  [Hot key(B)]");
    // An unnamed step empties the whole bubble text, the "Step: " prefix included, so no
    // half-finished text can be shown.
    EXPECT_TRUE (pianoroll::quantizeStepBubbleText ("Step: ", 3.0f / 16.0f).isEmpty());
}

//==============================================================================
class QuantizeButtonsTest : public ::testing::Test
{
protected:
    // Builds a button and, if asked, a separate clip note with the same id and times. The two are
    // distinct objects linked only by the id, so a test can see whether both were updated. The
    // arrays own the objects and the returned pointer stays valid as long as the fixture. The x of
    // 77 is off the grid, so a move shows, while y, width and height must come through unchanged.
    NoteButton* addButton (int id, double start, double end, bool inClip)
    {
        const auto note = testNotes::make ({ id, 60, start, end });

        if (inClip)
            clip.add (new ltMidi::ltMidiNote (note));

        auto* button = buttons.add (new NoteButton (id, note, {}));
        button->setBounds (77, 1340, 30, 20);
        return button;
    }

    struct Edit
    {
        ltMidi::ltMidiNote* note;
        int kind;
    };

    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    juce::OwnedArray<NoteButton> buttons;
    NoteGridEventModel slots;
    std::vector<Edit> edits;
};

TEST_F (QuantizeButtonsTest, ButtonsClipNotesAndReportsMoveTogether)
{
    // The first button goes from 35 to 24 and keeps its length of 15, so it ends at 39. The second
    // goes from 100 to 96, which is pixel 192 at half a tick per pixel. It has no clip note, yet
    // it still moves and is still reported.
    auto* a = addButton (1, 35, 50, true);
    auto* b = addButton (2, 100, 120, false);
    slots.onGridNoteEdited = [this] (ltMidi::ltMidiNote* n, int kind) { edits.push_back ({ n, kind }); };

    pianoroll::quantifyNoteButtons ({ a, b }, 1.0f / 16.0f, 96, pianoroll::GridMapping::forClip (240, 2.0f, 1.0f),
                                    &clip, slots);

    EXPECT_DOUBLE_EQ (a->note.dStartTime, 24.0);
    EXPECT_DOUBLE_EQ (a->note.dEndTime, 39.0);
    EXPECT_DOUBLE_EQ (clip[0]->dStartTime, 24.0);
    EXPECT_DOUBLE_EQ (clip[0]->dEndTime, 39.0);
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (48, 1340, 30, 20));
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (192, 1340, 30, 20));

    // One report per button, in the order the buttons were passed. The pointer is the note inside
    // the clip and not the button's own copy.
    ASSERT_EQ (edits.size(), 2u);
    EXPECT_EQ (edits[0].note, clip[0]);
    EXPECT_EQ (edits[0].kind, 0);
    EXPECT_EQ (edits[1].note, nullptr) << "a button without a clip note is reported with null";
}

TEST_F (QuantizeButtonsTest, NoStepOrNoSlotChangesNothingOrStaysQuiet)
{
    // No callback is set on slots in this test, so the calls below also show that an empty
    // onGridNoteEdited is tolerated.
    auto* a = addButton (1, 35, 50, true);

    // 10 ticks per quarter at 1/64 comes to less than one tick and so to no step, which leaves
    // times and position alone. The next call therefore still starts from 35.
    pianoroll::quantifyNoteButtons ({ a }, 1.0f / 64.0f, 10, pianoroll::GridMapping::forClip (240, 2.0f, 1.0f), &clip, slots);
    EXPECT_DOUBLE_EQ (clip[0]->dStartTime, 35.0);
    EXPECT_EQ (a->getX(), 77);

    pianoroll::quantifyNoteButtons ({ a }, 1.0f / 16.0f, 96, pianoroll::GridMapping::forClip (240, 2.0f, 1.0f), nullptr, slots);
    EXPECT_DOUBLE_EQ (a->note.dStartTime, 24.0) << "without a clip only the button moves";
}
} // namespace
