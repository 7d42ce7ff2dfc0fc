/*
 * Turns the stored rows into one page of pads: filterRows picks the rows, pageSlice cuts one page
 * out of their count, and padWidth and contentHeight do the pixel arithmetic. Nothing is kept
 * between calls. The pointers filterRows returns refer to the caller's rows and hold only until
 * that list is changed or cleared.
 */
#include "phrase/PhrasePage.h"

#include <algorithm>

namespace ltPhrase::PhrasePage
{
namespace
{
bool matchesTag (juce::int32 wanted, juce::int32 actual) noexcept
{
    return wanted == config::PhraseFilterContext::anyTag || wanted == actual;
}

bool carriesAllUserTags (const PhraseModel& row, const juce::Array<int>& tagIds,
                         const juce::OwnedArray<PhraseUserTagModel>& links)
{
    // Each chosen tag needs a link of its own, and an empty choice accepts the row without looking
    // at the links.
    for (const int tagId : tagIds)
    {
        const bool linked = std::any_of (links.begin(), links.end(), [&] (const PhraseUserTagModel* link)
                                         { return link->PhrasesID == row.id && link->tagID == tagId; });

        if (! linked)
            return false;
    }

    return true;
}
} // namespace

juce::Array<const PhraseModel*> filterRows (const juce::OwnedArray<PhraseModel>& rows, bool showFigures,
                                           const config::PhraseFilterContext& filter,
                                           const juce::OwnedArray<PhraseUserTagModel>& links)
{
    juce::Array<const PhraseModel*> kept;

    for (const auto* row : rows)
    {
        const bool tagsMatch = showFigures
                                   ? matchesTag (filter.figureTypeTagID, row->typeTagID)
                                   : matchesTag (filter.phraseTypeTagID, row->typeTagID)
                                         && matchesTag (filter.feelTagID, row->FeelTagID)
                                         && matchesTag (filter.meterTagID, row->MeterTagID);

        if (! tagsMatch || ! carriesAllUserTags (*row, filter.userTagIDs, links))
            continue;

        if (filter.favoritesOnly && row->Favorites != 1)
            continue;

        kept.add (row);
    }

    return kept;
}

std::optional<Slice> pageSlice (int matches, int page, int pageSize) noexcept
{
    if (matches <= 0)
        return std::nullopt;

    const juce::int64 size = pageSize >= 1 ? pageSize : fallbackPageSize;
    const juce::int64 first = (juce::int64) std::max (page, 1) - 1;
    const juce::int64 start = first * size;

    // A start equal to `matches` passes: with 16 matches and 8 per page, page 3 gives the empty
    // slice [16, 16), while page 4 would start at 24 and gives nothing.
    if (start > matches)
        return std::nullopt;

    return Slice { (int) start, (int) std::min (start + size, (juce::int64) matches) };
}

int padWidth (int panelWidth, int horizontalMargin, int columns) noexcept
{
    // The pads' own side margins are not taken off here, so they use up part of horizontalMargin:
    // 620 px less 20 in 6 columns gives 100 px a pad, and 6 * 102 = 612 still fits one row.
    return columns > 0 ? (panelWidth - horizontalMargin) / columns : 0;
}

int contentHeight (int padCount, int columns, float padHeight) noexcept
{
    const int safeColumns = std::max (columns, 1);
    // A partly filled row counts in full: 7 pads in 2 columns make 4 rows, which at 45 px need 180
    // + 8 + 2 = 190.
    const int rows = padCount / safeColumns + (padCount % safeColumns != 0 ? 1 : 0);
    const int needed = (int) ((float) rows * padHeight + (float) (2 * padMarginPx * rows) + 2.0f);
    return std::max (needed, (int) padHeight);
}
} // namespace ltPhrase::PhrasePage
