// Copy, cut and paste through the genealogy's copy buffer.

#include "FamilyTreeCtrl.h"

void CFamilyTreeCtrl::CopySubtree() {
    if (TreeNode* node = GetSelectedItem())
        std::ignore = m_genealogy.CopyBranch(node);
}

void CFamilyTreeCtrl::CutSubtree() {
    CopySubtree();
    // A cut is half a move: the persons' records stay for the paste.
    RemoveSelectedSubtree(false);
}

void CFamilyTreeCtrl::PasteUnder(TreeNode* target) {
    TreeNode* pasted = m_genealogy.PasteUnder(target);
    if (pasted)
        ShowPlaced(pasted, pasted);
}

void CFamilyTreeCtrl::PasteAsSibling(TreeNode* anchor) {
    TreeNode* pasted = m_genealogy.PasteBefore(anchor);
    if (pasted)
        ShowPlaced(pasted, anchor);
}

void CFamilyTreeCtrl::ShowPlaced(TreeNode* placed, TreeNode* expanded) {
    if (expanded) {
        SelectAndShow(expanded);
        expand(m_model->IndexFromNode(expanded));
    }
    SelectAndShow(placed);
    viewport()->update(); // the generations below were relabelled
}
