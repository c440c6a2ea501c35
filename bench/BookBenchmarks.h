#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of BookBenchmarks.cpp: the two books of the clan to PDF, each
// beside the same number of text runs drawn at fixed places.
const std::vector<RatioReporter::Pair>& BookBenchmarkRatios();

// The most resident memory that printing the books of the clan (the chart,
// the record and the vertical record) adds to the process holding the
// loaded clan, in MiB.
double BookMemoryAboveClanMiB();
