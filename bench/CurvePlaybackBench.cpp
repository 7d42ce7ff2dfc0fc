#include "BaselineRatios.h"
#include "BenchRatios.h"

#include "bench/BenchDataFolder.h"
#include "core/ConfigMidi.h"
#include "core/NoteCurveEvents.h"
#include "core/PluginProcessor.h"
#include "core/notePitchBendCache.h"
#include "editor/CurveWiring.h"
#include "pianoroll/NoteGrid.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockSize = 512;
constexpr double blockSeconds = benchBlockSize / benchSampleRate;

/** A pad of four bars of 4/4 at 960 ticks per quarter and 120 bpm: 8 s, 750 blocks. */
constexpr int padNotes = 1000;
constexpr double ticksPerQuarter = 960.0;
constexpr double clipTicks = 16.0 * ticksPerQuarter;
constexpr int firstPadKey = 24;

/** A curve of five markers, as the curve editor samples and thins it: about 60 samples. */
constexpr int samplesPerCurve = 61;
constexpr int markersPerCurve = 5;

constexpr double applyBudgetSeconds = 0.1;

/** Blocks between two runs of the processor's message-thread timer (100 ms). */
constexpr int timerBlocks = 9;

// The worst-block rows against the worst block of the same pad without curves; the rule
// registered first wins.
const int worstBaseline = bench::registerBaseline ("BM_CurvePlayback_WorstBlock",
                                                   "BM_CurvePlayback_WorstBlockNoCurvesBaseline/iterations:20");
const int playBaseline = bench::registerBaseline ("BM_CurvePlayback_", "BM_CurvePlayback_NoCurvesBaseline/iterations:20");
const int playBudget = bench::registerBudget ("BM_CurvePlayback_", blockSeconds);
const int applyBaseline = bench::registerBaseline ("BM_CurveApply_", "BM_CurveApply_CopyListsBaseline");
const int applyBudget = bench::registerBudget ("BM_CurveApply_", applyBudgetSeconds);

using Samples = juce::Array<juce::Point<float>>;
using Markers = juce::Array<juce::Point<int>>;

/** One note of the pad with its four curves (bend, modulation, pan, volume). */
struct CurvedNote
{
    ltMidi::ltMidiNote note;
    Samples curves[4];
    Markers markers[4];
};

/** 1,000 notes over the clip, an eighth to a half note long, each with four wave-shaped
    curves; fixed seed. */
const std::vector<CurvedNote>& benchPad()
{
    static const auto pad = []
    {
        std::vector<CurvedNote> notes ((size_t) padNotes);
        juce::Random random (240612);

        for (int i = 0; i < padNotes; ++i)
        {
            auto& n = notes[(size_t) i];
            n.note.id = i + 1;
            n.note.nKey = 36 + random.nextInt (60);
            n.note.nVelocity = 90;
            n.note.channel = 1 + random.nextInt (4);
            n.note.dStartTime = (double) random.nextInt ((int) (clipTicks - 2.0 * ticksPerQuarter));
            n.note.dEndTime = n.note.dStartTime + ticksPerQuarter * (0.5 + 1.5 * random.nextDouble());

            for (int c = 0; c < 4; ++c)
            {
                const auto phase = random.nextFloat() * juce::MathConstants<float>::twoPi;

                for (int k = 0; k < samplesPerCurve; ++k)
                {
                    const auto x = (float) k / (float) (samplesPerCurve - 1);
                    n.curves[c].add ({ x, 0.5f + 0.45f * std::sin (phase + x * juce::MathConstants<float>::twoPi) });
                }

                for (int k = 0; k < markersPerCurve; ++k)
                    n.markers[c].add ({ k * 117, random.nextInt (290) });
            }
        }

        // A clip's notes in start order, as the slicer deals them.
        std::sort (notes.begin(), notes.end(), [] (const auto& a, const auto& b) { return a.note.dStartTime < b.note.dStartTime; });
        return notes;
    }();

    return pad;
}

std::unique_ptr<PalvestrumAudioProcessor> makePreparedProcessor()
{
    useTemporaryDataFolder();
    auto processor = std::make_unique<PalvestrumAudioProcessor>();
    processor->setRateAndBufferSizeDetails (benchSampleRate, benchBlockSize);
    processor->prepareToPlay (benchSampleRate, benchBlockSize);
    processor->ticksPerQuarter = ticksPerQuarter;
    processor->bpm = 120.0;
    return processor;
}

/** Stores the pad for a start by MIDI note: its notes in the pad cache, its curves in the
    pad curve store. */
void storePad (PalvestrumAudioProcessor& processor, bool withCurves)
{
    auto notes = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
    juce::OwnedArray<notePitchBendCache> curves;

    for (const auto& n : benchPad())
    {
        notes->add (new ltMidi::ltMidiNote (n.note));

        for (int c = 0; withCurves && c < 4; ++c)
        {
            auto* record = curves.add (new notePitchBendCache());
            record->noteId = n.note.id;
            record->controlType = config::midi::curveTypeOrder[c];

            for (const auto& sample : n.curves[c])
                record->values.add (new juce::Point<float> (sample));
        }
    }

    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        processor.padNotes[0] = notes.release();
    }

    const std::lock_guard<std::mutex> lock (processor.padPitchBendsMutex);
    processor.padPitchBends[0].swapWith (curves);
}

