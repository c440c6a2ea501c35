#pragma once

#include <QString>

#include <vector>

class TreeItemList;

// The key of every node of `tree` (index 1..count; index 0, the
// sentinel's, is empty), as NodeKey.h makes them.
[[nodiscard]] std::vector<QString> GenealogyNodeKeys(const TreeItemList& tree);
