#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase
{
/**
    One row of a phrase package's `Phrases` table, in memory: the eight integer columns in
    column order, then the texts. The name comes before the phrase text here although the
    query reads the text first.

    Owned by the juce::OwnedArray that receives it. Missing values (NULL) read as 0 and
    empty text.
*/
struct PhraseModel
{
    juce::int32 id = 0;          /**< the row's id; deletes and user-tag links refer to it */
    juce::int32 modelID = 0;     /**< 0 a phrase, 1 a figure */
    juce::int32 typeTagID = 0;   /**< its phrase-type (kind 0) or figure-type (kind 1) tag */
    juce::int32 FeelTagID = 0;   /**< its feel tag (kind 2) */
    juce::int32 MeterTagID = 0;  /**< its meter tag (kind 3) */
    juce::int32 Favorites = 0;   /**< 1 in the user's favourites, 0 not */
    juce::int32 ex1 = 0;         /**< resolution of the phrase text's ticks, in ticks per quarter note */
    juce::int32 ex2 = 0;         /**< kept as stored; 0 in new rows */
    juce::String phraseName;     /**< the name shown for the phrase */
    juce::String phease;         /**< the phrase text (see Phrase::getPhrase2) */
    juce::String Hash;           /**< lower-case hex SHA-256 of the phrase text; older built-in rows hold a decimal number */
    juce::String ex4;            /**< kept as stored; empty in new rows */
};
} // namespace ltPhrase
