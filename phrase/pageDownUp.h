#pragma once

#include "core/PhraseFilterContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    The paging strip of the phrase window: the number of phrases and figures of the open
    package, the page-size field, "<", the page-number field and ">".

    The strip writes the page and page size into the filter and reports a page change
    through `onPageChanged`; the window hands both to the phrase grid and refills it. Page
    numbers count from 1: an empty, non-numeric or zero page field counts as page 1, and a
    page size typed below 1 counts as 8, so the grid is never asked for page 0. The page
    buttons raise a size below `minPageSize` to it. Paging past the last page gives an
    empty grid. Fields and buttons never take more than 130 pixels of width.

    Message thread only.
*/
class pageDownUp final : public juce::Component
{
public:
    /** `filterContext` is not owned and may be null (nothing is stored then). */
    explicit pageDownUp (config::PhraseFilterContext* filterContext);
    ~pageDownUp() override = default;

    /** One page forward or back; nothing when `onPageChanged` is not bound, and nothing
        but the size check when going back from page 1. */
    void pageFan (bool forward);

    /** Goes back to page 1 with `pageSize` pads per page, as after a package load or a
        switch between phrases and figures: writes the size and page 2 into the fields and
        runs the back step, which stores both in the filter and raises `onPageChanged`. */
    void returnToFirstPage (int pageSize);

    /** Sets `total` and shows it in the label (the owner's count of phrases and figures). */
    void setTotal (int newTotal);

    int minPageSize = 8;       /**< smallest page size the page buttons accept */
    int total = 0;             /**< number shown in totalLabel */
    config::PhraseFilterContext* filterContext = nullptr;

    juce::Label totalLabel;
    juce::TextEditor pageSizeEditor;
    juce::TextEditor pageEditor;
    juce::TextButton previousButton { "<" };
    juce::TextButton nextButton { ">" };

    /** Raised by a page step and by typing a page number: (forward, page size, page). */
    std::function<void (bool forward, int pageSize, int page)> onPageChanged;

    /** Widest strip the fields and buttons use, in pixels. */
    static constexpr int maxStripWidth = 130;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    void pageSizeTyped();
    void pageTyped();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (pageDownUp)
};
} // namespace ltPhrase
