/*
 * Opens, uses and closes the editor twenty times while a second thread keeps processing blocks
 * that carry a note-on. The message thread changes pads, notes and playback in each round, so both
 * threads work on the processor's lists at once. Afterwards the processor must no longer point to
 * an editor model.
 */
#include "tests/core/AudioThreadBlocks.h"
#include "tests/TestMidiFiles.h"
#include "tests/editor/EditorFixture.h"

#include <atomic>

namespace
{
/** A host transport that starts and stops on every other block, so the processor aligns
    to it again and again and reports the host position to the editor each time. */
class StartStopPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        // Calls 0 and 1 report playing, 2 and 3 stopped, 4 and 5 playing again. The counter is
        // atomic and mutable because the const method runs on the audio thread while the test
        // reads the count.
        const auto call = calls.fetch_add (1);
        info.setIsPlaying ((call / 2) % 2 == 0);
        info.setTimeInSeconds (0.01 * (double) call);
        info.setBpm (120.0);
        return info;
    }

    mutable std::atomic<int> calls { 0 };
};
} // namespace

class EditorAudioThreadTest : public EditorFixture
{
};

TEST_F (EditorAudioThreadTest, WindowsOpenCloseAndWorkWhileTheAudioThreadPlays)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    StartStopPlayHead playHead;
    processor->setPlayHead (&playHead);
    prepareProcessor (sampleRate, blockSize);
    processor->isHostPlaySync = true;

    AudioThreadBlocks audio (*processor, blockSize, [] (juce::MidiBuffer& midi, int)
                             { midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); });

    for (int round = 0; round < 20; ++round)
    {
        openEditor();
        editor->getToolbar().loopButton.onClick();
        editor->getToolbar().padClickNoSoundButton.onClick();
        editor->setPlayCursorX (round * 10);
        editor->showFooterMessage ("round " + juce::String (round));
        editor->setSize (1000 + round, 700);

        // The pad handlers change the lists the audio thread plays.
        editor->getFileBrowser().openMidiFile (TestMidiFiles::song());
        auto& pads = editor->getPadPanel();
        juce::Array<int> padIndex { round % 4 };
        editor->playPadNotes (pads.pads[round % 4]->notes, padIndex);
        pads.requestPlayPad (round % 4);
        editor->getSlicerBar().snapshotPadsToCache();
        editor->stopPlayback();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // The editor goes while blocks are still running, and ten more must pass without it before the
    // thread stops.
    editor.reset();
    audio.waitForMore (10);
    audio.stop();

    EXPECT_EQ (processor->editorEventModel, nullptr);
    EXPECT_GT (playHead.calls.load(), 0);
    // The play head is a local of this test and the processor outlives it, so it is detached last.
    processor->setPlayHead (nullptr);
}
