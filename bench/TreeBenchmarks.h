#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of TreeBenchmarks.cpp paired with their baselines and goals.
const std::vector<RatioReporter::Pair>& TreeBenchmarkRatios();

// Resident memory a loaded, shown clan adds to a process that holds only
// the file's raw bytes, in MiB.
double LoadedClanMemoryMiB();

// The time of one RelabelBelow of the root the benchmark measured, in ms.
inline constexpr char kRelabelBenchmark[] = "BM_RelabelBelowRoot_Expanded";
