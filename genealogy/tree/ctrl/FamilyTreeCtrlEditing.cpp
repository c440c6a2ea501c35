// Adding, renaming, deleting, expanding and ordering nodes, the node menu
// and the control's own commands.

#include "FamilyTreeCtrl.h"

#include "NodeLabelDelegate.h"
#include "NodeMenu.h"
#include "Prompt.h"
#include "TreeWalk.h"

#include <QPointer>
#include <QTimer>

namespace {

// Carries out the node commands of the tree control, whether they come from its menu, its keys or
// a label edit. OnCommand maps a command id to the method that does the work, usually on the
// selected node. Changes to the tree go through m_genealogy, while selection, expansion and the
// label editor are dealt with here. Adding a node opens its editor, and an edit that ends with a
// new name can add the next sibling, so a run of names can be typed in one go.
const QString kDeleteWarning =
    QStringLiteral("删除结点请慎重！删除后可以用“撤销”（Ctrl+"
                   "Z）恢复；\r\n关闭程序或打开其他族谱以后，只能从备份恢复。\r\n\r\n"
                   "确定要删除该结点及其子结点?");

} // namespace

void CFamilyTreeCtrl::AddChildNode() {
    AddNewNode(GetSelectedItem());
}

// With nothing selected, null goes on as the parent, just as AddChildNode passes it.
void CFamilyTreeCtrl::AddSiblingNode() {
    const TreeNode* selected = GetSelectedItem();
    if (selected && selected->parent == Root())
        return; // a top-level node has no parent to add under
    AddNewNode(selected ? selected->parent : nullptr);
}

void CFamilyTreeCtrl::AddNewNode(TreeNode* parent) {
    TreeNode* node = m_genealogy.AddPerson(parent);
    if (!node)
        return;
    // The new node has to become the selected one: when its edit ends with insertContinues,
    // AddSiblingNode takes the parent from the selection.
    SelectAndShow(node);
    OpenLabelEditor(node);
}

void CFamilyTreeCtrl::EditSelectedLabel() {
    if (TreeNode* node = GetSelectedItem())
        OpenLabelEditor(node);
}

void CFamilyTreeCtrl::OpenLabelEditor(TreeNode* node) {
    const QModelIndex index = m_model->IndexFromNode(node);
    if (index.isValid())
        edit(index);
}

void CFamilyTreeCtrl::CommitLabelEdit() {
    m_pLabelDelegate->EndOpenEditor();
}

void CFamilyTreeCtrl::EndLabelEdit(TreeNode* node, const CodePageText& text, bool insertContinues) {
    if (!m_genealogy.Rename(node, text))
        return; // nothing follows an empty or unchanged name
    emit NodeLabelChanged();
    if (insertContinues) {
        // The closing editor is still on its way out; the next one opens
        // once it has gone.
        QTimer::singleShot(0, this, [this] { AddSiblingNode(); });
    }
}

void CFamilyTreeCtrl::DeleteSelectedNode() {
    RemoveSelectedSubtree(true);
}

void CFamilyTreeCtrl::RemoveSelectedSubtree(bool withRecords) {
    if (m_prompt.Ask(kDeleteWarning, {}, PromptButtons::OkCancel, PromptIcon::None) !=
        PromptAnswer::Ok)
        return;
    // Read after the question is answered, so no node pointer is held while the prompt is up.
    TreeNode* node = GetSelectedItem();
    if (!node)
        return;
    // The selection moves while the node is still linked in, since SelectOutside needs its parent
    // and row.
    SelectOutside(node);
    // A cut leaves the persons' records in place. When DeleteBranch returns false, the selection
    // goes back to the node.
    if (!withRecords)
        m_genealogy.CutBranch(node);
    else if (!m_genealogy.DeleteBranch(node))
        SelectAndShow(node);
}

// Prefers the next sibling, then the previous one, then the parent. Among A, B, C, losing B
// selects C and losing C selects B. A lone top-level node has only Root() above it, so the
// selection is cleared. The node must have a parent, so Root() itself may not be passed.
void CFamilyTreeCtrl::SelectOutside(TreeNode* node) {
    const auto& siblings = node->parent->children;
    const size_t row = static_cast<size_t>(node->row);
    TreeNode* next = row + 1 < siblings.size() ? siblings[row + 1]
                     : row > 0                 ? siblings[row - 1]
                     : node->parent != Root()  ? node->parent
                                               : nullptr;
    if (next)
        SelectAndShow(next);
    else
        selectionModel()->clear();
}

