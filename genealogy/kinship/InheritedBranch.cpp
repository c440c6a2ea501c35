/*
 * Walks up from a node's parent and stops at the first ancestor whose record sets a branch; one of
 * blanks alone counts as unset and is passed over.
 */
#include "InheritedBranch.h"

#include "TreeNode.h"

std::optional<InheritedBranch> BranchInherited(const TreeNode* node, const RecordLookup& recordOf) {
    if (!node)
        return std::nullopt;
    // The invisible root, which carries no person, ends the walk.
    for (const TreeNode* ancestor = node->parent; ancestor && ancestor->parent;
         ancestor = ancestor->parent) {
        const QString branch = recordOf(ancestor->personId).branch.trimmed();
        if (!branch.isEmpty())
            return InheritedBranch{branch, ancestor};
    }
    return std::nullopt;
}
