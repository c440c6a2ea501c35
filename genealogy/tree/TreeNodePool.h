#pragma once

#include "TreeNode.h"

#include <memory>
#include <vector>

// Hands out the nodes of one model from large blocks, so the persons of a
// tree loaded at once lie side by side in memory and a walk over a clan
// touches far fewer cache lines than with one allocation per node.
// Nodes live until Release or the pool's end.
class TreeNodePool {
public:
    TreeNodePool() = default;
    TreeNodePool(const TreeNodePool&) = delete;
    TreeNodePool& operator=(const TreeNodePool&) = delete;

    // A node in its default state.
    TreeNode* Acquire();
    // Resets the node and takes it back.  Its children are not released.
    void Release(TreeNode* node);

private:
    static constexpr size_t kBlockNodes = 4096;

    std::vector<std::unique_ptr<TreeNode[]>> m_blocks;
    size_t m_nextBlock = 0;             // the block fresh nodes come from
    size_t m_usedInBlock = kBlockNodes; // nodes handed out of it; full means take the next
    std::vector<TreeNode*> m_released;
    size_t m_live = 0;
};
