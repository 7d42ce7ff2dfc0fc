#pragma once

#include "core/PhraseFilterContext.h"
#include "phrase/PhraseModel.h"
#include "phrase/PhraseUserTagModel.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace ltPhrase
{
/**
    Which stored phrases the phrase panel shows and how much room they take: the filter by
    type, feel, meter, user tags and favourites, the slice of one page, the pad width and
    the height of the laid-out pads. Plain functions over rows and numbers, so the rules
    hold without a window; PhrasePanel calls them on every layout.
*/
namespace PhrasePage
{
/** Pad columns for phrases; figures use `figureColumns`. */
inline constexpr int phraseColumns = 2;
inline constexpr int figureColumns = 6;

/** Page size used when a page size below 1 reaches the panel. */
inline constexpr int fallbackPageSize = 8;

/** Pixels around every pad (each side). */
inline constexpr int padMarginPx = 1;

/** The rows of `rows` that pass `filter`, in list order. `showFigures` selects the rule
    for figures (figure type only) instead of phrases (type, feel and meter). Every chosen
    user tag must be linked to a row; with tags chosen and no links at all, nothing
    passes. With `favoritesOnly`, only rows whose Favorites is exactly 1 stay. */
juce::Array<const PhraseModel*> filterRows (const juce::OwnedArray<PhraseModel>& rows, bool showFigures,
                                           const config::PhraseFilterContext& filter,
                                           const juce::OwnedArray<PhraseUserTagModel>& links);

/** Row indices [start, end) of one page. */
struct Slice
{
    int start = 0;
    int end = 0;
};

/** The page's rows among `matches` rows, or nothing when no page is laid out (no matches,
    or the page starts past the matches). A page starting exactly at the end is an empty
    page that is still laid out. A page below 1 counts as page 1 and a page size below 1 as
    `fallbackPageSize`; the arithmetic is 64-bit, so huge pages give nothing. */
std::optional<Slice> pageSlice (int matches, int page, int pageSize) noexcept;

/** Width of one pad: the width less the margin, shared by the columns (whole pixels). */
int padWidth (int panelWidth, int horizontalMargin, int columns) noexcept;

/** Height the laid-out pads need: their rows of pads plus their margins, at least one pad. */
int contentHeight (int padCount, int columns, float padHeight) noexcept;
} // namespace PhrasePage
} // namespace ltPhrase
