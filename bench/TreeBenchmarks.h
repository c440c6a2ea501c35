#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of TreeBenchmarks.cpp paired with their baselines and goals.
const std::vector<RatioReporter::Pair>& TreeBenchmarkRatios();

// Resident memory a loaded, shown clan adds to a process that holds only
// the file's raw bytes, in MiB.
double LoadedClanMemoryMiB();

// The cases that must end within a time of their own.
const std::vector<RatioReporter::Limit>& TreeBenchmarkLimits();
