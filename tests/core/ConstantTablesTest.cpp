/*
 * Pins the values of constant tables and names: scales, chord shapes, articulation and channel
 * names, file names, setting keys, parameter ids and tuning ratios. The expected values are
 * written out again here, so changing a constant fails a test until both places agree. Scales and
 * chords are checked by named constant, by table row and by lookup number, so that the three
 * cannot drift apart. Separate tests check rules that hold over a whole table, such as rising
 * offsets, and what lookups answer for unknown numbers.
 */
#include <gtest/gtest.h>

#include "core/ConfigDefaultTypeface.h"
#include "core/ConfigFile.h"
#include "core/ConfigGridModel.h"
#include "core/ConfigPhrase.h"
#include "core/ConfigSanFengSunYi.h"
#include "core/ConfigValueTreeParmeterName.h"
#include "core/ConfigXml.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
namespace scales = config::GridModel::scales;
namespace harmonic = config::GridModel::harmonic;

// The tables are built by the compiler, so nothing runs before the host creates a processor.
static_assert (scales::Russia.size() == 10 && scales::Spain.size() == 8 && scales::blues.size() == 6);
// Reading an element inside static_assert needs the contents of the table, not just its size, to
// be known at compile time; 12 and 7 are the second offsets, the notes added above the root.
static_assert (harmonic::Oct[1] == 12 && harmonic::Five[1] == 7);
static_assert (config::phrase::ss.size() == 16 && config::phrase::Channels.size() == 16);
static_assert (config::SanFengSunYi::SanFengSunYiByFiveFactor.size() == 12);

std::vector<int> toVector (const config::IntervalTable& table)
{
    return { table.begin(), table.end() };
}

struct NameCase
{
    const char* actual;
    const char* expected;
};

// EXPECT_STREQ compares the characters; comparing the two pointers would only ask whether they
// hold the same address. The expected text labels a failure, to show which row went wrong.
void expectNames (const std::vector<NameCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_STREQ (c.actual, c.expected);
    }
}

// Together the checks put every offset in the range 0 to limit - 1: the first is 0, each one is
// higher than the one before, and the last is below limit. With Russia and limit 12 the offsets
// run from 0 to 11, the highest value that passes.
void expectAscendingFromRoot (const config::IntervalTable& table, int limit)
{
    // An ASSERT leaves this helper only, not the test that called it. It comes first because an
    // empty table has no last element for the check at the end.
    ASSERT_FALSE (table.isEmpty());
    EXPECT_EQ (table[0], 0);

    for (int i = 1; i < table.size(); ++i)
        EXPECT_LT (table[i - 1], table[i]) << "at index " << i;

    EXPECT_LT (table[table.size() - 1], limit);
}
} // namespace

