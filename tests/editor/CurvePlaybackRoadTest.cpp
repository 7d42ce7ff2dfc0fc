#include "core/ConfigMidi.h"
#include "core/PadTrigger.h"
#include "tests/editor/GridEditFixture.h"

#include <cmath>
#include <string>
#include <vector>

/**
    Curves drawn on a note reach the host as MIDI from processBlock: pitch bends and
    controller 1 on the note's channel, each in the block its tick falls in, from the
    note-on's block to the note-off's, whether the pad is pressed in the editor, shown
    again after another clip, pressed in a new editor window, or started by a MIDI note;
    cleared curves send nothing.
*/
class CurvePlaybackRoadTest : public GridEditFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    static constexpr int noteId = 7;
    static constexpr int channel = 3;
    static constexpr double startTick = 96.0, endTick = 288.0;

    void SetUp() override
    {
        GridEditFixture::SetUp();
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        processor->isMidiChannelEnabled = true;

        // The resolution of the shown clip, as loading its file sets it: a pad started by
        // its MIDI note takes it from the pad's kept values, which are the clip's.
        processor->ticksPerQuarter = 96.0;
        showPad();
    }

    void TearDown() override
    {
        processor->releaseResources();
        GridEditFixture::TearDown();
    }

    /** Pad 0 with the one note, shown in the grid. */
    void showPad()
    {
        show (padWith (0, { { noteId, 60, startTick, endTick, channel } }));
        ASSERT_NE (button(), nullptr);
    }

    NoteButton* button() { return buttonFor (noteId); }

    /** Draws what the curve editor writes into a note: markers and their samples. */
    void draw (int type, std::initializer_list<juce::Point<float>> samples)
    {
        button()->curves().pointsOf (type)->add ({ 0, 140 });
        button()->curves().curveOf (type)->addArray (samples);
    }

    /** The MIDI of `count` blocks as "block: bytes", note-ons, note-offs, bends and
        controllers only, each checked to be at sample 0. */
    std::vector<std::string> runBlocks (int count, const juce::MidiBuffer& firstBlockInput = {})
    {
        std::vector<std::string> out;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int block = 0; block < count; ++block)
        {
            juce::MidiBuffer midi;

            if (block == 0)
                midi.addEvents (firstBlockInput, 0, -1, 0);

            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                const auto m = metadata.getMessage();

                if (! (m.isNoteOnOrOff() || m.isPitchWheel() || m.isController()))
                    continue;

                EXPECT_EQ (metadata.samplePosition, 0);
                out.push_back (std::to_string (block) + ": " + juce::String::toHexString (m.getRawData(), m.getRawDataSize()).toStdString());
            }
        }

        processor->tidyPlayingLists();
        return out;
    }

    /** The block a tick falls in: the first whose end reaches it. */
    int blockOf (double tick) const
    {
        const auto secondsPerTick = 60.0 / (processor->bpm.load() * processor->ticksPerQuarter.load()) / processor->playSpeed.load();
        return juce::jmax (0, (int) std::ceil (tick * secondsPerTick / (blockSize / sampleRate) - 1.0e-9) - 1);
    }

    int blocksToPlay() const { return blockOf (endTick) + 3; }

    /** The pad pressed with the mouse: its notes and the shown notes' curves to the processor. */
    std::vector<std::string> pressPad()
    {
        juce::Array<int> indices { 0 };
        editor->playPadNotes (pads()[0]->notes, indices);
        return runBlocks (blocksToPlay());
    }

    /** The MIDI the drawn curves give: bend 8191, 16383, 0 and modulation 0, 127 on channel 3. */
    std::vector<std::string> expectedWithCurves() const
    {
        const auto at = [] (int block, const char* bytes) { return std::to_string (block) + ": " + bytes; };
        const auto start = blockOf (startTick), middle = blockOf ((startTick + endTick) / 2.0), end = blockOf (endTick);
        return { at (start, "92 3c 64"), at (start, "e2 7f 3f"), at (start, "b2 01 00"),
                 at (middle, "e2 7f 7f"),
                 at (end, "92 3c 00"), at (end, "e2 00 00"), at (end, "b2 01 7f") };
    }
};

