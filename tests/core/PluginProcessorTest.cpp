/*
 * Drives the whole audio processor block by block and compares the MIDI it sends, as text, with
 * what the play clock implies. Tests put notes in the playing list or on a pad, run blocks, and
 * then read the clock, the lists or the recorders. Several hold the locks of those lists to show
 * that a live block defers its work while an offline render waits. Expected block numbers rest on
 * one figure unless a test changes it: 512 samples at 48 kHz are 10.67 ms, or 20.48 ticks at 120
 * bpm and 960 ticks per quarter.
 */
#include <gtest/gtest.h>

#include "tests/LockHolder.h"
#include "tests/core/AudioThreadBlocks.h"

#include "tests/MidiBufferText.h"

#include "core/NoteGridEventModel.h"
#include "core/PluginProcessor.h"
#include "core/SavedState.h"
#include "core/notePitchBendCache.h"
#include "tests/core/ProcessorFixture.h"
#include "tests/TestNotes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace
{
constexpr double testSampleRate = 48000.0;
constexpr int blockSize = 512;

/** A host play head whose answer the test sets. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        // Counted so that OnlyTheBlockReadsThePlayHead can tell whether anything but a block asked
        // for the position.
        ++numReads;
        return position;
    }

    void setPlaying (bool playing, std::optional<double> seconds, std::optional<double> tempo = std::nullopt)
    {
        // Every call starts from a blank PositionInfo, so a time or tempo that is not passed is
        // absent, not left over from the call before.
        PositionInfo info;
        info.setIsPlaying (playing);

        if (seconds)
            info.setTimeInSeconds (*seconds);

        if (tempo)
            info.setBpm (*tempo);

        position = info;
    }

    // Empty until a test sets it, which looks to the processor like a host that reports no
    // position.
    juce::Optional<PositionInfo> position;
    mutable int numReads = 0;
};

/** One incoming event: bytes at a sample position. */
struct In
{
    std::vector<juce::uint8> bytes;
    int position = 0;
};

/** A new note for a list that takes ownership of it. */
ltMidi::ltMidiNote* makeNote (int id, int key, double startTicks, double endTicks, int channel = 1, int velocity = 100)
{
    // Start and end are in ticks. The channel is passed on unchecked, so a test can ask for
    // channel 20 and see how playback treats it.
    return new ltMidi::ltMidiNote (testNotes::make ({ id, key, startTicks, endTicks, channel, velocity }));
}

using Events = std::vector<std::string>;
} // namespace

//==============================================================================
class PluginProcessorTest : public ProcessorFixture
{
protected:
    // Some tests call TearDown and SetUp themselves to start each table row afresh. blocksRun is
    // not reset here, so a test that counts blocks across such a restart has to reset it.
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        processor->setPlayHead (&playHead);
        prepareProcessor (testSampleRate, blockSize);
    }

    void TearDown() override
    {
        processor->releaseResources();
        ProcessorFixture::TearDown();
    }

    Events runBlock (const std::vector<In>& incoming = {})
    {
        // processBlock rewrites this buffer in place, so what it holds afterwards is the output:
        // consumed events are gone and events that passed are still there. In the text, "90 3c
        // 64@0" is a note-on for key 60 with velocity 100 at sample 0.
        juce::MidiBuffer midi;

        for (const auto& e : incoming)
            midi.addEvent (e.bytes.data(), (int) e.bytes.size(), e.position);

        // With these flags setSize neither clears the samples nor gives up storage that is large
        // enough, so a block is handed whatever the buffer held before.
        audio.setSize (2, blockSize, false, false, true);
        p().processBlock (audio, midi);
        return describeMidiBuffer (midi);
    }

    /** Runs blocks until (and including) the given 1-based block number; returns its output. */
    Events runUntilBlock (int blockNumber)
    {
        Events last;

        // Only this loop counts blocks. A test that called runBlock directly has to set blocksRun
        // itself, and a block number already reached runs nothing and returns an empty list.
        // Output of the blocks before the last one is dropped.
        while (blocksRun < blockNumber)
        {
            last = runBlock();
            ++blocksRun;
        }

        return last;
    }

    void addToPlayingList (ltMidi::ltMidiNote* note)
    {
        // std::mutex is not recursive, so a test that holds offlineNotesMutex must not call this,
        // setPad or playingCount.
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        p().offlineNotes.add (note);
    }

    void setPad (int padIndex, std::initializer_list<ltMidi::ltMidiNote*> notes)
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        auto list = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();

        for (auto* n : notes)
            list->add (n);

        auto& slot = p().padNotes[padIndex];
        // Deleting the list deletes its notes too, so pointers to the pad's former notes are dead
        // after this.
        delete slot;    // the map owns its lists
        slot = list.release();
    }

    int playingCount()
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        return p().offlineNotes.size();
    }

    TestPlayHead playHead;
    juce::AudioBuffer<float> audio { 2, blockSize };
    int blocksRun = 0;
};

//==============================================================================
TEST_F (PluginProcessorTest, HasOneStereoOutputMidiBothWaysAndFiveDefaultParameters)
{
    EXPECT_EQ (p().getName(), "Korvanta");
    EXPECT_EQ (p().getBusCount (true), 0);
    ASSERT_EQ (p().getBusCount (false), 1);
    EXPECT_EQ (p().getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p().getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p().acceptsMidi());
    EXPECT_TRUE (p().producesMidi());
    EXPECT_FALSE (p().isMidiEffect());
    EXPECT_EQ (p().getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p().getNumPrograms(), 1);
    EXPECT_EQ (p().getCurrentProgram(), 0);
    EXPECT_TRUE (p().getProgramName (0).isEmpty());

    // The parameters stand in the order 2, 4, 5, 6, 3. Other tests address them by index, so
    // inserting or moving one changes what those tests touch.
    const auto& params = p().getParameters();
    ASSERT_EQ (params.size(), 5);
    const char* ids[] = { "2", "4", "5", "6", "3" };
    const float defaults[] = { 6.0f, 3.0f, 4.0f, 0.6f, 1.0f };

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), ids[i]);
        EXPECT_EQ (withId->getName (100), ids[i]);
        // getValue is normalised to 0..1; convertFrom0to1 brings it back to the parameter's own
        // range, where defaults such as 6.0 and 0.6 can be compared.
        EXPECT_NEAR (withId->convertFrom0to1 (withId->getValue()), defaults[i], 1e-5);
    }

    // The choice items are texts 134, 135 and 140 of the language this instance was built with.
    auto* model = dynamic_cast<juce::AudioParameterChoice*> (params[4]);
    ASSERT_NE (model, nullptr);
    ASSERT_EQ (model->choices.size(), 3);
    EXPECT_EQ (model->choices[0], juce::String::fromUTF8 (p().GetLanguage ("134")));
    EXPECT_EQ (model->choices[1], juce::String::fromUTF8 (p().GetLanguage ("135")));
    EXPECT_EQ (model->choices[2], juce::String::fromUTF8 (p().GetLanguage ("140")));
    EXPECT_TRUE (model->choices[0].isNotEmpty());
    EXPECT_EQ (model->getIndex(), 1);

    EXPECT_EQ (p().fourPartRanges[0], std::make_pair (55, 105));
    EXPECT_EQ (p().fourPartRanges[3], std::make_pair (28, 72));
    EXPECT_EQ (p().transpose.load(), -999);
    EXPECT_TRUE (p().isKeySwitchHeld.load());
    EXPECT_TRUE (dataFolder().isDirectory()) << "construction sets up the data folder";
}

