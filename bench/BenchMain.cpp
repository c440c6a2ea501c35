#include "TreeBenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr double kRelabelGoalMs = 100.0;
constexpr double kMemoryGoalMiB = 30.0;
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    // First, while the heap is still clean of the other cases.
    const double memoryMiB = LoadedClanMemoryMiB();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = reporter.PrintRatios(TreeBenchmarkRatios());

    const double relabelMs = reporter.Milliseconds(kRelabelBenchmark);
    const bool relabelMet = relabelMs >= 0 && relabelMs < kRelabelGoalMs;
    std::printf("%-34s %12.3f ms, goal under %.0f ms %s\n", "relabel below root, expanded",
                relabelMs, kRelabelGoalMs, relabelMet ? "met" : "MISSED");
    const bool memoryMet = memoryMiB <= kMemoryGoalMiB;
    std::printf("%-34s %12.1f MiB, goal at most %.0f MiB %s\n", "memory of the loaded clan",
                memoryMiB, kMemoryGoalMiB, memoryMet ? "met" : "MISSED");
    benchmark::Shutdown();
    return met && relabelMet && memoryMet ? 0 : 1;
}
