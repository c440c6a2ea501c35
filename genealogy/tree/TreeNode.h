#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// One person of the tree.  Nodes are owned by their FamilyTreeModel; a
// pointer to one is the node handle of the control's operations.
struct TreeNode {
    QByteArray label; // code page: "[N世]name", or a bare name before relabelling
    qint32 personId = 0;
    TreeNode* parent = nullptr; // the model's invisible root above top-level nodes
    std::vector<TreeNode*> children; // owned, in display order
    int row = 0; // index in parent->children
    bool dropHighlighted = false;
};
