#pragma once

#include "RatioReporter.h"

#include <vector>

// How long a command-line use of Convert takes from start to end, against
// a bare QCoreApplication program.
[[nodiscard]] const std::vector<RatioReporter::Pair>& ProcessStartBenchmarkRatios();
