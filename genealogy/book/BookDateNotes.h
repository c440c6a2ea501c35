#pragma once

#include "DateNotes.h"

class RecordDates;

// What the record adds to dates as typed: the Western day or year each
// names, and the age at death, as the information panel shows them.  An
// era name several regimes used is read near the other date of the life;
// no age is given while either date still has several readings, nor one
// above 120 years.  `dates` must outlive the notes.
[[nodiscard]] DateNotes BookDateNotes(const RecordDates& dates);
