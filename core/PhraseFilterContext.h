#pragma once

#include <juce_core/juce_core.h>

namespace config
{
/**
    The phrase window's filter: which tags a phrase must carry to be shown, and which page
    of the matches the phrase grid shows.

    The processor owns one for the life of the plug-in instance, so the choice survives
    closing the editor; the phrase window, its grid, its page control and its user-tag list
    hold a pointer to it and never own it. Message thread only.
*/
struct PhraseFilterContext
{
    /** Tag id meaning "any tag of this kind". */
    static constexpr juce::int32 anyTag = -1;

    juce::int32 phraseTypeTagID = anyTag;  /**< phrase-type tag a phrase must carry */
    juce::int32 feelTagID = anyTag;        /**< feel tag a phrase must carry */
    juce::int32 meterTagID = anyTag;       /**< meter tag a phrase must carry */
    juce::int32 figureTypeTagID = anyTag;  /**< figure-type tag, used while figures are shown */
    juce::Array<int> userTagIDs;           /**< user tags a phrase must all carry */
    bool favoritesOnly = false;            /**< keep only phrases marked as favourites */
    juce::int32 pageNumber = 1;            /**< page shown by the grid, counted from 1 */
    juce::int32 pageSize = 8;              /**< pads per page */
};
} // namespace config
