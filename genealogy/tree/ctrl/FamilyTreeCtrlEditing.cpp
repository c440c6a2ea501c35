// Adding, renaming, deleting, expanding and ordering nodes, the node menu
// and the control's own commands.

#include "FamilyTreeCtrl.h"

#include "LeadingInteger.h"
#include "NodeLabelDelegate.h"
#include "NodeMenu.h"
#include "Prompt.h"
#include "TreeDocument.h"
#include "TreeWalk.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

const CodePageText kNewLabel = "???";

const QString kDeleteWarning =
    QStringLiteral("删除结点请慎重！删除后可以用“撤销”（Ctrl+"
                   "Z）恢复；\r\n关闭程序或打开其他族谱以后，只能从备份恢复。\r\n\r\n"
                   "确定要删除该节点及其子结点?");

// The decimal number a label starts with, as C's atoi reads it, held to
// the range of a long long; 0 when there is none.
long long LeadingNumber(const QByteArray& label) {
    // No digit is added once the value passes max / 10 - 9: a longer number
    // keeps the digits read so far.
    constexpr quint64 kLimit = (std::numeric_limits<long long>::max() / 10 - 9) * 10 + 9;
    const LeadingInteger number = ReadLeadingInteger(label, kLimit);
    const auto value = static_cast<long long>(number.magnitude);
    return number.negative ? -value : value;
}

qint32 LargestIdBelow(const TreeNode* root) {
    qint32 largest = 0;
    for (const TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root))
        largest = std::max(largest, node->personId);
    return largest;
}

} // namespace

void CFamilyTreeCtrl::AddChildNode() {
    AddNewNode(GetSelectedItem());
}

void CFamilyTreeCtrl::AddSiblingNode() {
    const TreeNode* selected = GetSelectedItem();
    if (selected && selected->parent == Root())
        return; // a top-level node has no parent to add under
    AddNewNode(selected ? selected->parent : nullptr);
}

void CFamilyTreeCtrl::AddNewNode(TreeNode* parent) {
    const ChangeScope change(m_doc.History(), QStringLiteral("添加人员"));
    if (!FitsUnder(parent, 1, 1))
        return;
    if (GetCount() == 0)
        m_nLastPersonId = 0;
    const std::optional<qint32> personId = NextPersonId();
    if (!personId) {
        Tell(QStringLiteral("人员编号已经用尽，无法再添加新的人员！"));
        return;
    }
    TreeNode* node = InsertNode(kNewLabel, parent);
    if (!node)
        return;
    node->personId = *personId;
    SelectAndShow(node);
    OpenLabelEditor(node);
}

std::optional<qint32> CFamilyTreeCtrl::NextPersonId() {
    // Ids restart in an empty tree, yet rows of removed nodes may still be
    // in the database; a new person must never meet another's record.
    const qint32 largest =
        std::max({m_nLastPersonId, LargestIdBelow(Root()), m_doc.LargestPersonId()});
    if (largest == std::numeric_limits<qint32>::max())
        return std::nullopt;
    m_nLastPersonId = largest + 1;
    return m_nLastPersonId;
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
    if (text.isEmpty() || (node->BareLabel() == text && text != kNewLabel))
        return; // empty or unchanged: the label keeps its prefix, nothing follows
    {
        const ChangeScope change(m_doc.History(), QStringLiteral("修改姓名"));
        m_model->SetNodeLabel(node, GenerationLabel(GetLevel(node), text));
        MarkModified();
    }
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
    TreeNode* node = GetSelectedItem();
    if (!node)
        return;
    SelectOutside(node);
    const ChangeScope change(m_doc.History(),
                             withRecords ? QStringLiteral("删除分支") : QStringLiteral("剪切分支"));
    if (withRecords && !DeletePersonsBelow(node)) {
        Tell(QStringLiteral("无法删除这一支人员的信息（人员数据库拒绝了修改），这一支没有删除。"));
        SelectAndShow(node);
        return;
    }
    DeleteNode(node);
}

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

