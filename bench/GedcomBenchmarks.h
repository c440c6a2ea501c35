#pragma once

#include "RatioReporter.h"

#include <vector>

// The cases of GedcomBenchmarks.cpp paired with their baselines and goals.
const std::vector<RatioReporter::Pair>& GedcomBenchmarkRatios();

// The memory the import of the clan's GEDCOM file takes at its peak, above
// the file's bytes read in, as a multiple of the file's size; -1 when it
// cannot be told.
double GedcomImportMemoryRatio();