// Walks the selected node's subtree and those of its later siblings, each in pre-order, or the
// whole tree when nothing is selected. With B selected among A, B, C, it covers B and C but not A.
// A visit that returns false ends the whole walk, not just the current subtree.
void CFamilyTreeCtrl::VisitBranchesFrom(
    const std::function<bool(const QModelIndex&)>& visit) const {
    TreeNode* start = GetSelectedItem();
    if (!start)
        start = m_model->FirstChild(nullptr);
    if (!start)
        return;
    const auto& siblings = start->parent->children;
    for (auto top = siblings.begin() + start->row; top != siblings.end(); ++top) {
        for (TreeNode* node = *top; node; node = NextInPreOrder(node, *top)) {
            // Childless nodes are passed over: they have nothing to expand, and one could
            // otherwise count as collapsed in IsAllExpandedFrom.
            if (!node->children.empty() && !visit(m_model->IndexFromNode(node)))
                return;
        }
    }
}

void CFamilyTreeCtrl::ForEachFrom(bool expand) {
    // With a layout pending, the view only notes each change; the rows
    // are laid out once afterwards instead of once per node.
    scheduleDelayedItemsLayout();
    VisitBranchesFrom([this, expand](const QModelIndex& index) {
        expand ? this->expand(index) : collapse(index);
        return true;
    });
}

// Stops at the first collapsed branch. Where no node has children the answer stays true, so the
// toggle then collapses.
bool CFamilyTreeCtrl::IsAllExpandedFrom() const {
    bool expanded = true;
    VisitBranchesFrom([this, &expanded](const QModelIndex& index) {
        expanded = isExpanded(index);
        return expanded;
    });
    return expanded;
}

void CFamilyTreeCtrl::SortChildren(SortMode sortMode) {
    m_nSortMode = sortMode;
    if (TreeNode* node = GetSelectedItem())
        m_genealogy.SortChildren(node, sortMode);
}

void CFamilyTreeCtrl::ShowNodeMenu(const QPoint& screenPoint) {
    // exec runs its own event loop, in which the menu may be destroyed; the QPointer is then null
    // and the delete does nothing.
    QPointer<QMenu> menu = LoadNodeMenu(this);
    const QAction* chosen = menu->exec(screenPoint);
    // The id is copied out before the menu goes, and the command runs after it. 0 means the menu
    // was closed without a choice.
    const int command = chosen ? chosen->data().toInt() : 0;
    delete menu;
    if (command)
        OnCommand(command);
}

bool CFamilyTreeCtrl::CanRunCommand(int commandId) const {
    return IsGenealogyLoaded() && !NodeCommandText(commandId).isEmpty() &&
           (!NodeCommandNeedsNode(commandId) || GetSelectedItem());
}

// The result tells whether the id is known, not whether the command changed anything: a rename
// with no node selected still gives true.
bool CFamilyTreeCtrl::OnCommand(int commandId) {
    switch (commandId) {
    case ID_NODE_EXPAND: ForEachFrom(true); break;
    case ID_NODE_COLLAPSE: ForEachFrom(false); break;
    case ID_NODE_ADD_CHILD: AddChildNode(); break;
    case ID_NODE_ADD_SIBLING: AddSiblingNode(); break;
    case ID_NODE_RENAME: EditSelectedLabel(); break;
    case ID_NODE_DELETE: DeleteSelectedNode(); break;
    case ID_NODE_DELETE_ALL: DeleteAllNodes(); break;
    case ID_NODE_SORT_TEXT: SortChildren(SortMode::ByLabel); break;
    case ID_NODE_SORT_NUMBER: SortChildren(SortMode::ByLeadingNumber); break;
    case ID_NODE_SORT_BIRTH: SortChildren(SortMode::ByBirth); break;
    case ID_NODE_COUNT_DESCENDANTS: ShowDescendantCount(); break;
    case ID_TREE_COUNT_ALL: ShowTreeCount(); break;
    case ID_NODE_SHOW_LEVEL: ShowItemLevel(); break;
    case ID_NODE_ANCESTOR_CHAIN: ShowAncestorChain(); break;
    case ID_TREE_EXPAND_ALL_TOGGLE:
        // The tree's own state decides, so a hand's expanding or
        // collapsing between two F4s is followed.
        ForEachFrom(!IsAllExpandedFrom());
        break;
    case ID_NODE_PASTE_SIBLING: PasteAsSibling(GetSelectedItem()); break;
    case ID_TREE_PASTE_TOP: PasteUnder(Root()); break;
    case ID_TREE_COPY_TEXT: CopyTreeText(); break;
    case ID_TREE_LOAD_TEXT: LoadClipboardTree(); break;
    default: return false;
    }
    return true;
}