// The output bus alone decides: adding an input bus changes the verdict neither for stereo nor for
// 5.1.
TEST_F (PluginProcessorTest, AcceptsMonoOrStereoMainOutputOnly)
{
    struct Case { const char* why; std::optional<juce::AudioChannelSet> output; bool withInput; bool expected; };
    const Case cases[] = {
        { "stereo", juce::AudioChannelSet::stereo(), false, true },
        { "mono", juce::AudioChannelSet::mono(), false, true },
        { "5.1", juce::AudioChannelSet::create5point1(), false, false },
        { "no output bus", std::nullopt, false, false },
        { "stereo with an input bus", juce::AudioChannelSet::stereo(), true, true },
        { "5.1 with an input bus", juce::AudioChannelSet::create5point1(), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        juce::AudioProcessor::BusesLayout layout;

        if (c.output)
            layout.outputBuses.add (*c.output);

        if (c.withInput)
            layout.inputBuses.add (juce::AudioChannelSet::stereo());

        EXPECT_EQ (p().isBusesLayoutSupported (layout), c.expected);
    }
}

TEST_F (PluginProcessorTest, StateRestoresIntoASecondInstanceAndIgnoresForeignBytes)
{
    // Normalised values, one per parameter. The last one belongs to the choice with three items,
    // where 1.0 selects the third.
    const float changed[] = { 0.2f, 0.7f, 0.4f, 0.9f, 1.0f };

    for (int i = 0; i < 5; ++i)
        p().getParameters()[i]->setValueNotifyingHost (changed[i]);

    juce::MemoryBlock state;
    p().getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    PalvestrumAudioProcessor second;
    second.setStateInformation (state.getData(), (int) state.getSize());

    // Compared with what the first instance holds and not with the numbers set above, since a
    // parameter may round a value to its own steps.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ (second.getParameters()[i]->getValue(), p().getParameters()[i]->getValue()) << i;

    const auto valuesOf = [] (juce::AudioProcessor& proc)
    {
        std::vector<float> values;

        for (auto* param : proc.getParameters())
            values.push_back (param->getValue());

        return values;
    };

    const auto before = valuesOf (second);

    // Random bytes, truncated states and a valid tree of another type change nothing.
    juce::Random random (77);
    // The seed is fixed, so the same 300 strings of 1 to 200 bytes are tried on every run.
    std::vector<juce::MemoryBlock> foreign;

    for (int i = 0; i < 300; ++i)
    {
        juce::MemoryBlock bytes ((size_t) random.nextInt (200) + 1);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        foreign.push_back (bytes);
    }

    foreign.emplace_back (state.getData(), state.getSize() / 2);

    {
        juce::ValueTree other ("PARAMETERS");
        juce::ValueTree param ("PARAM");
        // The child is a proper entry for parameter 2, so taking it over would show as a changed
        // value.
        param.setProperty ("id", "2", nullptr).setProperty ("value", 3.0f, nullptr);
        other.appendChild (param, nullptr);
        juce::MemoryOutputStream out;
        other.writeToStream (out);
        foreign.push_back (out.getMemoryBlock());
    }

    for (const auto& bytes : foreign)
        second.setStateInformation (bytes.getData(), (int) bytes.getSize());

    // A length without data must be ignored as well.
    second.setStateInformation (nullptr, 10);
    EXPECT_EQ (valuesOf (second), before);

    // The state is appended to what the block already holds.
    juce::MemoryBlock prefixed ("xy", 2);
    p().getStateInformation (prefixed);
    EXPECT_EQ (prefixed.getSize(), state.getSize() + 2);
}

// JUCE's parameter state sets a parameter from every child carrying its id, in order: a
// child with no usable value ahead of the one that stays attached once handed the parameter
// "not a number", and the host heard it.
TEST_F (PluginProcessorTest, EveryChildCarryingAParametersIdIsCompletedBeforeTheParametersReadIt)
{
    struct Recorder final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float value) override { heard.emplace_back (index, value); }
        void parameterGestureChanged (int, bool) override {}
        std::vector<std::pair<int, float>> heard;
    };

    for (auto* param : p().getParameters())
        param->setValueNotifyingHost (0.5f);

    juce::MemoryBlock saved;
    p().getStateInformation (saved);
    auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());

    for (const auto* id : { "2", "3", "4", "5", "6" })
    {
        // Inserted at index 0, so it precedes the genuine child of the same id, which stays in the
        // tree and holds the value that has to win.
        juce::ValueTree first ("PARAM");
        first.setProperty ("id", id, nullptr).setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
        tree.addChild (first, 0, nullptr);
    }

    juce::MemoryOutputStream state;
    tree.writeToStream (state);

    PalvestrumAudioProcessor restoring;
    // Declared after the processor and therefore destroyed before it: the listeners must be
    // removed before the test ends, or the parameters would keep a dangling pointer.
    Recorder recorder;

    for (auto* param : restoring.getParameters())
        param->addListener (&recorder);

    restoring.setStateInformation (state.getData(), (int) state.getDataSize());

    for (auto* param : restoring.getParameters())
        param->removeListener (&recorder);

    ASSERT_FALSE (recorder.heard.empty());

    // Both comparisons are false for NaN, so a NaN fails here without a check of its own.
    for (const auto& [index, value] : recorder.heard)
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << "parameter " << index << " heard " << value;

    // Hearing only usable values is not enough: each parameter must also end at the value the
    // genuine child holds, not at a default put in for the NaN.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (restoring.getParameters()[i]->getValue(), p().getParameters()[i]->getValue()) << i;
}

//==============================================================================
// Whatever a host hands back, the state saved after it restores to the same state, and
// that state holds all five parameters: a restore never costs the next one its parameters.
TEST_F (PluginProcessorTest, SavedStateSurvivesRestoreAndSaveForRandomAndMutatedStates)
{
    const auto stateOf = [] (juce::AudioProcessor& proc)
    {
        juce::MemoryBlock block;
        proc.getStateInformation (block);
        return block;
    };

    // A value that is absent or not finite counts as a lost parameter, just as a missing child
    // does.
    const auto holdsEveryParameter = [] (const juce::MemoryBlock& state)
    {
        const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());

        for (const auto* id : { "2", "3", "4", "5", "6" })
        {
            const auto child = SavedState::findParameterTree (tree, id);

            if (! child.isValid() || ! child.hasProperty ("value") || ! std::isfinite ((double) child["value"]))
                return false;
        }

        return true;
    };

    // Found by fuzzing: a parameter's id on two children (the state takes the last one),
    // values kept under other names, a parameter missing.
    juce::MemoryBlock scrambled;
    {
        juce::ValueTree tree ("1");
        // The name argument is the property that receives the value, so any name but "value"
        // leaves a child that has an id and nothing usable. Parameter 3 gets no child at all.
        const auto add = [&tree] (const char* type, const char* id, const char* name, double value)
        {
            juce::ValueTree child (type);
            child.setProperty ("id", id, nullptr).setProperty (name, value, nullptr);
            tree.appendChild (child, nullptr);
        };

        add ("PARAM", "2", "valEEEue", 6.0);
        add ("LLLL!LPARAM", "2", "velue", 1.0);
        add ("PARAM", "4", "lauve", 1.7e-313);
        add ("PARAM", "5", "value", 4.0);
        add ("PARAM", "6", "value", 0.6);
        // The stream writes into scrambled and trims it to the written size when it is destroyed,
        // so the surrounding braces have to close before scrambled is used.
        juce::MemoryOutputStream out (scrambled, false);
        tree.writeToStream (out);
    }

    juce::Random random (1923);
    // Neither processor is rebuilt between candidates, so each state is restored on top of
    // whatever the one before it left behind.
    PalvestrumAudioProcessor restoring, next;

    for (int round = 0; round < 60; ++round)
    {
        for (auto* param : p().getParameters())
            param->setValueNotifyingHost (random.nextFloat());

        const auto saved = stateOf (p());
        std::vector<juce::MemoryBlock> candidates { saved, scrambled };

        // A property renamed to an overlong zero, which once made the next restore lose
        // the parameters.
        juce::MemoryBlock overlong (saved);
        const auto* start = static_cast<const char*> (overlong.getData());
        // The range "id" to "id" + 3 takes in the terminating zero, so the match cannot be the
        // first two letters of a longer name.
        const auto* id = std::search (start, start + overlong.getSize(), "id", "id" + 3);
        ASSERT_NE (id, start + overlong.getSize());
        // Both bytes are replaced in place, so the name keeps its length and everything after it
        // stays where it was.
        overlong[(size_t) (id - start)] = (char) 0xc0;
        overlong[(size_t) (id - start) + 1] = (char) 0x80;
        candidates.push_back (overlong);

        for (int m = 0; m < 8; ++m)
        {
            juce::MemoryBlock bytes (saved);
            // nextInt stays below the size, so this is a valid index. Either the byte there is
            // overwritten, or one to four bytes are cut out, which shifts everything behind them.
            const auto at = (size_t) random.nextInt ((int) bytes.getSize());

            if (random.nextBool())
                bytes[at] = (char) random.nextInt (256);
            else
                bytes.removeSection (at, (size_t) random.nextInt (4) + 1);

            candidates.push_back (bytes);
        }

        // Three prepared candidates and eight mutated ones make 11 states a round and 660 in all.
        // The trace gives round and index, and the fixed seed makes a failure repeatable.
        for (size_t c = 0; c < candidates.size(); ++c)
        {
            SCOPED_TRACE (juce::String (round) + "/" + juce::String ((int) c));
            restoring.setStateInformation (candidates[c].getData(), (int) candidates[c].getSize());
            const auto first = stateOf (restoring);
            ASSERT_TRUE (holdsEveryParameter (first));

            next.setStateInformation (first.getData(), (int) first.getSize());
            // Equal bytes ask for more than equal parameters: the first save must already have
            // settled everything that a restore would change.
            ASSERT_EQ (stateOf (next), first);
        }
    }
}

TEST_F (PluginProcessorTest, PlaysANoteOnTheBlockClockAndRemovesItWhenFinished)
{
    // 120 bpm, 960 ticks per quarter, speed 1: a tick is 1/1920 s; 512 samples at 48 kHz
    // is 10.67 ms, so the note's end at 0.5 s falls in block 47.
    addToPlayingList (makeNote (1, 60, 0.0, 960.0));

    EXPECT_EQ (runUntilBlock (1), (Events { "90 3c 64@0" }));

    for (int block = 2; block <= 46; ++block)
        EXPECT_TRUE (runUntilBlock (block).empty()) << block;

    // The processor ends its own notes with a note-on of velocity 0, so a release reads 90 .. 00
    // and not 80.
    EXPECT_EQ (runUntilBlock (47), (Events { "90 3c 00@0" }));
    EXPECT_EQ (playingCount(), 0);
    EXPECT_TRUE (runUntilBlock (48).empty());
}

