#include "core/MidiRecorder.h"
#include "core/PadTrigger.h"
#include "tests/core/AudioThreadBlocks.h"
#include "tests/editor/GridEditFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"

/**
    The grid-edit handlers, the grid tools, the mouse audition, the loop range and the
    metronome change what the audio thread plays while it plays it: a thread runs processBlock (pad triggers, loop on) the
    whole time. Under ThreadSanitizer this shows every unguarded access; without it, it
    checks that nothing deadlocks and the lists stay whole.
*/
class GridEditAudioThreadTest : public GridEditFixture
{
};

TEST_F (GridEditAudioThreadTest, HandlersChangeThePlayingListsWhileTheAudioThreadPlaysThem)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 128;
    prepareProcessor (sampleRate, blockSize);

    auto& pad = padWith (0, { { 1, 60, 0, 24 }, { 2, 64, 24, 48 }, { 3, 67, 48, 72 }, { 4, 72, 72, 96 } });
    show (pad);
    editor->syncPadNoteCache();
    processor->recMidiRecorder->state = MidiRecorder::recordingState;
    processor->isLoopEnabled = true;
    grid().isPlaying = true;

    AudioThreadBlocks audio (*processor, blockSize, [] (juce::MidiBuffer& midi, int block)
    {
        if (block % 50 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, ltMidi::PadTrigger::firstPadKey, (juce::uint8) 100), 0);
    });

    auto& strip = editor->getKeyboardStrip();
    const auto onKeyboard = ViewTestEvents::mouseAt (strip, { 10.0f, 80.0f }, { 10.0f, 80.0f });

    for (int round = 0; round < 200; ++round)
    {
        auto edited = *pad.notes[round % pad.notes.size()];
        edited.nKey = 60 + round % 12;
        grid().onGridNoteEdited (&edited, round % 4);

        editor->pushPendingNoteChange (&edited);
        editor->mouseDown (onKeyboard);
        editor->mouseUp (onKeyboard);
        grid().onNoteDrawPreview (true, { 0, 0, 4000, 4000 });
        grid().onNoteDrawPreview (false, {});

        pad.notes[0]->nKey = 50 + round % 20;
        grid().commitNoteEdit (pad.notes, -1, -1, {});
        grid().undoRedoNotes (round % 2 == 0);

        if (round % 40 == 0)
        {
            grid().copyClipNotesA (0);
            grid().loadClipIntoGrid (0);
        }

        editor->rebuildPadNoteCache();

        // The loop range the audio thread wraps at, and metronome clicks it mixes in.
        auto& timeline = editor->getTimeline();
        timeline.onLoopRangeSelected (round % 48, 48 + round % 48);
        timeline.onZoomChanged();
        grid().showPlayPosition (round * 0.25, 4, 4, 120);
    }

    audio.waitForMore (20);
    audio.stop();

    const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
    for (const auto* note : processor->offlineNotes)
        EXPECT_NE (note, nullptr);
    EXPECT_EQ (processor->padNotes.count (0), 1u);
}
