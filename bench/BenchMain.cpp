/*
 * Runs the benchmark cases and turns their results into an exit code for scripts: 0 when the goals
 * hold, 1 when one is missed, 2 for a bad argument. Memory is measured first, then the cases run
 * through one reporter, which afterwards judges the ratios and limits gathered from the benchmark
 * sources. A new source of cases has to add its lists to these vectors, or its goals go unjudged.
 */
#include "BookBenchmarks.h"
#include "CalendarBenchmarks.h"
#include "EditingBenchmarks.h"
#include "GedcomBenchmarks.h"
#include "PersonRecordBenchmarks.h"
#include "RecordDateBenchmarks.h"
#include "SearchBenchmarks.h"
#include "TreeBenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {
constexpr double kMemoryGoalMiB = 30.0;
constexpr double kBookMemoryGoalMiB = 200.0;
constexpr double kRecordMemoryGoalMiB = 60.0;
} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while QApplication is constructed, so it must be set before; a
    // platform the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Google Benchmark takes its own flags out of argv here, so what remains is unknown to it and
    // ends the run with 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    // First, while the heap is still clean of the other cases.
    const double memoryMiB = LoadedClanMemoryMiB();
    const double bookMemoryMiB = BookMemoryAboveClanMiB();
    const std::optional<double> recordMemoryMiB = RecordedClanMemoryAboveNamesMiB();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A copy, so appending leaves the source's own list alone.
    std::vector<RatioReporter::Pair> ratios = TreeBenchmarkRatios();
    ratios.insert(ratios.end(), EditingBenchmarkRatios().begin(), EditingBenchmarkRatios().end());
    ratios.insert(ratios.end(), CalendarBenchmarkRatios().begin(), CalendarBenchmarkRatios().end());
    ratios.insert(ratios.end(), BookBenchmarkRatios().begin(), BookBenchmarkRatios().end());
    ratios.insert(ratios.end(), GedcomBenchmarkRatios().begin(), GedcomBenchmarkRatios().end());
    ratios.insert(ratios.end(), PersonRecordBenchmarkRatios().begin(),
                  PersonRecordBenchmarkRatios().end());
    std::vector<RatioReporter::Limit> limits = TreeBenchmarkLimits();
    limits.insert(limits.end(), EditingBenchmarkLimits().begin(), EditingBenchmarkLimits().end());
    limits.insert(limits.end(), SearchBenchmarkLimits().begin(), SearchBenchmarkLimits().end());
    limits.insert(limits.end(), RecordDateBenchmarkLimits().begin(),
                  RecordDateBenchmarkLimits().end());
    // Each verdict is stored before they are combined: calls placed directly in the && chain would
    // stop printing at the first miss.
    const bool ratiosMet = reporter.PrintRatios(ratios);
    const bool limitsMet = reporter.PrintLimits(limits);
    // The unrounded value is compared, so 30.04 prints as 30.0 and is still MISSED.
    const bool memoryMet = memoryMiB <= kMemoryGoalMiB;
    std::printf("%-34s %12.1f MiB, goal at most %.0f MiB %s\n", "memory of the loaded clan",
                memoryMiB, kMemoryGoalMiB, memoryMet ? "met" : "MISSED");
    // -1 reports a book that could not be written; without the lower bound it would count as met.
    const bool bookMemoryMet = bookMemoryMiB >= 0 && bookMemoryMiB <= kBookMemoryGoalMiB;
    std::printf("%-34s %12.1f MiB, goal at most %.0f MiB %s\n", "memory printing both books",
                bookMemoryMiB, kBookMemoryGoalMiB, bookMemoryMet ? "met" : "MISSED");
    // An absent measurement prints as -1.0 and is a miss.
    const bool recordMemoryMet = recordMemoryMiB && *recordMemoryMiB <= kRecordMemoryGoalMiB;
    std::printf("%-34s %12.1f MiB, goal at most %.0f MiB %s\n", "records' memory over names only",
                recordMemoryMiB.value_or(-1), kRecordMemoryGoalMiB,
                recordMemoryMet ? "met" : "MISSED");
    benchmark::Shutdown();
    return ratiosMet && limitsMet && memoryMet && bookMemoryMet && recordMemoryMet ? 0 : 1;
}