TEST_F (PluginProcessorTest, NotesShorterThanABlockSoundUntilTheNextBlock)
{
    // At 120 bpm and 960 ticks per quarter a tick is 25 samples at 48 kHz. The note starts
    // at tick 100.3 (sample 2507.5), away from every block boundary.
    constexpr double ticksPerSecond = 1920.0;
    constexpr double startTick = 100.3;

    // Blocks run through here have a buffer of the size under test and do not count in blocksRun.
    const auto runSized = [this] (int numSamples)
    {
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> sized (2, numSamples);
        p().processBlock (sized, midi);
        return describeMidiBuffer (midi);
    };

    /** The 1-based number of the first block of this size whose end reaches the tick. */
    const auto blockReaching = [] (double tick, int numSamples)
    {
        // Tick 100.3 is sample 2507.5. Divided by 512 that is 4.9, so block 5; by 64 it is 39.2,
        // so block 40; by 2048 it is 1.2, so block 2.
        return (int) std::ceil (tick / ticksPerSecond * testSampleRate / numSamples);
    };

    for (const auto loop : { false, true })
    {
        for (const auto numSamples : { 64, 512, 2048 })
        {
            const auto blockTicks = numSamples / testSampleRate * ticksPerSecond;

            // No length, a very short one, and one just under and just over a block. At 512
            // samples a block is 20.48 ticks, which gives 19.98 and 20.98.
            for (const auto length : { 0.0, 2.0, blockTicks - 0.5, blockTicks + 0.5 })
            {
                SCOPED_TRACE (juce::String (loop ? "loop on, " : "loop off, ") + juce::String (numSamples)
                              + "-sample blocks, length " + juce::String (length, 2));

                p().setRateAndBufferSizeDetails (testSampleRate, numSamples);
                p().prepareToPlay (testSampleRate, numSamples);
                p().isLoopEnabled = loop;
                // Block numbers are counted from 0 s, so the clock must not go on from where the
                // previous combination left it.
                p().playPosition = 0.0;
                addToPlayingList (makeNote (1, 60, startTick, startTick + length));

                const auto onBlock = blockReaching (startTick, numSamples);
                // The note-off comes no earlier than the block after the note-on. With length 0
                // and 512 samples both times fall in block 5, so the note-off moves to block 6.
                const auto offBlock = std::max (onBlock + 1, blockReaching (startTick + length, numSamples));
                std::vector<std::pair<int, std::string>> sent;

                // Two blocks more than needed, so that an event sent twice or too late is caught.
                for (int block = 1; block <= offBlock + 2; ++block)
                    for (const auto& event : runSized (numSamples))
                        sent.push_back ({ block, event });

                EXPECT_EQ (sent, (std::vector<std::pair<int, std::string>> { { onBlock, "90 3c 64@0" },
                                                                             { offBlock, "90 3c 00@0" } }));

                const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
                EXPECT_EQ (p().offlineNotes.size(), loop ? 1 : 0) << "dropped once finished, kept while looping";
                // A looping run leaves its note in the list, where it would play along in the next
                // combination.
                p().offlineNotes.clear();
            }
        }
    }
}

TEST_F (PluginProcessorTest, NoteOfNoLengthAtTheLoopStartSoundsInEveryPass)
{
    // A clip of 240 ticks is 0.125 s: the clock passes it in block 12 and wraps to 0.
    p().isLoopEnabled = true;
    p().clipLengthTicks = 240.0;
    addToPlayingList (makeNote (1, 36, 0.0, 0.0));

    // Start and end are the same tick, yet the note must sound: it starts in this block and its
    // release waits for the next one.
    EXPECT_EQ (runUntilBlock (1), (Events { "90 24 64@0" }));
    EXPECT_EQ (runUntilBlock (2), (Events { "90 24 00@0" }));
    EXPECT_TRUE (runUntilBlock (11).empty());
    EXPECT_EQ (runUntilBlock (12), (Events { "b0 40 00@0", "90 24 64@0" }));
    EXPECT_EQ (runUntilBlock (13), (Events { "90 24 00@0" }));
    // The wrap in block 12 leaves the clock at 0, so it takes twelve more blocks to pass 0.125 s
    // again.
    EXPECT_EQ (runUntilBlock (24), (Events { "b0 40 00@0", "90 24 64@0" }));
    EXPECT_EQ (runUntilBlock (25), (Events { "90 24 00@0" }));
}

TEST_F (PluginProcessorTest, NotesStartFromThePlayCursorOnce)
{
    // At zoom 2 a clip of 3840 ticks spans 480 pixels: x = 120 is tick 960 (0.5 s).
    p().playCursorX = 120;
    addToPlayingList (makeNote (1, 60, 0.0, 1200.0));     // before the cursor: skipped
    addToPlayingList (makeNote (2, 62, 960.0, 1200.0));   // at the cursor: skipped too
    addToPlayingList (makeNote (3, 64, 970.0, 1200.0));

    // Tick 970 is 0.5052 s. The first block runs from 0.5 s to 0.5107 s, so it covers this note.
    EXPECT_EQ (runUntilBlock (1), (Events { "90 40 64@0" }));
    EXPECT_TRUE (p().isStartPositionSet.load());
    EXPECT_NEAR (p().playPosition.load(), 0.5 + blockSize / testSampleRate, 1e-6);
}

TEST_F (PluginProcessorTest, PadTriggersAreNoteMessagesOnKeys24To47Only)
{
    struct Case
    {
        const char* why;
        In input;
        bool recording;
        bool midiTrigger;
        Events expected;
        int keySwitchNote;
    };

    const Case cases[] = {
        { "note-on 30 starts pad 6 and is consumed", { { 0x90, 30, 100 }, 3 }, false, true, { "90 3c 64@0" }, 30 },
        { "controller 30 passes", { { 0xb0, 30, 64 }, 3 }, false, true, { "b0 1e 40@3" }, -1 },
        { "program change 30 passes", { { 0xc0, 30 }, 3 }, false, true, { "c0 1e@3" }, -1 },
        { "pitch bend with lsb 30 passes", { { 0xe0, 30, 64 }, 3 }, false, true, { "e0 1e 40@3" }, -1 },
        { "note-on 48 passes", { { 0x90, 48, 100 }, 3 }, false, true, { "90 30 64@3" }, -1 },
        { "recording: note-on 30 passes and starts nothing", { { 0x90, 30, 100 }, 3 }, true, true, { "90 1e 64@3" }, -1 },
        { "trigger off: note-on 30 passes", { { 0x90, 30, 100 }, 3 }, false, false, { "90 1e 64@3" }, -1 },
    };

    // Each row gets a fresh start, because a triggered pad, the recorder state and keySwitchNote
    // would all carry over into the next row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        TearDown();
        SetUp();
        setPad (6, { makeNote (1, 60, 0.0, 960.0) });
        p().recMidiRecorder->state = c.recording ? MidiRecorder::recordingState : MidiRecorder::idleState;
        p().isMidiEnable = c.midiTrigger;
        // One second is past the end of the pad's note at 0.5 s, so the first row sees its note-on
        // only if the pad start puts the clock back to 0.
        p().playPosition = 1.0;

        EXPECT_EQ (runBlock ({ c.input }), c.expected);
        // The value stays at -1 unless a pad key was taken as a trigger, so the rows for recording
        // and for the switched-off trigger leave it alone although their key is 30.
        EXPECT_EQ (p().keySwitchNote.load(), c.keySwitchNote);

        if (c.recording)
        {
            // The key that passed instead of starting a pad must also have reached the recorder.
            EXPECT_EQ (p().recMidiRecorder->recordedNotes.size(), 1);
        }
    }
}

TEST_F (PluginProcessorTest, PadStartResetsTheClockAndNoteOffStopsOnlyWithoutLoop)
{
    // At the 480 ticks per quarter set below, 96000 ticks are 100 s, so only a stop can end this
    // note during the test.
    setPad (6, { makeNote (1, 60, 0.0, 96000.0) });
    auto* context = new config::utils::padContext();
    context->padIndex = 6;
    context->ticksPerQuarter = 480;
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);

        for (int i = 0; i < 7; ++i)
            p().padContexts.add (i == 6 ? context : new config::utils::padContext());

        p().padContexts[0]->padIndex = 0;
    }

    p().playPosition = 3.0;
    EXPECT_EQ (runBlock ({ { { 0x90, 30, 100 }, 0 } }), (Events { "90 3c 64@0" }));
    // The pad's own resolution takes over on its start: at 120 bpm a tick now lasts 1/960 s
    // instead of 1/1920 s.
    EXPECT_EQ (p().ticksPerQuarter.load(), 480.0);
    // The clock was at 3 s. It goes to 0 for the start and then advances by this one block.
    EXPECT_NEAR (p().playPosition.load(), blockSize / testSampleRate, 1e-9);
    EXPECT_TRUE (p().isKeySwitchHeld.load());

    p().isLoopEnabled = true;
    EXPECT_TRUE (runBlock ({ { { 0x80, 30, 0 }, 0 } }).empty()) << "loop on: the note-off does not stop the pad";
    // The held state follows the key itself, so it drops even when the loop keeps the pad playing.
    EXPECT_FALSE (p().isKeySwitchHeld.load());
    EXPECT_EQ (playingCount(), 1);

    p().isLoopEnabled = false;
    // The stop comes as a note-on with velocity 0 this time. The note is released and dropped from
    // the list within the same block.
    EXPECT_EQ (runBlock ({ { { 0x90, 30, 0 }, 0 } }), (Events { "90 3c 00@0" }));
    EXPECT_EQ (playingCount(), 0);
}