/** What a pad click does on the message thread: what plays stops, the pad's notes join the
    playing list with their curves' events, the clock starts over. */
void startPadAsTheEditorDoes (PalvestrumAudioProcessor& processor, bool withCurves)
{
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    for (auto* list : { &processor.offlineNotes, &processor.previewNotes })
        for (auto* record : *list)
            record->StopNow = true;

    for (const auto& n : benchPad())
    {
        processor.offlineNotes.add (new ltMidi::ltMidiNote (n.note));

        for (int c = 0; withCurves && c < 4; ++c)
            ltMidi::NoteCurveEvents::append (processor.previewNotes, n.note, config::midi::curveTypeOrder[c], n.curves[c]);
    }

    processor.indexControllerEvents();
    processor.playPosition = 0.0;
    processor.isStartPositionSet = false;
}

enum class Start { byEditor, byMidiNote };

/** The processor time of this thread: on a machine busy with other work, a block's wall
    time also holds the time the scheduler gave to others. */
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

/** Plays the pad from its start to its end, one block per step; `onBlock` gets each
    block's processing time in seconds. */
template <typename OnBlock>
void playPadOnce (PalvestrumAudioProcessor& processor, Start start, bool withCurves, OnBlock&& onBlock)
{
    juce::AudioBuffer<float> audio (2, benchBlockSize);
    juce::MidiBuffer midi;

    if (start == Start::byEditor)
        startPadAsTheEditorDoes (processor, withCurves);

    const auto blocks = (int) std::ceil (clipTicks / ticksPerQuarter * 0.5 / blockSeconds) + 2;

    for (int block = 0; block < blocks; ++block)
    {
        midi.clear();

        if (block == 0 && start == Start::byMidiNote)
            midi.addEvent (juce::MidiMessage::noteOn (1, firstPadKey, (juce::uint8) 100), 0);

        const auto begin = threadSeconds();
        processor.processBlock (audio, midi);
        onBlock (threadSeconds() - begin);
        benchmark::DoNotOptimize (midi.getNumEvents());

        // The processor's timer, on the message thread, every 100 ms.
        if (block % timerBlocks == timerBlocks - 1)
            processor.tidyPlayingLists();
    }
}

/** Time per block, averaged over whole passes through the pad (start included). */
void runMeanBlock (benchmark::State& state, Start start, bool withCurves)
{
    auto processor = makePreparedProcessor();

    if (start == Start::byMidiNote)
        storePad (*processor, withCurves);

    for (auto _ : state)
    {
        double seconds = 0.0;
        int blocks = 0;
        playPadOnce (*processor, start, withCurves, [&] (double s) { seconds += s; ++blocks; });
        state.SetIterationTime (seconds / juce::jmax (1, blocks));
    }

    state.counters["rt_fraction"] = BenchRatios::ratioTo (state, blockSeconds);
    processor->releaseResources();
}

/** The slowest block of each pass through the pad (start included). */
void runWorstBlock (benchmark::State& state, Start start, bool withCurves)
{
    auto processor = makePreparedProcessor();

    if (start == Start::byMidiNote)
        storePad (*processor, withCurves);

    for (auto _ : state)
    {
        double worst = 0.0;
        playPadOnce (*processor, start, withCurves, [&] (double s) { worst = juce::jmax (worst, s); });
        state.SetIterationTime (worst);
    }

    state.counters["rt_fraction"] = BenchRatios::ratioTo (state, blockSeconds);
    processor->releaseResources();
}
} // namespace

/** The same pad without curves, started from the editor: the baseline of the playback rows. */
static void BM_CurvePlayback_NoCurvesBaseline (benchmark::State& state)
{
    runMeanBlock (state, Start::byEditor, false);
}
BENCHMARK (BM_CurvePlayback_NoCurvesBaseline)->UseManualTime()->Iterations (20);

/** A pad of 1,000 notes with four curves each (about 244,000 controller events), started
    from the editor: the mean block, as a fraction of a 512-sample block at 48 kHz. */
static void BM_CurvePlayback_MeanBlockStartedByEditor (benchmark::State& state)
{
    runMeanBlock (state, Start::byEditor, true);
}
BENCHMARK (BM_CurvePlayback_MeanBlockStartedByEditor)->UseManualTime()->Iterations (20);

/** The same pad started by its MIDI note, with its curves from the pad curve store. */
static void BM_CurvePlayback_MeanBlockStartedByMidiNote (benchmark::State& state)
{
    runMeanBlock (state, Start::byMidiNote, true);
}
BENCHMARK (BM_CurvePlayback_MeanBlockStartedByMidiNote)->UseManualTime()->Iterations (20);

/** The slowest block of a pass through the pad without curves, started by its MIDI note: the
    baseline of the worst-block rows. */
