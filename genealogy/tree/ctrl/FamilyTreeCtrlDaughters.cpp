#include "FamilyTreeCtrl.h"

#include "TreeWalk.h"

void CFamilyTreeCtrl::MarkDaughters() {
    const PersonRecordStore::Sexes sexes = m_genealogy.OtherSexes();
    TreeNode* root = m_model->Root();
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        MarkDaughter(node, sexes);
}

void CFamilyTreeCtrl::ShowDaughters(bool shown) {
    m_bDaughtersShown = shown;
    const TreeNode* root = m_model->Root();
    for (const TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        ApplyDaughterRow(node);
}

void CFamilyTreeCtrl::MarkInsertedDaughters(const QModelIndex& parent, int first, int last) {
    // A load or a paste builds many rows at once; TreeFilled marks them all.
    if (m_bTreeFilling)
        return;
    const PersonRecordStore::Sexes sexes = m_genealogy.OtherSexes();
    for (int row = first; row <= last; ++row) {
        TreeNode* top = m_model->NodeFromIndex(m_model->index(row, 0, parent));
        if (!top)
            continue;
        MarkDaughter(top, sexes);
        for (TreeNode* node = NextInPreOrder(top, top); node; node = NextInPreOrder(node, top))
            MarkDaughter(node, sexes);
    }
}

// A row is hidden exactly while it carries a daughter and daughters are
// hidden, and a new row is shown: only a mark that changes moves it, so a
// clan is marked without asking the view about every row.
void CFamilyTreeCtrl::MarkDaughter(TreeNode* node, const PersonRecordStore::Sexes& sexes) {
    const auto found = sexes.find(node->personId);
    const bool daughter = found != sexes.end() && found->second == PersonSex::Female;
    if (node->daughter == daughter)
        return;
    m_model->MarkDaughter(node, daughter);
    ApplyDaughterRow(node);
}

void CFamilyTreeCtrl::ApplyDaughterRow(const TreeNode* node) {
    const bool hide = node->daughter && !m_bDaughtersShown;
    const QModelIndex parent = m_model->IndexFromNode(node->parent);
    if (isRowHidden(node->row, parent) != hide)
        setRowHidden(node->row, parent, hide);
}
