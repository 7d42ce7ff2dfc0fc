#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

/**
    Plays blocks through a processor on a thread of its own, as a host's audio thread does,
    from construction until stop(): two channels of `blockSize` samples each, with the
    incoming MIDI that `fillIncoming` (which may be empty) gives each block, told the
    block's number. `readOutgoing` (which may be empty) is shown what each block sent, on
    the same thread. The destructor stops it.

    By default a block follows the one before after a short rest, as a device's period
    would; `Pace::fullSpeed` plays them back to back, as a host rendering a bounce faster
    than real time does.
*/
class AudioThreadBlocks final
{
public:
    using FillIncoming = std::function<void (juce::MidiBuffer& incoming, int blockNumber)>;
    using ReadOutgoing = std::function<void (const juce::MidiBuffer& outgoing, int blockNumber)>;

    enum class Pace
    {
        devicePeriod,
        fullSpeed
    };

    AudioThreadBlocks (juce::AudioProcessor& processor, int blockSize, FillIncoming fillIncoming = {},
                       ReadOutgoing readOutgoing = {}, Pace pace = Pace::devicePeriod)
        : thread ([this, &processor, blockSize, fill = std::move (fillIncoming), read = std::move (readOutgoing), pace]
                  {
                      juce::AudioBuffer<float> buffer (2, blockSize);
                      juce::MidiBuffer midi;

                      while (running)
                      {
                          midi.clear();

                          if (fill)
                              fill (midi, blocks.load());

                          processor.processBlock (buffer, midi);

                          if (read)
                              read (midi, blocks.load());

                          ++blocks;

                          // A host plays one block per period; back to back, a moment in
                          // which the editor holds the lists (or is preempted while it
                          // does) would stand for tens of thousands of blocks, more than
                          // any real device plays in that time. A short rest keeps the
                          // blocks overlapping the editor's work closely all the same.
                          if (pace == Pace::devicePeriod)
                              std::this_thread::sleep_for (std::chrono::microseconds (50));
                      }
                  })
    {
    }

    ~AudioThreadBlocks() { stop(); }

    /** Blocks played so far. */
    int count() const noexcept { return blocks.load(); }

    /** Returns once `more` further blocks have played. */
    void waitForMore (int more)
    {
        const auto target = count() + more;

        while (count() < target)
            std::this_thread::yield();
    }

    /** Stops after the block in progress and joins the thread; a second call does nothing. */
    void stop()
    {
        running = false;

        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    // Declared last: it starts only once the flags above exist.
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (AudioThreadBlocks)
};
