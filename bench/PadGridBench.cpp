#include "BaselineRatios.h"
#include "BenchRatios.h"

#include "slicer/PianoSrollSettingPanelPadArea.h"


namespace
{
constexpr int benchPads = 32;         // the largest page: 4 x 8
constexpr int notesPerClip = 64;      // a busy bar of sixteenths in four voices
constexpr int benchClips = 200;
constexpr int areaWidth = 1600;
constexpr int areaHeight = 110;
constexpr double interfaceTickSeconds = 0.016;

/** A parsed-file stand-in: one track of dense one-bar clips, fixed seed. */
ltMidi::MidiFile& benchFile()
{
    static auto* file = []
    {
        auto* made = new ltMidi::MidiFile();
        auto* clips = made->trackClips.add (new juce::OwnedArray<ltMidi::MidiClip>());
        juce::Random random (1207);

        for (int k = 0; k < benchClips; ++k)
        {
            auto* clip = clips->add (new ltMidi::MidiClip());
            clip->lengthTicks = 384;

            for (int i = 0; i < notesPerClip; ++i)
            {
                auto* note = clip->notes.add (new ltMidi::ltMidiNote());
                note->nKey = 36 + random.nextInt (48);
                note->nVelocity = 100;
                note->dStartTime = k * 384.0 + (i / 4) * 24.0;
                note->dEndTime = note->dStartTime + 24.0;
            }
        }

        return made;
    }();

    return *file;
}

struct BenchPads
{
    BenchPads()
    {
        area.padsPanel.padGroups = benchPads / 4;
        area.padsPanel.padCount = benchPads;
        area.padsPanel.reSetButtons();
        area.setBounds (0, 0, areaWidth, areaHeight);
    }

    PianoSrollSettingPanelPadArea area { nullptr };
};

/** The floor for a frame: the pads' rounded rectangles and one thin rectangle per note, drawn directly. */
void paintBaselineFrame (juce::Image& image)
{
    juce::Graphics g (image);
    const auto cellWidth = areaWidth / (benchPads / 2), cellHeight = areaHeight / 2;

    for (int pad = 0; pad < benchPads; ++pad)
    {
        const juce::Rectangle<float> box ((float) ((pad % (benchPads / 2)) * cellWidth + 3), (float) ((pad / (benchPads / 2)) * cellHeight + 3),
                                          (float) cellWidth - 6.0f, (float) cellHeight - 6.0f);
        g.setColour (juce::Colours::grey);
        g.fillRoundedRectangle (box, 7.0f);
        g.setColour (juce::Colours::black);

        for (int i = 0; i < notesPerClip; ++i)
            g.fillRect (juce::Rectangle<float> (box.getX() + (float) (i / 4) * 6.0f, box.getY() + (float) (i % 40), 6.0f, 1.0f));
    }
}

const int baselineRegistered = bench::registerBaseline ("BM_PadGrid_", "BM_PadGrid_PaintBaseline");

/** Adds the fraction of the 16 ms interface tick; the ratio to the baseline frame comes
    from the closing table (medians of the same run). */
void reportCounters (benchmark::State& state)
{
    state.counters["fractionOf16ms"] = BenchRatios::ratioTo (state, interfaceTickSeconds);
}
} // namespace

//==============================================================================
static void BM_PadGrid_PaintBaseline (benchmark::State& state)
{
    juce::Image image (juce::Image::RGB, areaWidth, areaHeight, true);

    for (auto _ : state)
    {
        paintBaselineFrame (image);
        benchmark::ClobberMemory();
    }

    reportCounters (state);
}
BENCHMARK (BM_PadGrid_PaintBaseline)->UseRealTime()->Unit (benchmark::kMicrosecond);

/** Every pad of the largest page painted with its miniature: what a page turn redraws. */
static void BM_PadGrid_Paint32DensePads (benchmark::State& state)
{
    BenchPads bench;
    bench.area.setMidiFile (benchFile());
    juce::Image image (juce::Image::RGB, areaWidth, areaHeight, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        bench.area.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }

    reportCounters (state);
}
BENCHMARK (BM_PadGrid_Paint32DensePads)->UseRealTime()->Unit (benchmark::kMicrosecond);

/** Dealing a page of dense clips onto the pads: what a page turn or a new file costs before painting. */
static void BM_PadGrid_Deal32DenseClips (benchmark::State& state)
{
    BenchPads bench;
    auto& file = benchFile();
    int offset = 0;

    for (auto _ : state)
    {
        file.clipOffset = offset;
        offset = (offset + benchPads) % (benchClips - benchPads);
        bench.area.setMidiFile (file);
        benchmark::ClobberMemory();
    }

    reportCounters (state);
}
BENCHMARK (BM_PadGrid_Deal32DenseClips)->UseRealTime()->Unit (benchmark::kMicrosecond);
