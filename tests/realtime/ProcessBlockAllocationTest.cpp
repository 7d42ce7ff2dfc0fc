// Part of the heap-counting program (HeapCallCounter): the calls the audio thread makes
// and the blocks a release must give back.

#include <gtest/gtest.h>

#include "tests/LockHolder.h"
#include "tests/realtime/HeapCallCounter.h"

#include "tests/JuceTestMain.h"

#include "core/ConfigMidi.h"
#include "core/NoteCurveEvents.h"
#include "core/PluginProcessor.h"
#include "core/notePitchBendCache.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/TestNotes.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace
{
constexpr double testSampleRate = 48000.0;
constexpr int maxBlockSize = 1024;

/** Block sizes cycled through: hosts vary them and may hand over empty blocks. */
constexpr int blockSizes[] = { 512, 0, 37, 1024, 256, 512 };

/** One incoming event. */
struct In
{
    juce::uint8 bytes[3];
    int position = 0;
};

/** A new note for a list that takes ownership of it. */
ltMidi::ltMidiNote* makeNote (int id, int key, double startTicks, double endTicks, int channel = 1)
{
    return new ltMidi::ltMidiNote (testNotes::make ({ id, key, startTicks, endTicks, channel }));
}

/** What one block of a scenario gets: its incoming events, and what the editor does
    (on its own thread's behalf) just before it. */
struct Block
{
    std::vector<In> incoming;
    std::function<void (PalvestrumAudioProcessor&)> editorBefore;
    bool isListLockBusy = false;
    bool isRecorderLockBusy = false;
};

/** The events that came out of a scenario's blocks, by kind. */
struct EventTally
{
    int noteOns = 0;
    int noteOffs = 0;
    int others = 0;   // controllers and pitch bends

    void add (const juce::MidiBuffer& midi)
    {
        for (const auto metadata : midi)
        {
            const auto status = metadata.data[0] & 0xf0;

            if (status == 0x90 && metadata.numBytes >= 3 && metadata.data[2] > 0)
                ++noteOns;
            else if (status == 0x80 || status == 0x90)
                ++noteOffs;
            else
                ++others;
        }
    }
};

struct Scenario
{
    const char* why;
    std::function<void (PalvestrumAudioProcessor&)> setUp;
    std::vector<Block> blocks;
    std::function<void (PalvestrumAudioProcessor&)> check;
    int blockSize = 0;   // every block this long; 0 cycles through blockSizes
    std::function<void (const EventTally&)> checkOutput = nullptr;
};

/** A pad of `numNotes` notes `spacing` ticks apart (a quarter by default), the first
    `numWithCurves` of them (all by default) with a bend and a volume curve. */
void addPad (PalvestrumAudioProcessor& p, int padIndex, int numNotes, int firstId,
             double spacing = 240.0, int numWithCurves = -1)
{
    {
        const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
        auto list = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();

        for (int i = 0; i < numNotes; ++i)
            list->add (makeNote (firstId + i, 48 + i % 24, i * spacing, i * spacing + 200.0));

        p.padNotes[padIndex] = list.release();
    }

    const std::lock_guard<std::mutex> lock (p.padPitchBendsMutex);

    for (int i = 0; i < (numWithCurves < 0 ? numNotes : numWithCurves); ++i)
    {
        for (const auto type : { 14, 7 })
        {
            auto* curve = new notePitchBendCache();
            curve->noteId = firstId + i;
            curve->controlType = type;
            curve->values.add (new juce::Point<float> (0.0f, 0.5f));
            curve->values.add (new juce::Point<float> (0.5f, 1.0f));
            p.padPitchBends[padIndex].add (curve);
        }
    }
}

std::vector<Block> repeatBlocks (int count, std::function<std::vector<In> (int)> incomingOf)
{
    std::vector<Block> blocks;

    for (int i = 0; i < count; ++i)
        blocks.push_back ({ incomingOf (i), nullptr, false });

    return blocks;
}

/** A thousand notes `spacing` ticks apart (over about eight seconds by default, all on one
    tick with 0), each with four curves of 61 samples: the notes as `notes`, the curves as
    records of the curve store. */
void makeCurvedPad (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::OwnedArray<notePitchBendCache>& curves,
                    double spacing = 15.0, double length = 480.0)
{
    constexpr int numNotes = 1000;
    constexpr int samplesPerCurve = 61;

    for (int i = 0; i < numNotes; ++i)
    {
        auto* note = notes.add (makeNote (5001 + i, 36 + i % 60, i * spacing, i * spacing + length, 1 + i % 4));

        for (const auto type : config::midi::curveTypeOrder)
        {
            auto* curve = curves.add (new notePitchBendCache());
            curve->noteId = note->id;
            curve->controlType = type;

            for (int k = 0; k < samplesPerCurve; ++k)
                curve->values.add (new juce::Point<float> ((float) k / (samplesPerCurve - 1), (float) ((i + k) % 10) / 10.0f));
        }
    }
}

/** Caches a curved pad (makeCurvedPad) as pad `padIndex`, notes and curves, as the editor
    does: the spare records for its start are made once both are cached. */
void cacheCurvedPad (PalvestrumAudioProcessor& p, int padIndex, double spacing = 15.0, double length = 480.0)
{
    auto notes = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
    juce::OwnedArray<notePitchBendCache> curves;
    makeCurvedPad (*notes, curves, spacing, length);

    const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
    p.padNotes[padIndex] = notes.release();
    {
        const std::lock_guard<std::mutex> curvesLock (p.padPitchBendsMutex);
        p.padPitchBends[padIndex].swapWith (curves);
    }
    p.reservePadStarts();
}

/** The processor's 100 ms timer on the message thread, before every `period`th block from
    `first` on: by default about 100 ms of the cycled block sizes. */
void tidyEvery100Ms (std::vector<Block>& blocks, size_t period = 12, size_t first = 11)
{
    for (size_t i = first; i < blocks.size(); i += period)
        blocks[i].editorBefore = [] (PalvestrumAudioProcessor& p) { p.tidyPlayingLists(); };
}

/** `count` blocks, the ones numbered in `startBlocks` starting the pad of `padKey` by its
    MIDI note, with the processor's timer every 100 ms (of the cycled block sizes unless
    `timerPeriod` and `firstTimerBlock` say otherwise). */
std::vector<Block> padStartBlocks (int count, juce::uint8 padKey, std::vector<int> startBlocks,
                                   size_t timerPeriod = 12, size_t firstTimerBlock = 11)
{
    auto blocks = repeatBlocks (count, [padKey, startBlocks] (int i) -> std::vector<In>
    {
        if (std::find (startBlocks.begin(), startBlocks.end(), i) != startBlocks.end())
            return { { { 0x90, padKey, 100 }, 0 } };

        return {};
    });
    tidyEvery100Ms (blocks, timerPeriod, firstTimerBlock);
    return blocks;
}

/** A sixteenth at the processor's defaults (960 ticks a quarter). */
constexpr double sixteenthTicks = 240.0;

/** 1,024 samples at the test's rate: 100 ms is a little under five of them. */
constexpr int longBlock = 1024;
constexpr size_t longBlocksPer100Ms = 5;

/** The curve events of a chord cached by cacheCurvedPad (spacing 0, notes a sixteenth long)
    that the clock reaches in the first `numBlocks` long blocks after its start, at 120 bpm:
    each curve's samples are spread evenly over its note. */
int curveEventsReachedBy (int numBlocks)
{
    constexpr double secondsPerTick = 0.5 / 960.0;
    const auto seconds = numBlocks * longBlock / testSampleRate;
    int perCurve = 0;

    for (int k = 0; k < 61; ++k)
        if (k / 60.0 * sixteenthTicks * secondsPerTick <= seconds)
            ++perCurve;

    return 4000 * perCurve;
}

int playingCount (PalvestrumAudioProcessor& p)
{
    const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
    return p.offlineNotes.size();
}
} // namespace

