/*
 * Turns benchmark results into a closing table of ratios and budget fractions. Two process-wide
 * rule lists map name prefixes to baselines and to budgets; they must be filled before Finalize
 * reads them. ReportRuns stores seconds per iteration under each benchmark's stripped name,
 * getMedians reduces those to one figure per name, and Finalize looks up both a row and its
 * baseline in that one map, so the order in which benchmarks ran doesn't matter.
 */
#include "BaselineRatios.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench
{
namespace
{
// A function-local static is built on the first call, so static initialisers in other source files
// can register rules whatever order they run in.
std::vector<std::pair<std::string, std::string>>& baselines()
{
    static std::vector<std::pair<std::string, std::string>> prefixAndBaseline;
    return prefixAndBaseline;
}

std::vector<std::pair<std::string, double>>& budgets()
{
    static std::vector<std::pair<std::string, double>> prefixAndSeconds;
    return prefixAndSeconds;
}

/** " 0.16 of 16 ms" for a benchmark with a budget, else empty. */
std::string budgetNote (const std::string& name, double seconds)
{
    // rfind from position 0 matches only at the start of the name. The first rule registered wins,
    // so a narrow prefix must be registered before a broader one.
    const auto rule = std::find_if (budgets().begin(), budgets().end(),
                                    [&name] (const auto& r) { return name.rfind (r.first, 0) == 0; });

    // A zero or negative budget yields no note, which also keeps the division below valid.
    if (rule == budgets().end() || rule->second <= 0.0)
        return {};

    char text[64];
    std::snprintf (text, sizeof (text), "  %.2f of %g ms", seconds / rule->second, rule->second * 1e3);
    return text;
}
} // namespace

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;

    // Sorts the by-value copy, so the caller's order survives. For 4, 1, 3, 2 the sorted middle
    // pair is 2 and 3, giving 2.5.
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

int registerBaseline (const std::string& prefix, const std::string& baseline)
{
    baselines().emplace_back (prefix, baseline);
    return (int) baselines().size();
}

int registerBudget (const std::string& prefix, double budgetSeconds)
{
    budgets().emplace_back (prefix, budgetSeconds);
    return (int) budgets().size();
}

void BaselineRatioReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        const auto isIteration = run.run_type == Run::RT_Iteration;
        const auto isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

        // Other aggregates, such as mean and standard deviation, would distort the medians; a zero
        // iteration count would break the division below.
        if (! (isIteration || isMedian) || run.error_occurred || run.iterations <= 0)
            continue;

        // Named without the timing suffix, so baselines are named as they are declared.
        auto name = run.run_name.str();

        // "BM_X/iterations:20/manual_time" becomes "BM_X/iterations:20": the iterations part
        // stays, so a registered baseline name must include it.
        for (const std::string suffix : { "/real_time", "/manual_time" })
            if (name.size() > suffix.size() && name.compare (name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize (name.size() - suffix.size());

        // Repetitions share one iteration count, so the median of their accumulated times
        // over it is the median time per iteration.
        const auto seconds = run.real_accumulated_time / (double) run.iterations;

        if (isIteration)
            secondsPerIteration[name].push_back (seconds);
        else
            reportedMedians[name] = { seconds, (size_t) run.repetitions };
    }
}

std::map<std::string, double> BaselineRatioReporter::getMedians() const
{
    std::map<std::string, double> medians;

    // Only aggregates are reported with --benchmark_report_aggregates_only: their medians.
    for (const auto& [name, medianAndRuns] : reportedMedians)
        medians[name] = medianAndRuns.first;

    // Runs after the aggregates so that medians of individual repetitions overwrite reported ones
    // of the same name.
    for (const auto& [name, seconds] : secondsPerIteration)
        medians[name] = median (seconds);

    return medians;
}

size_t BaselineRatioReporter::getNumRuns (const std::string& name) const
{
    // Same precedence as getMedians, so the count describes the runs behind the printed median.
    if (const auto runs = secondsPerIteration.find (name); runs != secondsPerIteration.end())
        return runs->second.size();

    const auto reported = reportedMedians.find (name);
    return reported != reportedMedians.end() ? reported->second.second : 0;
}

void BaselineRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto medians = getMedians();

    std::printf ("\nRatios of medians to the baseline measured in this run\n");
    std::printf ("%-58s %6s %14s %10s\n", "benchmark", "runs", "median (ms)", "ratio");

    for (const auto& [name, seconds] : medians)
    {
        // A baseline is its own reference (1.00), whatever prefix it shares with others.
        auto rule = std::find_if (baselines().begin(), baselines().end(),
                                  [&name = name] (const auto& r) { return name == r.second; });

        // Only names that are nobody's baseline get here, and the first matching prefix wins.
        if (rule == baselines().end())
            rule = std::find_if (baselines().begin(), baselines().end(),
                                 [&name = name] (const auto& r) { return name.rfind (r.first, 0) == 0; });
        const auto baseline = rule != baselines().end() ? medians.find (rule->second) : medians.end();
        const auto runs = getNumRuns (name);

        const auto budget = budgetNote (name, seconds);

        // Also covers names without a rule. In the other branch a baseline was found, so rule is
        // valid to dereference; 6 ms over 2 ms prints 3.00.
        if (baseline == medians.end() || baseline->second <= 0.0)
            std::printf ("%-58s %6zu %14.4f %10s%s\n", name.c_str(), runs, seconds * 1e3, "(no baseline run)",
                         budget.c_str());
        else
            std::printf ("%-58s %6zu %14.4f %10.2f  (/ %s)%s\n", name.c_str(), runs, seconds * 1e3,
                         seconds / baseline->second, rule->second.c_str(), budget.c_str());
    }

    std::fflush (stdout);
}
} // namespace bench
