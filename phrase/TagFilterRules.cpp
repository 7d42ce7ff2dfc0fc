/*
 * Turns tag clicks into changes of the phrase filter and tells the caller whether anything was
 * written. Single-choice tags overwrite one field picked by kind and id range, user tags form a
 * list, and a package change resets both along with the paging.
 */
#include "phrase/TagFilterRules.h"

namespace ltPhrase::tagFilter
{
namespace
{
constexpr int phrasePageSize = 8;

juce::int32* fieldForKindZero (config::PhraseFilterContext& filter, int tagId)
{
    if (tagId >= firstPhraseTypeId && tagId <= lastPhraseTypeId)
        return &filter.phraseTypeTagID;

    if (tagId >= firstFeelId && tagId <= lastFeelId)
        return &filter.feelTagID;

    if (tagId >= firstMeterId && tagId <= lastMeterId)
        return &filter.meterTagID;

    // Ids between the ranges, such as 8 to 14, belong to no kind-0 field.
    return nullptr;
}
} // namespace

bool applyTagClick (config::PhraseFilterContext& filter, int model, int tagId, bool switchedOff)
{
    auto* field = model != 0 ? &filter.figureTypeTagID : fieldForKindZero (filter, tagId);

    if (field == nullptr)
        return false;

    // Switching off skips this test and writes "any" whichever id the field holds.
    if (*field == tagId && ! switchedOff)
        return false;

    *field = switchedOff ? config::PhraseFilterContext::anyTag : tagId;
    return true;
}

bool applyUserTagToggle (config::PhraseFilterContext& filter, int tagId, bool selected)
{
    const bool present = filter.userTagIDs.contains (tagId);

    // Adding only when absent keeps repeated selections from storing an id twice.
    if (selected && ! present)
    {
        filter.userTagIDs.add (tagId);
        return true;
    }

    if (! selected && present)
    {
        filter.userTagIDs.removeFirstMatchingValue (tagId);
        return true;
    }

    return false;
}

void resetForNewPackage (config::PhraseFilterContext& filter)
{
    filter.phraseTypeTagID = config::PhraseFilterContext::anyTag;
    filter.feelTagID = config::PhraseFilterContext::anyTag;
    filter.meterTagID = config::PhraseFilterContext::anyTag;
    filter.figureTypeTagID = config::PhraseFilterContext::anyTag;
    filter.userTagIDs.clear();
    // The old page may not exist in the new package's results.
    filter.pageNumber = 1;
    filter.pageSize = phrasePageSize;
}
} // namespace ltPhrase::tagFilter
