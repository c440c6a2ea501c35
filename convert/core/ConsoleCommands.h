#pragma once

#include <QStringList>

#include <cstdio>
#include <functional>

class EraTable;

// True when the arguments (program name first) ask for a command-line use
// rather than the dialog: "--year TEXT", "--date TEXT", "--list", "--help",
// "-h", "--version" or any other option of two dashes (refused with the usage).
[[nodiscard]] bool IsConsoleCommand(int argc, char** argv);

// The era table a command-line use asks for; only --year and --list do, so
// that the others start without reading it.
using EraTableLoad = std::function<const EraTable&()>;

// Runs a command-line use over the era table `eras` gives and writes its
// UTF-8 lines to `out`, usage errors to `err`.  `args` are the arguments
// after the program name.
//   --year TEXT   the answer of ErasOfYear; exit status 1 for the range message
//   --date TEXT   the days a date names, or its names of a day (PrintDateAnswers)
//   --date -      the same for each line of standard input (PrintDateAnswersOfLines)
//   --list        every era as "dynasty|era|first|years"
//   --help, -h    the usage, on `out`; --version the release
// Returns the exit status: 0, 1 for the range message, 2 for a usage error
// (the usage on `err`).
[[nodiscard]] int RunConsoleCommand(const QStringList& args, const EraTableLoad& eras,
                                    std::FILE* out, std::FILE* err);
