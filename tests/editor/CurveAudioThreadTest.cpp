#include "core/ConfigMidi.h"
#include "core/PadTrigger.h"
#include "core/notePitchBendCache.h"
#include "tests/core/AudioThreadBlocks.h"
#include "tests/editor/GridEditFixture.h"

/**
    Curves applied, copied, cleared and restored from the message thread while a thread
    plays blocks: pads started by MIDI (their curves become events as the clock nears
    their notes), pad clicks queuing the shown notes' curves, the processor's timer
    collecting what is done with. Under ThreadSanitizer this shows every unguarded access
    to the controller-event queue and the curve store; without it, it checks that nothing
    deadlocks and that the queue stays whole.
*/
class CurveAudioThreadTest : public GridEditFixture
{
};

TEST_F (CurveAudioThreadTest, CurveEditsWhileTheAudioThreadPlaysThem)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 128;
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 24, 120 }, { 3, 67, 48, 144 }, { 4, 72, 72, 168 } });
    show (pad);
    editor->syncPadNoteCache();

    for (auto* button : grid().noteButtonManager.buttons)
    {
        for (const auto type : config::midi::curveTypeOrder)
        {
            button->curves().pointsOf (type)->add ({ 0, 140 });
            button->curves().curveOf (type)->addArray ({ juce::Point<float> (0.0f, 0.5f), juce::Point<float> (0.5f, 1.0f),
                                                         juce::Point<float> (1.0f, 0.0f) });
        }
    }

    AudioThreadBlocks audio (*processor, blockSize, [this] (juce::MidiBuffer& midi, int block)
    {
        if (block % 40 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100), 0);
        else if (block % 40 == 30)
            midi.addEvent (juce::MidiMessage::noteOff (1, ltMidi::PadTrigger::firstPadKey), 0);

        processor->isLoopEnabled = block % 200 < 100;
    });

    auto& selection = grid().noteButtonManager.userSelectedArray;
    auto& buttons = grid().noteButtonManager.buttons;

    for (int round = 0; round < 150; ++round)
    {
        // The curve editor's own apply, with the store; the grid's restore and apply.
        auto* button = buttons[round % buttons.size()];
        grid().onNoteButtonExit (button, true);
        grid().showComponentForNote (0, button);

        // Taking a source and copying it onto the others; clearing one now and then.
        selection.clearQuick();
        selection.add (buttons[0]);
        grid().gridCommandC();
        selection.addArray (juce::Array<NoteButton*> { buttons[1], buttons[2] });
        grid().gridCommandB();

        if (round % 25 == 0)
        {
            selection.clearQuick();
            selection.add (buttons[3]);
            grid().gridCommandD();
        }

        // A pad click queues the shown notes' curves with the notes.
        juce::Array<int> indices { 0 };
        editor->playPadNotes (pad.notes, indices);

        if (round % 10 == 0)
            processor->tidyPlayingLists();

        if (round % 30 == 0)
        {
            juce::OwnedArray<ltMidi::ltMidiNote> copy;
            processor->copyControllerEvents (copy);
        }
    }

    audio.waitForMore (20);
    audio.stop();

    const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);

    for (const auto* event : processor->previewNotes)
    {
        ASSERT_NE (event, nullptr);
        EXPECT_TRUE (event->extraFlag);
    }

    const std::lock_guard<std::mutex> curvesLock (processor->padPitchBendsMutex);
    EXPECT_EQ (processor->padPitchBends[0].size(), 16) << "one record per note and type";
}
