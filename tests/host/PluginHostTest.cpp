#include <gtest/gtest.h>

#include "tests/JuceTestMain.h"

#include "tests/MidiBufferText.h"
#include "tests/RealWindow.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/host/EditorPlaces.h"
#include "tests/host/XDesktopUser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <cstdlib>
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
    it is made, so HOME and XDG_CONFIG_HOME point at a temporary folder for each test
    (DataFolderFixture).
*/
class PluginHostTest : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();

        if (HasFatalFailure())
            return;

        formats.addFormat (new juce::VST3PluginFormat());
        ASSERT_TRUE (getBundle().isDirectory()) << getBundle().getFullPathName();

        juce::VST3PluginFormat vst3;
        vst3.findAllTypesForFile (descriptions, getBundle().getFullPathName());
        ASSERT_EQ (descriptions.size(), 1);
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

// The soak (scripts/soak.sh, not part of the suite): KORVANTA_SOAK_ROUNDS windows opened
// and closed while the host's audio thread plays blocks of random sizes and, now and then,
// restarts at another sample rate as a host does when the user changes its audio settings.
TEST_F (PluginHostTest, SoakEditorRoundsWhileBlocksOfRandomSizesAndRatesPlay)
{
    const auto* roundsText = std::getenv ("KORVANTA_SOAK_ROUNDS");

    if (roundsText == nullptr)
        GTEST_SKIP() << "set KORVANTA_SOAK_ROUNDS to run the soak (scripts/soak.sh)";

    const auto rounds = juce::jmax (1, juce::String (roundsText).getIntValue());
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    static constexpr double rates[] { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
    constexpr int largestBlock = 4096;

    std::atomic<bool> playing { true };
    std::atomic<int> blocks { 0 }, rateChanges { 0 }, wrongOutputs { 0 };

    std::thread audio ([&]
    {
        juce::Random random (23);
        juce::AudioBuffer<float> buffer (juce::jmax (2, instance->getTotalNumOutputChannels()), largestBlock);
        juce::MidiBuffer midi;
        midi.ensureSize (256);

        while (playing)
        {
            if (random.nextInt (400) == 0)
            {
                const auto rate = rates[random.nextInt ((int) std::size (rates))];
                instance->releaseResources();
                instance->setRateAndBufferSizeDetails (rate, largestBlock);
                instance->prepareToPlay (rate, largestBlock);
                ++rateChanges;
            }

            const auto size = random.nextBool() ? random.nextInt (largestBlock + 1) : 32 << random.nextInt (8);
            buffer.setSize (buffer.getNumChannels(), juce::jmin (size, largestBlock), false, false, true);
            midi.clear();

            if (buffer.getNumSamples() > 0)
            {
                const auto key = (juce::uint8) (48 + random.nextInt (24));
                const juce::uint8 on[] { 0x90, key, 100 };
                midi.addEvent (on, 3, random.nextInt (buffer.getNumSamples()));
            }

            const auto sent = midi.getNumEvents();
            instance->processBlock (buffer, midi);

            if (midi.getNumEvents() < sent)
                ++wrongOutputs;

            ++blocks;
        }
    });

    const RealWindow::TolerantXErrors tolerantXErrors;
    int opened = 0;
    const auto started = juce::Time::getMillisecondCounterHiRes();

    for (int round = 0; round < rounds; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (instance->createEditorIfNeeded());

        if (window == nullptr)
            break;

        tolerantXErrors.install();
        window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        ++opened;

        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        tolerantXErrors.install();

        if ((round + 1) % 100 == 0)
            std::printf ("soak: %d rounds, %d blocks\n", round + 1, blocks.load());
    }

    playing = false;
    audio.join();

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    const auto stillWorking = process (*instance, { { { 0x90, 60, 100 }, 0 } }) == Events { "90 3c 64@0" };
    const auto passed = opened == rounds && wrongOutputs.load() == 0 && stillWorking;

    std::printf ("SOAK %s: %d of %d editor rounds, %d blocks, %d sample-rate changes, %d blocks that lost MIDI, "
                 "%.0f s\n",
                 passed ? "PASS" : "FAIL", opened, rounds, blocks.load(), rateChanges.load(), wrongOutputs.load(), seconds);

    EXPECT_EQ (opened, rounds);
    EXPECT_EQ (wrongOutputs.load(), 0);
    EXPECT_TRUE (stillWorking);
}

//==============================================================================
/**
    The plug-in's window driven through the X server as a user drives it: real clicks at
    the places the editor lays its controls out at 1200 × 700, and the screen read back.
*/
class PluginWindowUserTest : public PluginHostTest
{
protected:
    /** A control whose look the test compares, by its place in the window. */
    struct Control
    {
        const char* name;
        juce::Rectangle<int> area;
    };

    static constexpr juce::Point<int> windowOrigin { 40, 40 };

    /** Runs the host's message loop for `ms`, handing the plug-in a block of audio every
        10 ms as a playing host does; MIDI the plug-in sends goes to `midiOut`. */
    void runHost (juce::AudioPluginInstance& instance, int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            for (auto& event : process (instance, {}))
                midiOut.push_back (event);
        }
    }

    std::unique_ptr<juce::AudioProcessorEditor> openWindow (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> window (plugin.createEditorIfNeeded());
        // The plug-in's JUCE puts its own X error handler in place when it opens a window.
        tolerantXErrors.install();

        if (window != nullptr)
        {
            window->setTopLeftPosition (windowOrigin);
            window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            window->setVisible (true);
            // The first window of an instance opens the demo file once its browser shows; a
            // later one reopens the kept file and then puts the kept pads back.
            waitUntilPadsSettle (plugin, *window);
        }

        return window;
    }

    /** Runs the host until the pads have shown the same picture for half a second, at
        least one second and at most ten. */
    void waitUntilPadsSettle (juce::AudioPluginInstance& plugin, juce::AudioProcessorEditor& window)
    {
        const auto pads = editorPlaces::secondPad.getUnion (editorPlaces::thirdPad)
                              .withLeft (0)
                              .withRight (window.getWidth())
                              .translated (windowOrigin.x, windowOrigin.y);
        juce::Image last;
        int unchanged = 0;

        for (int elapsed = 0; elapsed < 10000 && (elapsed < 1000 || unchanged < 5); elapsed += 100)
        {
            runHost (plugin, 100);
            auto now = user.grab (pads);
            unchanged = (last.isValid() && pixelsThatDiffer (last, now, now.getBounds()) == 0) ? unchanged + 1 : 0;
            last = std::move (now);
        }
    }

    void closeWindow (juce::AudioPluginInstance& plugin, std::unique_ptr<juce::AudioProcessorEditor>& window)
    {
        // JUCE's X embedding answers a configure event of the plug-in's window with a call
        // posted to itself, which would run after the window is gone. Let the window settle,
        // then run every call posted so far before closing it.
        runHost (plugin, 200);
        std::atomic<bool> drained { false };
        juce::MessageManager::callAsync ([&drained] { drained = true; });
        while (! drained)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        window.reset();
        tolerantXErrors.install();
        runHost (plugin, 50);
    }

    /** A left click with the real pointer, held for a few blocks. */
    void click (juce::AudioPluginInstance& plugin, juce::Point<int> inWindow)
    {
        user.moveTo (windowOrigin + inWindow);
        runHost (plugin, 50);
        user.press (1);
        runHost (plugin, 100);
        user.release (1);
        runHost (plugin, 200);
    }

    /** Presses at `from`, moves to `to` in small steps and releases there. */
    void drag (juce::AudioPluginInstance& plugin, juce::Point<int> from, juce::Point<int> to)
    {
        user.moveTo (windowOrigin + from);
        runHost (plugin, 50);
        user.press (1);
        runHost (plugin, 50);

        for (int step = 1; step <= 8; ++step)
        {
            user.moveTo (windowOrigin + from + (to - from) * step / 8);
            runHost (plugin, 30);
        }

        user.release (1);
        runHost (plugin, 200);
    }

    /** What the window shows, with the pointer parked outside it so nothing is hovered. */
    juce::Image screenOf (juce::AudioPluginInstance& plugin, juce::AudioProcessorEditor& window, const char* pngPath)
    {
        user.moveTo ({ 1800, 1000 });
        runHost (plugin, 300);
        const auto shot = user.grab (window.getScreenBounds());
        RealWindow::savePng (shot, pngPath);
        return shot;
    }

    /** The notes the grid shows: for each note, its left edge and its top, found along the
        viewport's rows as boxes of the note colours 8 to 40 pixels high (the play cursor, a
        full-height line, is no note). Keyed by left edge. */
    static std::map<int, int> noteTopsOf (const juce::Image& shot)
    {
        const auto area = editorPlaces::gridViewport;
        // Notes are dark teal, selected ones lime; the grid's rows and lines are grey.
        const auto isNoteColour = [] (juce::Colour c) { return c.getSaturation() > 0.3f; };

        std::map<int, int> tops;
        auto lastNoteColumn = -100;

        for (int x = area.getX() + 2; x < area.getRight() - 20; ++x)
        {
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                if (! isNoteColour (shot.getPixelAt (x, y)))
                    continue;

                auto end = y;
                while (end < area.getBottom() && isNoteColour (shot.getPixelAt (x, end)))
                    ++end;

                if (const auto height = end - y; height >= 8 && height <= 40)
                {
                    // A note's name and the play cursor break some of its columns; the
                    // demo clip's notes lie a quarter note (120 pixels) apart.
                    if (x > lastNoteColumn + 40)
                        tops[x] = y;

                    lastNoteColumn = x;
                    break;
                }

                y = end;
            }
        }

        return tops;
    }

    /** The pixels of `area` whose colour differs between the two pictures by more than
        the small shifts of text smoothing and a button's fading focus (16 of 255 in any
        channel). */
    static int pixelsThatDiffer (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        const auto channelsApart = [] (juce::Colour p, juce::Colour q)
        {
            return std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                               std::abs (p.getBlue() - q.getBlue()) });
        };

        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (channelsApart (a.getPixelAt (x, y), b.getPixelAt (x, y)) > 16)
                    ++count;

        return count;
    }

    const RealWindow::TolerantXErrors tolerantXErrors;
    XDesktopUser user;
    Events midiOut;
};

