#include <benchmark/benchmark.h>

#include "bench/BenchDataFolder.h"
#include "core/PluginProcessor.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<PalvestrumAudioProcessor> makeProcessor()
{
    useTemporaryDataFolder();
    return std::make_unique<PalvestrumAudioProcessor>();
}

void paintInto (juce::Component& editor, juce::Image& image)
{
    juce::Graphics g (image);
    editor.paintEntireComponent (g, false);
}

/** Seconds of one paint of an open editor: the median of a few runs, once per process. */
double onePaintSeconds()
{
    static const double seconds = []
    {
        auto processor = makeProcessor();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        paintInto (*editor, image);
        std::vector<double> runs;

        for (int i = 0; i < 31; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            paintInto (*editor, image);
            runs.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        }

        std::sort (runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();

    return seconds;
}
} // namespace

//==============================================================================
/** What the host waits for when it opens the window: building every panel and the first
    paint of the whole window, as a ratio to one paint of an open editor. */
static void BM_Editor_OpenAndFirstPaint (benchmark::State& state)
{
    auto processor = makeProcessor();

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        paintInto (*editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }

    state.counters["ratioToOnePaint"] = benchmark::Counter (static_cast<double> (state.iterations()) * onePaintSeconds(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_Editor_OpenAndFirstPaint)->UseRealTime()->Unit (benchmark::kMillisecond);

/** The baseline: one paint of the whole window of an open editor. */
static void BM_Editor_PaintBaseline (benchmark::State& state)
{
    auto processor = makeProcessor();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        paintInto (*editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
BENCHMARK (BM_Editor_PaintBaseline)->UseRealTime()->Unit (benchmark::kMillisecond);
