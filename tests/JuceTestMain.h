#pragma once

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

/**
    Keeps the X libraries that JUCE loads with its display loaded until the program ends;
    called first by a test program whose components open windows and menus themselves.

    Xlib keeps some memory (input method, locale and keyboard tables) in its own globals
    for the life of the process. JUCE unloads the libraries when it shuts its display, and
    with them go the globals that still point at that memory, which the leak check at exit
    then reports as lost, from a library it can no longer name.
*/
inline void keepXLibrariesLoaded()
{
#if JUCE_LINUX
    for (const auto* name : { "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1",
                              "libXrender.so.1", "libXrandr.so.2" })
        dlopen (name, RTLD_LAZY | RTLD_NODELETE);
#endif
}

/** Keeps JUCE's message manager and desktop alive for every test of a test program. */
class JuceTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

/** What a test program returns when every test it ran skipped itself and none failed:
    ctest reports such a run as skipped, not passed (each run is a whole suite). */
constexpr int allTestsSkippedStatus = 77;

/** The body of a test program's main(): GoogleTest with JUCE running. */
inline int runTestsWithJuce (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceTestEnvironment());
    const auto status = RUN_ALL_TESTS();

    const auto& tests = *::testing::UnitTest::GetInstance();
    if (status == 0 && tests.test_to_run_count() > 0 && tests.skipped_test_count() == tests.test_to_run_count())
        return allTestsSkippedStatus;

    return status;
}
