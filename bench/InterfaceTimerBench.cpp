#include <benchmark/benchmark.h>

#include "bench/BaselineRatios.h"
#include "bench/BenchDataFolder.h"
#include "bench/BenchRatios.h"
#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "pianoroll/NoteGrid.h"

#include <memory>

namespace
{
/** The interface timer's period. */
constexpr double timerPeriodSeconds = 0.016;

/** An open editor showing a four-bar clip of 256 notes; optionally playing, with 16 notes
    held on the REC recorder (shown as buttons after the first tick, then growing). */
struct OpenEditor
{
    explicit OpenEditor (bool playingWithRecording)
    {
        useTemporaryDataFolder();
        processor = std::make_unique<PalvestrumAudioProcessor>();
        editor.reset (dynamic_cast<PalvestrumAudioProcessorEditor*> (processor->createEditor()));

        for (int i = 0; i < 256; ++i)
        {
            auto* note = clip.add (new ltMidi::ltMidiNote());
            note->id = i + 1;
            note->nKey = 48 + i % 24;
            note->dStartTime = i * 6.0;
            note->dEndTime = i * 6.0 + 5.0;
        }

        juce::Array<int> params { 0, 4, 4, 1536, 71, 48, 96, 120, 0 };
        grid().loadNotesIntoGrid (clip, params);
        grid().secondsPerTick = 60.0 / 120.0 / 96.0;
        processor->tickDuration = grid().secondsPerTick;

        if (! playingWithRecording)
            return;

        auto& recorder = *processor->recMidiRecorder;
        recorder.state = MidiRecorder::recordingState;
        {
            const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
            for (int i = 0; i < 16; ++i)
            {
                auto* record = recorder.recordedNotes.add (new ltMidi::ltMidiNote());
                record->id = 10000 + i;
                record->nKey = 60 + i;
                record->dStartTime = i * 12.0;
                record->dEndTime = i * 12.0 + 4.0;
            }
        }

        grid().isPlaying = true;
        editor->getInterfaceTimer().tick();
    }

    NoteGrid& grid() { return editor->getNoteGrid(); }

    void tick()
    {
        // The held notes grow with the playback clock.
        processor->playPosition = processor->playPosition.load() + timerPeriodSeconds;
        editor->getInterfaceTimer().tick();
    }

    std::unique_ptr<PalvestrumAudioProcessor> processor;
    std::unique_ptr<PalvestrumAudioProcessorEditor> editor;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
};

/** Ticks an open editor and reports each tick as a fraction of the 16 ms period. */
void runTicks (benchmark::State& state, bool playingWithRecording)
{
    OpenEditor open (playingWithRecording);

    for (auto _ : state)
        open.tick();

    state.counters["fractionOf16msTick"] = BenchRatios::ratioTo (state, timerPeriodSeconds);
}
} // namespace

/** One interface-timer tick with a playing clip and notes held on the REC recorder. */
static void BM_InterfaceTimer_TickPlayingWithRecNotes (benchmark::State& state)
{
    runTicks (state, true);
}
BENCHMARK (BM_InterfaceTimer_TickPlayingWithRecNotes)->UseRealTime()->Unit (benchmark::kMicrosecond);

/** The baseline: one tick of an open editor whose cursor stands and that records nothing. */
static void BM_InterfaceTimer_TickStandingBaseline (benchmark::State& state)
{
    runTicks (state, false);
}
BENCHMARK (BM_InterfaceTimer_TickStandingBaseline)->UseRealTime()->Unit (benchmark::kMicrosecond);

static const int interfaceTimerBaseline
    = bench::registerBaseline ("BM_InterfaceTimer_", "BM_InterfaceTimer_TickStandingBaseline");
