#include "BaselineRatios.h"
#include "BenchRatios.h"

#include "bench/BenchDataFolder.h"
#include "core/PluginProcessor.h"
#include "core/notePitchBendCache.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;
constexpr int incomingEventsPerBlock = 64;
constexpr double loopTicks = 115200.0;     // 60 s at 120 bpm and 960 ticks per quarter
constexpr double noteLengthTicks = 480.0;  // an eighth note
constexpr double blockSeconds = benchBlockSize / benchSampleRate;
constexpr int padNotesPerStart = 64;
constexpr int firstPadKey = 24;
constexpr int numBenchPads = 4;

/** The processor's timer runs every 100 ms on the message thread: about every ninth block. */
constexpr int blocksPerTimerTick = (int) (0.1 / blockSeconds);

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

/** What any host does with a block without a plug-in: copy the events in, clear the audio. */
void runBaselineBlock (const juce::MidiBuffer& incoming, juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    midi.clear();
    midi.addEvents (incoming, 0, -1, 0);
    audio.clear();
    benchmark::DoNotOptimize (midi.getNumEvents());
}

const int baselineRegistered = bench::registerBaseline ("BM_ProcessBlock_", "BM_ProcessBlock_HostCopyBaseline");

/** Reports the time per block as a fraction of the block's real-time duration; the ratio
    to the baseline block comes from the closing table (medians of the same run). */
void reportBlockCounters (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations());
    state.counters["rt_fraction"] = BenchRatios::ratioTo (state, blockSeconds);
}

/** A processor prepared as a host would: 48 kHz, 512-sample blocks. */
std::unique_ptr<PalvestrumAudioProcessor> makePreparedProcessor()
{
    useTemporaryDataFolder();
    auto processor = std::make_unique<PalvestrumAudioProcessor>();
    processor->setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor->prepareToPlay (benchSampleRate, benchBlockSize);
    return processor;
}

/** What the editor does once it has cached pads: sizes the records, list room and MIDI
    buffers their starts by MIDI take. */
void reserveAsEditor (PalvestrumAudioProcessor& processor)
{
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    processor.reservePadStarts();
}

/** The processor's timer work after block number `block`, when its timer would run, out of
    the measured time (it runs on the message thread, not in a block). */
void runTimerAfter (int block, PalvestrumAudioProcessor& processor, benchmark::State& state)
{
    if (block % blocksPerTimerTick != blocksPerTimerTick - 1)
        return;

    state.PauseTiming();
    processor.tidyPlayingLists();
    state.ResumeTiming();
}

/** Pads of 64 notes each, every note with a bend and a volume curve of 8 points. */
void addBenchPads (PalvestrumAudioProcessor& processor, juce::Random& random)
{
    for (int pad = 0; pad < numBenchPads; ++pad)
    {
        auto notes = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
        juce::OwnedArray<notePitchBendCache> curves;

        for (int i = 0; i < padNotesPerStart; ++i)
        {
            auto* note = new ltMidi::ltMidiNote();
            note->id = pad * padNotesPerStart + i + 1;
            note->nKey = 48 + random.nextInt (48);
            note->nVelocity = 90;
            note->dStartTime = i * noteLengthTicks;
            note->dEndTime = note->dStartTime + noteLengthTicks;
            notes->add (note);

            for (const auto type : { 14, 7 })
            {
                auto* curve = new notePitchBendCache();
                curve->noteId = note->id;
                curve->controlType = type;

                for (int k = 0; k < 8; ++k)
                    curve->values.add (new juce::Point<float> ((float) k / 8.0f, random.nextFloat()));

                curves.add (curve);
            }
        }

        {
            const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
            processor.padNotes[pad] = notes.release();
        }

        const std::lock_guard<std::mutex> lock (processor.padPitchBendsMutex);
        processor.padPitchBends[pad].swapWith (curves);
    }

    reserveAsEditor (processor);
}
} // namespace

/** A looping playing list of N notes spread over a minute, tuning bends on, 64
    incoming events per block. */
static void BM_ProcessBlock_Notes (benchmark::State& state)
{
    auto processor = makePreparedProcessor();
    processor->isLoopEnabled = true;
    processor->clipLengthTicks = loopTicks;
    processor->isSanFenSunYiEnabled = true;

    juce::Random random (1234);
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);

        for (int i = 0; i < (int) state.range (0); ++i)
        {
            auto* note = new ltMidi::ltMidiNote();
            note->id = i + 1;
            note->nKey = 48 + random.nextInt (48);
            note->nVelocity = 90;
            note->dStartTime = random.nextDouble() * (loopTicks - noteLengthTicks);
            note->dEndTime = note->dStartTime + noteLengthTicks;
            processor->offlineNotes.add (note);
        }
    }

    const auto incoming = makeIncomingBlock();
    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvents (incoming, 0, -1, 0);
        processor->processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
    }

    reportBlockCounters (state);
    processor->releaseResources();
}
BENCHMARK (BM_ProcessBlock_Notes)->Arg (0)->Arg (100)->Arg (1000)->Arg (10000);

