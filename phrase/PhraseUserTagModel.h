#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase
{
/**
    One row of a phrase package's `exPhrasesUserTags` table: a link between a phrase and
    one of the user tags it carries. Owned by the juce::OwnedArray that receives it.
*/
struct PhraseUserTagModel
{
    juce::int32 id = 0;         /**< the link's own id */
    juce::int32 PhrasesID = 0;  /**< the `id` of the linked `Phrases` row */
    juce::int32 tagID = 0;      /**< the `id` of the linked user tag (kind 4) in `Tags` */
};
} // namespace ltPhrase