TEST_F (PluginProcessorTest, DirectPadCallStartsOrStopsWithoutTouchingTheClock)
{
    setPad (6, { makeNote (1, 60, 0.0, 960.0) });
    p().playPosition = 2.0;

    p().setSendNoteFormOfflineNotesByIndex (29, true);   // pad 5 has no entry: nothing
    EXPECT_EQ (playingCount(), 0);

    p().setSendNoteFormOfflineNotesByIndex (30, true);
    EXPECT_EQ (playingCount(), 1);
    EXPECT_EQ (p().padFirstKey.load(), 60);
    // A pad start by MIDI would have set the clock to 0; the direct call leaves it at 2 s.
    EXPECT_EQ (p().playPosition.load(), 2.0);

    p().setSendNoteFormOfflineNotesByIndex (30, false);
    const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
    ASSERT_EQ (p().offlineNotes.size(), 1);
    EXPECT_TRUE (p().offlineNotes[0]->StopNow);
    EXPECT_TRUE (p().offlineNotes[0]->isActived) << "so the next block sends its note-off";
}

TEST_F (PluginProcessorTest, StopSendsNoteOffsForEveryUnfinishedNote)
{
    // Two notes sound, three wait: the stop releases all five, started or not.
    setPad (0, { makeNote (1, 60, 0.0, 9600.0), makeNote (2, 61, 0.0, 9600.0), makeNote (3, 62, 4800.0, 9600.0),
                 makeNote (4, 63, 4800.0, 9600.0), makeNote (5, 64, 4800.0, 9600.0) });

    // At 120 bpm tick 4800 is 2.5 s away, so only the two notes at tick 0 can have started when
    // the stop arrives.
    EXPECT_EQ (runBlock ({ { { 0x90, 24, 100 }, 0 } }), (Events { "90 3c 64@0", "90 3d 64@0" }));
    EXPECT_EQ (runBlock ({ { { 0x80, 24, 0 }, 0 } }), (Events { "90 3c 00@0", "90 3d 00@0", "90 3e 00@0", "90 3f 00@0", "90 40 00@0" }));
    EXPECT_EQ (playingCount(), 0);
}

TEST_F (PluginProcessorTest, StartingAnotherPadReleasesSoundingNotesAndTransposesTheNewOnes)
{
    setPad (1, { makeNote (1, 50, 0.0, 96000.0), makeNote (2, 51, 4800.0, 96000.0) });
    setPad (3, { makeNote (3, 126, 0.0, 960.0), makeNote (4, 10, 0.0, 960.0) });

    EXPECT_EQ (runBlock ({ { { 0x90, 25, 100 }, 0 } }), (Events { "90 32 64@0" }));

    p().padTranspose = 2;
    EXPECT_EQ (runBlock ({ { { 0x90, 27, 100 }, 0 } }), (Events { "90 32 00@0", "90 7f 64@0", "90 0c 64@0" }))
        << "pad 1's waiting note vanishes unsent; 126 + 2 is clamped to 127";
    // padFirstKey keeps the key as the pad stores it, while the copies in arpSourceNotes are
    // transposed and clamped: 126 here against 127 there.
    EXPECT_EQ (p().padFirstKey.load(), 126);

    const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
    ASSERT_EQ (p().arpSourceNotes.size(), 2);
    EXPECT_EQ (p().arpSourceNotes[0]->nKey, 127);
}

//==============================================================================
TEST_F (PluginProcessorTest, TuningBendsPrecedeIncomingNoteOnsOnTheirChannel)
{
    struct Case { const char* why; int root; In input; Events expected; };
    // Bend data is 14 bits with the low seven first: 12 44 is 0x44 * 128 + 0x12 = 8722, which is
    // 530 above the centre of 8192 (00 40). Roots count from 1 for C, so key 61 over root 3 has
    // the distance (1 - 2 + 12) % 12 = 11.
    const Case cases[] = {
        { "C# over C", 1, { { 0x90, 61, 100 }, 5 }, { "e0 12 44@5", "90 3d 64@5" } },
        { "the root itself is centred", 3, { { 0x90, 62, 100 }, 5 }, { "e0 00 40@5", "90 3e 64@5" } },
        { "C# over D (distance 11)", 3, { { 0x90, 61, 100 }, 5 }, { "e0 7a 42@5", "90 3d 64@5" } },
        { "channel 5 keeps its channel", 1, { { 0x94, 61, 100 }, 9 }, { "e4 12 44@9", "94 3d 64@9" } },
        { "note-off is followed by a centred bend", 1, { { 0x82, 61, 64 }, 7 }, { "82 3d 40@7", "e2 00 40@7" } },
        { "velocity-0 note-on counts as a note-off", 1, { { 0x90, 61, 0 }, 7 }, { "90 3d 00@7", "e0 00 40@7" } },
        { "controllers get no bend", 1, { { 0xb0, 7, 100 }, 2 }, { "b0 07 64@2" } },
    };

    p().isSanFenSunYiEnabled = true;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        p().sanFenSunYiRoot = c.root;
        // A MidiBuffer keeps events of one sample position in the order they were added, so the
        // order of the texts matters: the bend has to precede its note-on, and the centring bend
        // has to follow the note-off so that the pitch does not jump while the key still sounds.
        EXPECT_EQ (runBlock ({ c.input }), c.expected);
    }
}

TEST_F (PluginProcessorTest, PlayedNotesUseTheirOwnChannelForNotesAndBends)
{
    p().isSanFenSunYiEnabled = true;
    p().isMidiChannelEnabled = true;
    addToPlayingList (makeNote (1, 61, 0.0, 960.0, 10));
    addToPlayingList (makeNote (2, 64, 0.0, 960.0, 20));   // out of range: clamped to 16

    // The status byte counts channels from 0, so channel 10 shows as 9 and channel 16 as f. Key 64
    // is four semitones over C, and its bend 2e 42 is 0x42 * 128 + 0x2e = 8494.
    EXPECT_EQ (runUntilBlock (1), (Events { "e9 12 44@0", "99 3d 64@0", "ef 2e 42@0", "9f 40 64@0" }));
    // Each release is followed by the centring bend on the same channel, so the next note there
    // starts from an unbent pitch.
    EXPECT_EQ (runUntilBlock (47), (Events { "99 3d 00@0", "e9 00 40@0", "9f 40 00@0", "ef 00 40@0" }));
}

//==============================================================================
TEST_F (PluginProcessorTest, LoopWrapsToTheClipStartOrTheRangeStart)
{
    // Clip of 3840 ticks = 2 s: the clock passes it in block 188 (2.0053 s).
    p().isLoopEnabled = true;
    addToPlayingList (makeNote (1, 60, 0.0, 960.0));
    addToPlayingList (makeNote (2, 62, 0.0, 3840.0));

    EXPECT_EQ (runUntilBlock (1), (Events { "90 3c 64@0", "90 3e 64@0" }));
    EXPECT_EQ (runUntilBlock (47), (Events { "90 3c 00@0" }));
    EXPECT_EQ (playingCount(), 2) << "finished notes stay while looping";
    EXPECT_TRUE (runUntilBlock (187).empty());
    // The order at the wrap is sustain off, then note-offs for what still sounds, then the notes
    // of the new pass. Key 60 ended in block 47 and gets no second note-off.
    EXPECT_EQ (runUntilBlock (188), (Events { "b0 40 00@0", "90 3e 00@0", "90 3c 64@0", "90 3e 64@0" }));
    // The clock is set to the target itself: the 0.0053 s by which block 188 overshot the end are
    // not carried into the new pass.
    EXPECT_NEAR (p().playPosition.load(), 0.0, 1e-12);

    // A range of 960..1920 ticks (0.5..1 s): past 1 s the clock goes back to 0.5 s.
    p().isLoopRangeOn = true;
    p().loopRangeStart = 960.0;
    p().loopRangeEnd = 1920.0;
    blocksRun = 0;
    Events wrapped;

    // From 0 it takes 94 blocks, or 1.0027 s, to get past the range end at 1 s. The first half
    // second lies before the range and still plays, since only its end is watched.
    for (int block = 1; block <= 94; ++block)
        wrapped = runBlock();

    EXPECT_NEAR (p().playPosition.load(), 0.5, 1e-6);
    EXPECT_EQ (wrapped, (Events { "b0 40 00@0", "90 3e 00@0", "90 3e 64@0" }))
        << "only the note still sounding at 0.5 s is restarted there";
}

