#pragma once

#include "EventDate.h"

// The interpreter of typed dates every export and import of the program
// uses; one place, so a richer calendar replaces it for all of them.
[[nodiscard]] DateInterpreter TypedDateInterpreter();
