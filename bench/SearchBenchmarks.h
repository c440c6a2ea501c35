#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of SearchBenchmarks.cpp: the find dialog's search over the clan
// with a record for every person, and what it prepares first.
const std::vector<RatioReporter::Limit>& SearchBenchmarkLimits();
