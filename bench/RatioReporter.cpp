/*
 * Keeps one time per benchmark while the console reporter prints as usual, then judges those times
 * against tables of goals. ReportRuns fills the map, so the print methods are meaningful only
 * after the benchmarks have run. Cases are found by exact name, and one without a recorded time
 * fails its goal.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates and failed runs store no time, so a case that only ended in an error is later
        // printed as not run.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // The adjusted time is per iteration in the run's own unit: 2.5 in milliseconds is divided
        // by 1000 and stored below as 2.5 again.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Known by name and arguments: how long a case is run for is no
        // part of what it measures.
        benchmark::BenchmarkName name = run.run_name;
        name.min_time.clear();
        m_milliseconds[name.str()] = seconds * 1000.0;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Milliseconds(const std::string& name) const {
    auto found = m_milliseconds.find(name);
    return found == m_milliseconds.end() ? -1.0 : found->second;
}

bool RatioReporter::PrintRatios(const std::vector<Pair>& pairs) const {
    bool allMet = true;
    std::printf("\n%-34s %12s %12s %9s %7s\n", "goal", "ms", "baseline ms", "ratio", "limit");
    for (const Pair& pair : pairs) {
        const double measured = Milliseconds(pair.measured);
        const double baseline = Milliseconds(pair.baseline);
        // A zero baseline cannot be divided by and counts as not run, which fails even a pair
        // without a goal.
        if (measured < 0 || baseline <= 0) {
            std::printf("%-34s (not run)\n", pair.name.c_str());
            allMet = false;
            continue;
        }
        const double ratio = measured / baseline;
        if (pair.goal <= 0) {
            std::printf("%-34s %12.3f %12.3f %8.2fx    (for comparison)\n", pair.name.c_str(),
                        measured, baseline, ratio);
            continue;
        }
        const bool met = ratio <= pair.goal;
        allMet = allMet && met;
        std::printf("%-34s %12.3f %12.3f %8.2fx %6.1fx %s\n", pair.name.c_str(), measured, baseline,
                    ratio, pair.goal, met ? "met" : "MISSED");
    }
    return allMet;
}

bool RatioReporter::PrintLimits(const std::vector<Limit>& limits) const {
    bool allMet = true;
    std::printf("\n%-34s %12s %12s\n", "goal", "ms", "under ms");
    for (const Limit& limit : limits) {
        const double measured = Milliseconds(limit.measured);
        // The limit itself is a miss: 100 ms against 100 fails.
        const bool met = measured >= 0 && measured < limit.ms;
        allMet = allMet && met;
        if (measured < 0)
            std::printf("%-34s (not run)\n", limit.name.c_str());
        else
            std::printf("%-34s %12.3f %12.0f %s\n", limit.name.c_str(), measured, limit.ms,
                        met ? "met" : "MISSED");
    }
    return allMet;
}
