#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of CalendarBenchmarks.cpp: every day of the era table named in
// every regime and read back.
const std::vector<RatioReporter::Pair>& CalendarBenchmarkRatios();
