#include <benchmark/benchmark.h>

#include "core/PluginProcessor.h"

#include <cstdlib>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;
constexpr int incomingEventsPerBlock = 64;
constexpr double loopTicks = 115200.0;     // 60 s at 120 bpm and 960 ticks per quarter
constexpr double noteLengthTicks = 480.0;  // an eighth note
constexpr double blockSeconds = benchBlockSize / benchSampleRate;

/** The processor sets up its data folder when it is made: keep that out of the user's. */
void useTemporaryDataFolder()
{
    static const auto folder = []
    {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvanta_bench_home");
        dir.createDirectory();
        ::setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", dir.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        return dir;
    }();

    juce::ignoreUnused (folder);
}

/** 32 note-ons and 32 note-offs outside the pad keys, spread over the block. */
juce::MidiBuffer makeIncomingBlock()
{
    juce::MidiBuffer events;

    for (int i = 0; i < incomingEventsPerBlock; ++i)
    {
        const auto key = 60 + (i / 2) % 32;
        const auto position = i * (benchBlockSize / incomingEventsPerBlock);

        if (i % 2 == 0)
            events.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), position);
        else
            events.addEvent (juce::MidiMessage::noteOff (1, key), position);
    }

    return events;
}

/** Reports the time per block as a fraction of the block's real-time duration. */
void reportRealTimeFraction (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations());
    state.counters["rt_fraction"] = benchmark::Counter ((double) state.iterations() * blockSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

/** A looping playing list of N notes spread over a minute, tuning bends on, 64
    incoming events per block. */
static void BM_ProcessBlock_Notes (benchmark::State& state)
{
    useTemporaryDataFolder();
    PalvestrumAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor.prepareToPlay (benchSampleRate, benchBlockSize);
    processor.isLoopEnabled = true;
    processor.clipLengthTicks = loopTicks;
    processor.isSanFenSunYiEnabled = true;

    juce::Random random (1234);
    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        for (int i = 0; i < (int) state.range (0); ++i)
        {
            auto* note = new ltMidi::ltMidiNote();
            note->id = i + 1;
            note->nKey = 48 + random.nextInt (48);
            note->nVelocity = 90;
            note->dStartTime = random.nextDouble() * (loopTicks - noteLengthTicks);
            note->dEndTime = note->dStartTime + noteLengthTicks;
            processor.offlineNotes.add (note);
        }
    }

    const auto incoming = makeIncomingBlock();
    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (PalvestrumAudioProcessor::reservedMidiBytes);

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvents (incoming, 0, -1, 0);
        processor.processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
    }

    reportRealTimeFraction (state);
    processor.releaseResources();
}
BENCHMARK (BM_ProcessBlock_Notes)->Arg (0)->Arg (100)->Arg (1000)->Arg (10000);

/** Baseline: what any host does with the same block, copying the 64 events and clearing
    the audio, without the plug-in. */
static void BM_ProcessBlock_HostCopyBaseline (benchmark::State& state)
{
    const auto incoming = makeIncomingBlock();
    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (PalvestrumAudioProcessor::reservedMidiBytes);

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvents (incoming, 0, -1, 0);
        audio.clear();
        benchmark::DoNotOptimize (midi.getNumEvents());
    }

    reportRealTimeFraction (state);
}
BENCHMARK (BM_ProcessBlock_HostCopyBaseline);
