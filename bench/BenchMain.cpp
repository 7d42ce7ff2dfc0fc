/*
 * Runs the registered benchmarks while JUCE's GUI environment is alive and passes their results to
 * the ratio reporter.
 */
#include <benchmark/benchmark.h>

#include "BaselineRatios.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstring>
#include <vector>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    // Ratios are medians: repeat every benchmark unless the caller chose otherwise.
    std::vector<char*> args (argv, argv + argc);
    // A writable array, because the argument list holds non-const char pointers; static storage
    // keeps it valid throughout.
    static char defaultRepetitions[] = "--benchmark_repetitions=5";

    if (std::none_of (args.begin(), args.end(), [] (const char* a) { return std::strstr (a, "--benchmark_repetitions") != nullptr; }))
        args.push_back (defaultRepetitions);

    auto numArgs = (int) args.size();
    // Added after counting, so the list ends in null like argv without numArgs including it.
    args.push_back (nullptr);
    benchmark::Initialize (&numArgs, args.data());

    if (benchmark::ReportUnrecognizedArguments (numArgs, args.data()))
        return 1;

    bench::BaselineRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
