#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of BookBenchmarks.cpp: the two books of the clan to PDF, each
// beside the same number of text runs drawn at fixed places.
const std::vector<RatioReporter::Pair>& BookBenchmarkRatios();

// The most resident memory that printing both books of the clan adds to
// the process holding the loaded clan, in MiB.
double BookMemoryAboveClanMiB();
