#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QByteArray>

#include <optional>

// The table of every person (PersonTable.h) as one sheet for spreadsheets:
// UTF-8 with a byte-order mark, CRLF ends, a header row, then one row per
// person; after the person's columns and the spouse groups come the
// events, one group of columns each ("事件1类别", ...), as many as the
// person with the most events needs.  A field beginning with "=", "+",
// "-", "@", a tab or a carriage return gets a leading apostrophe, so
// spreadsheets read it as text, not as a formula.  A field holding a
// comma, a quote or a line break is quoted, its quotes doubled.  Nothing
// when `progress` cancels or the tree's child counts are broken.
[[nodiscard]] std::optional<QByteArray> PersonTableCsv(const GenealogyContent& content,
                                                       const DateInterpreter& interpret,
                                                       const WorkProgress& progress = {});
