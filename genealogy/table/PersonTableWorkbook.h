#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

// The table of every person (PersonTable.h) as an Excel workbook (.xlsx),
// which spreadsheets open without asking how to read it: the sheet 人员,
// one row a person with a group of columns for each spouse, and the sheet
// 事件, one row an event after the person's id and name.  Each sheet keeps
// its header row and its first columns in view, filters on its header and
// has columns as wide as their widest line (up to a limit).  Ids and
// generations are numbers, every other cell text, never a formula.  A
// text longer than a cell holds (32,767 characters) or more events than a
// sheet has rows are refused, the person named.  Neither bytes nor a
// problem when the tree's child counts are broken.
[[nodiscard]] ExportedBytes PersonTableWorkbook(const GenealogyContent& content,
                                                const DateInterpreter& interpret,
                                                const WorkProgress& progress = {});
