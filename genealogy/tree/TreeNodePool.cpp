#include "TreeNodePool.h"

TreeNode* TreeNodePool::Acquire() {
    ++m_live;
    if (!m_released.empty()) {
        TreeNode* node = m_released.back();
        m_released.pop_back();
        return node;
    }
    if (m_usedInBlock == kBlockNodes) {
        if (m_blocks.empty() || m_nextBlock + 1 >= m_blocks.size()) {
            m_blocks.push_back(std::make_unique<TreeNode[]>(kBlockNodes));
            m_nextBlock = m_blocks.size() - 1;
        } else {
            ++m_nextBlock;
        }
        m_usedInBlock = 0;
    }
    return &m_blocks[m_nextBlock][m_usedInBlock++];
}

void TreeNodePool::Release(TreeNode* node) {
    *node = TreeNode{}; // frees the name and the child array
    --m_live;
    if (m_live > 0) {
        m_released.push_back(node);
        return;
    }
    // Everything is free again: the next tree is laid out from the first
    // block on, in the order it is built.
    m_released.clear();
    m_nextBlock = 0;
    m_usedInBlock = m_blocks.empty() ? kBlockNodes : 0;
}