//==============================================================================
TEST (ConstantTablesTest, ScalesHoldTheirOffsetsAndModeNumbers)
{
    // One expected row of the scale table. aliasModeNumber is a second number that finds the same
    // scale, or -1 where there is none; Five_Gong, for one, answers to both 9 and 99.
    struct ScaleCase
    {
        const char* name;
        const config::IntervalTable* member;
        int modeNumber;
        int aliasModeNumber;
        std::vector<int> offsets;
    };

    // The rows follow the order of scaleTable, which is not the order of the mode numbers: index
    // 17 holds blues with mode number 20, while mode number 17 is JP_Hirajoshi at index 21. A
    // lookup that used the mode number as an index would therefore fail here.
    const std::vector<ScaleCase> cases {
        { "Maj", &scales::Maj, 0, -1, { 0, 2, 4, 5, 7, 9, 11 } },
        { "Harmonic_Maj", &scales::Harmonic_Maj, 1, -1, { 0, 2, 4, 5, 7, 8, 11 } },
        { "Min", &scales::Min, 2, -1, { 0, 2, 3, 5, 7, 8, 10 } },
        { "Harmonic_Min", &scales::Harmonic_Min, 3, -1, { 0, 2, 3, 5, 7, 8, 11 } },
        { "Dorian", &scales::Dorian, 4, -1, { 0, 2, 3, 5, 7, 9, 10 } },
        { "Phrygian", &scales::Phrygian, 5, -1, { 0, 1, 3, 5, 7, 8, 10 } },
        { "Lydian", &scales::Lydian, 6, -1, { 0, 2, 4, 6, 7, 9, 11 } },
        { "Mixolydian", &scales::Mixolydian, 7, -1, { 0, 2, 4, 5, 7, 9, 10 } },
        { "Locrian", &scales::Locrian, 8, -1, { 0, 1, 3, 5, 6, 8, 10 } },
        { "Five_Gong", &scales::Five_Gong, 9, 99, { 0, 2, 4, 7, 9 } },
        { "Five_Shang", &scales::Five_Shang, 10, -1, { 0, 2, 5, 7, 10 } },
        { "Five_Jue", &scales::Five_Jue, 11, -1, { 0, 3, 5, 8, 10 } },
        { "Five_Zhi", &scales::Five_Zhi, 12, -1, { 0, 2, 5, 7, 9 } },
        { "Five_Yu", &scales::Five_Yu, 13, 100, { 0, 3, 5, 7, 10 } },
        { "Seven_Qing", &scales::Seven_Qing, 14, -1, { 0, 2, 4, 5, 7, 9, 11 } },
        { "Seven_Ya", &scales::Seven_Ya, 15, -1, { 0, 2, 4, 6, 7, 9, 11 } },
        { "Seven_Yan", &scales::Seven_Yan, 16, -1, { 0, 2, 4, 5, 7, 9, 10 } },
        { "blues", &scales::blues, 20, -1, { 0, 2, 5, 6, 7, 10 } },
        { "Flamengo", &scales::Flamengo, 21, -1, { 0, 1, 3, 5, 7, 8, 10 } },
        { "Hintdu", &scales::Hintdu, 22, -1, { 0, 2, 4, 5, 7, 8, 10 } },
        { "Persian", &scales::Persian, 23, -1, { 0, 1, 3, 4, 6, 8, 10 } },
        { "JP_Hirajoshi", &scales::JP_Hirajoshi, 17, -1, { 0, 2, 3, 7, 8 } },
        { "JP_Kumoi", &scales::JP_Kumoi, 18, -1, { 0, 1, 5, 7, 8 } },
        { "JP_Iwato", &scales::JP_Iwato, 19, -1, { 0, 1, 4, 6, 10 } },
        { "Egypt", &scales::Egypt, 24, -1, { 0, 2, 5, 7, 10 } },
        { "Arab", &scales::Arab, 25, -1, { 0, 1, 3, 4, 5, 6, 8 } },
        { "Napoli_major", &scales::Napoli_major, 26, -1, { 0, 1, 2, 3, 5, 6, 7 } },
        { "Napoli_min", &scales::Napoli_min, 27, -1, { 0, 1, 2, 3, 5, 6, 8 } },
        { "Spain", &scales::Spain, 28, -1, { 0, 1, 2, 4, 5, 6, 8, 9 } },
        { "Russia", &scales::Russia, 29, -1, { 0, 1, 2, 3, 5, 7, 8, 9, 10, 11 } },
    };

    // The loop indexes scaleTable by the position of each case, so the sizes must agree first;
    // this also makes a scale added to the table fail until a case is written for it.
    ASSERT_EQ (cases.size(), config::GridModel::scaleTable.size());

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        const auto& row = config::GridModel::scaleTable[i];
        SCOPED_TRACE (c.name);

        // The same offsets are expected from the named constant, the table row and the lookup by
        // mode number, so a row that was given another scale's offsets is caught even if its name
        // and number are right.
        EXPECT_EQ (toVector (*c.member), c.offsets);
        EXPECT_STREQ (row.name, c.name);
        EXPECT_EQ (row.modeNumber, c.modeNumber);
        EXPECT_EQ (row.aliasModeNumber, c.aliasModeNumber);
        EXPECT_EQ (toVector (row.offsets), c.offsets);
        EXPECT_EQ (toVector (config::GridModel::scaleForModeNumber (c.modeNumber)), c.offsets);

        // Rows without a second number must not be looked up: -1 finds an empty table, which would
        // not equal the offsets.
        if (c.aliasModeNumber >= 0)
        {
            EXPECT_EQ (toVector (config::GridModel::scaleForModeNumber (c.aliasModeNumber)), c.offsets);
        }
    }
}

