#pragma once

#include "RatioReporter.h"

#include <vector>

// The case of RecordDateBenchmarks.cpp: the birth and the death of every
// person of the clan read as days.
const std::vector<RatioReporter::Limit>& RecordDateBenchmarkLimits();
