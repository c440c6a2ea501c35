#pragma once

#include "PersonFields.h"
#include "TreeItemList.h"

#include <QtGlobal>

#include <functional>
#include <unordered_map>

// A whole genealogy as the exchange formats see it: the tree with its names
// and person ids, and the details of each person id that has a record.
// Names and details are code-page text, as the tree and the panel keep them.
struct GenealogyContent {
    TreeItemList tree;
    std::unordered_map<qint32, PersonFields> records;
};

// Told how far long work has come (`done` of `total` steps); returning
// false cancels the work, which then ends without a result.
using WorkProgress = std::function<bool(int done, int total)>;
