#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QString>

// The table of every person in the form the name of its file asks for:
// a workbook (PersonTableWorkbook.h) for a name ending in .xlsx, in any
// case, and the CSV (PersonTableCsv.h) for every other name, a device or
// a pipe among them.
[[nodiscard]] bool IsWorkbookPath(const QString& path);
[[nodiscard]] ExportedBytes PersonTableFile(const QString& path, const GenealogyContent& content,
                                            const DateInterpreter& interpret,
                                            const WorkProgress& progress = {});
