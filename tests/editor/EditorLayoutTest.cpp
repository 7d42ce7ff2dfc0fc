/*
 * Checks the pure layout arithmetic with plain sizes, without building an editor. One table covers
 * the cut of the window into its areas, and a second test the corner placement of the piano menu
 * button.
 */
#include <gtest/gtest.h>

#include "editor/EditorLayout.h"

using juce::Rectangle;

TEST (EditorLayoutTest, CutsFiveAreasAndTheFloatingPoint)
{
    struct Case
    {
        const char* why;
        int width, height;
        Rectangle<int> toolbar, footer, browser, trackList, page;
        juce::Point<int> centre;
    };

    // The floating point is the page's centre moved right by 0.2 of its width and up by 0.25 of
    // its height. For the 651 x 607 page the halves are 325 and 303, and the sum is cut last: 24 +
    // 303 - 151.75 = 175.25 gives 175, where cutting the product first would give 176.
    const Case cases[] {
        { "default window", 1200, 700, { 0, 0, 1200, 24 }, { 0, 680, 1200, 20 }, { 0, 24, 250, 656 },
          { 1100, 24, 100, 656 }, { 250, 24, 850, 656 }, { 250 + 425 + 170, 24 + 328 - 164 } },
        { "smallest window", 900, 600, { 0, 0, 900, 24 }, { 0, 580, 900, 20 }, { 0, 24, 250, 556 },
          { 800, 24, 100, 556 }, { 250, 24, 550, 556 }, { 635, 163 } },
        { "odd page size: integer halves, truncated products", 1001, 651, { 0, 0, 1001, 24 }, { 0, 631, 1001, 20 },
          { 0, 24, 250, 607 }, { 901, 24, 100, 607 }, { 250, 24, 651, 607 }, { 705, 175 } },
        { "smaller than the cuts", 300, 30, { 0, 0, 300, 24 }, { 0, 24, 300, 6 }, { 0, 24, 250, 0 }, { 250, 24, 50, 0 },
          { 250, 24, 0, 0 }, { 250, 24 } },
        { "empty window", 0, 0, {}, {}, {}, {}, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto areas = editor::layout::computeEditorAreas (c.width, c.height);
        EXPECT_EQ (areas.toolbar, c.toolbar);
        EXPECT_EQ (areas.footer, c.footer);
        EXPECT_EQ (areas.fileBrowser, c.browser);
        EXPECT_EQ (areas.trackList, c.trackList);
        EXPECT_EQ (areas.pianoRollPage, c.page);
        EXPECT_EQ (areas.floatingCentre, c.centre);
    }
}

TEST (EditorLayoutTest, PianoMenuButtonSitsInTheViewportsTopRightCorner)
{
    const Rectangle<int> viewport { 300, 100, 700, 400 };

    // The viewport's right edge is 300 + 700 = 1000. The button keeps 5 px from the right and the
    // top, and a true last argument moves it 8 px further left.
    EXPECT_EQ (editor::layout::placePianoMenuButton (viewport, 24, 18, false), Rectangle<int> (1000 - 24 - 5, 105, 24, 18));
    EXPECT_EQ (editor::layout::placePianoMenuButton (viewport, 24, 18, true), Rectangle<int> (1000 - 24 - 5 - 8, 105, 24, 18));
}
