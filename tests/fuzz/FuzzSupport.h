#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

/**
    What every fuzz target shares.

    - JUCE is initialised once (its message manager, which the parameters' timer and the
      string pool expect).
    - A failed jassert is a finding: the build logs assertions (JUCE_LOG_ASSERTIONS), and
      the logger installed here ends the process on one, so libFuzzer keeps the input.
    - Targets that read files get a private folder below the temporary folder (scripts/
      fuzz.sh points TMPDIR at one of its own), and the user's data folder is pointed into
      it (HOME, XDG_CONFIG_HOME), so nothing of the user's is read or written.
*/
namespace fuzz
{
class AbortOnAssertion final : public juce::Logger
{
public:
    /** Set once the process is leaving: JUCE's static holders, never shut down here (see
        initialise), note at exit that their objects are still alive, which is no finding. */
    static inline std::atomic<bool> exiting { false };

    /** JUCE's count of live objects of a class (a debug build's) asserts when the count is
        destroyed at exit with objects still alive: a holder made after initialise() is
        destroyed before the exit handler above runs. LeakSanitizer reports what is really
        lost. */
    static bool isLiveObjectCountAtExit (const juce::String& message)
    {
        return message.contains ("juce_LeakedObjectDetector.h");
    }

    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure") && ! exiting.load() && ! isLiveObjectCountAtExit (message))
        {
            std::fprintf (stderr, "%s\n", message.toRawUTF8());
            std::abort();
        }
    }
};

/** The folder a target may write to, made at the first call and kept for the run. */
inline const juce::File& scratchFolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("korvanta_fuzz_" + juce::String (juce::Time::getCurrentTime().toMilliseconds())
                                    + "_" + juce::String (juce::Random::getSystemRandom().nextInt (1 << 30)));
        f.createDirectory();
        return f;
    }();

    return folder;
}

/** Starts JUCE, installs the assertion logger and makes the data folder a private one.
    Neither is ever destroyed: libFuzzer leaves through exit(), and JUCE shut down from an
    exit handler, after other static objects are gone, would report faults of its own. */
inline void initialise()
{
    static auto* const logger = new AbortOnAssertion();
    static auto* const juceRunning = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceRunning);
    juce::Logger::setCurrentLogger (logger);
    std::atexit ([] { AbortOnAssertion::exiting = true; });

    const auto home = scratchFolder().getChildFile ("home");
    home.getChildFile (".config").createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

/** Writes the bytes as the whole file, making its folder first; no bytes leave no file. */
inline void writeFile (const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
}

/** Reads fuzz input a little at a time; past its end every read gives 0. */
class Input
{
public:
    Input (const std::uint8_t* bytes, size_t size) noexcept : data (bytes), remaining (size) {}

    std::uint8_t byte() noexcept
    {
        if (remaining == 0)
            return 0;

        --remaining;
        return *data++;
    }

    int intIn (int low, int high) noexcept
    {
        const auto span = (std::uint32_t) (high - low) + 1u;
        const std::uint32_t value = (std::uint32_t) byte() | ((std::uint32_t) byte() << 8);
        return low + (int) (value % span);
    }

    const std::uint8_t* rest() const noexcept { return data; }
    size_t restSize() const noexcept { return remaining; }

private:
    const std::uint8_t* data;
    size_t remaining;
};
} // namespace fuzz