bool CFamilyTreeCtrl::DeletePersonsBelow(const TreeNode* node) {
    if (!node)
        return true;
    // How many nodes carry each id once the subtree is gone: the same
    // person may stand in two places (a pasted copy, one adopted into
    // another branch), and his record stays while any of them does.
    std::unordered_map<qint32, int> carriers;
    for (const TreeNode* n = NextInPreOrder(Root(), Root()); n; n = NextInPreOrder(n, Root()))
        ++carriers[n->personId];
    for (const TreeNode* visited = node; visited; visited = NextInPreOrder(visited, node))
        --carriers[visited->personId];
    std::vector<qint32> personIds;
    for (const TreeNode* visited = node; visited; visited = NextInPreOrder(visited, node)) {
        int& left = carriers[visited->personId];
        if (left == 0) {
            personIds.push_back(visited->personId);
            left = -1; // deleted once, though the subtree carries it twice
        }
    }
    return m_doc.DeletePersonRecords(personIds);
}

void CFamilyTreeCtrl::ForEachFrom(bool expand) {
    TreeNode* start = GetSelectedItem();
    if (!start)
        start = m_model->FirstChild(nullptr);
    if (!start)
        return;
    const auto& siblings = start->parent->children;
    // With a layout pending, the view only notes each change; the rows
    // are laid out once afterwards instead of once per node.
    scheduleDelayedItemsLayout();
    for (auto top = siblings.begin() + start->row; top != siblings.end(); ++top) {
        for (TreeNode* node = *top; node; node = NextInPreOrder(node, *top)) {
            if (node->children.empty())
                continue;
            const QModelIndex index = m_model->IndexFromNode(node);
            expand ? this->expand(index) : collapse(index);
        }
    }
}

void CFamilyTreeCtrl::SortChildren(SortMode sortMode) {
    m_nSortMode = sortMode;
    TreeNode* node = GetSelectedItem();
    if (!node)
        return;
    const ChangeScope change(m_doc.History(), QStringLiteral("排序"));
    std::vector<TreeNode*> order = node->children;
    if (m_nSortMode == SortMode::ByLabel) {
        std::stable_sort(order.begin(), order.end(), [](const TreeNode* a, const TreeNode* b) {
            return a->Label() < b->Label();
        });
    } else if (m_nSortMode == SortMode::ByLeadingNumber) {
        std::stable_sort(order.begin(), order.end(), [](const TreeNode* a, const TreeNode* b) {
            return LeadingNumber(a->Label()) < LeadingNumber(b->Label());
        });
    } else {
        // Read once per child: each is a read of the person database.
        std::vector<std::pair<std::optional<int32_t>, TreeNode*>> births;
        for (TreeNode* child : order)
            births.emplace_back(m_doc.BirthDay(child->personId), child);
        // An unknown birth sorts after every known one, in its order.
        std::stable_sort(births.begin(), births.end(), [](const auto& a, const auto& b) {
            return a.first && (!b.first || *a.first < *b.first);
        });
        for (size_t i = 0; i < births.size(); ++i)
            order[i] = births[i].second;
    }
    m_model->ReorderChildren(node, order);
    MarkModified();
}

void CFamilyTreeCtrl::ShowNodeMenu(const QPoint& screenPoint) {
    QPointer<QMenu> menu = LoadNodeMenu(this);
    const QAction* chosen = menu->exec(screenPoint);
    const int command = chosen ? chosen->data().toInt() : 0;
    delete menu;
    if (command)
        OnCommand(command);
}

bool CFamilyTreeCtrl::CanRunCommand(int commandId) const {
    return IsGenealogyLoaded() && !NodeCommandText(commandId).isEmpty() &&
           (!NodeCommandNeedsNode(commandId) || GetSelectedItem());
}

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
        ForEachFrom(!s_bExpandAllToggle);
        s_bExpandAllToggle = !s_bExpandAllToggle;
        break;
    case ID_NODE_PASTE_SIBLING: PasteAsSibling(GetSelectedItem()); break;
    case ID_TREE_PASTE_TOP: PasteUnder(Root()); break;
    case ID_TREE_COPY_TEXT: SaveTree(TREE_TYPE_CLIPBOARD, m_doc.m_itemList); break;
    case ID_TREE_LOAD_TEXT: LoadTree(TREE_TYPE_CLIPBOARD, m_doc.m_itemList); break;
    default: return false;
    }
    return true;
}
