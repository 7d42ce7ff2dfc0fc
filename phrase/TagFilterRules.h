#pragma once

#include "core/PhraseFilterContext.h"

namespace ltPhrase::tagFilter
{
/** Row ids of the standard tags every package the program makes holds; the filter tells
    phrase-type, feel and meter clicks apart by them. Figure types lie between and are
    recognised by their kind. */
inline constexpr int firstPhraseTypeId = 1, lastPhraseTypeId = 7;
inline constexpr int firstFeelId = 15, lastFeelId = 18;
inline constexpr int firstMeterId = 19, lastMeterId = 23;

/**
    Applies a click on a type, feel or meter button to the filter.

    `model` is the clicked tag's kind as the bars report it (0 for phrase types, feel and
    meter; 1 for figure types); the field is chosen by kind and, for kind 0, by the tag id.
    A click that turned its button off writes "any" (-1). Returns true when the field was
    written and the phrase grid must be refilled; a kind-0 id outside the standard ranges,
    or a selecting click on the id the field already holds, changes nothing and returns
    false.
*/
bool applyTagClick (config::PhraseFilterContext& filter, int model, int tagId, bool switchedOff);

/**
    Adds a user tag to the filter's required tags when it was selected, or removes its first
    occurrence when it was deselected. Returns true when the list changed.
*/
bool applyUserTagToggle (config::PhraseFilterContext& filter, int tagId, bool selected);

/**
    The filter after another package was opened: every tag "any", no user tags, page 1 of
    8; whether only favourites are shown is kept.
*/
void resetForNewPackage (config::PhraseFilterContext& filter);
} // namespace ltPhrase::tagFilter