/** Every block starts a pad by MIDI (another of four, loop off): 64 note copies, 64
    arpeggio copies and 1024 controller events made, and the previous pad's records
    stopped and removed. The heaviest list work a block does. The pads are sized and the
    timer runs as in the plug-in, so the blocks take their records from the spares. */
static void BM_ProcessBlock_PadStartEveryBlock (benchmark::State& state)
{
    auto processor = makePreparedProcessor();
    juce::Random random (4321);
    addBenchPads (*processor, random);

    std::vector<juce::MidiBuffer> triggers ((size_t) numBenchPads);

    for (int pad = 0; pad < numBenchPads; ++pad)
    {
        triggers[(size_t) pad] = makeIncomingBlock();
        triggers[(size_t) pad].addEvent (juce::MidiMessage::noteOn (1, firstPadKey + pad, (juce::uint8) 100), 0);
    }

    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;
    int block = 0;

    for (auto _ : state)
    {
        midi.clear();
        midi.addEvents (triggers[(size_t) block % triggers.size()], 0, -1, 0);
        processor->processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
        runTimerAfter (block++, *processor, state);
    }

    reportBlockCounters (state);
    processor->releaseResources();
}
BENCHMARK (BM_ProcessBlock_PadStartEveryBlock);

/** Baseline: the host's own work on the same block, without the plug-in. */
static void BM_ProcessBlock_HostCopyBaseline (benchmark::State& state)
{
    const auto incoming = makeIncomingBlock();
    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (PalvestrumAudioProcessor::reservedMidiBytes);

    for (auto _ : state)
        runBaselineBlock (incoming, audio, midi);

    reportBlockCounters (state);
}
BENCHMARK (BM_ProcessBlock_HostCopyBaseline);

//==============================================================================
/** A chord of N notes on one tick, 128 of them with a pitch-bend and a volume curve, tuning
    on: the pad is started every 32 blocks and each start sends every note-on with its
    tuning bend in one block, then the curves' events, then the note-offs. Reports the
    99th-percentile block as a fraction of the block's real time, and the time per
    produced event, which must not grow with N. The pad is sized and the timer runs as in
    the plug-in. */
static void BM_ProcessBlock_DenseChord (benchmark::State& state)
{
    constexpr int blocksPerStart = 32;
    constexpr int notesWithCurves = 128;
    const auto chordSize = (int) state.range (0);

    auto processor = makePreparedProcessor();
    processor->isSanFenSunYiEnabled = true;
    juce::Random random (99);

    {
        auto notes = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
        juce::OwnedArray<notePitchBendCache> curves;

        for (int i = 0; i < chordSize; ++i)
        {
            auto* note = notes->add (new ltMidi::ltMidiNote());
            note->id = i + 1;
            note->nKey = 36 + i % 60;
            note->nVelocity = 90;
            note->dStartTime = 0.0;
            note->dEndTime = noteLengthTicks;

            if (i >= notesWithCurves)
                continue;

            for (const auto type : { 14, 7 })
            {
                auto* curve = curves.add (new notePitchBendCache());
                curve->noteId = note->id;
                curve->controlType = type;

                for (int k = 0; k < 8; ++k)
                    curve->values.add (new juce::Point<float> ((float) k / 8.0f, random.nextFloat()));
            }
        }

        {
            const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
            processor->padNotes[0] = notes.release();
            const std::lock_guard<std::mutex> curvesLock (processor->padPitchBendsMutex);
            processor->padPitchBends[0].swapWith (curves);
        }

        reserveAsEditor (*processor);
    }

    juce::MidiBuffer trigger;
    trigger.addEvent (juce::MidiMessage::noteOn (1, firstPadKey, (juce::uint8) 100), 0);

    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;
    std::vector<double> blockTimes;
    blockTimes.reserve (1 << 16);
    double producingSeconds = 0.0;
    long producedEvents = 0;
    int block = 0;

    for (auto _ : state)
    {
        midi.clear();

        if (block % blocksPerStart == 0)
            midi.addEvents (trigger, 0, -1, 0);

        const auto start = std::chrono::steady_clock::now();
        processor->processBlock (audio, midi);
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        blockTimes.push_back (seconds);
        producedEvents += midi.getNumEvents();
        producingSeconds += midi.getNumEvents() > 0 ? seconds : 0.0;
        benchmark::DoNotOptimize (midi.getNumEvents());
        runTimerAfter (block++, *processor, state);
    }

    std::sort (blockTimes.begin(), blockTimes.end());
    const auto p99 = blockTimes.empty() ? 0.0 : blockTimes[(size_t) ((double) (blockTimes.size() - 1) * 0.99)];

    reportBlockCounters (state);
    state.counters["p99_rt_fraction"] = p99 / blockSeconds;
    state.counters["worst_rt_fraction"] = blockTimes.empty() ? 0.0 : blockTimes.back() / blockSeconds;
    state.counters["ns_per_event"] = producedEvents > 0 ? producingSeconds * 1e9 / (double) producedEvents : 0.0;
    processor->releaseResources();
}
BENCHMARK (BM_ProcessBlock_DenseChord)->Arg (250)->Arg (1000)->Arg (4000);
