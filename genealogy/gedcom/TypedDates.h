#pragma once

#include "EventDate.h"

class RecordDates;

// The interpreter of typed dates every export and import of the program
// uses: Western digits as they stand, and whatever else the calendar
// `dates` reads (era dates, 民国, 农历); Western digits alone without it.
// `dates` must outlive the interpreter.
[[nodiscard]] DateInterpreter TypedDateInterpreter(const RecordDates* dates);
