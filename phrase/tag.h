#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase
{
/**
    One row of a phrase package's `Tags` table, in memory.

    Lists of tags are juce::OwnedArray<tag>, which own and delete them. A plain value:
    reading it back from a package never fails, a NULL name reads as empty text.
*/
struct tag
{
    juce::int32 id = 0;        /**< the row's id; phrases and user-tag links refer to it */
    juce::String tagName;      /**< the name shown on the tag's button */
    juce::int32 modelID = 0;   /**< the tag kind, a sqliteManager::tagModel value */
};
} // namespace ltPhrase
