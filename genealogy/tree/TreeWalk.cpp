/*
 * Finds the next node from the tree's own links alone.
 */
#include "TreeWalk.h"

#include "TreeNode.h"

TreeNode* NextInPreOrder(const TreeNode* node, const TreeNode* top) {
    if (!node->children.empty())
        return node->children.front();
    // Climbs to the nearest ancestor with a later sibling; `row` must match the node's place in
    // `children`, or nodes are skipped or repeated.
    for (; node != top; node = node->parent) {
        const auto& siblings = node->parent->children;
        const size_t next = static_cast<size_t>(node->row) + 1;
        if (next < siblings.size())
            return siblings[next];
    }
    return nullptr;
}
