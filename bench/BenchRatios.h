#pragma once

#include <benchmark/benchmark.h>

/** Times reported as fractions of a fixed period (an audio block, an interface tick); ratios
    to a measured baseline come from BaselineRatioReporter's closing table. */
namespace BenchRatios
{
/** A counter that shows the time of one iteration divided by `referenceSeconds`. */
inline benchmark::Counter ratioTo (const benchmark::State& state, double referenceSeconds)
{
    return benchmark::Counter (static_cast<double> (state.iterations()) * referenceSeconds,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace BenchRatios
