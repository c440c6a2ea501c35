#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of EditingBenchmarks.cpp: editing, moving, counting and
// searching in the fully expanded clan.
const std::vector<RatioReporter::Pair>& EditingBenchmarkRatios();
const std::vector<RatioReporter::Limit>& EditingBenchmarkLimits();
