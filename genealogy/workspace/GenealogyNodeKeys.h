#pragma once

#include <QString>

#include <vector>

class TreeItemList;

// The key of every node of `tree` (index 1..count; index 0, the
// sentinel's, is empty): the person id of its person, "12", and "12/2",
// "12/3" for the second and later nodes of the same person in pre-order.
// A node keeps its key while other persons' nodes come and go.
[[nodiscard]] std::vector<QString> GenealogyNodeKeys(const TreeItemList& tree);
