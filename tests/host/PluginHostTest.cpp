#include <gtest/gtest.h>

#include "tests/JuceTestMain.h"

#include "tests/MidiBufferText.h"
#include "tests/RealWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace
{
constexpr double testSampleRate = 48000.0;
constexpr int blockSize = 512;

/** The .vst3 bundle: the library's folder is Contents/<architecture> inside it. */
juce::File getBundle()
{
    return juce::File (KORVANTA_VST3_LIBRARY_DIR).getParentDirectory().getParentDirectory();
}

using Events = std::vector<std::string>;
} // namespace

//==============================================================================
/**
    Loads the plug-in through JUCE's VST3 hosting. The plug-in sets up its data folder when
    it is made, so HOME and XDG_CONFIG_HOME point at a temporary folder for each test.
*/
class PluginHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedHome = read ("HOME");
        savedConfigHome = read ("XDG_CONFIG_HOME");
        home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("korvanta_host", {}, false);
        ASSERT_TRUE (home.createDirectory().wasOk());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

        formats.addFormat (new juce::VST3PluginFormat());
        ASSERT_TRUE (getBundle().isDirectory()) << getBundle().getFullPathName();

        juce::VST3PluginFormat vst3;
        vst3.findAllTypesForFile (descriptions, getBundle().getFullPathName());
        ASSERT_EQ (descriptions.size(), 1);
    }

    void TearDown() override
    {
        restore ("HOME", savedHome);
        restore ("XDG_CONFIG_HOME", savedConfigHome);
        home.deleteRecursively();
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = formats.createPluginInstance (*descriptions[0], testSampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;

        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->setRateAndBufferSizeDetails (testSampleRate, blockSize);
            instance->prepareToPlay (testSampleRate, blockSize);
        }

        return instance;
    }

    static Events process (juce::AudioPluginInstance& instance, std::initializer_list<std::pair<std::vector<juce::uint8>, int>> events,
                           int numSamples = blockSize)
    {
        juce::AudioBuffer<float> audio (juce::jmax (2, instance.getTotalNumOutputChannels()), numSamples);
        juce::MidiBuffer midi;

        for (const auto& e : events)
            midi.addEvent (e.first.data(), (int) e.first.size(), e.second);

        instance.processBlock (audio, midi);
        return describeMidiBuffer (midi);
    }

    static std::vector<float> valuesOf (juce::AudioPluginInstance& instance)
    {
        std::vector<float> values;

        for (auto* param : instance.getParameters())
            values.push_back (param->getValue());

        return values;
    }

    juce::AudioPluginFormatManager formats;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    juce::File home;

private:
    static std::optional<std::string> read (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restore (const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    std::optional<std::string> savedHome, savedConfigHome;
};

TEST_F (PluginHostTest, DescribesAnInstrumentWithMidiBothWays)
{
    const auto& description = *descriptions[0];
    EXPECT_EQ (description.name, "Korvanta");
    EXPECT_TRUE (description.isInstrument);

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "Korvanta");
    EXPECT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBusCount (true), 0);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());
    EXPECT_DOUBLE_EQ (instance->getTailLengthSeconds(), 0.0);
}

TEST_F (PluginHostTest, ExposesTheFiveParametersWithTheirDefaults)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto& params = instance->getParameters();
    ASSERT_GE (params.size(), 5);

    const char* names[] = { "2", "4", "5", "6", "3" };
    const char* defaults[] = { "6", "3", "4", "0.6", nullptr };

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (params[i]->getName (100), names[i]);

        if (defaults[i] != nullptr)
        {
            EXPECT_NEAR (params[i]->getText (params[i]->getValue(), 100).getFloatValue(),
                         juce::String (defaults[i]).getFloatValue(), 1e-3);
        }
    }

    EXPECT_EQ (params[4]->getNumSteps(), 3) << "the model choice has three items";
    EXPECT_NEAR (params[4]->getValue(), 0.5f, 1e-6) << "the second item";
}

TEST_F (PluginHostTest, PassesNotesThroughAndConsumesPadTriggers)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (process (*instance, { { { 0x90, 60, 100 }, 10 } }), (Events { "90 3c 64@10" }));
    EXPECT_EQ (process (*instance, { { { 0x80, 60, 0 }, 20 } }).size(), 1u);
    EXPECT_TRUE (process (*instance, { { { 0x90, 30, 100 }, 5 } }).empty()) << "key 30 addresses pad 6";
    EXPECT_TRUE (process (*instance, { { { 0x80, 30, 0 }, 5 } }).empty());
    EXPECT_EQ (process (*instance, { { { 0x90, 30, 100 }, 5 }, { { 0x91, 64, 90 }, 7 } }), (Events { "91 40 5a@7" }));
}

