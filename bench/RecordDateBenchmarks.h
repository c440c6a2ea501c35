#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of RecordDateBenchmarks.cpp: the birth and the death of every
// person of the clan read as days, alone and in their families.
const std::vector<RatioReporter::Limit>& RecordDateBenchmarkLimits();
