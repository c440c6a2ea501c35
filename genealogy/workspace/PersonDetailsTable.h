#pragma once

#include "PersonFields.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// One person's row of a details table: the person id of the tree node and
// the values the information panel shows, in the code page.
struct PersonDetailsRow {
    qint32 personId = 0;
    PersonFields fields;
};

// The rows of a details table in `utf8`, in the order they stand.  One
// person a line (LF or CRLF), ten fields separated by tabs: person id, name,
// birth, death, burial, spouse, the spouse's birth, death and burial, and
// the life description, in which "\n" stands for a line break and "\\" for
// a backslash.  Empty lines and lines starting with "#" are skipped.
// Nothing, with `error` naming the line, when the text is not UTF-8, a line
// has another number of fields, an id is not a positive decimal number or
// stands twice, or a name is empty.
std::optional<std::vector<PersonDetailsRow>> ParsePersonDetails(const QByteArray& utf8,
                                                                QString& error);