TEST (ConstantTablesTest, EveryScaleRisesFromTheKeyWithinOneOctave)
{
    std::set<int> modeNumbers;

    for (const auto& row : config::GridModel::scaleTable)
    {
        SCOPED_TRACE (row.name);
        expectAscendingFromRoot (row.offsets, 12);
        // insert answers false in second when the number is already in the set, which is how a
        // repeated mode number is caught.
        EXPECT_TRUE (modeNumbers.insert (row.modeNumber).second) << "mode number used twice";
    }

    EXPECT_EQ (config::GridModel::numScales, 30);
    // Thirty different numbers with 0 the lowest and 29 the highest leave no gap, so each mode
    // number from 0 to 29 belongs to exactly one scale. The size is asserted first because begin
    // and rbegin must not be read from an empty set.
    ASSERT_EQ (modeNumbers.size(), 30u);
    EXPECT_EQ (*modeNumbers.begin(), 0);
    EXPECT_EQ (*modeNumbers.rbegin(), 29);
}

TEST (ConstantTablesTest, ScaleLookupGivesNothingForUnknownModeNumbers)
{
    // -1 is what a mode box without a selection hands on; it must not fall onto a scale
    // whose second number is unused.
    for (const int modeNumber : { -1, -2, 30, 98, 101, 1000 })
    {
        SCOPED_TRACE (modeNumber);
        // 30, 98 and 101 lie right beside valid numbers (0 to 29, 99 and 100), so a range check
        // that is off by one would show here.
        EXPECT_TRUE (config::GridModel::scaleForModeNumber (modeNumber).isEmpty());
    }

    EXPECT_EQ (config::GridModel::scaleForModeNumber (99), scales::Five_Gong);
    EXPECT_EQ (config::GridModel::scaleForModeNumber (100), scales::Five_Yu);
}

