#pragma once

#include <QtGlobal>

struct TreeNode;

// What an undo or a redo changed, for the window to show it.
struct AppliedChange {
    bool treeChanged = false;     // the nodes changed: the tree must be saved again
    TreeNode* seenNode = nullptr; // where the tree change is seen; null for the top level
    qint32 personId = 0;          // the person whose details changed; 0 for none
    bool databaseRefused = false; // the person database refused its part of the change
};
