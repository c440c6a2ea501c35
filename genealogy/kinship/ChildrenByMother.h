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

// The mother index of a child once the father's spouses were reordered,
// some removed and some added: `origins` tells, for each spouse now, her
// index before (none for one added).  None when the mother was unknown or
// is no longer among them.
[[nodiscard]] std::optional<int> RenumberedMother(std::optional<int> mother,
                                                  const std::vector<std::optional<int>>& origins);
