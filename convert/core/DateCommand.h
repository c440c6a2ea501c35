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

// `Convert --date -`: for each line of `in` (UTF-8; blank lines skipped),
// one line on `out`: the date, a tab, and its answers or its reasons, each
// joined by "；".  Returns 0 when every date was answered, else 1.
[[nodiscard]] int PrintDateAnswersOfLines(std::FILE* in, std::FILE* out, std::FILE* err,
                                          const QString& folder = ProgramFolder());
