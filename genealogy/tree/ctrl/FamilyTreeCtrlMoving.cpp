// Copy, cut and paste through the control's own copy buffer.

#include "FamilyTreeCtrl.h"

#include "TreeDocument.h"

namespace {

const QString kOutOfMemory = QStringLiteral("Out of memory");

} // namespace

void CFamilyTreeCtrl::CopySubtree() {
    // No subtree holds more nodes than the whole tree, so a buffer sized by the total count has
    // room whatever is selected.
    if (!m_copyBuffer.Allocate(GetCount())) {
        Tell(kOutOfMemory);
        return;
    }
    if (!CollectItems(m_copyBuffer, GetSelectedItem(), SubtreeOnly))
        Tell(kOutOfMemory);
}

void CFamilyTreeCtrl::CutSubtree() {
    CopySubtree();
    // A cut is half a move: the persons' records stay for the paste.
    RemoveSelectedSubtree(false);
}

void CFamilyTreeCtrl::PasteUnder(TreeNode* target) {
    // Declared first so that it lives until the method returns and spans both the insertion and
    // the relabelling.
    const ChangeScope change(m_doc.History(), QStringLiteral("粘贴分支"));
    // InsertBuffer takes null for the top level, so the root is translated here; PasteAsSibling
    // does the same for the parent of its anchor.
    TreeNode* pasted = InsertBuffer(target == Root() ? nullptr : target);
    if (!pasted)
        return;
    SelectAndShow(pasted);
    expand(m_model->IndexFromNode(pasted));
    RelabelBelow(Root());
}

void CFamilyTreeCtrl::PasteAsSibling(TreeNode* anchor) {
    const ChangeScope change(m_doc.History(), QStringLiteral("粘贴分支"));
    // No anchor, or an anchor that is itself top-level, gives null and so a top-level paste.
    TreeNode* parent = anchor && anchor->parent != Root() ? anchor->parent : nullptr;
    TreeNode* pasted = InsertBuffer(parent);
    if (!pasted)
        return;
    if (anchor) {
        SelectAndShow(anchor);
        expand(m_model->IndexFromNode(anchor));
        // Works on a copy of the sibling list, which ReorderChildren then applies. With A, B, C,
        // the anchor B at row 1 and P pasted at row 3, erasing gives A, B, C and inserting at 1
        // gives A, P, B, C. Taking P out leaves the anchor's row valid because P stands behind it.
        std::vector<TreeNode*> order = pasted->parent->children;
        order.erase(order.begin() + pasted->row);
        order.insert(order.begin() + anchor->row, pasted);
        m_model->ReorderChildren(parent, order);
    }
    SelectAndShow(pasted);
    MarkModified();
    RelabelBelow(Root());
}

TreeNode* CFamilyTreeCtrl::InsertBuffer(TreeNode* parent) {
    // An empty buffer is turned away silently; FitsUnder, tested second, tells the user which
    // limit was hit.
    if (m_copyBuffer.count == 0 || !FitsUnder(parent, m_copyBuffer.count, m_copyBuffer.MaxLevel()))
        return nullptr;
    InsertItems(m_copyBuffer, parent, SubtreeOnly);
    // Entry 1 is the top of the pasted subtree, read after InsertItems has run.
    return m_copyBuffer.entries[1].item;
}

bool CFamilyTreeCtrl::FitsUnder(const TreeNode* parent, int nodeCount, int depth) {
    // Both limits are inclusive: a paste that reaches one exactly still fits. The count is tested
    // first, so a paste that breaks both limits shows one message.
    if (GetCount() + nodeCount > kMaxTreeNodes) {
        Tell(QStringLiteral("一部家谱最多只能容纳%1人！").arg(kMaxTreeNodes));
        return false;
    }
    // A parent at level 3 and a buffer 2 levels deep reach generation 5.
    if (GetLevel(parent) + depth > kMaxGenerations) {
        Tell(QStringLiteral("一部家谱最多只能容纳%1代！").arg(kMaxGenerations));
        return false;
    }
    return true;
}