static void BM_CurvePlayback_WorstBlockNoCurvesBaseline (benchmark::State& state)
{
    runWorstBlock (state, Start::byMidiNote, false);
}
BENCHMARK (BM_CurvePlayback_WorstBlockNoCurvesBaseline)->UseManualTime()->Iterations (20);

/** The slowest block of a pass through the pad started from the editor. */
static void BM_CurvePlayback_WorstBlockStartedByEditor (benchmark::State& state)
{
    runWorstBlock (state, Start::byEditor, true);
}
BENCHMARK (BM_CurvePlayback_WorstBlockStartedByEditor)->UseManualTime()->Iterations (20);

/** The slowest block of a pass through the pad started by its MIDI note. */
static void BM_CurvePlayback_WorstBlockStartedByMidiNote (benchmark::State& state)
{
    runWorstBlock (state, Start::byMidiNote, true);
}
BENCHMARK (BM_CurvePlayback_WorstBlockStartedByMidiNote)->UseManualTime()->Iterations (20);

//==============================================================================
namespace
{
/** A grid showing the 1,000 notes, all selected, the first drawn with four curves and taken
    as the copy source; the curve editor closed. */
struct ApplyBench final : public CurveWiringContext
{
    ApplyBench()
    {
        processor = makePreparedProcessor();
        wiring = std::make_unique<CurveWiring> (*processor, *this);

        for (const auto& n : benchPad())
            clip.add (new ltMidi::ltMidiNote (n.note));

        grid.setBounds (0, 0, 1920 * 4, 2560);
        grid.getTempo = [] { return 120; };
        grid.onGridNotesRendered = [] (juce::Array<int>) {};
        grid.isSlashModeOn = [] { return false; };
        wiring->bindGridRecord (grid);

        juce::Array<int> params { 0, 4, 4, (int) clipTicks, 96, 36, (int) ticksPerQuarter, 120, 0 };
        grid.renderNotes (clip, params);

        auto& source = *grid.noteButtonManager.buttons.getFirst();

        for (int c = 0; c < 4; ++c)
        {
            *source.curves().pointsOf (config::midi::curveTypeOrder[c]) = benchPad().front().markers[c];
            *source.curves().curveOf (config::midi::curveTypeOrder[c]) = benchPad().front().curves[c];
        }

        grid.noteButtonManager.userSelectedArray.add (&source);
        wiring->takeCcCopySource();

        for (auto* button : grid.noteButtonManager.buttons)
            grid.noteButtonManager.userSelectedArray.addIfNotAlreadyThere (button);
    }

    ~ApplyBench() override
    {
        processor->releaseResources();
    }

    /** What the audio thread does with the stopped events between two copies. */
    void dropStoppedEvents()
    {
        juce::AudioBuffer<float> audio (2, benchBlockSize);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
    }

    NoteGrid* findNoteGrid() override { return &grid; }
    juce::Array<MidiClipButton*> findPads() override { return {}; }
    NoteButton* curveEditorNote() override { return nullptr; }
    NoteButton* curveEditorMarkedNote() override { return nullptr; }
    int curveEditorType() override { return config::midi::PitchBend; }
    bool hasSelectedCurveMarkers() override { return false; }
    void waitForCurveEditorUpdate() override {}
    void emptyCurveEditorPanel() override {}

    std::unique_ptr<PalvestrumAudioProcessor> processor;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    NoteGrid grid { nullptr, nullptr };
    std::unique_ptr<CurveWiring> wiring;
};
} // namespace

/** Shift+X on 1,000 selected notes: the source's four curves copied onto each, their
    events queued and their curves stored. Against the 100 ms a user waits at most. */
static void BM_CurveApply_CopyAllTo1000SelectedNotes (benchmark::State& state)
{
    ApplyBench bench;

    for (auto _ : state)
    {
        bench.grid.gridCommandB();

        state.PauseTiming();
        bench.dropStoppedEvents();
        state.ResumeTiming();
    }

    state.SetItemsProcessed (state.iterations() * padNotes);
}
BENCHMARK (BM_CurveApply_CopyAllTo1000SelectedNotes)->Unit (benchmark::kMillisecond);

/** Baseline: the source's eight lists copied into 1,000 notes' lists, nothing else. */
static void BM_CurveApply_CopyListsBaseline (benchmark::State& state)
{
    const auto& source = benchPad().front();
    std::vector<NoteButton::CurveLists> lists ((size_t) padNotes);

    for (auto _ : state)
    {
        for (auto& target : lists)
        {
            for (int c = 0; c < 4; ++c)
            {
                *target.pointsOf (config::midi::curveTypeOrder[c]) = source.markers[c];
                *target.curveOf (config::midi::curveTypeOrder[c]) = source.curves[c];
            }
        }

        benchmark::DoNotOptimize (lists.data());
    }

    state.SetItemsProcessed (state.iterations() * padNotes);
}
BENCHMARK (BM_CurveApply_CopyListsBaseline)->Unit (benchmark::kMillisecond);
