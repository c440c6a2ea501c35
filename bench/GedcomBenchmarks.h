#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of GedcomBenchmarks.cpp paired with their baselines and goals.
const std::vector<RatioReporter::Pair>& GedcomBenchmarkRatios();