//==============================================================================
class ProcessBlockAllocationTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        prepareProcessor (testSampleRate, maxBlockSize);

        // As host wrappers do: one MIDI buffer, made once and reused for every block;
        // its storage is whatever the processor leaves in it.
        midi = juce::MidiBuffer();
    }

    void TearDown() override
    {
        processor->releaseResources();
        ProcessorFixture::TearDown();
    }

    /** Runs the blocks, `fixedSize` samples each (0: cycled through blockSizes); returns the
        heap calls made inside processBlock from the second block on (the first exchanges the
        host buffer's own storage for a reserved one), and adds up the events that came out. */
    long runCounted (const std::vector<Block>& blocks, int fixedSize = 0)
    {
        long heapCalls = 0;
        size_t blockIndex = 0;

        for (const auto& block : blocks)
        {
            if (block.editorBefore)
                block.editorBefore (*processor);

            const auto cycled = blockSizes[blockIndex++ % std::size (blockSizes)];
            const auto numSamples = fixedSize > 0 ? fixedSize : cycled;
            juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, numSamples);
            midi.clear();

            for (const auto& e : block.incoming)
                midi.addEvent (e.bytes, 3, juce::jmin (e.position, juce::jmax (0, numSamples - 1)));

            std::unique_ptr<LockHolder<std::mutex>> editor;
            std::unique_ptr<LockHolder<juce::SpinLock>> recorderReader;

            if (block.isListLockBusy)
                editor = std::make_unique<LockHolder<std::mutex>> (processor->offlineNotesMutex);

            if (block.isRecorderLockBusy)
                recorderReader = std::make_unique<LockHolder<juce::SpinLock>> (processor->recMidiRecorder->notesLock);

            {
                const HeapCallCounter counter;
                processor->processBlock (view, midi);

                if (blockIndex > 1)
                    heapCalls += counter.getCount();
            }

            eventsOut += midi.getNumEvents();
            tally.add (midi);
        }

        return heapCalls;
    }

    juce::AudioBuffer<float> audio { 2, maxBlockSize };
    juce::MidiBuffer midi;
    int eventsOut = 0;
    EventTally tally;
};

