#pragma once

#include "TreeNode.h"

// What the information panel and the dialogs see of the tree shown: the
// person selected, and a way to select another, without the widget.
class PersonSelection {
public:
    virtual ~PersonSelection() = default;

    // The selected node, or null.
    [[nodiscard]] virtual TreeNode* SelectedNode() const = 0;
    // The selected node's person id, 0 when nothing is selected.
    [[nodiscard]] qint32 SelectedPersonId() const {
        const TreeNode* node = SelectedNode();
        return node ? node->personId : 0;
    }
    // Selects `node` and brings it into sight.
    virtual void SelectNode(TreeNode* node) = 0;
    // The invisible root of the tree it selects in.
    [[nodiscard]] virtual TreeNode* TreeRoot() const = 0;
};
