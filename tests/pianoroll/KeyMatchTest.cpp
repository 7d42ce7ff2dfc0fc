/*
 * Checks the scale lists chosen by a mode index and the matching of a note's key to such a scale.
 * The index picks a list of semitone offsets, the matcher places it on the key's pitch class, and
 * an index with no scale yields an empty list, for which the matcher gives no result.
 */
#include "core/ConfigGridModelScales.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/intSortInvert.h"

#include <gtest/gtest.h>

namespace
{
namespace scales = config::GridModel::scales;

TEST (KeyMatchTest, ModeIndexSelectsItsScaleAndTheTwoAliases)
{
    struct Case { int index; juce::Array<int> expected; };

    const Case cases[] = {
        { 0, scales::Maj },          { 2, scales::Min },           { 9, scales::Five_Gong },
        { 13, scales::Five_Yu },     { 17, scales::JP_Hirajoshi }, { 20, scales::blues },
        { 23, scales::Persian },     { 29, scales::Russia },       { 99, scales::Five_Gong },
        { 100, scales::Five_Yu },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (config::getKeyModeScale (c.index), c.expected);
    }

    // 99 and 100 are second indexes for 9 and 13, so each pair must give equal lists.
    EXPECT_EQ (config::getKeyModeScale (9), config::getKeyModeScale (99));
    EXPECT_EQ (config::getKeyModeScale (13), config::getKeyModeScale (100));
}

TEST (KeyMatchTest, IndexWithoutAScaleGivesAnEmptyList)
{
    for (const int index : { -1, 30, 31, 98, 101, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (index);
        EXPECT_TRUE (config::getKeyModeScale (index).isEmpty());
    }
}

TEST (KeyMatchTest, EveryModeIndexFrom0To29HasAScaleStartingOnTheKey)
{
    for (int index = 0; index < config::GridModel::numScales; ++index)
    {
        SCOPED_TRACE (index);
        const auto scale = config::getKeyModeScale (index);
        ASSERT_FALSE (scale.isEmpty());
        // Offsets count from the key itself, so the first has to be 0.
        EXPECT_EQ (scale.getFirst(), 0);
    }
}

TEST (KeyMatchTest, KeyTakesTheNearestScaleClassInItsOwnOctave)
{
    struct Case { const char* why; int key; int keyPitchClass; int modeIndex; int expected; };

    // The nearest class is sought inside the note's own octave, without wrapping. Key 71 has class
    // 11: 9 is 2 away but 0 is 11 away, so it goes down to 69. Key 127 lies in the octave from
    // 120, where class 8 would be 128, so 12 is taken off to give 116.
    const Case cases[] = {
        { "in the scale: unchanged", 64, 0, 0, 64 },
        { "C# in C major: tie, first entry (C) wins", 61, 0, 0, 60 },
        { "F# in C major: tie, F wins", 66, 0, 0, 65 },
        { "C in D major: C# is nearest", 60, 2, 0, 61 },
        { "B in C pentatonic stays in its octave (A, not the next C)", 71, 0, 9, 69 },
        { "lowest key", 1, 0, 0, 0 },
        { "G9 in Ab pentatonic would be 128: an octave lower", 127, 8, 9, 116 },
        { "alias index works like its scale", 61, 0, 99, 60 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto key = pianoroll::matchKeyToScale (c.key, c.keyPitchClass, config::getKeyModeScale (c.modeIndex));
        ASSERT_TRUE (key.has_value());
        EXPECT_EQ (*key, c.expected);
    }
}

TEST (KeyMatchTest, NoScaleOrKeyOutsideTheRangeLeavesTheNote)
{
    // No value means that there is nothing to match, which differs from getting the same key back
    // for a note already in the scale.
    EXPECT_FALSE (pianoroll::matchKeyToScale (60, 0, config::getKeyModeScale (30)).has_value());
    EXPECT_FALSE (pianoroll::matchKeyToScale (-1, 0, scales::Maj).has_value());
    EXPECT_FALSE (pianoroll::matchKeyToScale (128, 0, scales::Maj).has_value());
}

TEST (KeyMatchTest, IntSortInvertSortsDescending)
{
    juce::Array<int> list { 3, 12, 0, 7, 7, -2 };
    intSortInvert order;
    list.sort (order);
    // The repeated 7 must survive the sort, and the negative entry comes last.
    EXPECT_EQ (list, juce::Array<int> ({ 12, 7, 7, 3, 0, -2 }));
}
} // namespace