TEST_F (CurvePlaybackRoadTest, DrawnCurvesPlayWhereverThePadIsStartedAndStopWhenCleared)
{
    draw (config::midi::PitchBend, { { 0.0f, 0.5f }, { 0.5f, 1.0f }, { 1.0f, 0.0f } });
    draw (config::midi::Modulation, { { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    editor->getCurveWiring().applyNoteCurves (button(), true);

    const auto expected = expectedWithCurves();
    ASSERT_LT (blockOf (startTick), blockOf (endTick));
    EXPECT_EQ (pressPad(), expected) << "pressed in the editor";

    showNothing();
    showPad();
    EXPECT_EQ (pressPad(), expected) << "shown again after another clip";

    // A new window: the curves come back from the processor's store.
    openEditor();
    showPad();
    EXPECT_EQ (pressPad(), expected) << "pressed in a reopened editor";

    // By MIDI note: the pad's notes and curves from the processor's caches.
    editor->syncPadNoteCache();
    processor->playPosition = 0.0;
    juce::MidiBuffer trigger;
    trigger.addEvent (juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100), 0);
    EXPECT_EQ (runBlocks (blocksToPlay(), trigger), expected) << "started by its MIDI note";

    // Cleared: the note alone.
    grid().noteButtonManager.userSelectedArray.add (button());
    grid().gridCommandD();
    const auto noteOnly = std::vector<std::string> { std::to_string (blockOf (startTick)) + ": 92 3c 64",
                                                     std::to_string (blockOf (endTick)) + ": 92 3c 00" };
    EXPECT_EQ (pressPad(), noteOnly) << "cleared, pressed";
    processor->playPosition = 0.0;
    EXPECT_EQ (runBlocks (blocksToPlay(), trigger), noteOnly) << "cleared, started by MIDI";
}

TEST_F (CurvePlaybackRoadTest, TheFlatLineIsOneBendOf8191AtTheNoteStart)
{
    draw (config::midi::PitchBend, { { 0.0f, 0.5f } });
    editor->getCurveWiring().applyNoteCurves (button(), true);

    const auto start = std::to_string (blockOf (startTick));
    const auto end = std::to_string (blockOf (endTick));
    EXPECT_EQ (pressPad(), (std::vector<std::string> { start + ": 92 3c 64", start + ": e2 7f 3f", start + ": e2 00 40",
                                                       end + ": 92 3c 00" }))
        << "the one bend, then centred at once: no event is left in the queue";
}

TEST_F (CurvePlaybackRoadTest, AChordStartedByItsMidiNoteTakesOnlyTheSpareRecordsMadeWhenItWasCached)
{
    // 300 notes on one tick, each with four curves of 20 samples: a start by MIDI takes 600
    // note copies and 24,000 events in its first block, more than the spare records kept
    // for the lists in general.
    constexpr int numNotes = 300, numSamples = 20;
    std::vector<testNotes::NoteSpec> chord;

    for (int i = 0; i < numNotes; ++i)
        chord.push_back ({ 100 + i, 36 + i % 60, 0.0, 192.0, channel });

    showNothing();
    show (padWith (0, chord));
    juce::Array<NoteButton*> buttons;

    for (auto* noteButton : grid().noteButtonManager.buttons)
    {
        for (const auto type : config::midi::curveTypeOrder)
            for (int k = 0; k < numSamples; ++k)
                noteButton->curves().curveOf (type)->add (juce::Point<float> ((float) k / (numSamples - 1), 0.5f));

        buttons.add (noteButton);
    }

    // The notes cached, then the curves stored: each makes the spare records its part of a
    // start takes.
    const auto base = PalvestrumAudioProcessor::reservedSpareRecords;
    editor->syncPadNoteCache();
    EXPECT_GE (processor->getNumSpareRecords(), base + 2 * numNotes);
    editor->getCurveWiring().applyNoteCurves (buttons, true);
    EXPECT_GE (processor->getNumSpareRecords(), base + 2 * numNotes + 4 * numNotes * numSamples);

    processor->playPosition = 0.0;
    const auto trigger = juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100);
    EXPECT_EQ ((int) GridEditFixture::runBlocks (blockOf (192.0) + 3, blockSize, trigger).size(), numNotes);

    EXPECT_GE (processor->getNumSpareRecords(), base) << "the start took none of the spares kept for the lists";
}