TEST_F (PluginWindowUserTest, WindowSettingsSurviveReopeningAndOnlyTheParametersTravelWithTheState)
{
    if (! user.isReady())
        GTEST_SKIP() << "needs an X display with the XTest extension";

    namespace places = editorPlaces;
    const auto centreOf = [] (juce::Rectangle<int> area) { return area.getCentre(); };
    const auto keyThirtyPassesThrough = [this] (juce::AudioPluginInstance& plugin)
    {
        const auto out = process (plugin, { { { 0x90, 30, 100 }, 5 }, { { 0x80, 30, 0 }, 6 } });
        return std::find (out.begin(), out.end(), "90 1e 64@5") != out.end();
    };

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    auto window = openWindow (*instance);
    ASSERT_NE (window, nullptr);
    ASSERT_EQ (window->getBounds(), juce::Rectangle<int> (windowOrigin.x, windowOrigin.y, 1200, 700));

    const auto fresh = screenOf (*instance, *window, "/tmp/korvanta_host_1_fresh.png");
    const auto freshNotes = noteTopsOf (fresh);
    ASSERT_EQ (freshNotes.size(), 0u) << "a new window shows no clip in the grid";
    EXPECT_FALSE (keyThirtyPassesThrough (*instance)) << "key 30 triggers pad 6 while MIDI triggering is on";

    // A click on pad 2 plays its clip to the host and shows it in the grid.
    midiOut.clear();
    click (*instance, centreOf (places::secondPad));
    EXPECT_NE (std::find_if (midiOut.begin(), midiOut.end(), [] (const std::string& e) { return e.rfind ("90 3c 64", 0) == 0; }),
               midiOut.end())
        << "the pad's first note (C4, velocity 100) went out of processBlock";

    // Four toolbar toggles and two of the slicer bar's, then the clip's first note dragged
    // up from C4 in the grid.
    for (const auto& toggle : { places::gridSnapToggle, places::loopToggle, places::midiTriggerToggle,
                                places::padClickSilentToggle, places::pedalToggle, places::onlySelectedToggle.withWidth (20) })
        click (*instance, centreOf (toggle));

    EXPECT_TRUE (keyThirtyPassesThrough (*instance)) << "MIDI triggering is off";

    const auto shown = screenOf (*instance, *window, "/tmp/korvanta_host_2_before_the_drag.png");
    const auto clipNotes = noteTopsOf (shown);
    ASSERT_EQ (clipNotes.size(), 4u) << "the demo clip's four notes";
    const auto firstNote = juce::Point<int> (clipNotes.begin()->first + 8, clipNotes.begin()->second + 8);
    drag (*instance, firstNote, firstNote.translated (0, -40));

    instance->getParameters()[1]->setValueNotifyingHost (0.7f);
    process (*instance, {});

    const auto changed = screenOf (*instance, *window, "/tmp/korvanta_host_2_changed.png");
    const auto editedNotes = noteTopsOf (changed);
    ASSERT_EQ (editedNotes.size(), 4u);
    const auto rise = [] (const std::map<int, int>& tops) { return std::next (tops.begin())->second - tops.begin()->second; };
    EXPECT_EQ (rise (clipNotes), 0) << "the demo clip's notes share one key";
    ASSERT_GE (rise (editedNotes), 30) << "the first note now lies above the others";

    // The user drags the window bigger and closes it.
    window->setSize (1333, 777);
    runHost (*instance, 100);
    closeWindow (*instance, window);

    // Reopened on the same instance: the size, then at the size of the click places the
    // settings, the selected pad and the edited clip, exactly as they were left.
    window = openWindow (*instance);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 1333);
    EXPECT_EQ (window->getHeight(), 777);
    window->setSize (1200, 700);
    runHost (*instance, 200);

    const auto reopened = screenOf (*instance, *window, "/tmp/korvanta_host_3_reopened.png");

    const Control controls[] {
        { "grid snap", places::gridSnapToggle },
        { "loop", places::loopToggle },
        { "MIDI trigger", places::midiTriggerToggle },
        { "silent pad clicks", places::padClickSilentToggle },
        { "pedal", places::pedalToggle },
        { "only selected notes", places::onlySelectedToggle },
        { "pad 2 highlighted", places::secondPad },
    };

    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.name);
        EXPECT_GE (pixelsThatDiffer (fresh, changed, control.area), 10) << "the click changed its look";
        EXPECT_EQ (pixelsThatDiffer (changed, reopened, control.area), 0) << "the reopened window shows it as it was left";
    }

    const auto keptNotes = noteTopsOf (reopened);
    ASSERT_EQ (keptNotes.size(), 4u) << "the selected clip is in the grid again";
    EXPECT_EQ (rise (keptNotes), rise (editedNotes)) << "with the dragged note where the user left it";
    EXPECT_TRUE (keyThirtyPassesThrough (*instance)) << "MIDI triggering is still off";

    // Pad clicks stay silent: a click on pad 3 sends nothing to the host.
    midiOut.clear();
    click (*instance, centreOf (places::thirdPad));
    EXPECT_TRUE (std::none_of (midiOut.begin(), midiOut.end(), [] (const std::string& e) { return e.rfind ("90", 0) == 0; }));
    closeWindow (*instance, window);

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

    auto secondWindow = openWindow (*second);
    ASSERT_NE (secondWindow, nullptr);
    EXPECT_EQ (secondWindow->getWidth(), 1200);
    EXPECT_EQ (secondWindow->getHeight(), 700);
    const auto other = screenOf (*second, *secondWindow, "/tmp/korvanta_host_4_new_instance.png");

    for (const auto& control : controls)
        EXPECT_EQ (pixelsThatDiffer (fresh, other, control.area), 0) << control.name << " as in any new instance";

    closeWindow (*second, secondWindow);
}

//==============================================================================
int main (int argc, char** argv)
{
    return runTestsWithJuce (argc, argv);
}
