/*
 * Pins down the piano-roll grid arithmetic with worked numbers: ticks and keys to pixels and back,
 * row spans and shades, time lines, and the vertical scroll position. The mapping tests go through
 * a GridMapping built for one clip, while the rest call free functions, mostly computeTimeLines
 * with a TimeLineSettings filled in by the test. Lines come back as one list, which the two
 * helpers at the top filter by kind. The expected values rest on a clip that is 240 pixels wide
 * and rows that are 20 pixels high at zoom 1. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "pianoroll/GridGeometry.h"

#include <algorithm>
#include <limits>

using namespace pianoroll;

namespace
{
int countKind (const std::vector<TimeLine>& lines, TimeLineKind kind)
{
    return (int) std::count_if (lines.begin(), lines.end(), [kind] (const TimeLine& l) { return l.kind == kind; });
}

// Keeps the order of the lines, so a test that compares the result with a literal list checks
// order and positions together.
std::vector<int> xsOfKinds (const std::vector<TimeLine>& lines, std::initializer_list<TimeLineKind> kinds)
{
    std::vector<int> xs;
    for (const auto& l : lines)
        if (std::find (kinds.begin(), kinds.end(), l.kind) != kinds.end())
            xs.push_back (l.x);
    return xs;
}
} // namespace

TEST (GridGeometryTest, NotesLandOnTheSamePixelsAtEveryZoom)
{
    struct Case
    {
        const char* why;
        int lengthTicks;
        float zoomX, zoomY;
        double start, end;
        int key;
        PixelBox expected;
    };

    // With 240 pixels per clip at zoom 1, the first case has 1920 / (240 * 2) = 4 ticks per pixel,
    // so tick 480 lands on x 120 and 480 ticks are 120 wide. Rows count down from key 127: key 60
    // is row 67, and 67 * 20 = 1340. For the clip of 1000 ticks a pixel is 2.083 ticks, so a
    // rounded tick-per-pixel value would miss x 48 and width 120.
    const Case cases[] = {
        { "start zoom, one bar of 4/4 at 480 tpq", 1920, 2.0f, 1.0f, 480, 960, 60, { 120, 1340, 120, 20 } },
        { "zoom 1 halves x and width", 1920, 1.0f, 1.0f, 480, 960, 60, { 60, 1340, 60, 20 } },
        { "zoomed in both ways", 1920, 4.0f, 2.0f, 480, 960, 60, { 240, 2680, 240, 40 } },
        { "zoomed out", 1920, 0.5f, 0.5f, 480, 960, 60, { 30, 670, 30, 10 } },
        { "top and bottom keys", 960, 2.0f, 1.0f, 0, 960, 127, { 0, 0, 480, 20 } },
        { "key 0 is the last row", 960, 2.0f, 1.0f, 0, 4, 0, { 0, 2540, 2, 20 } },
        { "q not a whole number", 1000, 2.0f, 1.0f, 100, 350, 127, { 48, 0, 120, 20 } },
        { "fractional length is truncated first", 1920, 2.0f, 1.0f, 0.0, 15.9, 60, { 0, 1340, 3, 20 } },
        { "vertical zoom 1.5", 1920, 2.0f, 1.5f, 0, 480, 100, { 0, 810, 120, 30 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto mapping = GridMapping::forClip (c.lengthTicks, c.zoomX, c.zoomY);
        const auto box = mapping.noteBox (c.start, c.end, c.key);
        EXPECT_EQ (box.x, c.expected.x);
        EXPECT_EQ (box.y, c.expected.y);
        EXPECT_EQ (box.width, c.expected.width);
        EXPECT_EQ (box.height, c.expected.height);
    }
}

TEST (GridGeometryTest, PixelsMapBackToTicksAndKeys)
{
    const auto mapping = GridMapping::forClip (1920, 2.0f, 1.0f);
    EXPECT_DOUBLE_EQ (mapping.xToTick (120), 480.0);
    // Row 67 covers pixels 1340 to 1359, so both ends must give key 60 and the next pixel already
    // belongs to key 59.
    EXPECT_EQ (mapping.yToKey (1340), 60);
    EXPECT_EQ (mapping.yToKey (1359), 60);
    EXPECT_EQ (mapping.yToKey (1360), 59);
}

TEST (GridGeometryTest, ClipWithoutLengthOrZoomMapsToZeroInsteadOfDividingByZero)
{
    // Zero length, negative length and zero zoom each leave no usable tick-per-pixel ratio. Such a
    // mapping can still be built and called: it reports itself invalid and answers 0.
    for (const auto& mapping : { GridMapping::forClip (0, 2.0f, 1.0f), GridMapping::forClip (-960, 2.0f, 1.0f),
                                 GridMapping::forClip (1920, 0.0f, 1.0f) })
    {
        EXPECT_FALSE (mapping.isValid());
        EXPECT_EQ (mapping.tickToX (480), 0);
        EXPECT_EQ (mapping.lengthToWidth (0, 480), 0);
        EXPECT_EQ (mapping.xToTick (100), 0.0);
    }
}

TEST (GridGeometryTest, HugeTicksSaturateInsteadOfOverflowing)
{
    // One tick spans 12 * 240 = 2880 pixels here, so 1.0e12 ticks lie far beyond the int range.
    // Converting such a double to int directly is undefined behaviour, hence the clamp to the int
    // limits and the 0 for NaN.
    const auto mapping = GridMapping::forClip (1, 12.0f, 1.0f);
    EXPECT_EQ (mapping.tickToX (1.0e12), std::numeric_limits<int>::max());
    EXPECT_EQ (truncateToInt (-1.0e20), std::numeric_limits<int>::min());
    EXPECT_EQ (truncateToInt (std::numeric_limits<double>::quiet_NaN()), 0);
    // Truncation goes towards zero; a floor would give -3.
    EXPECT_EQ (truncateToInt (-2.7), -2);
}

TEST (GridGeometryTest, RowSpansFollowTheVerticalZoom)
{
    const auto spans = computeRowSpans (1.5f);
    // The array is indexed by key, not by row, so the last element is the top row. At zoom 1.5 a
    // row is 30 pixels high.
    EXPECT_EQ (spans[127].top, 0);
    EXPECT_EQ (spans[127].bottom, 30);
    EXPECT_EQ (spans[0].top, 127 * 30);
    EXPECT_EQ (spans[0].bottom, 128 * 30);

    // Stops at key 126 because each step also reads the row of the key above it.
    for (int key = 0; key < 127; ++key)
        EXPECT_EQ (spans[(size_t) key].top, spans[(size_t) key + 1].bottom) << "rows must tile without gaps";
}

TEST (GridGeometryTest, RowShadesMarkTheKeyMatchScaleOnlyWhenFullyConfigured)
{
    const auto blackKeys = defaultBlackKeyClasses();
    const juce::Array<int> dMajor { 0, 2, 4, 5, 7, 9, 11 };

    // With the first argument false the key, mode and scale have no effect. This result is the
    // reference that the unconfigured cases below are compared with.
    const auto plain = computeRowShades (false, 3, 1, dMajor, blackKeys);
    EXPECT_EQ (plain[1], RowShade::blackKey);
    EXPECT_EQ (plain[0], RowShade::whiteKey);

    for (const auto& [keyId, modeId] : { std::pair { 0, 1 }, std::pair { 3, 0 } })
    {
        const auto shades = computeRowShades (true, keyId, modeId, dMajor, blackKeys);
        EXPECT_EQ (shades, plain) << "a key or mode id of 0 paints plain rows";
    }

    // Key id 3 is D: D major holds F# (6) and C# (1), not C (0) or F (5).
    const auto shades = computeRowShades (true, 3, 1, dMajor, blackKeys);
    // The scale holds steps above the root, and the root is the key id minus one: id 3 gives 2, so
    // step 4 lands on 6 and step 11 on 13, which wraps to 1. Classes 6 and 1 are black keys as
    // well, which shows that the scale shade wins over the black-key shade. Class 3 is black and
    // outside the scale, so it keeps its black shade.
    EXPECT_EQ (shades[2], RowShade::scale);
    EXPECT_EQ (shades[6], RowShade::scale);
    EXPECT_EQ (shades[1], RowShade::scale);
    EXPECT_EQ (shades[0], RowShade::whiteKey);
    EXPECT_EQ (shades[5], RowShade::whiteKey);
    EXPECT_EQ (shades[3], RowShade::blackKey);

    EXPECT_EQ (computeRowShades (true, 3, 31, {}, blackKeys), plain) << "an empty scale paints plain rows";
}

TEST (GridGeometryTest, UnitLinesRunToTwiceTheNumerator)
{
    struct Case
    {
        int numerator;
        std::vector<int> whiteUnits;
        int otherUnits;
    };

    for (const auto& c : { Case { 4, { 0, 4, 8 }, 6 }, Case { 3, { 0, 3, 6 }, 4 } })
    {
        SCOPED_TRACE (c.numerator);
        TimeLineSettings settings;
        settings.numerator = c.numerator;
        settings.zoomX = 2.0f;
        const auto lines = computeTimeLines (settings);

        std::vector<int> expectedWhite;
        // A unit is one clip width, 240 * 2 = 480 pixels at this zoom.
        for (const auto u : c.whiteUnits)
            expectedWhite.push_back (u * 480);

        EXPECT_EQ (xsOfKinds (lines, { TimeLineKind::clipBoundary }), expectedWhite);
        EXPECT_EQ (countKind (lines, TimeLineKind::clipUnit), c.otherUnits);
        // Each of the 2n + 1 units, the last one included, adds n - 1 beat lines, because its
        // first beat is the unit line itself. That makes 9 * 3 = 27 for numerator 4 and 7 * 2 = 14
        // for numerator 3.
        EXPECT_EQ (countKind (lines, TimeLineKind::beat), (2 * c.numerator + 1) * (c.numerator - 1));
    }
}

TEST (GridGeometryTest, SubdivisionsHalveUntilFourPixelsApart)
{
    // The count starts at bars / step and is halved while the lines would be less than 4 pixels
    // apart. For 30 pixels and 1/16 it goes from 16 (1.875 px) through 8 (3.75 px) to 4 (7.5 px).
    EXPECT_FLOAT_EQ (subdivisionsPerBeat (120.0f, 1, 0.0625f), 16.0f);
    EXPECT_FLOAT_EQ (subdivisionsPerBeat (30.0f, 1, 0.0625f), 4.0f);
    EXPECT_FLOAT_EQ (subdivisionsPerBeat (30.0f, 2, 1.0f), 2.0f);
    EXPECT_EQ (subdivisionsPerBeat (0.0f, 1, 0.0625f), 0.0f);
    EXPECT_EQ (subdivisionsPerBeat (120.0f, 1, 0.0f), 0.0f) << "no step, no subdivisions, and no endless halving";

    // Beat slots 120 px wide (4/4 at zoom 2): 15 lines 7.5 px apart in the first slot.
    TimeLineSettings wide;
    wide.numerator = 4;
    wide.zoomX = 2.0f;
    const auto lines = computeTimeLines (wide);
    // Both comparisons are strict, which leaves out the unit line at 0 and the beat line at 120.
    std::vector<int> firstSlot;
    for (const auto& l : lines)
        if (l.x > 0 && l.x < 120)
            firstSlot.push_back (l.x);
    // Must be an ASSERT, since front(), back() and the index below need a filled vector.
    ASSERT_EQ (firstSlot.size(), 15u);
    EXPECT_EQ (firstSlot.front(), 7);
    EXPECT_EQ (firstSlot[1], 15);
    EXPECT_EQ (firstSlot.back(), 112);

    // Beat slots 30 px wide (4/4 at zoom 0.5): 3 lines, at 7.5, 15 and 22.5.
    TimeLineSettings narrow = wide;
    narrow.zoomX = 0.5f;
    std::vector<int> narrowSlot;
    for (const auto& l : computeTimeLines (narrow))
        if (l.x > 0 && l.x < 30)
            narrowSlot.push_back (l.x);
    EXPECT_EQ (narrowSlot, (std::vector<int> { 7, 15, 22 }));
}

TEST (GridGeometryTest, SubdivisionColoursMarkBarsAndEveryFourthStep)
{
    TimeLineSettings settings;
    settings.numerator = 4;
    settings.zoomX = 8.0f; // beat slots 480 px: d = 32 with two bars per clip
    settings.barsPerClip = 2;
    const auto lines = computeTimeLines (settings);

    std::vector<TimeLineKind> firstSlot;
    for (const auto& l : lines)
        if (l.x > 0 && l.x < 480)
            firstSlot.push_back (l.kind);

    ASSERT_EQ (firstSlot.size(), 31u);
    // Index i holds subdivision s = i + 1, because s = 0 is the line that opens the slot. k is the
    // 32 subdivisions divided by the 2 bars.
    EXPECT_EQ (firstSlot[15], TimeLineKind::barSubdivision) << "s = 16 is a multiple of k = 16";
    EXPECT_EQ (firstSlot[3], TimeLineKind::quarterSubdivision);
    EXPECT_EQ (firstSlot[0], TimeLineKind::subdivision);
}

TEST (GridGeometryTest, DivisorsOfZeroDrawNothingTheyWouldDivide)
{
    TimeLineSettings noNumerator;
    noNumerator.numerator = 0;
    EXPECT_TRUE (computeTimeLines (noNumerator).empty());
    noNumerator.numerator = -3;
    EXPECT_TRUE (computeTimeLines (noNumerator).empty());

    // Three bars, whole-note step, far out: d halves to 1.5, below the bars, so k = 0.
    TimeLineSettings coarse;
    coarse.numerator = 4;
    coarse.zoomX = 0.1f;
    coarse.barsPerClip = 3;
    coarse.quantizeFraction = 1.0f;
    // The slot is 6 pixels wide, so 3 subdivisions would be 2 pixels apart and one halving gives
    // 1.5. The two asserts make sure the settings really reach the case where k becomes 0 before
    // the line counts are checked.
    const auto d = subdivisionsPerBeat (240.0f / 4.0f * 0.1f, 3, 1.0f);
    ASSERT_GT (d, 1.0f);
    ASSERT_LT (d, 3.0f);

    const auto lines = computeTimeLines (coarse);
    EXPECT_EQ (countKind (lines, TimeLineKind::subdivision) + countKind (lines, TimeLineKind::barSubdivision)
                   + countKind (lines, TimeLineKind::quarterSubdivision), 0);
    EXPECT_GT (countKind (lines, TimeLineKind::beat), 0);
}

TEST (GridGeometryTest, LinesAreOrderedAndStopAtTheGridEdge)
{
    TimeLineSettings settings;
    settings.numerator = 7;
    settings.zoomX = 3.3f;
    settings.quantizeFraction = 0.03125f;
    settings.maxX = 2000;
    const auto lines = computeTimeLines (settings);

    ASSERT_FALSE (lines.empty());
    // Lines may share an x; the check only rules out a step backwards.
    EXPECT_TRUE (std::is_sorted (lines.begin(), lines.end(), [] (auto& a, auto& b) { return a.x < b.x; }));
    EXPECT_LT (lines.back().x, 2000);

    // The search needs the sorted list. The right edge is exclusive, so a line whose x plus width
    // is exactly 1000 does not reach pixel 1000 and must come before the result.
    const auto from = firstLineReaching (lines, 1000);
    ASSERT_LT (from, lines.size());
    EXPECT_GE (lines[from].x + lines[from].width, 1001);
    if (from > 0)
    {
        EXPECT_LE (lines[from - 1].x + lines[from - 1].width, 1000);
    }
}

TEST (GridGeometryTest, VerticalScrollCentresTheClipsKeyRange)
{
    // The middle of keys 72 and 48 is 60. The proportion is subtracted from 1 because high keys
    // lie at the top, where the scroll position is 0.
    EXPECT_FLOAT_EQ (verticalScrollProportion (72, 48), 1.0f - 60.0f / 127.0f);
    EXPECT_FLOAT_EQ (verticalScrollProportion (60, 60), 1.0f - 60.0f / 127.0f);
}
