#pragma once

#include "RatioReporter.h"

#include <optional>
#include <vector>

// The cases of PersonRecordBenchmarks.cpp paired with their baselines and goals.
const std::vector<RatioReporter::Pair>& PersonRecordBenchmarkRatios();

// The resident memory the clan with every person's record adds, opened and
// shown as the window shows it, over the same clan with PersonInfo rows
// alone, in MiB; none when either does not open.
std::optional<double> RecordedClanMemoryAboveNamesMiB();
