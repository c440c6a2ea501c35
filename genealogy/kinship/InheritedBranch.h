#pragma once

#include "RecordLookup.h"

#include <QString>

#include <optional>

struct TreeNode;

// A 房 a person belongs to without setting one: the nearest ancestor that
// sets it, and the branch.
struct InheritedBranch {
    QString branch;
    const TreeNode* ancestor = nullptr;
};

// The branch `node` inherits from the nearest of its ancestor nodes whose
// record sets one; none when no ancestor does.  Its own record is not
// asked: the caller shows what it sets itself.
[[nodiscard]] std::optional<InheritedBranch> BranchInherited(const TreeNode* node,
                                                             const RecordLookup& recordOf);
