#include "BinaryData.h"
#include "core/MidiClip.h"
#include "core/MidiFile.h"
#include "core/NoteListUtils.h"
#include "core/ltUndoManager.h"
#include "pianoroll/ContentsArea.h"
#include "slicer/KeyboardRows.h"
#include "slicer/RigthSideBar.h"
#include "slicer/SideBar.h"
#include "slicer/TrackPadLook.h"
#include "tests/RealWindow.h"
#include "tests/slicer/GridEditorAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
/** The keyboard column, the grid area and the track list side by side, wired as the
    piano-roll page and the editor wire them. */
struct SideBarsBesideGrid final : juce::Component
{
    SideBarsBesideGrid()
    {
        area.onViewPositionChanged = [this] (int x, int y) { column.setKeyboardViewPosition (x, y); };
        area.syncKeyboardZoom = [this] (float h, float v) { column.syncKeyboardZoom (h, v); };

        bindGridEditorAnswers (area.grid, column.keyboard, undo);

        addAndMakeVisible (column);
        addAndMakeVisible (area);
        addAndMakeVisible (tracks);
    }

    void resized() override
    {
        column.setBounds (0, 0, columnWidth, getHeight());
        area.setBounds (columnWidth, 0, getWidth() - columnWidth - trackListWidth, getHeight());
        tracks.setBounds (getWidth() - trackListWidth, 0, trackListWidth, getHeight());
    }

    static constexpr int columnWidth = 80;
    static constexpr int trackListWidth = 160;

    ltUndoManager undo;
    SideBar column;
    ContentsArea area { nullptr, nullptr };
    RigthSideBar tracks;
};

/** Runs of rows [start, end) of the image, inside [fromY, toY), where `isDark (y)` holds. */
std::vector<juce::Range<int>> darkRuns (int fromY, int toY, const std::function<bool (int)>& isDark)
{
    std::vector<juce::Range<int>> runs;
    int start = -1;

    for (int y = fromY; y <= toY; ++y)
    {
        const auto dark = y < toY && isDark (y);
        if (dark && start < 0)
            start = y;
        if (! dark && start >= 0)
        {
            // Runs touching the view's edges may be cut; single-pixel runs are separators.
            if (start > fromY && y < toY && y - start > 1)
                runs.push_back ({ start, y });
            start = -1;
        }
    }

    return runs;
}

/** The black-key rows as the keyboard shows them (black at its left edge) and as the grid
    shades them (darker rows, taking the median over several columns so time lines and notes
    do not count), both in the image's rows. */
struct KeyRowRuns
{
    std::vector<juce::Range<int>> keyboard, grid;
};

KeyRowRuns findKeyRowRuns (const juce::Image& image, const SideBarsBesideGrid& page)
{
    const auto viewTop = page.column.viewport.getY();
    const auto viewBottom = page.column.viewport.getBottom();

    KeyRowRuns runs;
    runs.keyboard = darkRuns (viewTop, viewBottom, [&] (int y) { return image.getPixelAt (1, y) == juce::Colours::black; });

    const auto gridLeft = page.area.getX() + 20;
    const auto gridWidth = page.area.getWidth() - 60;
    std::vector<float> medians ((size_t) image.getHeight(), 0.0f);
    for (int y = viewTop; y < viewBottom; ++y)
    {
        std::vector<float> samples;
        for (int i = 0; i < 15; ++i)
            samples.push_back (image.getPixelAt (gridLeft + gridWidth * i / 15 + 7, y).getBrightness());
        std::nth_element (samples.begin(), samples.begin() + 7, samples.end());
        medians[(size_t) y] = samples[7];
    }

    // The two most common shades are the white-key and the black-key rows.
    std::map<int, int> shadeCounts;
    for (int y = viewTop; y < viewBottom; ++y)
        ++shadeCounts[juce::roundToInt (medians[(size_t) y] * 255.0f)];

    std::vector<std::pair<int, int>> byCount (shadeCounts.begin(), shadeCounts.end());
    std::sort (byCount.begin(), byCount.end(), [] (auto a, auto b) { return a.second > b.second; });
    if (byCount.size() < 2)
        return runs;

    const auto threshold = (float) (byCount[0].first + byCount[1].first) * 0.5f / 255.0f;
    runs.grid = darkRuns (viewTop, viewBottom, [&] (int y) { return medians[(size_t) y] < threshold; });
    return runs;
}

