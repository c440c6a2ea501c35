#pragma once

#include "DbResultSet.h"

#include <string>
#include <vector>

// Whole rows of table PersonInfo as the engine holds them, every column
// with its value (the key "NO" too), so that rows deleted can be put back
// exactly as they were.
struct PersonRows {
    std::vector<std::string> columns; // UTF-8 names, in the order of each row's values
    std::vector<DbResultSet::Row> rows;

    [[nodiscard]] bool IsEmpty() const { return rows.empty(); }
};
