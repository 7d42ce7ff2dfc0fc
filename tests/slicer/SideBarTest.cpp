/*
 * Checks the piano roll's left column: a logo box on top and, below it, a scrolling keyboard that
 * follows the grid. The grid's area reports its view position and zoom through two callbacks, and
 * the column moves and resizes its keyboard to match. ColumnBesideGrid connects the two, and its
 * misalignment measures in page coordinates how far apart the rows of one key are, 0 being level.
 */
#include "core/InterfaceImages.h"
#include "pianoroll/ContentsArea.h"
#include "slicer/KeyboardRows.h"
#include "slicer/SideBar.h"

#include <gtest/gtest.h>

namespace
{
/** The keyboard column beside a content area, wired as the piano-roll page wires them:
    the grid's view position and zoom go to the column's two slots. */
struct ColumnBesideGrid
{
    // The callbacks are bound before any layout, so what the area reports while being sized
    // reaches the column too.
    ColumnBesideGrid()
    {
        area.onViewPositionChanged = [this] (int x, int y) { column.setKeyboardViewPosition (x, y); };
        area.syncKeyboardZoom = [this] (float h, float v) { column.syncKeyboardZoom (h, v); };

        page.addAndMakeVisible (column);
        page.addAndMakeVisible (area);
        page.setSize (880, 600);
        column.setBounds (0, 0, 80, 600);
        area.setBounds (80, 0, 800, 600);
    }

    /** Pixels by which the keyboard's row of `key` sits below the grid's row, in the page. */
    int misalignment (int key)
    {
        // The keyboard row uses the column's own zoomY and the grid row the grid's mapping, so a
        // zoom that fails to arrive shows as a difference.
        const auto keyboardY = page.getLocalPoint (&column.keyboard, juce::Point<int> (0, keyboardRows::rowForKey (key, 80, column.keyboard.zoomY).row.y)).y;
        const auto gridY = page.getLocalPoint (&area.grid, juce::Point<int> (0, area.grid.getMapping().keyToY (key))).y;
        return keyboardY - gridY;
    }

