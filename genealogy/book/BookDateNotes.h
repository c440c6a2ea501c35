#pragma once

#include "DateNotes.h"

class RecordDates;

// What the record adds to dates as typed: the Western day or year each
// names, and the age at death, as the information panel shows them.
// `dates` must outlive the notes.
[[nodiscard]] DateNotes BookDateNotes(const RecordDates& dates);