TEST_F (PluginHostTest, TakesBlocksOfChangingSizeAndANewSampleRate)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_FALSE (instance->supportsDoublePrecisionProcessing());

    for (const auto size : { 512, 0, 1, 37, 256 })
    {
        SCOPED_TRACE (size);
        const auto position = juce::jmax (0, size - 1);
        const auto out = process (*instance, { { { 0x90, 60, 100 }, position } }, size);

        // A host may hand over an empty block; whether its events arrive is the wrapper's
        // business, but nothing may break.
        if (size > 0)
            EXPECT_EQ (out, (Events { "90 3c 64@" + std::to_string (position) }));
    }

    instance->releaseResources();
    instance->setRateAndBufferSizeDetails (96000.0, 256);
    instance->prepareToPlay (96000.0, 256);
    EXPECT_EQ (process (*instance, { { { 0x91, 64, 90 }, 100 } }, 256), (Events { "91 40 5a@100" }));
}

TEST_F (PluginHostTest, StateMovesBetweenInstancesAndRandomBytesChangeNothing)
{
    auto first = load();
    auto second = load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    const float changed[] = { 0.2f, 0.7f, 0.4f, 0.9f, 1.0f };

    for (int i = 0; i < 5; ++i)
        first->getParameters()[i]->setValueNotifyingHost (changed[i]);

    process (*first, {});   // hands the changes to the plug-in's processor

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    second->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), changed[i], 1e-2) << i;

    // Random bytes reach the plug-in as its component state: nothing may change.
    const auto before = valuesOf (*second);
    juce::Random random (4242);

    for (int i = 0; i < 50; ++i)
    {
        juce::MemoryBlock bytes ((size_t) random.nextInt (300) + 1);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());

        juce::XmlElement wrapped ("VST3PluginState");
        wrapped.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (wrapped, hostState);

        second->setStateInformation (hostState.getData(), (int) hostState.getSize());
        second->setStateInformation (bytes.getData(), (int) bytes.getSize());
    }

    const auto after = valuesOf (*second);
    ASSERT_EQ (after.size(), before.size());

    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1e-6) << i;

    EXPECT_EQ (process (*second, { { { 0x90, 60, 100 }, 0 } }), (Events { "90 3c 64@0" })) << "still working";
}

TEST_F (PluginHostTest, EditorOpensAt1200x700AndClosesCleanlyFiftyTimesWhileAudioPlays)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    // The host's audio thread keeps calling the plug-in while its windows open and close.
    std::atomic<bool> playing { true };
    std::thread audio ([&]
    {
        while (playing)
        {
            process (*instance, { { { 0x90, 60, 100 }, 0 } });
            process (*instance, { { { 0x80, 60, 0 }, 0 } });
        }
    });

    const RealWindow::TolerantXErrors tolerantXErrors;
    constexpr int rounds = 50;

    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> window (instance->createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        tolerantXErrors.install();

        window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        EXPECT_EQ (window->getWidth(), 1200);
        EXPECT_EQ (window->getHeight(), 700);

        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        tolerantXErrors.install();
    }

    playing = false;
    audio.join();

    EXPECT_EQ (process (*instance, { { { 0x90, 60, 100 }, 0 } }), (Events { "90 3c 64@0" })) << "still working";
}

TEST_F (PluginHostTest, WindowSettingsSurviveReopeningAndOnlyTheParametersTravelWithTheState)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const RealWindow::TolerantXErrors tolerantXErrors;

    const auto openWindow = [&tolerantXErrors] (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin.createEditorIfNeeded());
        tolerantXErrors.install();

        if (window != nullptr)
        {
            window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            window->setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }

        return window;
    };

    // The user drags the window bigger and changes a parameter, then closes the window.
    {
        auto window = openWindow (*instance);
        ASSERT_NE (window, nullptr);
        window->setSize (1333, 777);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        instance->getParameters()[1]->setValueNotifyingHost (0.7f);
        process (*instance, {});
        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    // Reopened on the same instance, the window is as it was left, and it still plays.
    {
        auto window = openWindow (*instance);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getWidth(), 1333);
        EXPECT_EQ (window->getHeight(), 777);
        EXPECT_EQ (process (*instance, { { { 0x90, 60, 100 }, 0 } }), (Events { "90 3c 64@0" }));
        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    // A saved project restores the five parameter values into a new instance; what the
    // windows kept lives in the first instance's memory only.
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    const auto saved = valuesOf (*instance);

    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    const auto restored = valuesOf (*second);
    ASSERT_EQ (restored.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_NEAR (restored[i], saved[i], 1e-2) << i;
    EXPECT_NEAR (restored[1], 0.7f, 1e-2);

    auto window = openWindow (*second);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 1200);
    EXPECT_EQ (window->getHeight(), 700);
}

//==============================================================================
int main (int argc, char** argv)
{
    return runTestsWithJuce (argc, argv);
}