TEST_F (PluginProcessorTest, NotesStartingJustBeforeTheLoopEndSoundAtTheWrap)
{
    // Clip of 3840 ticks = 2 s: block 187 ends at tick 3829.76, so block 188 passes the end
    // with notes from there to tick 3840 still to start. A range of 960..1920 ticks is
    // passed in block 94, which starts at tick 1904.64.
    struct Note { int key; double start, end; bool muted; };
    // atWrap is the output of the block that passes the loop end, and afterWrap that of the block
    // behind it, where a note started at the wrap gets its release.
    struct Case
    {
        const char* why;
        bool rangeOn;
        std::vector<Note> notes;
        int wrapBlock;
        Events atWrap, afterWrap;
    };

    // A note between the last full block and the loop end has no block of its own, because the
    // clock jumps before reaching it. It is sent at the wrap, ahead of the new pass. If the new
    // pass restarts the same key, a note-off goes between the two note-ons, so that the release of
    // the old note cannot cut the new one short.
    const Case cases[] = {
        { "the note starts at the wrap and ends a block later; the next pass starts after it",
          false, { { 60, 0.0, 960.0, false }, { 72, 3835.0, 3900.0, false } }, 188,
          { "b0 40 00@0", "90 48 64@0", "90 3c 64@0" }, { "90 48 00@0" } },
        { "the next pass restarting its key ends it first",
          false, { { 60, 0.0, 960.0, false }, { 60, 3835.0, 3840.0, false } }, 188,
          { "b0 40 00@0", "90 3c 64@0", "90 3c 00@0", "90 3c 64@0" }, {} },
        { "a note at the loop end and a muted one stay silent",
          false, { { 60, 0.0, 960.0, false }, { 74, 3840.0, 3900.0, false }, { 76, 3832.0, 3839.0, true } }, 188,
          { "b0 40 00@0", "90 3c 64@0" }, {} },
        { "the tail of a loop range",
          true, { { 62, 960.0, 1000.0, false }, { 64, 1910.0, 1920.0, false } }, 94,
          { "b0 40 00@0", "90 40 64@0", "90 3e 64@0" }, { "90 40 00@0" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        TearDown();
        SetUp();
        // SetUp leaves the count alone, and a leftover one would make runUntilBlock return without
        // running anything.
        blocksRun = 0;
        p().isLoopEnabled = true;
        p().isLoopRangeOn = c.rangeOn;
        p().loopRangeStart = 960.0;
        p().loopRangeEnd = 1920.0;

        for (const auto& n : c.notes)
        {
            auto* note = makeNote (1, n.key, n.start, n.end);
            note->isMute = n.muted;
            addToPlayingList (note);
        }

        // Only the two blocks around the wrap are compared; what the first pass sends before them
        // is dropped.
        runUntilBlock (c.wrapBlock - 1);
        EXPECT_EQ (runUntilBlock (c.wrapBlock), c.atWrap);
        EXPECT_EQ (runUntilBlock (c.wrapBlock + 1), c.afterWrap);
    }
}

TEST_F (PluginProcessorTest, PedalHoldsWhileNotesPlay)
{
    p().isPedalEnabled = true;
    addToPlayingList (makeNote (1, 60, 0.0, 960.0));

    // Controller 0x40 is the sustain pedal and 7f presses it. It goes out before the first
    // note-on, so that this note is held too.
    EXPECT_EQ (runUntilBlock (1), (Events { "b0 40 7f@0", "90 3c 64@0" }));
    // The pedal is still down in the block that releases the last note; the list is found empty
    // only in the next block.
    EXPECT_EQ (runUntilBlock (47), (Events { "90 3c 00@0" }));
    EXPECT_EQ (runUntilBlock (48), (Events { "b0 40 00@0" })) << "sustain off once the list is empty";
    EXPECT_TRUE (runUntilBlock (49).empty());
}

//==============================================================================
TEST_F (PluginProcessorTest, ArpeggioReplaysThePadFromEachKey)
{
    // With the arpeggio on, a pad key does not play the pad. It selects the notes that later keys
    // replay at another pitch.
    p().isArpEnabled = true;
    setPad (0, { makeNote (1, 60, 0.0, 960.0), makeNote (2, 124, 0.0, 960.0) });

    // The pad key swaps in the block buffer, which holds nothing; the pad's own copies
    // are stopped before they sound.
    EXPECT_TRUE (runBlock ({ { { 0x90, 24, 100 }, 0 } }).empty());
    // This key is the reference for incoming keys: their distance from it becomes the
    // transposition.
    EXPECT_EQ (p().padFirstKey.load(), 60);

    // One second is past the end of the pad's notes at 0.5 s, so the incoming key has to restart
    // the clock for anything to be heard.
    p().playPosition = 1.0;
    EXPECT_EQ (runBlock ({ { { 0x90, 64, 90 }, 10 } }), (Events { "90 40 64@0", "90 40 5a@10" }))
        << "the incoming key passes; the pad plays four semitones up; 124 + 4 is left out";
    // Key 64 against the first key 60 gives 4. Key 60 becomes 64, while 124 would become 128 and
    // is dropped, where padTranspose clamps such a key to 127.
    EXPECT_EQ (p().transpose.load(), 4);
    EXPECT_EQ (playingCount(), 1);

    // A note-off with the loop off stops what plays.
    EXPECT_EQ (runBlock ({ { { 0x80, 64, 0 }, 4 } }), (Events { "90 40 00@0", "80 40 00@4" }));
    EXPECT_EQ (playingCount(), 0);
}

TEST_F (PluginProcessorTest, ArpeggioWithoutAPadPassesIncomingMidiUnchanged)
{
    p().isArpEnabled = true;
    p().isSanFenSunYiEnabled = true;
    // Tuning is switched on as well, yet key 61 gets no bend here: both events keep their bytes
    // and their positions.
    EXPECT_EQ (runBlock ({ { { 0x90, 61, 100 }, 3 }, { { 0xb0, 1, 5 }, 4 } }), (Events { "90 3d 64@3", "b0 01 05@4" }));
}

TEST_F (PluginProcessorTest, ArpeggioStopClearsEverythingWithAllNotesOff)
{
    p().isArpEnabled = true;
    addToPlayingList (makeNote (1, 60, 0.0, 9600.0));
    EXPECT_EQ (runBlock(), (Events { "90 3c 64@0" }));

    p().isOfflinePlaying = false;
    // Controller 0x7b is "all notes off". It comes last, after the pedal and the release of the
    // note that was sounding.
    EXPECT_EQ (runBlock(), (Events { "b0 40 00@0", "90 3c 00@0", "b0 7b 00@0" }));
    EXPECT_EQ (playingCount(), 0);
}

//==============================================================================
TEST_F (PluginProcessorTest, PadCurvesBecomeControllerEventsOnTheClock)
{
    setPad (0, { makeNote (5, 60, 960.0, 1920.0) });
    {
        // The curve store has a lock of its own, separate from the one for the note lists.
        const std::lock_guard<std::mutex> lock (p().padPitchBendsMutex);
        auto* bend = new notePitchBendCache();
        bend->noteId = 5;
        bend->controlType = 14;
        // x is the place along the note, from 0 at its start to 1 at its end, and y is the level
        // from 0 to 1.
        bend->values.add (new juce::Point<float> (0.0f, 0.5f));
        bend->values.add (new juce::Point<float> (0.5f, 1.0f));

        auto* other = new notePitchBendCache();   // another note's curve: ignored
        other->noteId = 6;
        other->values.add (new juce::Point<float> (0.0f, 1.0f));

        auto* unknown = new notePitchBendCache(); // a type that is not sent: ignored
        unknown->noteId = 5;
        unknown->controlType = 3;
        unknown->values.add (new juce::Point<float> (0.0f, 1.0f));

        p().padPitchBends[0].add (bend);
        p().padPitchBends[0].add (other);
        p().padPitchBends[0].add (unknown);
    }

    runBlock ({ { { 0x90, 24, 100 }, 0 } });
    // The block that started the pad ran through runBlock, which does not count, so it is entered
    // by hand.
    blocksRun = 1;

    // The events are made a little before their note begins (tick 960 is 0.5 s, block 47).
    EXPECT_TRUE (runUntilBlock (46).empty());
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        ASSERT_EQ (p().previewNotes.size(), 2);
        // A controller event is kept as a note record with the value in nKey: 0.5 * 16383 is
        // 8191.5, cut to 8191. The second point lies halfway along the note, at 960 + 0.5 * 960 =
        // 1440.
        EXPECT_EQ (p().previewNotes[0]->nKey, 8191);
        EXPECT_DOUBLE_EQ (p().previewNotes[0]->dStartTime, 960.0);
        EXPECT_EQ (p().previewNotes[1]->nKey, 16383);
        EXPECT_DOUBLE_EQ (p().previewNotes[1]->dStartTime, 1440.0);
    }

    // Tick 1440 is 0.75 s (block 71).
    EXPECT_EQ (runUntilBlock (47), (Events { "90 3c 64@0", "e0 7f 3f@0" }));
    EXPECT_EQ (runUntilBlock (71), (Events { "e0 7f 7f@0", "e0 00 40@0" }))
        << "the bend is centred once the last sent bend event is gone";
    EXPECT_TRUE (runUntilBlock (72).empty()) << "no periodic centring";
}

TEST_F (PluginProcessorTest, PadCurvesAreQueuedNoteByNoteBendsFirstWhateverTheirStoredOrder)
{
    // Two notes share id 7 (each gets the curves of that id); note 9 has none.
    setPad (0, { makeNote (7, 60, 0.0, 960.0), makeNote (3, 62, 0.0, 960.0), makeNote (9, 64, 0.0, 960.0),
                 makeNote (7, 65, 0.0, 960.0) });

    struct Stored { int noteId, type; float level; };
    // Type 99 is not sent and id 5 belongs to no note of the pad, so those two rows vanish. Of the
    // other eight, five belong to id 7 and three to id 3. Id 7 occurs twice in the pad, which
    // makes 5 + 3 + 5 = 13 events.
    const Stored stored[] {
        { 3, 7, 0.1f }, { 7, 10, 0.2f }, { 7, 14, 0.3f }, { 3, 14, 0.4f }, { 7, 1, 0.5f },
        { 7, 14, 0.6f }, { 3, 99, 0.7f }, { 7, 7, 0.8f }, { 5, 14, 0.9f }, { 3, 1, 1.0f },
    };
    {
        const std::lock_guard<std::mutex> lock (p().padPitchBendsMutex);

        for (const auto& s : stored)
        {
            auto* curve = p().padPitchBends[0].add (new notePitchBendCache());
            curve->noteId = s.noteId;
            curve->controlType = s.type;
            // A single point, so each curve yields exactly one event.
            curve->values.add (new juce::Point<float> (0.25f, s.level));
        }
    }

    runBlock ({ { { 0x90, 24, 100 }, 0 } });

    // Per note in pad order: bends, modulation, pan, volume; one type's curves as stored.
    // Each curve is told apart by its level.
    const std::vector<Stored> expected {
        { 7, 14, 0.3f }, { 7, 14, 0.6f }, { 7, 1, 0.5f }, { 7, 10, 0.2f }, { 7, 7, 0.8f },
        { 3, 14, 0.4f }, { 3, 1, 1.0f }, { 3, 7, 0.1f },
        { 7, 14, 0.3f }, { 7, 14, 0.6f }, { 7, 1, 0.5f }, { 7, 10, 0.2f }, { 7, 7, 0.8f },
    };

    const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
    ASSERT_EQ ((size_t) p().previewNotes.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& record = *p().previewNotes[(int) i];
        // A bend uses the full 14 bits, a controller seven, and the product is cut to a whole
        // number: level 0.3 gives 4914 as a bend and 0.2 gives 25 as pan.
        const auto maxValue = expected[i].type == 14 ? 16383 : 127;
        EXPECT_EQ (record.id, expected[i].noteId) << "record " << i;
        // The controller type travels in the velocity field of the record.
        EXPECT_EQ ((int) record.nVelocity, expected[i].type) << "record " << i;
        EXPECT_EQ (record.nKey, (int) (expected[i].level * (float) maxValue)) << "record " << i;
    }
}

TEST_F (PluginProcessorTest, RetriggeringDropsPendingControllerEventsUnsent)
{
    setPad (0, { makeNote (5, 60, 96.0, 1920.0) });   // begins at 0.05 s, in block 5
    {
        const std::lock_guard<std::mutex> lock (p().padPitchBendsMutex);
        auto* volume = new notePitchBendCache();
        volume->noteId = 5;
        volume->controlType = 7;
        volume->values.add (new juce::Point<float> (0.0f, 1.0f));
        p().padPitchBends[0].add (volume);
    }

    // The second start puts the clock back to 0 while the first start's event is still waiting, so
    // that event must go without being sent.
    for (auto i = 0; i < 2; ++i)
        EXPECT_EQ (runBlock ({ { { 0x90, 24, 100 }, 0 } }), Events {}) << "nothing is due yet";

    runBlock();

    // What the message thread collects: the first start's events, dropped unsent.
    p().tidyPlayingLists();
    const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
    ASSERT_EQ (p().previewNotes.size(), 1);
    // One event is left, the second start's. It has not been sent yet, since the clock has covered
    // only two blocks, or 21 ms, of the 50 ms before the note.
    EXPECT_FALSE (p().previewNotes[0]->isActived);
    EXPECT_EQ (p().previewNotes[0]->nKey, 127);
    EXPECT_EQ (p().offlineNotes.size(), 1);
}

//==============================================================================
TEST_F (PluginProcessorTest, HostSyncAlignsOnceEachTimeTheHostStarts)
{
    NoteGridEventModel model;
    std::vector<double> reports;
    model.onHostPlayPosition = [&] (double seconds) { reports.push_back (seconds); };
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        // The processor gets a bare pointer to a local object, so the test has to clear it, again
        // under the lock, before the model goes out of scope.
        p().editorEventModel = &model;
    }

    p().isHostPlaySync = true;
    playHead.setPlaying (true, 5.5, 90.0);
    runBlock();
    // The tempo is taken over in the same block as the alignment and has to be known first,
    // because the loop length in seconds depends on it.
    EXPECT_EQ (p().bpm.load(), 90.0);

    // At 90 bpm a clip of 3840 ticks lasts 8/3 s: 5.5 s is 0.1667 s into the loop.
    const auto loopSeconds = 3840.0 * (double) (60.0f / (960.0f * 90.0f));
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_NEAR (reports[0], std::fmod (5.5, loopSeconds), 1e-9);

    runBlock();
    EXPECT_EQ (reports.size(), 1u) << "latched while the host plays";

    // A block has to see the host stopped: that is what makes the next start align again.
    playHead.setPlaying (false, 6.0);
    runBlock();
    playHead.setPlaying (true, std::nullopt);
    runBlock();
    ASSERT_EQ (reports.size(), 2u) << "a new start of the host aligns again";
    EXPECT_EQ (reports[1], 0.0) << "no host time aligns to 0";

    const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
    p().editorEventModel = nullptr;
}

