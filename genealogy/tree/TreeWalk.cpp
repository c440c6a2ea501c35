/*
 * Steps through a subtree by parent pointers and row numbers, and gathers person ids on that walk.
 */
#include "TreeWalk.h"

#include "TreeNode.h"

#include <algorithm>

TreeNode* NextInPreOrder(const TreeNode* node, const TreeNode* top) {
    if (!node->children.empty())
        return node->children.front();
    // Testing for top before reading the parent keeps the climb from running on into top's own
    // siblings.
    for (; node != top; node = node->parent) {
        const auto& siblings = node->parent->children;
        const size_t next = static_cast<size_t>(node->row) + 1;
        if (next < siblings.size())
            return siblings[next];
    }
    return nullptr;
}

std::vector<qint32> PersonIdsBelow(const TreeNode* top) {
    std::vector<qint32> ids;
    for (const TreeNode* node = NextInPreOrder(top, top); node; node = NextInPreOrder(node, top)) {
        if (node->personId != 0)
            ids.push_back(node->personId);
    }
    std::sort(ids.begin(), ids.end());
    // unique drops only neighbouring equals, so the sort must come first.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
