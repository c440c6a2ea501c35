#pragma once

#include "ProgramFolder.h"

#include <QString>

#include <cstdio>

// The calendar file's absence, told on the command line and in the dialog (UTF-8).
extern const char kCalendarFileMissingMessage[];

// `Convert --date TEXT`: one UTF-8 line per answer on `out`; a refusal, or
// a missing calendar file, as its reason on `err`.  Reads
// `folder` + "calendar.dat".  Returns the exit status: 0, or 1 for a refusal.
[[nodiscard]] int PrintDateAnswers(const QString& text, std::FILE* out, std::FILE* err,
                                   const QString& folder = ProgramFolder());
