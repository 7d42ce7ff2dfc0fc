/*
 * Checks the rules that carry a step made on one dragged note over to the members of a group. A
 * rule takes a member's pixel box, ticks, key or velocity, often with a GridMapping, and returns
 * the edited values without touching a component. Edge, move and velocity steps are old minus new,
 * so a positive step goes left or lowers the velocity; ghost offsets grow to the right instead.
 * Later tests cover overlap trimming and the ticks a dropped copy gets. In the shared mapping one
 * pixel is 1.6 / 2 = 0.8 ticks.
 */
#include <gtest/gtest.h>

#include "pianoroll/GroupEdits.h"

using namespace pianoroll;

namespace
{
// 96 ticks per quarter, one bar of 4/4: L = 384, q = 1.6 ticks per pixel at zoom 1.
const auto mapping = GridMapping::forClip (384, 2.0f, 1.0f);

// The box and the ticks are set independently, so a caller that needs them to agree must convert
// them itself: x 50 and width 20 belong to ticks 40 to 56. The row comes from the shared mapping
// at vertical zoom 1.
GroupMember memberAt (int x, int width, double start, double end, int key = 60, int velocity = 100)
{
    GroupMember m;
    m.noteId = 7;
    m.bounds = { x, mapping.keyToY (key), width, 20 };
    m.startTick = start;
    m.endTick = end;
    m.key = key;
    m.velocity = velocity;
    return m;
}
} // namespace

