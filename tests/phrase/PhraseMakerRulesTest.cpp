/*
 * Checks two sets of rules for building phrases: how an articulation item changes the marks of the
 * selected notes, and how a window size turns into rectangles. The first test sends each table row
 * through apply, which copies plain marks into note records, lets applyArticulation edit them
 * through pointers and copies the marks back. The second compares one normal size with exact
 * rectangles and then tries sizes too small to hold them.
 */
#include <gtest/gtest.h>

#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhraseMakerRules.h"

#include <vector>

namespace
{
using ltPhrase::MidiNote_Phrase;
namespace rules = ltPhrase::makerRules;

/** status, group mark, token 8, token 9 */
struct Marks
{
    int status, groupMark, token8, token9;
    // EXPECT_EQ on two vectors of Marks needs this comparison; a field left out here would go
    // unchecked.
    bool operator== (const Marks& o) const
    {
        return status == o.status && groupMark == o.groupMark && token8 == o.token8 && token9 == o.token9;
    }
};

// Lets GoogleTest print the marks of a failed case as {status,mark,token8,token9} instead of raw
// bytes.
std::ostream& operator<< (std::ostream& out, const Marks& m)
{
    return out << "{" << m.status << "," << m.groupMark << "," << m.token8 << "," << m.token9 << "}";
}

std::vector<Marks> apply (std::vector<Marks> notes, int itemId)
{
    // Sized once before the loop, because selected keeps the address of each record and a growing
    // vector would move them.
    std::vector<MidiNote_Phrase> records (notes.size());
    juce::Array<MidiNote_Phrase*> selected;

    for (size_t i = 0; i < notes.size(); ++i)
    {
        records[i].status = notes[i].status;
        records[i].groupMark = notes[i].groupMark;
        records[i].token8 = notes[i].token8;
        records[i].token9 = notes[i].token9;
        selected.add (&records[i]);
    }

    rules::applyArticulation (selected, itemId);

    std::vector<Marks> result;
    for (const auto& r : records)
        result.push_back ({ r.status, r.groupMark, r.token8, r.token9 });
    return result;
}
} // namespace

TEST (PhraseMakerRulesTest, ArticulationsFollowTheNotesTheyMeet)
{
    constexpr int accent = MidiNote_Phrase::Accent, triplet = MidiNote_Phrase::Triplet, rest = MidiNote_Phrase::Rest;

    struct Case
    {
        const char* why;
        std::vector<Marks> before;
        int item;
        std::vector<Marks> after;
    };

    // A plain note takes the item number less one as its status, so item 18 gives 17. An accented
    // note keeps its status and gets that number as group mark: item 3 gives 2. Triplet notes need
    // both fields for the bracket itself, so an accent sets token 8 to 1 and item 6 puts 5 in
    // token 9.
    const Case cases[] {
        { "Staccato on an accented note is its second articulation", { { accent, 0, 0, 0 } }, 3, { { accent, 2, 0, 0 } } },
        { "Accent clears that second articulation", { { accent, 2, 0, 0 } }, 2, { { accent, 0, 0, 0 } } },
        { "a plain note takes the status", { { 0, 0, 0, 0 } }, 18, { { 17, 0, 0, 0 } } },
        { "Normal clears everything", { { accent, 5, 1, 3 } }, 1, { { 0, 0, 0, 0 } } },
        { "a rest keeps its status", { { rest, 0, 0, 0 }, { 0, 0, 0, 0 } }, 5, { { rest, 0, 0, 0 }, { 4, 0, 0, 0 } } },
        { "the hint items change nothing", { { 0, 0, 0, 0 } }, rules::legatoHintItem, { { 0, 0, 0, 0 } } },
        { "the triplet hint too", { { accent, 0, 0, 0 } }, rules::tripletHintItem, { { accent, 0, 0, 0 } } },
        { "an accent runs through a selected bracket and stops after its end",
          { { triplet, 3, 0, 0 }, { triplet, 0, 0, 0 }, { triplet, 4, 0, 0 }, { triplet, 0, 0, 0 } }, 2,
          { { triplet, 3, 1, 0 }, { triplet, 0, 1, 0 }, { triplet, 4, 1, 0 }, { triplet, 0, 0, 0 } } },
        { "other items become the bracket notes' second articulation",
          { { triplet, 3, 0, 0 }, { triplet, 4, 0, 0 } }, 6, { { triplet, 3, 0, 5 }, { triplet, 4, 0, 5 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (apply (c.before, c.item), c.after);
    }
}

TEST (PhraseMakerRulesTest, LayoutStacksTheBoxesAndNeverGoesNegative)
{
    // Each box is 25 high with a gap of 2, so the tops run 4, 31, 58, 85, and the pad starts at
    // 111, one below the last box's bottom edge at 110.
    const auto layout = rules::layOut (600, 200, { 60, 22 });
    EXPECT_EQ (layout.kindBox, juce::Rectangle<int> (4, 4, 116, 25));
    EXPECT_EQ (layout.typeBox, juce::Rectangle<int> (4, 31, 116, 25));
    EXPECT_EQ (layout.feelBox, juce::Rectangle<int> (4, 58, 116, 25));
    EXPECT_EQ (layout.meterBox, juce::Rectangle<int> (4, 85, 116, 25));
    EXPECT_EQ (layout.pad, juce::Rectangle<int> (3, 111, 594, 47));
    EXPECT_EQ (layout.userTags, juce::Rectangle<int> (122, 4, 385, 106));
    EXPECT_EQ (layout.tagCreator, juce::Rectangle<int> (509, 4, 87, 62));
    EXPECT_EQ (layout.createButton, juce::Point<int> (15, 170));
    EXPECT_EQ (layout.nameEditor, juce::Rectangle<int> (180, 165, 200, 22));
    EXPECT_EQ (layout.frameClose, juce::Rectangle<int> (575, 5, 20, 20));

    for (const auto size : { juce::Point<int> (600, 9), juce::Point<int> (3, 3), juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        const auto small = rules::layOut (size.x, size.y, { 60, 22 });

        for (const auto& r : { small.kindBox, small.typeBox, small.feelBox, small.meterBox, small.pad, small.userTags,
                               small.tagCreator, small.nameEditor })
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }

        // Each of the three sizes is under 10 high, so the four boxes must shrink to height 0.
        if (size.y < 10)
            for (const auto& box : { small.kindBox, small.typeBox, small.feelBox, small.meterBox })
                EXPECT_EQ (box.getHeight(), 0);
    }
}
