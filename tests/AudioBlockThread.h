#pragma once

#include "core/PluginProcessor.h"

#include <atomic>
#include <functional>
#include <thread>

/**
    A host's audio thread for tests: plays blocks through a processor until it is stopped,
    handing each block's MIDI buffer to `fillBlock` first (with the block's number).
    Tests change what the processor plays from their own thread meanwhile.
*/
class AudioBlockThread final
{
public:
    AudioBlockThread (PalvestrumAudioProcessor& processorToPlay, int blockSize,
                      std::function<void (int block, juce::MidiBuffer& midi)> fillBlock = {})
        : thread ([this, &processorToPlay, blockSize, fill = std::move (fillBlock)]
          {
              juce::AudioBuffer<float> buffer (2, blockSize);
              juce::MidiBuffer midi;

              while (isRunning)
              {
                  midi.clear();

                  if (fill)
                      fill (numBlocks.load(), midi);

                  processorToPlay.processBlock (buffer, midi);
                  ++numBlocks;
              }
          })
    {
    }

    ~AudioBlockThread() { stop(); }

    /** Lets `count` more blocks play, then stops the thread and waits for it. */
    void stopAfter (int count)
    {
        const auto target = numBlocks.load() + count;

        while (numBlocks.load() < target)
            std::this_thread::yield();

        stop();
    }

    void stop()
    {
        isRunning = false;

        if (thread.joinable())
            thread.join();
    }

    int getNumBlocks() const noexcept { return numBlocks.load(); }

private:
    std::atomic<bool> isRunning { true };
    std::atomic<int> numBlocks { 0 };
    std::thread thread;   // last: it starts once the flags exist

    JUCE_DECLARE_NON_COPYABLE (AudioBlockThread)
};
