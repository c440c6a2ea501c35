#pragma once

#include "EventDate.h"

#include <QStringList>

class RecordDates;

// The interpreter of typed dates every export and import of the program
// uses: Western digits as they stand, and whatever else the calendar
// `dates` reads (era dates, 民国, 农历) in the genealogy's `regimes`;
// Western digits alone without it.  An era name several regimes used that
// the regimes do not tell apart names no day: an export keeps it as typed.
// `dates` must outlive the interpreter.
[[nodiscard]] DateInterpreter TypedDateInterpreter(const RecordDates* dates,
                                                   QStringList regimes = {});
