/*
 * Checks the calculations behind a page of phrase pads without a window or a package. Rows holds
 * phrase rows and tag links in memory and returns the ids that pass a filter; the other tests feed
 * plain numbers to the page slicing, pad width and content height functions.
 */
#include "phrase/PhrasePage.h"

#include <gtest/gtest.h>

namespace
{
using namespace ltPhrase;

// Owns the rows and links of one test. add and link return the object itself, so a whole data set
// can be written as one chain.
struct Rows
{
    /** Adds a row: id, type, feel, meter, favourite. */
    Rows& add (int id, int type, int feel, int meter, int favourite = 0)
    {
        auto* row = rows.add (new PhraseModel());
        row->id = id;
        row->typeTagID = type;
        row->FeelTagID = feel;
        row->MeterTagID = meter;
        row->Favorites = favourite;
        return *this;
    }

    // One link stands for one phrase and one tag, so a phrase with two tags needs two calls.
    Rows& link (int phraseId, int tagId)
    {
        auto* l = links.add (new PhraseUserTagModel());
        l->PhrasesID = phraseId;
        l->tagID = tagId;
        return *this;
    }

    // Reduces the matching rows to their ids in the order filterRows gives them, so a case checks
    // order as well as membership.
    juce::Array<int> ids (bool figures, const config::PhraseFilterContext& filter) const
    {
        juce::Array<int> out;

        for (const auto* row : PhrasePage::filterRows (rows, figures, filter, links))
            out.add (row->id);

        return out;
    }

    juce::OwnedArray<PhraseModel> rows;
    juce::OwnedArray<PhraseUserTagModel> links;
};
} // namespace

TEST (PhrasePageTest, FilterKeepsRowsThatCarryEveryChosenTag)
{
    Rows r;
    // Row 4 has favourite value 2, which tells a test for exactly 1 from a test for non-zero.
    r.add (1, 1, 15, 19, 1).add (2, 2, 15, 20).add (3, 1, 16, 19, 1).add (4, 1, 15, 19, 2)
     .link (1, 30).link (1, 31).link (3, 30).link (4, 31);

    struct Case { const char* why; bool figures; config::PhraseFilterContext filter; juce::Array<int> ids; };
    // Starts from a default filter, so a case names just the fields it changes.
    auto with = [] (auto change) { config::PhraseFilterContext f; change (f); return f; };

    const Case cases[] {
        { "no filter keeps all, in order", false, {}, { 1, 2, 3, 4 } },
        { "type", false, with ([] (auto& f) { f.phraseTypeTagID = 1; }), { 1, 3, 4 } },
        { "type and feel", false, with ([] (auto& f) { f.phraseTypeTagID = 1; f.feelTagID = 15; }), { 1, 4 } },
        { "meter", false, with ([] (auto& f) { f.meterTagID = 20; }), { 2 } },
        { "figures ignore feel and use the figure type", true,
          with ([] (auto& f) { f.figureTypeTagID = 1; f.feelTagID = 99; }), { 1, 3, 4 } },
        { "one user tag", false, with ([] (auto& f) { f.userTagIDs = { 30 }; }), { 1, 3 } },
        { "two user tags: both must be linked", false, with ([] (auto& f) { f.userTagIDs = { 30, 31 }; }), { 1 } },
        { "favourites are exactly 1", false, with ([] (auto& f) { f.favoritesOnly = true; }), { 1, 3 } },
        { "favourites and a user tag", false, with ([] (auto& f) { f.favoritesOnly = true; f.userTagIDs = { 31 }; }), { 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (r.ids (c.figures, c.filter), c.ids);
    }

    // With no links at all, a chosen user tag must match nothing rather than be ignored.
    Rows unlinked;
    unlinked.add (1, 1, 15, 19);
    EXPECT_TRUE (unlinked.ids (false, with ([] (auto& f) { f.userTagIDs = { 30 }; })).isEmpty());
}

TEST (PhrasePageTest, PagesSliceTheMatches)
{
    struct Case { const char* why; int matches; int page; int size; std::optional<PhrasePage::Slice> slice; };
    // A slice is half open. Page 3 of 20 matches at size 8 starts at (3 - 1) * 8 = 16 and ends at
    // 20, the smaller of 24 and 20.
    const Case cases[] {
        { "first page", 20, 1, 8, PhrasePage::Slice { 0, 8 } },
        { "last, partial page", 20, 3, 8, PhrasePage::Slice { 16, 20 } },
        { "a page starting at the end is empty but laid out", 8, 2, 8, PhrasePage::Slice { 8, 8 } },
        { "a page past the end is not laid out", 8, 3, 8, std::nullopt },
        { "no matches lays nothing out", 0, 1, 8, std::nullopt },
        { "page 0 counts as page 1", 20, 0, 8, PhrasePage::Slice { 0, 8 } },
        { "a negative page counts as page 1", 20, -5, 8, PhrasePage::Slice { 0, 8 } },
        { "page size 0 counts as 8", 20, 2, 0, PhrasePage::Slice { 8, 16 } },
        { "a huge page does not overflow", 20, std::numeric_limits<int>::max(), 24, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto slice = PhrasePage::pageSlice (c.matches, c.page, c.size);
        // Stops here on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ (slice.has_value(), c.slice.has_value());

        if (slice.has_value())
        {
            EXPECT_EQ (slice->start, c.slice->start);
            EXPECT_EQ (slice->end, c.slice->end);
        }
    }
}

TEST (PhrasePageTest, PadWidthsAndContentHeight)
{
    // The 20 is taken off before dividing: (500 - 20) / 2 = 240 and 480 / 6 = 80. Zero columns
    // must give 0 instead of a division by zero.
    EXPECT_EQ (PhrasePage::padWidth (500, 20, 2), 240);
    EXPECT_EQ (PhrasePage::padWidth (500, 20, 6), 80);
    EXPECT_EQ (PhrasePage::padWidth (500, 20, 0), 0);

    struct Case { int pads; int columns; int height; };
    // Every row of pads adds 47 to a base of 2: three pads in two columns need two rows, so 2 * 47
    // + 2 = 96. Without pads the height is the bare 45.
    const Case cases[] { { 3, 2, 96 }, { 8, 2, 190 }, { 24, 6, 190 }, { 1, 6, 49 }, { 0, 2, 45 } };

    for (const auto& c : cases)
        EXPECT_EQ (PhrasePage::contentHeight (c.pads, c.columns, 45.0f), c.height) << c.pads << " pads";
}