//==============================================================================
TEST (ConstantTablesTest, ChordShapesHoldTheirOffsetsAndMenuItems)
{
    // One expected row of the chord table. submenu runs from 0 to 5, in step with the six submenu
    // names checked in the next test; separatorBefore is false for the first row of each submenu.
    struct ChordCase
    {
        const char* name;
        const config::IntervalTable* member;
        int menuId;
        const char* menuText;
        int submenu;
        bool separatorBefore;
        std::vector<int> offsets;
    };

    // Menu ids count up without a gap in table order, so the row at index i has id 24 + i: Maj at
    // index 0 has 24, minor at index 15 has 39, Five at index 65 has 89. Offsets are semitones
    // above the root and may pass the octave, as the 14 in maj9Chord does.
    const std::vector<ChordCase> cases {
        { "Maj", &harmonic::Maj, 24, "Maj", 0, false, { 0, 4, 7 } },
        { "Six", &harmonic::Six, 25, "6", 0, true, { 0, 4, 7, 9 } },
        { "sixSus4", &harmonic::sixSus4, 26, "6sus4", 0, false, { 0, 5, 9 } },
        { "six_Nine", &harmonic::six_Nine, 27, "6/9", 0, false, { 0, 4, 7, 9, 14 } },
        { "maj7", &harmonic::maj7, 28, "Maj7", 0, true, { 0, 4, 7, 11 } },
        { "maj7b5", &harmonic::maj7b5, 29, "Maj7b5", 0, false, { 0, 6, 11 } },
        { "maj7Sharp5", &harmonic::maj7Sharp5, 30, "Maj7#5", 0, false, { 0, 8, 11 } },
        { "maj7Sharp11", &harmonic::maj7Sharp11, 31, "Maj7#11", 0, false, { 0, 4, 7, 11, 18 } },
        { "maj7Add13", &harmonic::maj7Add13, 32, "Maj7add13", 0, false, { 0, 4, 7, 21 } },
        { "maj9Chord", &harmonic::maj9Chord, 33, "Maj9", 0, true, { 0, 4, 7, 11, 14 } },
        { "maj9sus4", &harmonic::maj9sus4, 34, "Maj9sus4", 0, false, { 0, 5, 7, 11, 14 } },
        { "maj9Sharp5", &harmonic::maj9Sharp5, 35, "Maj9#5", 0, false, { 0, 8, 11, 14 } },
        { "maj9Sharp11", &harmonic::maj9Sharp11, 36, "Maj9#11", 0, false, { 0, 4, 7, 11, 14, 18 } },
        { "maj11", &harmonic::maj11, 37, "Maj11", 0, true, { 0, 4, 7, 11, 14, 17 } },
        { "maj13", &harmonic::maj13, 38, "Maj13", 0, true, { 0, 4, 7, 11, 14, 17, 21 } },
        { "minor", &harmonic::minor, 39, "m", 1, false, { 0, 3, 7 } },
        { "m6", &harmonic::m6, 40, "m6", 1, true, { 0, 3, 7, 9 } },
        { "m6add9", &harmonic::m6add9, 41, "m6add9", 1, false, { 0, 3, 7, 14 } },
        { "m7", &harmonic::m7, 42, "m7", 1, true, { 0, 3, 7, 10 } },
        { "m7b9", &harmonic::m7b9, 43, "m7b9", 1, false, { 0, 3, 7, 10, 13 } },
        { "m7add11", &harmonic::m7add11, 44, "m7add11", 1, false, { 0, 3, 7, 10, 17 } },
        { "m7add13", &harmonic::m7add13, 45, "m7add13", 1, false, { 0, 3, 7, 10, 21 } },
        { "mMaj7", &harmonic::mMaj7, 46, "mMaj7", 1, true, { 0, 3, 7, 11 } },
        { "mMaj7add11", &harmonic::mMaj7add11, 47, "mMaj7add11", 1, false, { 0, 3, 7, 11, 17 } },
        { "mMaj7add13", &harmonic::mMaj7add13, 48, "mMaj7add13", 1, false, { 0, 3, 7, 11, 21 } },
        { "m9", &harmonic::m9, 49, "m9", 1, true, { 0, 3, 7, 10, 14 } },
        { "mMaj9", &harmonic::mMaj9, 50, "mMaj9", 1, false, { 0, 3, 7, 11, 14 } },
        { "m11", &harmonic::m11, 51, "m11", 1, true, { 0, 3, 7, 10, 14, 17 } },
        { "mMaj11", &harmonic::mMaj11, 52, "mMaj11", 1, false, { 0, 3, 7, 11, 14, 17 } },
        { "m13", &harmonic::m13, 53, "m13", 1, true, { 0, 3, 7, 10, 14, 17, 21 } },
        { "mMaj13", &harmonic::mMaj13, 54, "mMaj13", 1, false, { 0, 3, 7, 11, 14, 17, 21 } },
        { "dominant7", &harmonic::dominant7, 55, "7", 2, false, { 0, 4, 7, 10 } },
        { "dominant7b5", &harmonic::dominant7b5, 56, "7b5", 2, true, { 0, 4, 6, 10 } },
        { "dominant7sharp5", &harmonic::dominant7sharp5, 57, "7#5", 2, false, { 0, 4, 8, 10 } },
        { "dominant7b9", &harmonic::dominant7b9, 58, "7b9", 2, false, { 0, 4, 7, 10, 13 } },
        { "dominant7sharp9", &harmonic::dominant7sharp9, 59, "7#9", 2, false, { 0, 4, 7, 10, 15 } },
        { "dominant7b5b9", &harmonic::dominant7b5b9, 60, "7b5b9", 2, false, { 0, 4, 6, 10, 13 } },
        { "dominant7b5sharp9", &harmonic::dominant7b5sharp9, 61, "7b5#9", 2, false, { 0, 4, 6, 10, 15 } },
        { "dominant7sharp5b9", &harmonic::dominant7sharp5b9, 62, "7#5b9", 2, false, { 0, 4, 8, 10, 13 } },
        { "dominant7sharp5sharp9", &harmonic::dominant7sharp5sharp9, 63, "7#5#9", 2, false, { 0, 4, 8, 15 } },
        { "dominant7add11", &harmonic::dominant7add11, 64, "7add11", 2, false, { 0, 4, 7, 17 } },
        { "dominant7sharp11", &harmonic::dominant7sharp11, 65, "7#11", 2, false, { 0, 4, 7, 18 } },
        { "dominant7add13", &harmonic::dominant7add13, 66, "7add13", 2, false, { 0, 4, 7, 9 } },
        { "dominant9", &harmonic::dominant9, 67, "9", 2, true, { 0, 4, 7, 10, 14 } },
        { "dominant9b5", &harmonic::dominant9b5, 68, "9b5", 2, false, { 0, 4, 6, 10, 14 } },
        { "dominant9sharp5", &harmonic::dominant9sharp5, 69, "9#5", 2, false, { 0, 4, 8, 10, 14 } },
        { "dominant9sharp11", &harmonic::dominant9sharp11, 70, "9#11", 2, false, { 0, 4, 7, 10, 14, 18 } },
        { "dominant9b13", &harmonic::dominant9b13, 71, "9b13", 2, false, { 0, 4, 7, 10, 14, 20 } },
        { "dominant11", &harmonic::dominant11, 72, "11", 2, true, { 0, 4, 7, 10, 14, 17 } },
        { "dominant11b9", &harmonic::dominant11b9, 73, "11b9", 2, false, { 0, 4, 7, 10, 13, 17 } },
        { "dominant13", &harmonic::dominant13, 74, "13", 2, true, { 0, 4, 7, 10, 14, 17, 21 } },
        { "dominant13b9", &harmonic::dominant13b9, 75, "13b9", 2, false, { 0, 4, 7, 10, 13, 17, 21 } },
        { "dominant13sharp9", &harmonic::dominant13sharp9, 76, "13#9", 2, false, { 0, 4, 7, 10, 15, 17, 21 } },
        { "dominant13b5b9", &harmonic::dominant13b5b9, 77, "13b5b9", 2, false, { 0, 4, 6, 10, 13, 17, 21 } },
        { "diminished", &harmonic::diminished, 78, "Dim", 3, false, { 0, 3, 6 } },
        { "diminished7", &harmonic::diminished7, 79, "Dim7", 3, false, { 0, 3, 6, 9 } },
        { "m7b5", &harmonic::m7b5, 80, "m7b5", 3, false, { 0, 3, 6, 10 } },
        { "m9b5", &harmonic::m9b5, 81, "m9b5", 3, false, { 0, 3, 6, 10, 14 } },
        { "aug", &harmonic::aug, 82, "Aug", 3, true, { 0, 4, 8 } },
        { "aug7", &harmonic::aug7, 83, "Aug7", 3, false, { 0, 4, 8, 10 } },
        { "sus2", &harmonic::sus2, 84, "sus2", 4, false, { 0, 2, 7 } },
        { "sus4", &harmonic::sus4, 85, "sus4", 4, false, { 0, 5, 7 } },
        { "sus47", &harmonic::sus47, 86, "7sus4", 4, false, { 0, 5, 7, 10 } },
        { "sus49", &harmonic::sus49, 87, "9sus4", 4, false, { 0, 5, 7, 10, 14 } },
        { "Oct", &harmonic::Oct, 88, "Oct", 5, false, { 0, 12 } },
        { "Five", &harmonic::Five, 89, "5", 5, false, { 0, 7 } },
    };

    ASSERT_EQ (cases.size(), config::GridModel::chordTable.size());

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto& c = cases[i];
        const auto& row = config::GridModel::chordTable[i];
        SCOPED_TRACE (c.name);

        EXPECT_EQ (toVector (*c.member), c.offsets);
        // name and menuText are compared separately because they can differ: the constant sus47,
        // for one, appears in the menu as 7sus4.
        EXPECT_STREQ (row.name, c.name);
        EXPECT_EQ (row.menuId, c.menuId);
        EXPECT_STREQ (row.menuText, c.menuText);
        EXPECT_EQ (row.submenu, c.submenu);
        EXPECT_EQ (row.separatorBefore, c.separatorBefore);
        EXPECT_EQ (toVector (row.offsets), c.offsets);
        EXPECT_EQ (toVector (config::GridModel::chordForMenuId (c.menuId)), c.offsets);
    }
}