TEST_F (PluginProcessorTest, HostSyncSkipsNoteOnsOfNotesAlreadyUnderway)
{
    // Tick 0 lies before the host time of 1 s and the end at tick 3840 (2 s) behind it, so this
    // note is underway when the clock aligns.
    addToPlayingList (makeNote (1, 60, 0.0, 3840.0));
    addToPlayingList (makeNote (2, 62, 3000.0, 3500.0));
    p().isHostPlaySync = true;
    playHead.setPlaying (true, 1.0);

    EXPECT_TRUE (runBlock().empty()) << "the note that began before 1 s gets no note-on";
    blocksRun = 1;
    // The aligning block leaves the clock at 1 s, so block 54 ends at 1 + 53 * 0.010667 = 1.5653 s
    // and is the first to pass tick 3000, which is 1.5625 s.
    EXPECT_EQ (runUntilBlock (54), (Events { "90 3e 64@0" }));
    // Block 95 ends at 1 + 94 * 0.010667 = 2.0027 s, just past the end of note 1. Note 2 was
    // released at 1.8229 s, in a block whose output runUntilBlock dropped.
    EXPECT_EQ (runUntilBlock (95), (Events { "90 3c 00@0" })) << "but its note-off when the clock passes its end";
}

//==============================================================================
TEST_F (PluginProcessorTest, RecClosedNotesJoinTheLoopOnlyWhileLooping)
{
    p().recMidiRecorder->state = MidiRecorder::recordingState;

    // Loop off has to come first: the pass with the loop on leaves a note in both lists, and a
    // count of 0 could not hold after it.
    for (const auto loop : { false, true })
    {
        SCOPED_TRACE (loop ? "loop on" : "loop off");
        p().isLoopEnabled = loop;
        // Key 65 is no pad key. The note opens in this block and is closed by the note-off in the
        // next one, and only a closed note can join the loop.
        runBlock ({ { { 0x90, 65, 100 }, 0 } });
        runBlock ({ { { 0x80, 65, 0 }, 0 } });

        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        EXPECT_EQ (p().offlineNotes.size(), loop ? 1 : 0);
        EXPECT_EQ (p().arpSourceNotes.size(), loop ? 1 : 0);
    }
}

//==============================================================================
TEST_F (PluginProcessorTest, BusyListsDeferPlaybackToTheNextBlockWithoutLosingNotes)
{
    addToPlayingList (makeNote (1, 60, 0.0, 960.0));

    {
        LockHolder editor (p().offlineNotesMutex);
        // A live block that finds the lists taken sends nothing from them and leaves its 512
        // samples for the next block to count.
        EXPECT_TRUE (runBlock().empty());
        EXPECT_EQ (p().playPosition.load(), 0.0) << "the clock waits too";
    }

    EXPECT_EQ (runBlock(), (Events { "90 3c 64@0" }));
    EXPECT_NEAR (p().playPosition.load(), 2 * blockSize / testSampleRate, 1e-12) << "the next block covers both";

    // The note-off due in block 47 comes one block later, and the block after that
    // catches the clock up: nothing is lost.
    blocksRun = 2;
    runUntilBlock (46);
    {
        LockHolder editor (p().offlineNotesMutex);
        // This is block 47, which would end at 0.5013 s and so be the one to pass the note's end
        // at 0.5 s.
        EXPECT_TRUE (runBlock().empty());
    }
    EXPECT_EQ (runBlock(), (Events { "90 3c 00@0" }));
    EXPECT_EQ (playingCount(), 0);
}

TEST_F (PluginProcessorTest, BusyListsQueuePadStartsForTheNextBlock)
{
    setPad (6, { makeNote (1, 60, 0.0, 960.0) });
    setPad (7, { makeNote (2, 70, 0.0, 960.0) });

    {
        LockHolder editor (p().offlineNotesMutex);
        EXPECT_EQ (runBlock ({ { { 0x90, 30, 100 }, 0 }, { { 0x90, 31, 100 }, 5 }, { { 0xb0, 30, 1 }, 6 } }),
                   (Events { "b0 1e 01@6" }));
        // The key is published at once although the start itself has to wait, and the controller,
        // which needs no list, passes without delay.
        EXPECT_EQ (p().keySwitchNote.load(), 31);
    }

    EXPECT_EQ (runBlock(), (Events { "90 46 64@0" })) << "both starts apply in order: pad 7 wins";
}

