#include <benchmark/benchmark.h>

#include "bench/BenchDataFolder.h"
#include "bench/BaselineRatios.h"
#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"

#include <algorithm>
#include <memory>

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

/** A one-track file of 16 one-bar clips, eight notes each, written once per process. */
juce::File sixteenClipFile()
{
    static const auto file = []
    {
        useTemporaryDataFolder();
        const auto target = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("korvanta_bench_home").getChildFile ("sixteen-clips.mid");
        constexpr int ticksPerQuarter = 96;
        juce::MidiMessageSequence track;

        for (int bar = 0; bar < 16; ++bar)
            for (int step = 0; step < 8; ++step)
            {
                const auto start = (bar * 8 + step) * ticksPerQuarter / 2.0;
                const auto key = 48 + (bar * 5 + step * 3) % 36;
                track.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), start);
                track.addEvent (juce::MidiMessage::noteOff (1, key), start + ticksPerQuarter / 2.0 - 1);
            }

        track.updateMatchedPairs();
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (ticksPerQuarter);
        midi.addTrack (track);
        target.deleteFile();
        juce::FileOutputStream out (target);
        midi.writeTo (out);
        return target;
    }();

    return file;
}

const int openBaseline = bench::registerBaseline ("BM_Editor_OpenAndFirstPaint", "BM_Editor_PaintBaseline");
const int openWithFileBaseline = bench::registerBaseline ("BM_Editor_OpenWith16PadFileAndFirstPaint",
                                                          "BM_Editor_PaintWith16PadFileBaseline");

/** Opens an editor and loads the 16-clip file into it, as a user who picked it would. */
std::unique_ptr<PalvestrumAudioProcessorEditor> openEditorWithFile (PalvestrumAudioProcessor& processor)
{
    std::unique_ptr<PalvestrumAudioProcessorEditor> editor (dynamic_cast<PalvestrumAudioProcessorEditor*> (processor.createEditor()));
    editor->getFileBrowser().openMidiFile (sixteenClipFile());
    return editor;
}
} // namespace

//==============================================================================
/** What the host waits for when it opens the window: building every panel and the first
    paint of the whole window; the closing table divides it by one paint of an open editor. */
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

/** Opening the window on a file that fills all 16 pads: building every panel, dealing the
    clips onto the pads and the first paint; the closing table divides it by one paint of that
    same editor. */
static void BM_Editor_OpenWith16PadFileAndFirstPaint (benchmark::State& state)
{
    auto processor = makeProcessor();

    {
        const auto editor = openEditorWithFile (*processor);
        const auto& pads = editor->getPadPanel().pads;

        if (pads.size() < 16 || std::any_of (pads.begin(), pads.begin() + 16, [] (auto* pad) { return pad->notes.isEmpty(); }))
            state.SkipWithError ("the file does not fill every pad");
    }

    for (auto _ : state)
    {
        auto editor = openEditorWithFile (*processor);
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        paintInto (*editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
BENCHMARK (BM_Editor_OpenWith16PadFileAndFirstPaint)->UseRealTime()->Unit (benchmark::kMillisecond);

/** The baseline of the 16-pad opening: one paint of the whole window of that editor. */
static void BM_Editor_PaintWith16PadFileBaseline (benchmark::State& state)
{
    auto processor = makeProcessor();
    auto editor = openEditorWithFile (*processor);
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        paintInto (*editor, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
BENCHMARK (BM_Editor_PaintWith16PadFileBaseline)->UseRealTime()->Unit (benchmark::kMillisecond);
