#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

/**
    Ratios of benchmarks to their baselines, from the same run.

    A bench file names the baseline of its benchmarks once (registerBaseline). The
    reporter collects the time per iteration of every repetition, and at the end prints,
    for each benchmark, the median of its repetitions divided by the median of its
    baseline's: both measured in this process, interleaved with everything else it ran,
    so a busy machine slows both alike. When only aggregates are reported
    (--benchmark_report_aggregates_only), the library's median aggregates stand in.
*/
namespace bench
{
/** The median of `values` (the mean of the middle two for an even count); 0 when empty. */
double median (std::vector<double> values);

/** Every benchmark whose name starts with `prefix` is compared with `baseline` (a full
    benchmark name). Returns a value so it can initialise a static. */
int registerBaseline (const std::string& prefix, const std::string& baseline);

/** Every benchmark whose name starts with `prefix` also shows its median as a fraction of
    `budgetSeconds` (the time it must fit in, such as the interface's 16 ms tick). */
int registerBudget (const std::string& prefix, double budgetSeconds);

/** The console reporter plus the closing table of ratios. */
class BaselineRatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

    /** The median seconds per iteration of each benchmark run so far. */
    std::map<std::string, double> getMedians() const;

private:
    size_t getNumRuns (const std::string& name) const;

    std::map<std::string, std::vector<double>> secondsPerIteration;
    std::map<std::string, std::pair<double, size_t>> reportedMedians;   // seconds, repetitions
};
} // namespace bench