    juce::Component page;
    SideBar column;
    // Declared last and so destroyed first, while the column its callbacks point to still exists.
    ContentsArea area { nullptr, nullptr };
};

//==============================================================================
TEST (SideBarTest, LayoutPutsTheLogoOverTheKeyboardViewAndShowsTheTopRowFirst)
{
    SideBar column;
    column.setBounds (0, 0, 80, 400);

    EXPECT_EQ (column.topBox.getBounds(), juce::Rectangle<int> (0, 0, 80, 50));
    EXPECT_EQ (column.topBox.logo.getBounds(), juce::Rectangle<int> (0, 0, 80, 50));
    EXPECT_TRUE (column.topBox.logo.getImage().isValid()) << "the embedded logo decodes";
    EXPECT_EQ (column.viewport.getBounds(), juce::Rectangle<int> (0, 50, 80, 350));
    EXPECT_EQ (column.viewport.getViewedComponent(), &column.keyboard);
    // 128 keys of 20 pixels each make 2560.
    EXPECT_EQ (column.keyboard.getBounds(), juce::Rectangle<int> (0, 0, 80, 2560));
    EXPECT_FALSE (column.viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (column.viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (column.viewport.getMaximumVisibleWidth(), 80) << "no room kept for a scroll bar";

    // 30 is less than the logo's 50, so nothing remains for the keyboard.
    column.setBounds (0, 0, 80, 30);
    EXPECT_EQ (column.topBox.getHeight(), 30) << "a short column is all logo";
    EXPECT_EQ (column.viewport.getHeight(), 0);
}

TEST (SideBarTest, ClicksOverTheKeyboardReachTheColumn)
{
    SideBar column;
    column.setBounds (0, 0, 80, 400);
    // getComponentAt finds nothing in an invisible component.
    column.setVisible (true);

    EXPECT_EQ (column.getComponentAt (40, 200), &column);
}

TEST (SideBarTest, ZoomSetsTheKeyboardHeightAndKeepsItsView)
{
    SideBar column;
    column.setBounds (0, 0, 80, 400);
    column.setKeyboardViewPosition (0, 700);

    column.syncKeyboardZoom (2.5f, 1.5f);
    // 2560 x 1.5 = 3840; the horizontal zoom is stored but does not enter the height.
    EXPECT_EQ (column.keyboard.getHeight(), 3840);
    EXPECT_EQ (column.keyboard.zoomX, 2.5f);
    EXPECT_EQ (column.keyboard.zoomY, 1.5f);
    EXPECT_EQ (column.viewport.getViewPositionY(), 700);

    column.setBounds (0, 0, 90, 500);
    EXPECT_EQ (column.keyboard.getBounds(), juce::Rectangle<int> (0, -700, 90, 3840))
        << "a new layout keeps the zoomed height and the view";

    // The view is 500 - 50 = 450 high, so a keyboard of 3840 could scroll no further than 3390. It
    // grows to 4250 to reach 3800, and shrinks back once the position allows.
    column.setKeyboardViewPosition (0, 3800);
    EXPECT_EQ (column.keyboard.getBounds(), juce::Rectangle<int> (0, -3800, 90, 3800 + 450))
        << "blank room below the lowest key where the grid scrolls further";

    column.setKeyboardViewPosition (0, 100);
    EXPECT_EQ (column.keyboard.getBounds(), juce::Rectangle<int> (0, -100, 90, 3840));
    EXPECT_EQ (keyboardRows::keyboardHeightForZoom (-1.0f), 0);
}

TEST (SideBarTest, KeyboardRowsStayLevelWithTheGridRowsAsItScrollsAndZooms)
{
    ColumnBesideGrid h;

    const auto checkRows = [&h] (const char* when)
    {
        SCOPED_TRACE (when);
        // Takes both ends and three keys between, since an error in scale grows with the distance
        // from the top.
        for (const auto key : { 127, 96, 60, 33, 0 })
            EXPECT_EQ (h.misalignment (key), 0) << "key " << key;
    };

    checkRows ("first layout");

    h.area.gridViewport.setViewPosition (0, 900);
    checkRows ("scrolled");

    h.area.grid.zoomGridStepB (true);
    h.area.grid.zoomGridStepB (true);
    // If the zoom had not changed, the next checks would repeat the earlier ones.
    ASSERT_NE (h.area.grid.zoomY, 1.0f);
    EXPECT_EQ (h.column.keyboard.getHeight(), h.area.grid.getHeight());
    checkRows ("zoomed in twice");

    h.area.gridViewport.setViewPosition (0, 1500);
    checkRows ("zoomed and scrolled");

    for (int i = 0; i < 5; ++i)
        h.area.grid.zoomGridStepB (false);
    checkRows ("zoomed out");

    // Far past the end: the viewport stops at its last position, and the assertion makes sure
    // there was something left to scroll after zooming out.
    h.area.gridViewport.setViewPosition (0, 100000);
    ASSERT_GT (h.area.gridViewport.getViewPositionY(), 0);
    checkRows ("at the bottom, above the grid's scroll bar");

    h.page.setSize (900, 700);
    h.column.setBounds (0, 0, 80, 700);
    h.area.setBounds (80, 0, 820, 700);
    checkRows ("after a new layout");
}
} // namespace

TEST (SideBarTest, EveryColumnDrawsTheLogoAsAFreshHighQualityScale)
{
    SideBar first, second;
    first.setBounds (0, 0, 80, 400);
    second.setBounds (0, 0, 80, 400);

    // Stretched to 80 by 50 whatever the logo's own proportions.
    const auto expected = config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png")
                              .rescaled (80, 50, juce::Graphics::highResamplingQuality);
    ASSERT_TRUE (expected.isValid());

    for (auto* column : { &first, &second })
    {
        juce::Image image (juce::Image::ARGB, 80, 50, true);
        {
            juce::Graphics g (image);
            column->topBox.logo.paintEntireComponent (g, false);
        }

        // Counts mismatches so that a failure reports one number, not up to 4000 lines.
        int differ = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                differ += image.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differ, 0) << "pixels unlike the logo stretched to the logo's size";
    }
}