TEST (ConstantTablesTest, EveryChordStartsAtItsRootAndRises)
{
    for (const auto& row : config::GridModel::chordTable)
    {
        SCOPED_TRACE (row.name);
        // The limit is two octaves, as the extended chords go past the first: the highest offset
        // in the table is 21, in maj13 among others.
        expectAscendingFromRoot (row.offsets, 24);
        // The ascending check would accept a lone 0, so the smallest size is tested on its own;
        // Oct and Five have exactly two offsets.
        EXPECT_GE (row.offsets.size(), 2) << "a shape must add at least one note to its root";
    }

    EXPECT_EQ (config::GridModel::numChordShapes, 66);
    // 23 and 90 are the ids just outside the run 24 to 89; an unknown id gives an empty table and
    // not the nearest shape.
    EXPECT_TRUE (config::GridModel::chordForMenuId (23).isEmpty());
    EXPECT_TRUE (config::GridModel::chordForMenuId (90).isEmpty());
    EXPECT_TRUE (config::GridModel::chordForMenuId (-1).isEmpty());

    const juce::StringArray submenus (config::GridModel::chordSubmenuNames);
    // Order counts here, because the submenu numbers in the chord rows line up with positions in
    // this list: 0 is Major and 5 is Diad.
    EXPECT_EQ (submenus, juce::StringArray ({ "Major", "Minor", "Dorminant", "Diminish/Augmented", "Suspended", "Diad" }));
}