TEST_F (PluginProcessorTest, AnOfflineRenderWaitsForTheEditorAndLosesNoTriggerOrNote)
{
    // A host bouncing faster than real time, blocks back to back, each stopping one pad and
    // starting the other by MIDI, while the second recorder records the same keys; the
    // editor holds the lists, the curve store and the recorder's list for 200 ms meanwhile.
    setPad (0, { makeNote (1, 60, 0.0, 960.0) });
    setPad (1, { makeNote (2, 62, 0.0, 960.0) });
    // While recMidiRecorder records, pad keys pass through and start nothing. This recorder leaves
    // the triggers working, so the same keys are both recorded and played.
    auto& recorder = *p().midiRecorder2;
    recorder.state = MidiRecorder::recordingState;
    // Marks the blocks as offline, so that they wait for a taken lock instead of deferring to the
    // next block as the live blocks in the BusyLists tests do.
    p().setNonRealtime (true);

    const auto padKeyOf = [] (int block) { return block % 2 == 0 ? 24 : 25; };
    const auto playedKeyOf = [] (int block) { return block % 2 == 0 ? 60 : 62; };

    // "block: on/off key" of every note message sent; written by the render thread only.
    std::vector<std::string> sent;
    // No lock guards this list, so it may be read here only after render.stop().
    sent.reserve (1 << 16);

    AudioThreadBlocks render (p(), blockSize,
                              [&] (juce::MidiBuffer& in, int block)
                              {
                                  // The stop sits at sample 0 and the start at sample 1, so a
                                  // block handles the old pad before the new one.
                                  if (block > 0)
                                      in.addEvent (juce::MidiMessage::noteOff (1, padKeyOf (block - 1)), 0);

                                  in.addEvent (juce::MidiMessage::noteOn (1, padKeyOf (block), (juce::uint8) 100), 1);
                              },
                              [&] (const juce::MidiBuffer& out, int block)
                              {
                                  // Everything but notes, such as a sustain-off, is left out,
                                  // because only the order of note-ons and note-offs is compared.
                                  for (const auto metadata : out)
                                      if (const auto m = metadata.getMessage(); m.isNoteOnOrOff())
                                          sent.push_back (std::to_string (block) + (m.isNoteOn() ? ": on " : ": off ")
                                                          + std::to_string (m.getNoteNumber()));
                              },
                              AudioThreadBlocks::Pace::fullSpeed);

    // Blocks have to be flowing before the locks are taken, or the standstill below would prove
    // nothing.
    render.waitForMore (100);
    {
        LockHolder lists (p().offlineNotesMutex);
        LockHolder curves (p().padPitchBendsMutex);
        LockHolder recorded (recorder.notesLock);
        const auto blocksBefore = render.count();
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        // One block may still finish, as it can be past its locks when the count is read.
        EXPECT_LE (render.count() - blocksBefore, 1) << "the render waited for the editor";
    }
    // Another hundred blocks can arrive only if the render went on after the locks were freed.
    render.waitForMore (100);
    render.stop();

    // Each block sent the note-off of the pad it stopped and the note-on of the pad it
    // started, in that order.
    std::vector<std::string> expected;

    // For the first three blocks this gives "0: on 60", "1: off 60", "1: on 62", "2: off 62" and
    // "2: on 60".
    for (int block = 0; block < render.count(); ++block)
    {
        if (block > 0)
            expected.push_back (std::to_string (block) + ": off " + std::to_string (playedKeyOf (block - 1)));

        expected.push_back (std::to_string (block) + ": on " + std::to_string (playedKeyOf (block)));
    }

    EXPECT_EQ (sent.size(), expected.size()) << "blocks rendered: " << render.count();
    // With both ends given, mismatch stops at the end of the shorter list, so a missing tail shows
    // as one iterator that has not reached its end.
    const auto mismatch = std::mismatch (sent.begin(), sent.end(), expected.begin(), expected.end());
    EXPECT_TRUE (mismatch.first == sent.end() && mismatch.second == expected.end())
        << "first difference: " << (mismatch.first != sent.end() ? *mismatch.first : "(none)") << " for "
        << (mismatch.second != expected.end() ? *mismatch.second : "(none)");

    const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
    // Every block brings exactly one note-on, so the number of recorded notes equals the number of
    // blocks.
    EXPECT_EQ (recorder.recordedNotes.size(), render.count()) << "every key recorded";
}

TEST_F (PluginProcessorTest, RecorderAndListLocksHeldByTheEditorNeverStallABlock)
{
    // The editor holds a recorder's lock and then waits for the lists' lock, which another
    // of its threads holds: the blocks meanwhile must neither wait nor lose a recorded note.
    p().isLoopEnabled = true;
    p().recMidiRecorder->state = MidiRecorder::recordingState;
    auto& recorder = *p().recMidiRecorder;

    // Taken before the thread starts, so the editor thread is bound to block on it while it holds
    // the recorder's lock.
    LockHolder lists (p().offlineNotesMutex);
    std::promise<void> recorderHeld;
    // Until the join only EXPECT may be used: a failing ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the program.
    std::thread editor ([&]
    {
        const juce::SpinLock::ScopedLockType recorderLock (recorder.notesLock);
        recorderHeld.set_value();
        const std::lock_guard<std::mutex> listsLock (p().offlineNotesMutex);
    });
    // Without this wait the first blocks could run before the recorder's lock is taken, and would
    // meet no obstacle.
    recorderHeld.get_future().wait();

    constexpr int numNotes = 12;
    auto slowest = std::chrono::steady_clock::duration::zero();

    for (int i = 0; i < numNotes; ++i)
    {
        const auto key = (juce::uint8) (60 + i);
        const auto start = std::chrono::steady_clock::now();
        runBlock ({ { { 0x90, key, 100 }, 0 } });
        runBlock ({ { { 0x80, key, 0 }, 3 } });
        // One measurement spans two blocks, the note-on and the note-off, so the limit below
        // covers both together.
        slowest = std::max (slowest, std::chrono::steady_clock::now() - start);
    }

    EXPECT_LT (slowest, std::chrono::milliseconds (50)) << "no block waited for a lock";
    // The recorder's list is locked, so its events are queued: a note-on and a note-off for each
    // of the 12 keys, 24 in all.
    EXPECT_EQ (recorder.getNumWaitingEvents(), 2 * numNotes);

    // The editor thread needs this lock to finish and to free the recorder's lock in turn; joining
    // it first would wait forever.
    lists.unlock();
    editor.join();
    // One block has to be enough to take in all 24 waiting events and, with the loop on, to hand
    // the closed notes to the playing list.
    runBlock();

    EXPECT_EQ (recorder.getNumWaitingEvents(), 0);
    {
        const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
        ASSERT_EQ (recorder.recordedNotes.size(), numNotes);

        for (int i = 0; i < numNotes; ++i)
        {
            EXPECT_EQ (recorder.recordedNotes[i]->nKey, 60 + i);
            EXPECT_EQ (recorder.recordedNotes[i]->recordState, MidiRecorder::closedRecordState);
            // A start strictly before the end shows that the queued note-on and note-off kept
            // times of their own.
            EXPECT_LT (recorder.recordedNotes[i]->dStartTime, recorder.recordedNotes[i]->dEndTime);
        }
    }

    EXPECT_EQ (playingCount(), numNotes) << "every closed note joined the loop";
}

TEST_F (PluginProcessorTest, ADenseChordGoesOutAtSampleZeroInProductionOrder)
{
    constexpr int chordSize = 1000;
    p().isSanFenSunYiEnabled = true;

    // The keys run from 36 to 95 and then repeat, so 1000 notes stay in the MIDI range. A key that
    // is already sounding still gets its note-on.
    for (int i = 0; i < chordSize; ++i)
        addToPlayingList (makeNote (i + 1, 36 + i % 60, 0.0, 960.0));

    const auto out = runBlock ({ { { 0x90, 70, 100 }, 0 }, { { 0xb0, 7, 90 }, 100 } });

    // The incoming note-on and its bend, a bend and a note-on per chord note, and the
    // incoming controller.
    ASSERT_EQ ((int) out.size(), 2 + 2 * chordSize + 1);
    // Entry 0 is the bend for the incoming key 70, so its note-on is entry 1.
    EXPECT_EQ (out[1], "90 46 64@0") << "incoming events at 0 come first";

    // Chord note i has its bend at 2 + 2 * i and its note-on at 3 + 2 * i: for i = 0 entry 3 is
    // "90 24 64@0", key 36.
    for (int i = 0; i < chordSize; ++i)
    {
        const auto key = juce::String::toHexString (36 + i % 60).paddedLeft ('0', 2);
        EXPECT_EQ (out[(size_t) (2 + 2 * i)].substr (0, 2), "e0");
        EXPECT_EQ (out[(size_t) (3 + 2 * i)], ("90 " + key + " 64@0").toStdString());
    }

    EXPECT_EQ (out.back(), "b0 07 5a@100") << "incoming events after 0 keep their place";
}

TEST_F (PluginProcessorTest, OnlyTheBlockReadsThePlayHead)
{
    const juce::AudioProcessorListener::ChangeDetails change;
    playHead.setPlaying (false, std::nullopt, 90.0);
    // Set away from the play head's 90, so that taking over the host's tempo would show.
    p().bpm = 100.0;
    p().audioProcessorChanged (&p(), change);
    EXPECT_EQ (p().bpm.load(), 100.0) << "no block has read the play head yet";
    // Preparing the processor in SetUp must not have asked the play head either.
    EXPECT_EQ (playHead.numReads, 0);

    runBlock();
    EXPECT_EQ (p().bpm.load(), 90.0);
    EXPECT_FALSE (p().isHostPlaying());

    // The host moves on; until the next block the others see what the last block saw.
    playHead.setPlaying (true, 0.0, 140.0);
    const auto readsByBlocks = playHead.numReads;
    p().bpm = 100.0;
    // The listener calls bring back the 90 that the last block stored, although the play head
    // already reports 140 and playing.
    p().audioProcessorChanged (&p(), change);
    p().audioProcessorParameterChanged (&p(), -1, 0.0f);
    EXPECT_EQ (p().bpm.load(), 90.0);
    EXPECT_FALSE (p().isHostPlaying());
    EXPECT_EQ (playHead.numReads, readsByBlocks);

    runBlock();
    p().bpm = 100.0;
    // True means that a tempo was known and has been applied; it is now the 140 seen by the block
    // just run.
    EXPECT_TRUE (p().syncHostTempo());
    EXPECT_EQ (p().bpm.load(), 140.0);
    EXPECT_TRUE (p().isHostPlaying());

    // A block that finds no position also drops what earlier blocks saw: neither the 140 nor the
    // playing state may linger.
    playHead.position = {};
    runBlock();
    p().bpm = 100.0;
    EXPECT_FALSE (p().syncHostTempo()) << "a play head without a position leaves the tempo";
    EXPECT_EQ (p().bpm.load(), 100.0);
    EXPECT_FALSE (p().isHostPlaying());
}

