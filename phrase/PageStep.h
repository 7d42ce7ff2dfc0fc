#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ltPhrase::paging
{
/** Pads per page of the phrase list, and the smallest size the page buttons accept. */
inline constexpr int phrasePageSize = 8;

/** Pads per page of the figure list. */
inline constexpr int figurePageSize = 24;

/** Reads a page-number field: empty, not a number or below 1 counts as page 1; a number
    too large for an int counts as the largest int. */
int readPageNumber (const juce::String& text);

/** Reads a page-size field: empty, not a number or below 1 counts as `fallbackSize`; a
    number too large for an int counts as the largest int. */
int readPageSize (const juce::String& text, int fallbackSize);

/** One press of the page buttons. */
struct Step
{
    int pageSize = phrasePageSize;  /**< the size to use; never below the minimum */
    bool sizeRaised = false;        /**< the typed size was unusable or below the minimum: show the minimum */
    int page = 1;                   /**< the page after the step, at least 1 */
    bool pageMoved = false;         /**< false when back was pressed on page 1: change no page */
};

/**
    Works out one page step from the two fields' texts. Back on page 1 (or below) gives
    `pageMoved` false; forward beyond the largest int stays there.
*/
Step step (const juce::String& sizeText, const juce::String& pageText, bool forward, int minPageSize);
} // namespace ltPhrase::paging
