#pragma once

#include "DbResultSet.h"
#include "PersonFields.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct PersonColumn;

// Whole rows of table PersonInfo as the engine holds them, every column
// with its value (the key "NO" too), so that rows deleted can be put back
// exactly as they were.
struct PersonRows {
    std::vector<std::string> columns; // UTF-8 names, in the order of each row's values
    std::vector<DbResultSet::Row> rows;

    [[nodiscard]] bool IsEmpty() const { return rows.empty(); }
};

// The column of kPersonColumns named `name` (the engine matches names
// without case), or null.
[[nodiscard]] const PersonColumn* PersonColumnNamed(const std::string& name);
// Where the person id "idd" is among `columns`, or nothing.
[[nodiscard]] std::optional<size_t> PersonIdColumn(const std::vector<std::string>& columns);
// The fields of every row by person id, the name too; a column's
// placeholder reads as empty.
[[nodiscard]] std::unordered_map<qint32, PersonFields> FieldsByPerson(const PersonRows& rows);
