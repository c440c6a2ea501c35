#pragma once

#include "RecordLookup.h"

#include <optional>
#include <vector>

struct TreeNode;

// The children of one mother among a father's spouses; none: 未详.
struct MotherGroup {
    std::optional<int> mother; // index into the father's spouses
    std::vector<TreeNode*> children;

    bool operator==(const MotherGroup&) const = default;
};

// The child nodes of `father` grouped by the mother each child's record
// names, in the order of his `spouseCount` spouses, the children of no
// known mother last (a mother index that names no spouse of his is not
// known either); each group in the children's order, only groups with
// children.
[[nodiscard]] std::vector<MotherGroup> ChildrenByMother(const TreeNode* father, int spouseCount,
                                                        const RecordLookup& recordOf);
