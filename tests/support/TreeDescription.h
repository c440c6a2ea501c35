#pragma once

#include "TreeNode.h"

#include <string>
#include <vector>

enum class WithLevels { No, Yes };

// The nodes below `root` in pre-order, one "label #id" per node with the
// label in UTF-8, preceded by "level " when asked.
std::vector<std::string> DescribeTree(const TreeNode* root, WithLevels levels = WithLevels::No);
