#pragma once

#include "DateConflict.h"

#include <optional>
#include <vector>

class CDbConnection;
class RecordDates;
struct TreeNode;

// The data check "检查数据" of a genealogy: the dates of its rows against
// each other (DateCheck) and what its fuller records and generation poem
// say (RecordCheck), a row for each person with all that was found of
// him or her, the dates first.
class DataCheck {
public:
    // The findings below `root`, in tree order, over the rows, records and
    // poem of `connection`; nothing when they cannot be read.
    [[nodiscard]] static std::optional<std::vector<DateConflict>>
    Run(const TreeNode* root, CDbConnection& connection, const RecordDates& dates);
};