TEST_F (ProcessBlockAllocationTest, CounterSeesHeapCallsOnThisThread)
{
    // Pointers that escape, so the compiler cannot drop a pair of calls it sees whole.
    static void* volatile escaped = nullptr;

    const HeapCallCounter counter;
    auto* block = static_cast<char*> (std::malloc (64));
    escaped = block;
    std::free (block);
    auto owned = std::make_unique<int> (3);
    escaped = owned.get();
    owned.reset();
    juce::Array<int> grown;
    grown.add (1);
    EXPECT_GE (counter.getCount(), 5);
    EXPECT_EQ (counter.getLiveBlocks(), 1) << "the array's storage";
    EXPECT_GE (counter.getLiveBytes(), (long long) sizeof (int));

    // A block too big for the heap's arenas comes from its own mapping: counted all the same.
    {
        std::vector<char> large (1 << 20);
        escaped = large.data(); // else the compiler may leave out the unused allocation
        EXPECT_GE (counter.getLiveBytes(), 1 << 20);
    }

    for (int i = 0; i < 1000; ++i)
        grown.add (i); // grows by realloc: still one block, now a larger one

    EXPECT_EQ (counter.getLiveBlocks(), 1);
    EXPECT_GE (counter.getLiveBytes(), (long long) (1000 * sizeof (int)));
    grown.clear();
    EXPECT_EQ (counter.getLiveBlocks(), 0);
    EXPECT_EQ (counter.getLiveBytes(), 0);
}