// A tempo no host can mean once reached an int conversion on the audio thread (the
// recorders' tempo). Each is ignored: the clock and the recorders keep the last usable one.
TEST_F (PluginProcessorTest, AbsurdHostTempoIsIgnoredAndTheLastUsableOneKept)
{
    p().recMidiRecorder->state = MidiRecorder::recordingState;
    // Gives the processor a usable tempo to fall back on before the first absurd one arrives.
    playHead.setPlaying (true, 0.0, 90.0);
    runBlock();
    ASSERT_EQ (p().bpm.load(), 90.0);

    // The values 0.5 and 5000 are finite and positive and are still refused, while 1000 is
    // accepted at the end of the test. The last entry is the first whole number that an int cannot
    // hold.
    const double absurd[] { 1.0e12, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -120.0, 0.0, 0.5, 5000.0,
                            (double) std::numeric_limits<int>::max() + 1.0 };

    for (const auto tempo : absurd)
    {
        SCOPED_TRACE (tempo);
        playHead.setPlaying (true, 0.0, tempo);
        // Key 60 is no pad key, so each tempo leaves one recorded note, nine in all.
        runBlock ({ { { 0x90, 60, 100 }, 0 } });
        runBlock ({ { { 0x80, 60, 0 }, 0 } });

        EXPECT_EQ (p().bpm.load(), 90.0);
        // Moved off 90 so that syncHostTempo has something to restore; a stored absurd tempo would
        // surface here.
        p().bpm = 100.0;
        EXPECT_TRUE (p().syncHostTempo());
        EXPECT_EQ (p().bpm.load(), 90.0);
    }

    // Every note recorded meanwhile was timed at 90 beats per minute.
    const juce::SpinLock::ScopedLockType lock (p().recMidiRecorder->notesLock);
    ASSERT_EQ (p().recMidiRecorder->recordedNotes.size(), (int) std::size (absurd));

    // An infinite or NaN tempo that reached the recorder's timing would show in these two times.
    for (auto* note : p().recMidiRecorder->recordedNotes)
        EXPECT_TRUE (std::isfinite (note->dStartTime) && std::isfinite (note->dEndTime) && note->dEndTime >= note->dStartTime);

    playHead.setPlaying (true, 0.0, 1000.0);
    runBlock();
    EXPECT_EQ (p().bpm.load(), 1000.0) << "the fastest usable tempo is followed";
}

TEST_F (PluginProcessorTest, BusyCurveStoreDefersThePadStart)
{
    setPad (0, { makeNote (1, 60, 0.0, 960.0) });

    {
        // Here the note lists are free and only the curves are taken. The whole pad start has to
        // wait all the same, so that no note begins without its controller events.
        LockHolder editor (p().padPitchBendsMutex);
        EXPECT_TRUE (runBlock ({ { { 0x90, 24, 100 }, 0 } }).empty());
    }

    EXPECT_EQ (runBlock(), (Events { "90 3c 64@0" }));
}

//==============================================================================
TEST_F (PluginProcessorTest, MetronomeRendersIntoTheOutputOnlyWhenStarted)
{
    ASSERT_NE (p().metronomeSound1, nullptr);
    ASSERT_NE (p().metronomeSound2, nullptr);

    runBlock();
    EXPECT_EQ (audio.getMagnitude (0, blockSize), 0.0f) << "silent until the editor starts it";

    // The test plays the editor's part: it picks the sound and starts the transport, and the
    // blocks then mix it in.
    p().transportSource.setSource (p().metronomeSound1.get());
    p().transportSource.start();

    float peak = 0.0f;

    // Eight blocks are 85 ms. The highest peak of them is taken, so a quiet block at the beginning
    // does no harm.
    for (int i = 0; i < 8; ++i)
    {
        runBlock();
        peak = std::max (peak, audio.getMagnitude (0, blockSize));
    }

    EXPECT_GT (peak, 0.01f);
    p().transportSource.stop();
    // The transport does not own its source, so it is detached before the processor's sounds are
    // destroyed.
    p().transportSource.setSource (nullptr);
}

TEST_F (PluginProcessorTest, ReadAudioFileKeepsTheSourceForDataThatIsNotMp3)
{
    auto* before = p().metronomeSound1.get();
    const char junk[] = "this is not an mp3 file at all, just words and more words";
    p().readAudioFile (p().metronomeSound1, junk, sizeof (junk));
    // The pointer itself is compared: data that cannot be decoded must leave the old source in
    // place, not put an empty or new one there.
    EXPECT_EQ (p().metronomeSound1.get(), before);
}

//==============================================================================
TEST_F (PluginProcessorTest, BlocksOfAnySizeAdvanceTheClockByTheirOwnLength)
{
    // No play head (as in the Standalone): the tempo stays and the clock runs on its own.
    p().setPlayHead (nullptr);
    EXPECT_FALSE (p().supportsDoublePrecisionProcessing());

    const auto runSized = [this] (int numSamples, const std::vector<In>& incoming = {})
    {
        juce::MidiBuffer midi;

        for (const auto& e : incoming)
            midi.addEvent (e.bytes.data(), (int) e.bytes.size(), e.position);

        juce::AudioBuffer<float> sized (2, numSamples);
        p().processBlock (sized, midi);
        return describeMidiBuffer (midi);
    };

    auto samples = 0;

    // The running totals are 512, 512, 549, 1573 and 1574 samples. The empty block must leave the
    // clock where it is and still let its MIDI through.
    for (const auto size : { 512, 0, 37, 1024, 1 })
    {
        SCOPED_TRACE (size);
        samples += size;
        EXPECT_EQ (runSized (size, { { { 0x90, 61, 100 }, 0 } }), (Events { "90 3d 64@0" })) << "MIDI passes even when empty";
        EXPECT_NEAR (p().playPosition.load(), samples / testSampleRate, 1e-12);
    }

    EXPECT_EQ (p().bpm.load(), 120.0);

    // The host changes the sample rate between two preparations.
    p().setRateAndBufferSizeDetails (96000.0, 256);
    p().prepareToPlay (96000.0, 256);
    // Read after the second preparation, so the check covers only how far one block moves the
    // clock: 256 / 96000 is 2.67 ms.
    const auto before = p().playPosition.load();
    runSized (256);
    EXPECT_EQ (p().sampleRate.load(), 96000.0);
    EXPECT_NEAR (p().playPosition.load() - before, 256 / 96000.0, 1e-12);
}

TEST_F (PluginProcessorTest, ChannelAndNoteEditsWaitUntilTheirNoteIsSilent)
{
    // Loop on, so finished notes stay in the list and the edits can reach them.
    p().isLoopEnabled = true;
    p().isMidiChannelEnabled = true;
    addToPlayingList (makeNote (1, 60, 0.0, 960.0));
    addToPlayingList (makeNote (2, 62, 1920.0, 2400.0));

    EXPECT_EQ (runUntilBlock (1), (Events { "90 3c 64@0" }));
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        // An entry pairs a note id with its new channel. The records added below are matched by id
        // as well and bring the new key along.
        p().noteChannelMap.add ({ 1, 5 });
        p().noteChannelMap.add ({ 2, 6 });
        p().pendingNoteChanges.add (makeNote (1, 70, 0.0, 960.0, 5));
        p().pendingNoteChanges.add (makeNote (2, 72, 1920.0, 2400.0, 6));
    }

    EXPECT_TRUE (runUntilBlock (2).empty());
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        // Block 2 could apply only the edits for note 2, which has not begun. Note 1 has been
        // sounding since block 1, and changing its key or channel now would send its note-off to
        // the wrong place.
        EXPECT_EQ (p().noteChannelMap.size(), 1) << "the sounding note's entry waits";
        EXPECT_EQ (p().pendingNoteChanges.size(), 1);
        EXPECT_EQ (p().offlineNotes[0]->nKey, 60);
        EXPECT_EQ (p().offlineNotes[1]->nKey, 72);
        EXPECT_EQ (p().offlineNotes[1]->channel, 6);
    }

    EXPECT_EQ (runUntilBlock (47), (Events { "90 3c 00@0" })) << "the note-off goes to the key that sounded";
    // Runs one block more after the note-off, by which time note 1 is silent and its waiting edits
    // must have been applied.
    runUntilBlock (48);
    {
        const std::lock_guard<std::mutex> lock (p().offlineNotesMutex);
        EXPECT_TRUE (p().noteChannelMap.isEmpty());
        EXPECT_TRUE (p().pendingNoteChanges.isEmpty());
        // The record is changed in place: the note is still the first in the list, with its new
        // key and channel.
        EXPECT_EQ (p().offlineNotes[0]->nKey, 70);
        EXPECT_EQ (p().offlineNotes[0]->channel, 5);
    }

    // 1 s is reached in block 94.
    EXPECT_EQ (runUntilBlock (94), (Events { "95 48 64@0" }));
}
