/*
 * Checks the curve window's rules as plain functions, without opening a window: where the parts
 * go, which typed values count, the order of the controllers and how modulation lowers the middle
 * line. The demo lists are checked for length, start point and staying on the panel. The tests
 * share no state, so they can run in any order.
 */
#include "core/ConfigMidi.h"
#include "curves/DemoCurves.h"
#include "curves/SplineWindowRules.h"

#include <gtest/gtest.h>

TEST (SplineWindowRulesTest, LayoutAtTheUsualSize)
{
    // The demo strip takes the bottom 48 px and the left column is 96 wide, which leaves 384 by
    // 252 for the panel. The column's rows are 21 high, and the three buttons are stacked so that
    // the last one ends at 252, where the strip starts.
    const auto l = curves::layoutSplineWindow (480, 300);
    using R = juce::Rectangle<int>;

    EXPECT_EQ (l.splinePanel, R (96, 0, 384, 252));
    EXPECT_EQ (l.demoPanel, R (0, 252, 480, 48));
    EXPECT_EQ (l.pitchRangeLabel, R (0, 0, 57, 21));
    EXPECT_EQ (l.pitchRangeEditor, R (59, 0, 35, 21));
    EXPECT_EQ (l.gridLabel, R (0, 21, 57, 21));
    EXPECT_EQ (l.gridEditor, R (59, 21, 35, 21));
    EXPECT_EQ (l.channelLabel, R (0, 42, 57, 21));
    EXPECT_EQ (l.channelEditor, R (59, 42, 35, 21));
    EXPECT_EQ (l.controlTypeBox, R (0, 63, 96, 21));
    EXPECT_EQ (l.presetsButton, R (2, 189, 92, 21));
    EXPECT_EQ (l.saveButton, R (2, 210, 92, 21));
    EXPECT_EQ (l.closeButton, R (2, 231, 92, 21));
}

TEST (SplineWindowRulesTest, TinyWindowsGiveNoNegativeSizes)
{
    // The last size is lower than the usual 48 px strip, so simply subtracting that height would
    // give a panel of -8.
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 5), juce::Point<int> (480, 40) })
    {
        const auto l = curves::layoutSplineWindow (size.x, size.y);

        for (const auto& r : { l.splinePanel, l.demoPanel, l.pitchRangeEditor, l.controlTypeBox, l.presetsButton,
                               l.saveButton, l.closeButton })
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }
    }
}

TEST (SplineWindowRulesTest, BoxesTakeOnlyUsableValues)
{
    struct Case
    {
        const char* text;
        // An empty optional means the text is ignored, which is different from a value cut to its
        // limit.
        std::optional<int> pitchRange, grid, channel;
    };

    // The three boxes treat large numbers differently: 500 becomes 48 as a pitch range and 384 as
    // a grid, but as a channel anything above 16 is refused. At the low end nothing is raised: a
    // pitch range of 1 is refused, not turned into 2.
    const Case cases[] {
        { "", std::nullopt, std::nullopt, std::nullopt },
        { "0", std::nullopt, std::nullopt, std::nullopt },
        { "1", std::nullopt, 1, 1 },
        { "2", 2, 2, 2 },
        { "24", 24, 24, std::nullopt },
        { "49", 48, 49, std::nullopt },
        { "500", 48, 384, std::nullopt },
        { "99999999999999", 48, 384, std::nullopt },
        { "16", 16, 16, 16 },
        { "17", 17, 17, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Read once for all three rules. A number too long for an int must still count as large,
        // not wrap round to a small or negative one.
        const auto value = curves::readBoxValue (c.text);
        EXPECT_EQ (curves::acceptedPitchRange (value), c.pitchRange);
        EXPECT_EQ (curves::acceptedGrid (value, 384), c.grid);
        EXPECT_EQ (curves::acceptedChannel (value), c.channel);
    }
}

TEST (SplineWindowRulesTest, KeyBStepsThroughTheFourControllers)
{
    using namespace config::midi;
    EXPECT_EQ (curves::nextControlType (PitchBend), Modulation);
    EXPECT_EQ (curves::nextControlType (Modulation), Volume);
    EXPECT_EQ (curves::nextControlType (Volume), Pan);
    EXPECT_EQ (curves::nextControlType (Pan), PitchBend);
    // A type that is none of the four starts the round again at pitch bend.
    EXPECT_EQ (curves::nextControlType (0), PitchBend);
}

TEST (SplineWindowRulesTest, ModulationMovesOnlyTheMiddleLineToTheBottom)
{
    juce::Array<juce::Point<int>> square = curves::demoCurvePoints ("splineDemoImgButtom__1", config::midi::Modulation);
    curves::moveMiddleLineToBottom (square);

    // The list's middle points are now at 247 and its top points are still at -5, so no other
    // height may be left.
    for (const auto& p : square)
        EXPECT_TRUE (p.y == -5 || p.y == 247) << p.toString();

    // A non-const copy, because the points are moved in place.
    auto line = curves::defaultModulationLine();
    ASSERT_EQ (line.size(), 7);
    curves::moveMiddleLineToBottom (line);
    EXPECT_EQ (line.getFirst(), juce::Point<int> (-5, 247));
}

//==============================================================================
TEST (DemoCurvesTest, FourteenListsOfOddLength)
{
    struct Case
    {
        bool bottomRow;
        int index, length;
    };

    // Each row has the indices 0 to 6. A change to a demo's number of points has to be made here
    // too.
    const Case cases[] {
        { false, 0, 7 }, { false, 1, 11 }, { false, 2, 11 }, { false, 3, 9 }, { false, 4, 9 }, { false, 5, 27 },
        { false, 6, 35 }, { true, 0, 19 }, { true, 1, 19 }, { true, 2, 11 }, { true, 3, 9 }, { true, 4, 35 },
        { true, 5, 7 }, { true, 6, 7 },
    };

    for (const auto& c : cases)
    {
        const auto id = curves::demoButtonId (c.bottomRow, c.index);
        SCOPED_TRACE (id);
        const auto points = curves::demoCurvePoints (id, config::midi::PitchBend);
        EXPECT_EQ (points.size(), c.length);
        EXPECT_EQ (points.getFirst(), juce::Point<int> (-5, 121)) << "every demo starts on the middle line's left end";

        for (const auto& p : points)
        {
            // Adding 5 gives the marker's centre, which may lie on either border: x from -5 to 379
            // becomes 0 to 384.
            EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (p.x + 5, 384)) << p.toString();
            EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (p.y + 5, 252)) << p.toString();
        }
    }

    // The ids of the two rows differ only in the second underscore.
    EXPECT_EQ (curves::demoButtonId (false, 3), "splineDemoImgButtom_3");
    EXPECT_EQ (curves::demoButtonId (true, 3), "splineDemoImgButtom__3");
}

TEST (DemoCurvesTest, FirstButtonIsHigherForVolume)
{
    using namespace config::midi;

    for (const auto kind : { PitchBend, Modulation, Pan })
        EXPECT_EQ (curves::demoCurvePoints ("splineDemoImgButtom_0", kind).getFirst().y, 121);

    const auto volume = curves::demoCurvePoints ("splineDemoImgButtom_0", Volume);
    ASSERT_EQ (volume.size(), 7);

    for (const auto& p : volume)
        EXPECT_EQ (p.y, 70);

    // Index 7 is one past the last button. Unknown ids give an empty list.
    EXPECT_TRUE (curves::demoCurvePoints ("splineDemoImgButtom_7", PitchBend).isEmpty());
    EXPECT_TRUE (curves::demoCurvePoints ("", PitchBend).isEmpty());
}