TEST (GroupEditsTest, KeyStepsStayOnTheKeyboard)
{
    struct Case
    {
        const char* why;
        int key;
        double step;
        int expectedKey;
    };

    const Case cases[] = {
        { "one up", 60, 1, 61 },
        { "one down", 60, -1, 59 },
        { "top key stays", 127, 1, 127 },
        { "bottom key stays", 0, -1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto edit = applyKeyStep (memberAt (10, 20, 0, 16, c.key), c.step, mapping, 20);
        // A step stopped at key 0 or 127 still counts as changed; it is the zero step after the
        // loop that reports no change.
        EXPECT_TRUE (edit.changed);
        EXPECT_EQ (edit.key, c.expectedKey);
        // Rows count down from key 127, so key 61 sits at (127 - 61) * 20 = 1320.
        EXPECT_EQ (edit.bounds.y, (127 - c.expectedKey) * 20);
        EXPECT_EQ (edit.bounds.x, 10);
    }

    EXPECT_FALSE (applyKeyStep (memberAt (10, 20, 0, 16), 0.0, mapping, 20).changed);
}

TEST (GroupEditsTest, KeyStepsAndGhostsLandOnTheRowsTheGridDraws)
{
    // Every vertical zoom the wheel can reach, and every key: a group key step and a ghost
    // must stand exactly where the grid places that key's notes (0.9 used to land a pixel
    // higher).
    for (const auto ratio : { 1.1f, 0.9f })
    {
        auto zoomY = 1.0f;

        // Thirteen zooms in each direction, the first being 1.0, run up to about 3.14 and down to
        // about 0.28.
        for (int step = 0; step < 13; ++step, zoomY *= ratio)
        {
            const auto zoomed = GridMapping::forClip (384, 2.0f, zoomY);

            // Stops at 126 because each key is stepped up by one and has to land on a real row.
            for (int key = 0; key < 127; ++key)
            {
                // The member's y still belongs to zoom 1, so the step has to place the note from
                // its new key; shifting the old y by one row would miss.
                auto member = memberAt (10, 20, 0, 16, key);
                const auto edit = applyKeyStep (member, 1.0, zoomed, 20);

                if (edit.bounds.y != zoomed.keyToY (key + 1) || applyGhostKeyStep (key, 1.0, zoomY).y != zoomed.keyToY (key + 1))
                {
                    ADD_FAILURE() << "zoomY " << zoomY << " key " << key + 1 << ": step " << edit.bounds.y
                                  << ", ghost " << applyGhostKeyStep (key, 1.0, zoomY).y << ", grid " << zoomed.keyToY (key + 1);
                    // The first mismatch ends the test, as one rounding error could otherwise be
                    // printed for a great many keys.
                    return;
                }
            }
        }
    }
}

TEST (GroupEditsTest, EdgeStepsKeepOneHundredTwentyEighthOfAWholeNote)
{
    // At 480 tpq the minimum is 15 ticks; with q = 8 (L = 1920) and zoom 2 that is 3.75 px.
    const auto wide = GridMapping::forClip (1920, 2.0f, 1.0f);
    // The width is given before zoom: 15 ticks / 8 = 1.875. Zoom 2 turns it into the 3.75 px that
    // the boxes are held against.
    EXPECT_FLOAT_EQ (minimumEdgeWidth (480, wide), 15.0f / 8.0f);

    // At 8 / 2 = 4 ticks per pixel, the box from 100 to 105 matches ticks 400 to 420.
    GroupMember narrow;
    narrow.bounds = { 100, 0, 5, 20 };
    narrow.startTick = 400;
    narrow.endTick = 420;

    const auto shrinkLeft = applyLeftEdgeStep (narrow, -2, wide, 480); // width 3 < 3.75
    EXPECT_FALSE (shrinkLeft.changed);
    EXPECT_EQ (shrinkLeft.bounds, narrow.bounds);

    // Ten pixels to the left give x 90, width 15 and start tick 360.
    const auto growLeft = applyLeftEdgeStep (narrow, 10, wide, 480);
    EXPECT_TRUE (growLeft.changed);
    EXPECT_EQ (growLeft.bounds.x, 90);
    EXPECT_EQ (growLeft.bounds.width, 15);
    EXPECT_DOUBLE_EQ (growLeft.startTick, 90 * 8 / 2.0);
    EXPECT_DOUBLE_EQ (growLeft.endTick, 420) << "the right end stays";

    // On the right edge a positive step shrinks the note: 5 - 2 = 3 px is refused, while -5 widens
    // the box to 10 px and moves the end to tick 440.
    EXPECT_FALSE (applyRightEdgeStep (narrow, 2, wide, 480).changed);
    const auto growRight = applyRightEdgeStep (narrow, -5, wide, 480);
    EXPECT_TRUE (growRight.changed);
    EXPECT_EQ (growRight.bounds.width, 10);
    EXPECT_DOUBLE_EQ (growRight.endTick, 400 + 10 * 8 / 2.0);
}

TEST (GroupEditsTest, GroupMoveNeverGivesNegativeStarts)
{
    EXPECT_NEAR (moveStepTicks (20, mapping), -16.0, 1e-4) << "20 px left at 0.8 ticks per pixel";

    const auto moved = applyMoveStep (memberAt (50, 20, 40, 56), moveStepTicks (20, mapping), mapping);
    EXPECT_EQ (moved.bounds.x, 30);
    EXPECT_NEAR (moved.startTick, 24.0, 1e-4);
    EXPECT_NEAR (moved.endTick, 40.0, 1e-4);

    // 25 px are 20 ticks, which would put the start at 8 - 20 = -12. The start stops at 0 and the
    // end becomes 16 rather than 4.
    const auto clamped = applyMoveStep (memberAt (10, 20, 8, 24), moveStepTicks (25, mapping), mapping);
    EXPECT_EQ (clamped.bounds.x, 0);
    EXPECT_EQ (clamped.startTick, 0.0);
    EXPECT_NEAR (clamped.endTick, 16.0, 1e-5) << "the length is kept";
}

TEST (GroupEditsTest, GroupMoveShiftsByTheDraggedNotesTicksAtCoarseZooms)
{
    // 4 ticks per screen pixel: times that are not multiples of 4 would drift if they were
    // re-derived from the pixel boxes.
    const auto coarse = GridMapping::forClip (1920, 2.0f, 1.0f);
    // The step is turned into ticks once and then added to a member's own times, so 1001 becomes
    // 1041. Going through whole pixels would lose the odd tick, since 1001 / 4 = 250.25.
    const auto tickChange = moveStepTicks (-10, coarse);
    EXPECT_NEAR (tickChange, 40.0, 1e-9);

    struct Case
    {
        const char* why;
        double start, end;
    };

    const Case cases[] = {
        { "a note between pixels", 1001.0, 1251.0 },
        { "a note narrower than a pixel", 2001.0, 2003.0 },
        { "a note shorter than a tick", 3000.4, 3001.2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto box = coarse.noteBox (c.start, c.end, 60);
        GroupMember member;
        member.bounds = box;
        member.startTick = c.start;
        member.endTick = c.end;

        const auto moved = applyMoveStep (member, tickChange, coarse);
        EXPECT_DOUBLE_EQ (moved.startTick, c.start + 40.0);
        EXPECT_NEAR (moved.endTick - moved.startTick, c.end - c.start, 1e-9);
        // The x is looked up from the new start tick while the width is carried over, so a note
        // does not grow or shrink by a pixel as it moves.
        EXPECT_EQ (moved.bounds.x, coarse.tickToX (c.start + 40.0));
        EXPECT_EQ (moved.bounds.width, box.width);
    }
}

// The step is subtracted: 100 - 10 = 90, 5 - 10 stops at 0, and 110 + 30 stops at 127.
TEST (GroupEditsTest, VelocityStepsStayInMidiRange)
{
    EXPECT_EQ (applyVelocityStep (memberAt (0, 10, 0, 10, 60, 100), 10).velocity, 90);
    EXPECT_EQ (applyVelocityStep (memberAt (0, 10, 0, 10, 60, 5), 10).velocity, 0);
    EXPECT_EQ (applyVelocityStep (memberAt (0, 10, 0, 10, 60, 110), -30).velocity, 127);
}

TEST (GroupEditsTest, GhostsStayOnTheKeyboardAndRightOfZero)
{
    const auto top = applyGhostKeyStep (127, 1, 1.0f);
    EXPECT_EQ (top.ghostKey, 127);
    EXPECT_EQ (top.y, 0);
    // Vertical zoom 2 doubles the row height to 40, so key 59 stands at y 2720.
    EXPECT_EQ (applyGhostKeyStep (60, -1, 2.0f).y, (127 - 59) * 40);
    // The offset is added to the ghost's x, so 30 - 50 would be -20 and stops at 0.
    EXPECT_EQ (ghostXForStep (30, -50), 0);
    EXPECT_EQ (ghostXForStep (30, 50), 80);
}

TEST (GroupEditsTest, EditedNoteTrimsOrCoversOnlyItsOwnKeyAndChannel)
{
    // The edited note stands at index 0 of the searched list and fills the area exactly, so the
    // search must pass over it and answer with index 1.
    const OverlapCandidate self { 60, 1, { 100, 0, 50, 20 } };

    struct Case
    {
        const char* why;
        OverlapCandidate other;
        PixelBox area;
        bool expectMatch;
        bool otherEndsInside;
        bool covered;
        PixelBox trimmed;
    };

    // Pixel ranges exclude their right end, so a note starting at 150 does not overlap one that
    // ends there. For rows without a match the expectations after expectMatch are not read.
    const Case cases[] = {
        { "fully covered", { 60, 1, { 110, 0, 20, 20 } }, { 100, 0, 50, 20 }, true, true, true, { 110, 0, 20, 20 } },
        { "left part covered: start moves to the edited end", { 60, 1, { 140, 0, 40, 20 } }, { 100, 0, 50, 20 },
          true, false, false, { 150, 0, 30, 20 } },
        { "right part covered: end moves to the edited start", { 60, 1, { 80, 0, 40, 20 } }, { 100, 0, 50, 20 },
          true, true, false, { 80, 0, 20, 20 } },
        { "other channel untouched", { 60, 2, { 110, 0, 20, 20 } }, { 100, 0, 50, 20 }, false, true, false, {} },
        { "other key untouched", { 61, 1, { 110, 0, 20, 20 } }, { 100, 0, 50, 20 }, false, true, false, {} },
        { "touching is not overlapping", { 60, 1, { 150, 0, 20, 20 } }, { 100, 0, 50, 20 }, false, true, false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto match = findOverlap ({ self, c.other }, 0, self, c.area);
        EXPECT_EQ (match.index >= 0, c.expectMatch);

        if (! c.expectMatch)
            continue;

        EXPECT_EQ (match.index, 1);
        EXPECT_EQ (match.otherEndsInside, c.otherEndsInside);

        // Trimming keeps the part outside the edited note. The box from 140 to 180 loses its first
        // 10 px and becomes 150 to 180, ticks 120 to 144; the one from 80 to 120 becomes 80 to
        // 100, ticks 64 to 80.
        const auto trim = computeConnectedTrim (c.area, c.other.bounds, mapping);
        EXPECT_EQ (trim.covered, c.covered);

        if (! c.covered)
        {
            EXPECT_EQ (trim.bounds, c.trimmed);
            EXPECT_NEAR (trim.startTick, c.trimmed.x * 1.6 / 2.0, 1e-4);
            EXPECT_NEAR (trim.endTick, c.trimmed.getRight() * 1.6 / 2.0, 1e-4);
        }
    }
}

TEST (GroupEditsTest, CopyDropTicksComeFromTheGhost)
{
    // Zoom 2 and q = 8: 240 px to the right is 960 ticks later.
    const auto span = ticksForBox ({ 240 + 60, 0, 30, 20 }, GridMapping::forClip (1920, 2.0f, 1.0f));
    // The left edge at 300 px gives 300 * 8 / 2 = 1200, and the right edge at 330 px gives 1320.
    EXPECT_DOUBLE_EQ (span.startTick, 1200.0);
    EXPECT_DOUBLE_EQ (span.endTick, 1320.0);
}

TEST (GroupEditsTest, CopyDropNeverMakesANoteShorterThanATick)
{
    const auto wide = GridMapping::forClip (1920, 0.25f, 1.0f); // 32 ticks per pixel
    const auto fine = GridMapping::forClip (384, 12.0f, 1.0f);  // 2/15 of a tick per pixel

    struct Case
    {
        const char* why;
        GridMapping mapping;
        PixelBox ghost;
        double sourceLength;
        TickSpan expected;
    };

    // A ghost with width is converted directly: 10 to 12 px at 32 ticks each give 320 to 384.
    // Without width, the source's length is added to the start. A length under one tick is raised
    // to one: on the fine mapping 1 px is about 0.13 ticks, so a start of 16 ends at 17.
    const Case cases[] = {
        { "a ghost with width gives its own span", wide, { 10, 0, 2, 20 }, 20.0, { 320.0, 384.0 } },
        { "a ghost narrower than a pixel keeps the source's length", wide, { 10, 0, 0, 20 }, 20.0, { 320.0, 340.0 } },
        { "a source without length gives one tick", wide, { 10, 0, 0, 20 }, 0.0, { 320.0, 321.0 } },
        { "a source under a tick gives one tick", wide, { 10, 0, 0, 20 }, 0.8, { 320.0, 321.0 } },
        { "a ghost narrower than a tick gives one tick", fine, { 120, 0, 1, 20 }, 0.1, { 16.0, 17.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto span = copyDropTicks (c.ghost, c.mapping, c.sourceLength);
        EXPECT_NEAR (span.startTick, c.expected.startTick, 1e-4);
        EXPECT_NEAR (span.endTick, c.expected.endTick, 1e-4);
    }
}

TEST (GroupEditsTest, MinimumWidthFactorIsOneHundredTwentyEighthOfABar)
{
    // A clip spans 240 px at zoom 1 (384 / 1.6), and 240 / 128 = 1.875. Two bars share that width,
    // which halves the factor, and zero bars count as one.
    EXPECT_FLOAT_EQ (minimumWidthFactor (1), 1.875f);
    EXPECT_FLOAT_EQ (minimumWidthFactor (2), 0.9375f);
    EXPECT_FLOAT_EQ (minimumWidthFactor (0), 1.875f) << "no division by zero bars";
}