TEST (ConstantTablesTest, IntervalTableCopiesIntoAnEditableArray)
{
    juce::Array<int> copy = harmonic::Maj;
    EXPECT_EQ (copy, juce::Array<int> ({ 0, 4, 7 }));

    copy.add (12);
    EXPECT_EQ (harmonic::Maj.size(), 3) << "editing a copy must leave the table alone";

    // An index outside the table, here 3 in a table of three or -1, reads as 0. That is also the
    // root's offset, so a caller cannot detect the end by value and has to use size.
    EXPECT_EQ (harmonic::Maj[3], 0);
    EXPECT_EQ (harmonic::Maj[-1], 0);
    EXPECT_TRUE (harmonic::Maj.contains (4));
    EXPECT_FALSE (harmonic::Maj.contains (3));
    EXPECT_TRUE (config::IntervalTable().toArray().isEmpty());

    // Identical lists are equal tables even when defined under different names.
    EXPECT_EQ (scales::Seven_Qing, scales::Maj);
    EXPECT_EQ (scales::Egypt, scales::Five_Shang);
    // The opposite case, without which an equality that held for any two tables would pass: blues
    // has six offsets and Five_Shang five.
    EXPECT_NE (scales::blues, scales::Five_Shang);
}

//==============================================================================
TEST (ConstantTablesTest, ArticulationAndChannelNamesAreInOrder)
{
    // The position of a name is its index, so the order is as binding as the text: Cres-decres has
    // to stay at 14 and Decres-cres at 15.
    const juce::StringArray expectedArticulations { "Normal", "Accent", "Staccato", "Marcato",
                                                    "Sustain", "Tremolo", "Trill", "Legato",
                                                    "Pizzicato", "glissIn", "glissOut", "glissTo",
                                                    "Crescendo", "Decrescendo", "Cres-decres", "Decres-cres" };
    EXPECT_EQ (config::phrase::ss.toStringArray(), expectedArticulations);
    EXPECT_STREQ (config::phrase::ss[14], "Cres-decres");
    // One past the end and -1 both give an empty string. EXPECT_STREQ tells a null pointer from an
    // empty string, so this also shows that the result can be read as text.
    EXPECT_STREQ (config::phrase::ss[16], "");
    EXPECT_STREQ (config::phrase::ss[-1], "");

    EXPECT_EQ (config::phrase::ss.indexOf ("Decres-cres"), 15);
    // The second argument makes the search ignore case; without it GLISSIN does not match glissIn
    // and the answer is -1, the same as for a name that is not in the list.
    EXPECT_EQ (config::phrase::ss.indexOf ("GLISSIN", true), 9);
    EXPECT_EQ (config::phrase::ss.indexOf ("GLISSIN"), -1);
    EXPECT_EQ (config::phrase::ss.indexOf ("Vibrato"), -1);

    const juce::StringArray channels (config::phrase::Channels);
    ASSERT_EQ (channels.size(), 16);

    // Labels count from 1 while indices count from 0: index 0 reads 1 and index 15 reads 16.
    for (int i = 0; i < channels.size(); ++i)
        EXPECT_EQ (channels[i], juce::String (i + 1));
}

