/*
 * Times the project's MIDI parser on a large generated song and sets the result against JUCE's own
 * reader on identical bytes. The song is built in memory on first use and then shared, so no disk
 * access enters the timings. One benchmark times the JUCE read alone; the other runs both readers
 * in each iteration but reports only the parser's time, turning the collected samples into a ratio
 * of medians.
 */
#include <benchmark/benchmark.h>

#include "BaselineRatios.h"

#include "core/MidiFile.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>
#include <vector>

namespace
{
// Each track's channel is its index plus one, so 16 is the most that fits MIDI's channels 1 to 16.
constexpr int benchTracks = 16;
// Keep this a multiple of benchTracks: the division gives 12,500 notes per track, and the item
// counts assume that none are lost to rounding.
constexpr int benchNotes = 200000;
constexpr int benchTicksPerQuarter = 480;
constexpr int benchBarsPerClip = 4;

/** A large song written by juce::MidiFile: a conductor track with tempo changes every
    8 bars and meter changes (4/4, 3/4, 6/8, 5/4) every 16 bars, and 16 note tracks with
    200,000 notes in all (chords and overlaps included). Fixed seed, built once.
*/
const juce::MemoryBlock& benchFileBytes()
{
    // Both benchmarks fetch this before their loops, so the one-time build stays outside the
    // measured time.
    static const juce::MemoryBlock bytes = []
    {
        juce::Random random (20240501);
        juce::MidiFile file;
        file.setTicksPerQuarterNote (benchTicksPerQuarter);

        const int notesPerTrack = benchNotes / benchTracks;
        // Note starts advance by 0 to 239 ticks, about 120 on average, so 12,500 notes reach
        // roughly 1,500,000 ticks, the length the conductor events cover.
        const double songTicks = notesPerTrack * 120.0;
        const double bar = 4.0 * benchTicksPerQuarter;

        juce::MidiMessageSequence conductor;
        const std::pair<int, int> meters[] { { 4, 4 }, { 3, 4 }, { 6, 8 }, { 5, 4 } };
        int meterIndex = 0;

        for (double tick = 0.0; tick < songTicks; tick += 8 * bar)
        {
            conductor.addEvent (juce::MidiMessage::tempoMetaEvent (300000 + random.nextInt (500000)).withTimeStamp (tick));

            // The exact comparison works because ticks are whole multiples of 15,360, which a
            // double holds exactly; every second pass matches.
            if (std::fmod (tick, 16 * bar) == 0.0)
            {
                const auto& meter = meters[(size_t) (meterIndex++ % 4)];
                conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (meter.first, meter.second).withTimeStamp (tick));
            }
        }

        conductor.addEvent (juce::MidiMessage::keySignatureMetaEvent (-3, true).withTimeStamp (0));
        file.addTrack (conductor);

        for (int track = 0; track < benchTracks; ++track)
        {
            juce::MidiMessageSequence sequence;
            sequence.addEvent (juce::MidiMessage::textMetaEvent (3, "Track " + juce::String (track + 1)));
            double tick = 0.0;

            for (int n = 0; n < notesPerTrack; ++n)
            {
                // A step of 0 puts two notes on the same tick, forming a chord.
                tick += random.nextInt (240);
                const auto key = 36 + random.nextInt (60);
                // Lengths of 30 to 929 ticks often exceed the next step, which makes notes
                // overlap.
                const auto length = 30 + random.nextInt (900);
                const auto channel = track + 1;
                // Velocity starts at 1 because a note-on with velocity 0 counts as a note-off.
                sequence.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) (1 + random.nextInt (127))).withTimeStamp (tick));
                sequence.addEvent (juce::MidiMessage::noteOff (channel, key).withTimeStamp (tick + length));
            }

            sequence.sort();
            file.addTrack (sequence);
        }

        juce::MemoryOutputStream out;
        file.writeTo (out, 1);
        return out.getMemoryBlock();
    }();

    return bytes;
}

const int baselineRegistered = bench::registerBaseline ("BM_MidiFile_", "BM_MidiFile_ReadFromBaseline");

double secondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

/** Baseline: JUCE's reader alone, with matching note-offs created as the parser asks. */
void BM_MidiFile_ReadFromBaseline (benchmark::State& state)
{
    const auto& bytes = benchFileBytes();

    for (auto _ : state)
    {
        juce::MidiFile file;
        juce::MemoryInputStream in (bytes, false);
        benchmark::DoNotOptimize (file.readFrom (in, true));
    }

    state.SetItemsProcessed (state.iterations() * benchNotes);
}

/** The whole parse (read with matching note-offs, then cut into 4-bar clips), timed as
    the iteration; the baseline is timed alongside on the same bytes and the counter
    "ratio" is the median parse time / the median readFrom time.
*/
void BM_MidiFile_ParseAndSlice (benchmark::State& state)
{
    const auto& bytes = benchFileBytes();
    ltMidi::MidiFile parsed;
    std::vector<double> parseSeconds, readFromSeconds;

    for (auto _ : state)
    {
        {
            // The inner scope destroys the baseline's file before the parser's clock starts.
            juce::MidiFile baseline;
            juce::MemoryInputStream in (bytes, false);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize (baseline.readFrom (in, true));
            readFromSeconds.push_back (secondsSince (start));
        }

        juce::MemoryInputStream in (bytes, false);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (parsed.ParseStream (in, benchBarsPerClip));
        const auto elapsed = secondsSince (start);
        parseSeconds.push_back (elapsed);
        // With UseManualTime only this value counts, so the baseline read above is left out of the
        // reported time.
        state.SetIterationTime (elapsed);
    }

    state.SetItemsProcessed (state.iterations() * benchNotes);
    const auto baselineMedian = bench::median (readFromSeconds);
    // A parse median of 30 ms over a read median of 20 ms gives 1.5; a zero baseline gives 0
    // instead of a division by zero.
    state.counters["ratio"] = baselineMedian > 0.0 ? bench::median (parseSeconds) / baselineMedian : 0.0;
    state.counters["clipLists"] = parsed.trackClips.size();
}
} // namespace

BENCHMARK (BM_MidiFile_ReadFromBaseline)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_MidiFile_ParseAndSlice)->Unit (benchmark::kMillisecond)->UseManualTime();
