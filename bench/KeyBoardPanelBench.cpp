#include <benchmark/benchmark.h>

#include "BaselineRatios.h"
#include "slicer/KeyboardRows.h"
#include "slicer/SideBar.h"

namespace
{
constexpr int columnWidth = 80;
constexpr int columnHeight = 900; // a tall editor: the logo box and 850 px of keyboard

/** The keyboard column at a zoom, scrolled to the middle keys, with all four voice ranges shown. */
struct BenchColumn
{
    explicit BenchColumn (float zoomY)
    {
        column.keyboard.isScaleNote = [] (int) { return true; };
        column.keyboard.getVoiceRange = [] (int part) { return juce::Range<int> (36 + 12 * part, 60 + 12 * part); };
        column.setBounds (0, 0, columnWidth, columnHeight);
        column.syncKeyboardZoom (2.0f, zoomY);
        column.setKeyboardViewPosition (0, column.keyboard.getHeight() / 3);
    }

    SideBar column;
};

void paintColumn (SideBar& column, juce::Image& image)
{
    juce::Graphics g (image);
    column.paintEntireComponent (g, false);
}

/** The floor for a frame: the same image with the 128 key rows filled plain, as a keyboard
    that paints every row would do at least. */
void paintBaselineFrame (juce::Image& image)
{
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);

    for (int key = 0; key < 128; ++key)
    {
        g.setColour (key % 2 == 0 ? juce::Colours::white : juce::Colours::black);
        g.fillRect (0, (127 - key) * 20, columnWidth, 20);
    }
}

const int baselineRegistered = bench::registerBaseline ("BM_KeyBoardPanel_", "BM_KeyBoardPanel_PaintBaseline");
} // namespace

//==============================================================================
static void BM_KeyBoardPanel_PaintBaseline (benchmark::State& state)
{
    juce::Image image (juce::Image::RGB, columnWidth, columnHeight, true);

    for (auto _ : state)
    {
        paintBaselineFrame (image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_KeyBoardPanel_PaintBaseline)->UseRealTime()->Unit (benchmark::kMicrosecond);

/** The column as the user sees it, at the smallest zoom (every row in view), at zoom 1 and
    zoomed in to the largest zoom (a few rows in view). */
static void BM_KeyBoardPanel_PaintColumn (benchmark::State& state)
{
    const auto zoomY = static_cast<float> (state.range (0)) / 100.0f;
    BenchColumn bench (zoomY);
    juce::Image image (juce::Image::RGB, columnWidth, columnHeight, true);

    const auto view = bench.column.keyboard.getLocalArea (&bench.column.viewport, bench.column.viewport.getLocalBounds());
    const auto rows = keyboardRows::visibleRows (columnWidth, zoomY, view.getY(), view.getHeight()).size();

    for (auto _ : state)
    {
        paintColumn (bench.column, image);
        benchmark::ClobberMemory();
    }

    state.counters["rowsPainted"] = static_cast<double> (rows);
}
BENCHMARK (BM_KeyBoardPanel_PaintColumn)->Arg (28)->Arg (100)->Arg (314)->UseRealTime()->Unit (benchmark::kMicrosecond);