//==============================================================================
/**
    The keyboard beside the grid and the track list showing the demo file, in a real window:
    the keyboard's black keys cover exactly the grid's black-key rows at two zooms and after
    a scroll, and the track pads show the demo's tracks.
*/
TEST (SideBarWindowTest, KeyboardRowsMeetGridRowsAndTrackListShowsTheDemoFile)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    SideBarsBesideGrid page;

    juce::MemoryInputStream stream (BinaryData::demo_mid, (size_t) BinaryData::demo_midSize, false);
    ltMidi::MidiFile demo;
    ASSERT_TRUE (demo.ParseStream (stream, 4));
    ASSERT_GT (demo.trackClips.size(), 0);

    RealWindow::TestWindow window ("Side bars", page, 1100, 640);
    ASSERT_NE (window.getPeer(), nullptr);

    page.tracks.setMidiFile (demo);

    const auto& first = *demo.trackClips[0]->getFirst();
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    ltMidi::copyNotes (first.notes, clip);
    juce::Array<int> params { first.clipIndex, first.numerator, first.denominator, first.lengthTicks,
                              (int) first.highestKey, (int) first.lowestKey, first.ticksPerQuarter, first.bpm, 0 };
    page.area.grid.loadNotesIntoGrid (clip, params);
    RealWindow::pump (200);

    // The track list: one pad per track of the demo, the first highlighted.
    ASSERT_EQ (page.tracks.panel.pads.size(), demo.trackClips.size());
    auto* pad = page.tracks.panel.pads[0];
    EXPECT_TRUE (pad->isSelected);
    EXPECT_EQ (pad->trackName, first.name);
    const auto padText = trackPadLook::textFor (0, first.name);
    EXPECT_TRUE (padText.startsWith (" 0.") || padText == " No name ") << padText;

    const auto checkRowsAndSave = [&] (const char* when, const char* fileName)
    {
        SCOPED_TRACE (when);
        const auto image = page.createComponentSnapshot (page.getLocalBounds(), false);
        RealWindow::savePng (image, fileName);

        const auto runs = findKeyRowRuns (image, page);
        ASSERT_GE (runs.keyboard.size(), 5u) << "black keys in view";
        ASSERT_EQ (runs.keyboard.size(), runs.grid.size());

        for (size_t i = 0; i < runs.keyboard.size(); ++i)
        {
            EXPECT_EQ (runs.keyboard[i].getStart(), runs.grid[i].getStart()) << "black key " << i;
            EXPECT_NEAR (runs.keyboard[i].getEnd(), runs.grid[i].getEnd(), 1) << "black key " << i;
        }

        // The track pad: light-blue fill with white text glyphs.
        const auto padArea = page.getLocalArea (pad, pad->getLocalBounds());
        auto fill = 0, text = 0;
        for (int y = padArea.getY(); y < padArea.getBottom(); ++y)
            for (int x = padArea.getX(); x < padArea.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                fill += p == juce::Colour (0xFF657F87) ? 1 : 0;
                text += p == juce::Colours::white ? 1 : 0;
            }
        EXPECT_GT (fill, padArea.getWidth() * padArea.getHeight() / 2);
        EXPECT_GT (text, 10) << "the track's text is drawn";
    };

    checkRowsAndSave ("zoom 1", "/tmp/korvanta-sidebars-zoom1.png");

    page.area.grid.zoomGridStepB (true);
    page.area.grid.zoomGridStepB (true);
    page.area.gridViewport.setViewPosition (0, page.area.gridViewport.getViewPositionY() + 95);
    RealWindow::pump (100);
    ASSERT_NEAR (page.area.grid.zoomY, 1.21f, 0.001f);
    checkRowsAndSave ("zoom 1.21, scrolled", "/tmp/korvanta-sidebars-zoomed.png");
}
} // namespace
