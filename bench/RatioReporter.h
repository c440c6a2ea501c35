#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A console reporter that also keeps each benchmark's real time, so that
// every case can be printed beside its baseline as a ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string name;     // what the goal is about
        std::string measured; // benchmark names
        std::string baseline;
        double goal; // the most the ratio may be; 0 for a figure shown for comparison
    };

    // A case that must take less than `ms`: a step the user waits for.
    struct Limit {
        std::string name;
        std::string measured;
        double ms;
    };

    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints one line per pair: both times in ms, the ratio and the goal.
    // Returns false when a pair misses its goal or was not run.
    bool PrintRatios(const std::vector<Pair>& pairs) const;
    // Prints one line per limit; false when one is missed or was not run.
    bool PrintLimits(const std::vector<Limit>& limits) const;

    // Real time of a benchmark in milliseconds, or a negative value.
    double Milliseconds(const std::string& name) const;

private:
    std::map<std::string, double> m_milliseconds;
};