TEST (ConstantTablesTest, ConfigurationFileNamesAreExact)
{
    expectNames ({
        { config::Xml::Node_Config, "Config" },
        { config::Xml::Attribute_Version, "Version" },
        { config::Xml::Attribute_Version_Value, "13" },
        { config::Xml::Node_multiLanguages, "multiLanguages" },
        { config::Xml::Node_language, "language" },
        { config::Xml::Node_midiDirLocation, "midiDirLocation" },
        { config::Xml::Node_phraseChannelMap, "phraseChannelMap" },
        { config::Xml::Attribute_channel, "channel" },
        { config::Xml::Attribute_id, "id" },
        { config::Xml::text_cn, "cn" },
        { config::Xml::text_English, "English" },
    });

    EXPECT_EQ (juce::String (config::Xml::Attribute_Version_Value).getIntValue(), 13);
}

TEST (ConstantTablesTest, ParameterIdsAreExact)
{
    // Ids that are bare digits say nothing about their constant, so two swapped values would not
    // stand out on reading. Pairing each constant with its digit catches the swap.
    expectNames ({
        { config::ValueTreeParmeterName::AudioProcessorValueTreeStateName, "1" },
        { config::ValueTreeParmeterName::audioDetectorMaxNotes, "2" },
        { config::ValueTreeParmeterName::audioDetectorModel, "3" },
        { config::ValueTreeParmeterName::audioDetectorMaxCheckWinFrame, "4" },
        { config::ValueTreeParmeterName::audioDetectorNumsThreshold, "5" },
        { config::ValueTreeParmeterName::audioDetectorGainThreshold, "6" },
    });
}

TEST (ConstantTablesTest, DataFolderFileNamesAreExact)
{
    // Letter case is part of each name, since file systems on some platforms tell JP.xml from
    // jp.xml.
    expectNames ({
        { config::file::str_ConfigFilename, "Config.xml" },
        { config::file::EnglishXML, "English.xml" },
        { config::file::GermanXML, "German.xml" },
        { config::file::FrenchXML, "French.xml" },
        { config::file::ItalianXML, "Italian.xml" },
        { config::file::jpXML, "JP.xml" },
        { config::file::RussiaXML, "Russia.xml" },
        { config::file::demoMidiFile, "demo.mid" },
        { config::file::TmpDragMidiFile, "Korvanta_temp.mid" },
        { config::str_DefaultSansSerifTypefaceName, "Alibaba PuHuiTi" },
    });
}