TEST_F (ProcessBlockAllocationTest, BlocksNeitherAllocateNorFree)
{
    const auto notesAndPassThrough = [] (int i)
    {
        std::vector<In> in;

        for (int k = 0; k < 16; ++k)
            in.push_back ({ { (juce::uint8) (k % 2 == 0 ? 0x90 : 0x80), (juce::uint8) (60 + (i + k / 2) % 24), 100 }, k * 20 });

        in.push_back ({ { 0xb0, 1, (juce::uint8) (i % 128) }, 3 });
        return in;
    };

    const Scenario scenarios[] = {
        {
            "a looping list with tuning and pedal, incoming notes and controllers passing through",
            [] (PalvestrumAudioProcessor& p)
            {
                p.isLoopEnabled = true;
                p.isSanFenSunYiEnabled = true;
                p.isPedalEnabled = true;
                p.isMidiChannelEnabled = true;
                p.clipLengthTicks = 960.0;   // half a second: wraps every ~47 blocks
                const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);

                for (int i = 0; i < 200; ++i)
                    p.offlineNotes.add (makeNote (i + 1, 40 + i % 60, (i % 40) * 20.0, (i % 40) * 20.0 + 100.0, 1 + i % 16));
            },
            repeatBlocks (150, notesAndPassThrough),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 200); }
        },
        {
            "pads started and stopped by MIDI, with controller curves, loop off",
            [] (PalvestrumAudioProcessor& p)
            {
                addPad (p, 0, 40, 1);
                addPad (p, 1, 40, 101);
            },
            repeatBlocks (120, [] (int i) -> std::vector<In>
            {
                switch (i % 30)
                {
                    case 0:  return { { { 0x90, 24, 100 }, 0 } };
                    case 10: return { { { 0x90, 25, 100 }, 5 } };
                    case 20: return { { { 0x80, 25, 0 }, 5 } };
                    default: return {};
                }
            }),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (p.padFirstKey.load(), 48); }
        },
        {
            "arpeggio replays from incoming keys, then the stop of everything",
            [] (PalvestrumAudioProcessor& p)
            {
                p.isArpEnabled = true;
                addPad (p, 2, 30, 201);
            },
            [&]
            {
                auto blocks = repeatBlocks (100, [] (int i) -> std::vector<In>
                {
                    if (i == 0)
                        return { { { 0x90, 26, 100 }, 0 } };

                    if (i % 10 == 1)
                        return { { { 0x90, (juce::uint8) (50 + i % 20), 90 }, 2 } };

                    if (i % 10 == 6)
                        return { { { 0x80, (juce::uint8) (50 + (i - 5) % 20), 0 }, 2 } };

                    return {};
                });

                blocks[95].editorBefore = [] (PalvestrumAudioProcessor& p) { p.isOfflinePlaying = false; };
                return blocks;
            }(),
            [] (PalvestrumAudioProcessor& p)
            {
                EXPECT_EQ (playingCount (p), 0);
                EXPECT_NE (p.transpose.load(), -999);
            }
        },
        {
            "the REC recorder recording into the loop",
            [] (PalvestrumAudioProcessor& p)
            {
                p.isLoopEnabled = true;
                p.recMidiRecorder->state = MidiRecorder::recordingState;
                p.midiRecorder2->state = MidiRecorder::recordingState;
            },
            repeatBlocks (200, [] (int i) -> std::vector<In>
            {
                const auto key = (juce::uint8) (50 + (i / 2) % 30);
                return { { { (juce::uint8) (i % 2 == 0 ? 0x91 : 0x81), key, 80 }, 1 } };
            }),
            [] (PalvestrumAudioProcessor& p)
            {
                EXPECT_EQ (playingCount (p), 100);
                const juce::SpinLock::ScopedLockType lock (p.recMidiRecorder->notesLock);
                EXPECT_EQ (p.recMidiRecorder->recordedNotes.size(), 100);
            }
        },
        {
            "both recorders recording past their reserved records, topped up by the message thread",
            [] (PalvestrumAudioProcessor& p)
            {
                p.recMidiRecorder->state = MidiRecorder::recordingState;
                p.midiRecorder2->state = MidiRecorder::recordingState;
            },
            [&]
            {
                auto blocks = repeatBlocks (700, [] (int i)
                {
                    std::vector<In> in;

                    for (int k = 0; k < 8; ++k)
                    {
                        const auto key = (juce::uint8) (50 + k);
                        in.push_back ({ { 0x90, key, 80 }, k });
                        in.push_back ({ { 0x80, key, 0 }, 8 + k + i % 2 });
                    }

                    return in;
                });

                for (size_t i = 25; i < blocks.size(); i += 50)
                    blocks[i].editorBefore = [] (PalvestrumAudioProcessor& p)
                    {
                        p.recMidiRecorder->topUpSpareRecords();
                        p.midiRecorder2->topUpSpareRecords();
                    };

                for (const auto busy : { 100, 101, 102, 400 })
                    blocks[(size_t) busy].isRecorderLockBusy = true;

                return blocks;
            }(),
            [] (PalvestrumAudioProcessor& p)
            {
                for (auto* recorder : { p.recMidiRecorder.get(), p.midiRecorder2.get() })
                {
                    recorder->recordWaitingEvents();
                    const juce::SpinLock::ScopedLockType lock (recorder->notesLock);
                    EXPECT_EQ (recorder->recordedNotes.size(), 700 * 8);
                }
            }
        },
        {
            "a 1,000-note chord on one tick, 128 of its notes with bend and volume curves, tuning on",
            [] (PalvestrumAudioProcessor& p)
            {
                p.isSanFenSunYiEnabled = true;
                addPad (p, 4, 1000, 1001, 0.0, 128);
            },
            repeatBlocks (60, [] (int i) -> std::vector<In>
            {
                if (i == 1)
                    return { { { 0x90, 28, 100 }, 0 } };

                return {};
            }),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; }
        },
        {
            "a pad of 1,000 notes with four curves each (244,000 events), queued as a pad click queues it",
            [] (PalvestrumAudioProcessor&) {},
            [&]
            {
                auto blocks = repeatBlocks (1100, [] (int) { return std::vector<In>(); });
                tidyEvery100Ms (blocks);
                blocks[1].editorBefore = [] (PalvestrumAudioProcessor& p)
                {
                    juce::OwnedArray<ltMidi::ltMidiNote> notes;
                    juce::OwnedArray<notePitchBendCache> curves;
                    makeCurvedPad (notes, curves);

                    const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
                    p.playPosition = 0.0;

                    for (int i = 0; i < notes.size(); ++i)
                    {
                        p.offlineNotes.add (new ltMidi::ltMidiNote (*notes[i]));

                        for (int c = 0; c < 4; ++c)
                        {
                            juce::Array<juce::Point<float>> samples;
                            for (const auto* v : curves[i * 4 + c]->values)
                                samples.add (*v);

                            ltMidi::NoteCurveEvents::append (p.previewNotes, *notes[i], curves[i * 4 + c]->controlType, samples);
                        }
                    }

                    p.indexControllerEvents();
                };
                return blocks;
            }(),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; }
        },
        {
            "the same pad stored and started by its MIDI note: its curves become events near their notes",
            [] (PalvestrumAudioProcessor& p) { cacheCurvedPad (p, 5); },
            padStartBlocks (1100, 29, { 1 }),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; }
        },
        {
            "a 1,000-note chord with four curves on every note, started by its MIDI note, then again "
            "half a second later: each start takes 2,000 copies and 244,000 events in one block",
            [] (PalvestrumAudioProcessor& p) { cacheCurvedPad (p, 6, 0.0, 1920.0); },
            padStartBlocks (300, 30, { 1, 60 }),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; }
        },
        {
            "a 1,000-note chord of sixteenths with four curves of 61 samples on every note, started by "
            "its MIDI note in 1,024-sample blocks: about 45,000 events (405,000 bytes) in its first block",
            [] (PalvestrumAudioProcessor& p) { cacheCurvedPad (p, 7, 0.0, sixteenthTicks); },
            padStartBlocks (60, 31, { 1 }, longBlocksPer100Ms, longBlocksPer100Ms - 1),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; },
            longBlock,
            [] (const EventTally& out)
            {
                ASSERT_EQ (curveEventsReachedBy (1), 44000) << "the first block's share of the curves";
                EXPECT_EQ (out.noteOns, 1000);
                EXPECT_EQ (out.noteOffs, 1000);
                EXPECT_EQ (out.others, curveEventsReachedBy (6));
                EXPECT_EQ (curveEventsReachedBy (6), 244000);
            }
        },
        {
            "that chord restarted by its MIDI note in each of the next three blocks, before the timer "
            "has run, and again after it: each start drops what the last had not sent",
            [] (PalvestrumAudioProcessor& p) { cacheCurvedPad (p, 7, 0.0, sixteenthTicks); },
            padStartBlocks (60, 31, { 1, 2, 3, 4, 7 }, longBlocksPer100Ms, longBlocksPer100Ms),
            [] (PalvestrumAudioProcessor& p) { EXPECT_EQ (playingCount (p), 0) << "played to the end"; },
            longBlock,
            [] (const EventTally& out)
            {
                EXPECT_EQ (out.noteOns, 5 * 1000);
                EXPECT_EQ (out.noteOffs, 5 * 1000) << "every start's notes were sounding when the next came";
                EXPECT_EQ (out.others, 3 * curveEventsReachedBy (1) + curveEventsReachedBy (3) + curveEventsReachedBy (6));
            }
        },
        {
            "edits waiting for silent notes, and pad triggers while the editor holds the lists",
            [] (PalvestrumAudioProcessor& p) { addPad (p, 3, 20, 301); },
            [&]
            {
                auto blocks = repeatBlocks (60, [] (int i) -> std::vector<In>
                {
                    if (i == 0 || i == 30)
                        return { { { 0x90, 27, 100 }, 0 } };

                    return {};
                });

                blocks[5].editorBefore = [] (PalvestrumAudioProcessor& p)
                {
                    const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);

                    for (int id = 310; id < 320; ++id)
                    {
                        p.noteChannelMap.add ({ id, 5 });
                        auto* change = makeNote (id, 70, 5000.0, 5100.0, 5);
                        p.pendingNoteChanges.add (change);
                    }
                };

                for (const auto busy : { 29, 30, 31 })
                    blocks[(size_t) busy].isListLockBusy = true;

                return blocks;
            }(),
            [] (PalvestrumAudioProcessor& p)
            {
                const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
                EXPECT_TRUE (p.pendingNoteChanges.isEmpty());
                EXPECT_TRUE (p.noteChannelMap.isEmpty());
                EXPECT_FALSE (p.offlineNotes.isEmpty());

                // The edited notes (key 70) belong to the first start; the start queued
                // while the lists were busy has replaced them with fresh copies.
                for (auto* note : p.offlineNotes)
                    EXPECT_NE (note->nKey, 70);
            }
        },
    };

    for (const auto& s : scenarios)
    {
        SCOPED_TRACE (s.why);
        TearDown();
        SetUp();
        s.setUp (*processor);
        eventsOut = 0;
        tally = {};

        EXPECT_EQ (runCounted (s.blocks, s.blockSize), 0);
        EXPECT_GT (eventsOut, 0) << "the scenario sent something";
        s.check (*processor);

        if (s.checkOutput)
            s.checkOutput (tally);
    }
}

//==============================================================================
TEST (PadNoteCacheHeapTest, ReleaseCacheFreesEveryNoteListAndNote)
{
    HostVars vars;
    vars.padNotes.reserve (8); // the map's buckets stay, as they do between refills

    const HeapCallCounter counter;

    for (int pad = 0; pad < 3; ++pad)
    {
        auto notes = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();

        for (int i = 0; i <= pad * 20; ++i)
            notes->add (makeNote (i + 1, 60, i * 10.0, i * 10.0 + 5.0));

        vars.padNotes[pad] = notes.release();
    }

    ASSERT_GE (counter.getLiveBlocks(), 3 + 1 + 21 + 41) << "at least the lists and their notes";
    vars.releaseCache();

    EXPECT_TRUE (vars.padNotes.empty());
    EXPECT_EQ (counter.getLiveBlocks(), 0) << "every list, its storage, its notes and the map's entries are freed";
}
