#pragma once

#include "EventDate.h"
#include "GenealogyContent.h"

#include <QByteArray>

#include <optional>

// Every person of the genealogy as a table for spreadsheets: UTF-8 with a
// byte-order mark, CRLF ends, a header row, then one row per person id in
// the order its first node comes: id, generation, name, the father's id and
// name, the spouse, birth as typed and as a Western date, death likewise,
// the burial place, the spouse's birth, death and burial, the life story.
// A field beginning with "=", "+", "-", "@", a tab or a carriage return
// gets a leading apostrophe, so spreadsheets read it as text, not as a
// formula.  A field holding a comma, a quote or a line break is quoted, its
// quotes doubled.  Western dates are what `interpret` reads ("1765-04-24",
// "1572-03-05（儒略历）"), empty when it reads none.  Nothing when
// `progress` cancels or the tree's child counts are broken.
[[nodiscard]] std::optional<QByteArray> PersonTableCsv(const GenealogyContent& content,
                                                       const DateInterpreter& interpret,
                                                       const WorkProgress& progress = {});
