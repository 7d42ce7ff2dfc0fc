#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

/** Speeds reported as ratios to a reference time measured in the same process. */
namespace BenchRatios
{
/** The median time of `runs` calls of `run`, in seconds. */
template <typename Run>
double medianSeconds (int runs, Run&& run)
{
    std::vector<double> times;

    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}

/** A counter that shows the time of one iteration divided by `referenceSeconds`. */
inline benchmark::Counter ratioTo (const benchmark::State& state, double referenceSeconds)
{
    return benchmark::Counter (static_cast<double> (state.iterations()) * referenceSeconds,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace BenchRatios