TEST (ConstantTablesTest, InterfaceSettingKeysEqualTheirNames)
{
    expectNames ({
        { config::file::lastParms, "lastParms" },
        { config::file::last_MidiFileName, "last_MidiFileName" },
        { config::file::last_UserSelectedClipIndex, "last_UserSelectedClipIndex" },
        { config::file::last_UserSetPads, "last_UserSetPads" },
        { config::file::last_UserSetClipBars, "last_UserSetClipBars" },
        { config::file::last_UserSetOffsets, "last_UserSetOffsets" },
        { config::file::last_UserSetSpeed, "last_UserSetSpeed" },
        { config::file::last_UserSetKey, "last_UserSetKey" },
        { config::file::last_UserSetMode, "last_UserSetMode" },
        { config::file::last_UserSetOnly, "last_UserSetOnly" },
        { config::file::last_UserSetPedal, "last_UserSetPedal" },
        { config::file::last_UserSetGridEnable, "last_UserSetGridEnable" },
        { config::file::last_UserSetGridQuantifyRate, "last_UserSetGridQuantifyRate" },
        { config::file::last_UserSelectedTrackIndex, "last_UserSelectedTrackIndex" },
        { config::file::last_UserSetPadClickNoSoundEnable, "last_UserSetPadClickNoSoundEnable" },
        { config::file::last_UserSetLoopEnable, "last_UserSetLoopEnable" },
        { config::file::last_UserSetMidiEnable, "last_UserSetMidiEnable" },
    });

    // The keys name properties of the kept settings tree.
    juce::ValueTree settings (config::file::lastParms);
    // The value goes in by the constant and comes out by the literal key, which works only when
    // both name the same property. The nullptr stands in the place of the undo manager: the change
    // is not recorded for undo.
    settings.setProperty (config::file::last_UserSetMode, 14, nullptr);
    EXPECT_EQ (settings.getType().toString(), "lastParms");
    EXPECT_EQ ((int) settings.getProperty ("last_UserSetMode"), 14);
}

//==============================================================================
TEST (ConstantTablesTest, TuningRatiosGiveTheirPitchBends)
{
    // Each ratio, compared with the whole-tone bend range, lands on this 14-bit bend.
    struct TuningCase
    {
        int semitonesAboveRoot;
        double ratio;
        int bend;
    };

    // The ratio for semitone 0 is 1.0 and gives 8192, the centre of the 14-bit range. The other
    // ratios are above 1, so no bend here falls below the centre.
    const TuningCase cases[] {
        { 0, 1.0, 8192 },      { 1, 1.007936, 8722 }, { 2, 1.002261, 8343 },  { 3, 1.010215, 8875 },
        { 4, 1.004527, 8494 }, { 5, 1.012499, 9028 }, { 6, 1.006799, 8646 },  { 7, 1.00113, 8267 },
        { 8, 1.009075, 8798 }, { 9, 1.003394, 8419 }, { 10, 1.011357, 8951 }, { 11, 1.005662, 8570 },
    };

    const auto& table = config::SanFengSunYi::SanFengSunYiByFiveFactor;
    ASSERT_EQ (table.size(), std::size (cases));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.semitonesAboveRoot);
        const double r = table[(size_t) c.semitonesAboveRoot];
        // Compared without a tolerance, so a ratio changed in its last digit fails even if the
        // truncated bend stays the same.
        EXPECT_EQ (r, c.ratio);

        const double f = 440.0;
        // Places the rise in frequency on the bend range: no rise gives 8192, and a whole tone, a
        // ratio of about 1.122462, gives 16383. For ratio 1.007936 the share is 0.007936 /
        // 0.122462, about 0.0648; times 8191 that is about 530.8, plus 8192 is 8722.8. The cast
        // drops the fraction and leaves 8722, where rounding would give 8723. f cancels out, so
        // its value does not matter beyond rounding error.
        const auto bend = (int) ((r * f - f) * 8191.0 / (std::pow (2.0, 1.0 / 6.0) * f - f) + 8192.0);
        EXPECT_EQ (bend, c.bend);
    }
}
