#pragma once

#include <QtGlobal>

#include <vector>

struct TreeNode;

// The node after `node` in a pre-order walk of `top`'s subtree (a node, then
// its children's subtrees in display order), or null after the last one.
// `node` must lie in that subtree.  Walking by position needs no stack of
// pending nodes, so a chain of any depth is safe.  Started at the model's
// root with the root as `top`, the walk visits every node of the tree.
TreeNode* NextInPreOrder(const TreeNode* node, const TreeNode* top);

// The person ids of the nodes below `top` (not `top` itself), each once, in
// ascending order: what a read of their records asks for.
std::vector<qint32> PersonIdsBelow(const TreeNode* top);
