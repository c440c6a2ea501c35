/*
 * Sets up the tree view and carries out its basic operations on the selection, labels, nodes and
 * images. The work on nodes goes to the model, and this layer adds the questions and messages
 * through the prompt, the repainting and the document's modified flag. That flag is set only once
 * the model's result or node count shows that the tree changed.
 */
#include "FamilyTreeCtrl.h"

#include "NodeLabelDelegate.h"
#include "Prompt.h"
#include "TreeDocument.h"

#include <QHeaderView>

namespace {

// Keeps a widget from repainting while it lives, then restores what was.
class DrawingSuspended {
public:
    explicit DrawingSuspended(QWidget* widget)
        : m_widget(widget), m_wasEnabled(widget->updatesEnabled()) {
        widget->setUpdatesEnabled(false);
    }
    // Puts back the earlier state rather than plain true, so a widget that was already suspended
    // by an outer caller stays suspended.
    ~DrawingSuspended() { m_widget->setUpdatesEnabled(m_wasEnabled); }
    DrawingSuspended(const DrawingSuspended&) = delete;
    DrawingSuspended& operator=(const DrawingSuspended&) = delete;

private:
    QWidget* m_widget;
    bool m_wasEnabled;
};

} // namespace

CFamilyTreeCtrl::CFamilyTreeCtrl(TreeDocument& document, Prompt& prompt, QWidget* parent)
    : QTreeView(parent), m_doc(document), m_prompt(prompt), m_model(new FamilyTreeModel(this)),
      m_pLabelDelegate(new NodeLabelDelegate(
          this, [this](TreeNode* node, const CodePageText& text, bool insertContinues) {
              EndLabelEdit(node, text, insertContinues);
          })) {
    // Also creates the selection model that GetSelectedItem and SelectAndShow use, so it has to
    // come before either can run.
    setModel(m_model);
    setItemDelegate(m_pLabelDelegate);
    setHeaderHidden(true);
    SetUpLabelWidth();
    setRootIsDecorated(true);
    setItemsExpandable(true);
    // Qt then takes one row's height for the rest instead of measuring each, which suits a large
    // tree but requires rows of equal height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 and new nodes open the editor through the control's own keys; a
    // click on the selected label opens it as well.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setIconSize(QSize(PersonImageList::kImageSize, PersonImageList::kImageSize));
    // The selection stays as plain to see when the focus is elsewhere.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

CFamilyTreeCtrl::~CFamilyTreeCtrl() = default;

TreeNode* CFamilyTreeCtrl::GetSelectedItem() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : m_model->NodeFromIndex(selected.front());
}

qint32 CFamilyTreeCtrl::GetSelectedPersonId() const {
    const TreeNode* node = GetSelectedItem();
    // 0 is also the id of a node that InsertNode has just made, so it does not prove that nothing
    // is selected.
    return node ? node->personId : 0;
}

void CFamilyTreeCtrl::RelabelNode(TreeNode* node) {
    m_model->RelabelNode(node);
}

void CFamilyTreeCtrl::RelabelBelow(TreeNode* start) {
    m_model->RelabelBelow(start);
    // The model announces the start's children only; their descendants,
    // which may be shown too, changed as well.
    viewport()->update();
}

TreeNode* CFamilyTreeCtrl::InsertNode(const CodePageText& text, TreeNode* parent, TreeNode* after) {
    TreeNode* node = m_model->InsertNode(text, parent, after);
    if (node)
        MarkModified();
    return node;
}

bool CFamilyTreeCtrl::DeleteNode(TreeNode* node) {
    if (!m_model->DeleteNode(node))
        return false;
    MarkModified();
    return true;
}

void CFamilyTreeCtrl::DeleteAllNodes() {
    if (m_prompt.Ask(QStringLiteral("确定要删除所有节点?"), {}, PromptButtons::OkCancel,
                     PromptIcon::Question) != PromptAnswer::Ok)
        return;
    // Taken before the deletion, which leaves nothing to count; a tree that was already empty does
    // not mark the document modified.
    const int count = GetCount();
    const ChangeScope change(m_doc.History(), QStringLiteral("删除所有节点"));
    m_model->DeleteAll();
    if (count > 0)
        MarkModified();
}

void CFamilyTreeCtrl::SelectAndShow(TreeNode* node) {
    // A node for which the model gives no valid index leaves the scroll position and the selection
    // as they were.
    const QModelIndex index = m_model->IndexFromNode(node);
    if (!index.isValid())
        return;
    scrollTo(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool CFamilyTreeCtrl::CollectItems(TreeItemList& list, TreeNode* start, Mode mode) {
    return m_model->CollectItems(list, start, mode);
}

bool CFamilyTreeCtrl::InsertItems(TreeItemList& list, TreeNode* parent, Mode mode) {
    // The change in count, not the returned result, decides on the modified flag: 10 nodes before
    // and 12 after mark the document even if the insertion reports false.
    const int countBefore = GetCount();
    bool inserted = false;
    {
        const DrawingSuspended suspended(this);
        inserted = m_model->InsertItems(list, parent, mode);
    }
    if (GetCount() != countBefore)
        MarkModified();
    return inserted;
}

bool CFamilyTreeCtrl::CreateImageList() {
    m_pImageList.reset();
    // The model drops the old icon before the creation that may fail, so a failure leaves the
    // nodes without images rather than with outdated ones.
    m_model->SetDecoration({});
    m_pImageList = PersonImageList::Create();
    if (!m_pImageList) {
        Tell(QStringLiteral("Cannot initialize Image List: Not enough memory!"));
        return false;
    }
    m_model->SetDecoration(m_pImageList->NodeIcon());
    viewport()->update();
    return true;
}

void CFamilyTreeCtrl::MarkModified() {
    m_doc.SetModifiedFlag(true);
}

void CFamilyTreeCtrl::Tell(const QString& text) {
    m_prompt.Tell(text);
}
