/*
 * Shows the genealogy's node model as a tree view and keeps its marks up to date through signals.
 * The constructor takes the model and the prompt from the genealogy, which must outlive the
 * control, and connects record, row and layout changes to the marking methods. Between TreeFilling
 * and TreeFilled drawing is off and lineage marking waits. Selection queries turn model indexes
 * back into nodes, while deleting and relabelling are passed on to the genealogy or the model.
 */
#include "FamilyTreeCtrl.h"

#include "NodeLabelDelegate.h"
#include "Prompt.h"

#include <QHeaderView>

CFamilyTreeCtrl::CFamilyTreeCtrl(Genealogy& genealogy, QWidget* parent)
    : QTreeView(parent), m_genealogy(genealogy), m_prompt(genealogy.GetPrompt()),
      m_model(genealogy.Model()),
      m_pLabelDelegate(new NodeLabelDelegate(
          this, [this](TreeNode* node, const CodePageText& text, bool insertContinues) {
              EndLabelEdit(node, text, insertContinues);
          })) {
    setModel(m_model);
    setItemDelegate(m_pLabelDelegate);
    setHeaderHidden(true);
    SetUpLabelWidth();
    setRootIsDecorated(true);
    setItemsExpandable(true);
    // The view takes one row's height for all instead of measuring each, so rows must stay equally
    // tall.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // F2, new nodes and a slow click on the selected label open the editor
    // through the control itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_renameTimer.setSingleShot(true);
    connect(&m_renameTimer, &QTimer::timeout, this, &CFamilyTreeCtrl::RenameClickedNode);
    setIconSize(QSize(PersonImageList::kImageSize, PersonImageList::kImageSize));
    // The selection stays as plain to see when the focus is elsewhere.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // A whole clan is built with drawing suspended, then drawn once.
    connect(&genealogy, &Genealogy::TreeFilling, this, [this] {
        // Set before the rows arrive, or markLineage would run at every insertion. Drawing stays
        // off until TreeFilled, so each TreeFilling must be followed by one.
        m_bTreeFilling = true;
        setUpdatesEnabled(false);
    });
    connect(&genealogy, &Genealogy::TreeFilled, this, [this] {
        m_bTreeFilling = false;
        // Runs while drawing is still off, so the first paint already shows the marks.
        MarkRecords();
        setUpdatesEnabled(true);
        viewport()->update();
    });
    connect(&genealogy, &Genealogy::PersonRecordsChanged, this, &CFamilyTreeCtrl::MarkRecords);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &CFamilyTreeCtrl::MarkInsertedDaughters);
    // A load or a paste marks once it is filled.
    const auto markLineage = [this] {
        if (!m_bTreeFilling)
            MarkLineage();
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, markLineage);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, markLineage);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, markLineage);
}

CFamilyTreeCtrl::~CFamilyTreeCtrl() = default;

TreeNode* CFamilyTreeCtrl::GetSelectedItem() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection leaves at most one row selected, so the first index is enough.
    return selected.isEmpty() ? nullptr : m_model->NodeFromIndex(selected.front());
}

qint32 CFamilyTreeCtrl::GetSelectedPersonId() const {
    const TreeNode* node = GetSelectedItem();
    return node ? node->personId : 0;
}

void CFamilyTreeCtrl::RelabelBelow(TreeNode* start) {
    m_model->RelabelBelow(start);
    // The model announces the start's children only; their descendants,
    // which may be shown too, changed as well.
    viewport()->update();
}

void CFamilyTreeCtrl::DeleteAllNodes() {
    if (m_prompt.Ask(QStringLiteral("确定要删除所有结点?"), {}, PromptButtons::OkCancel,
                     PromptIcon::Question) == PromptAnswer::Ok)
        m_genealogy.DeleteAll();
}

void CFamilyTreeCtrl::SelectAndShow(TreeNode* node) {
    const QModelIndex index = m_model->IndexFromNode(node);
    // A node without a valid index leaves selection and scroll position as they were.
    if (!index.isValid())
        return;
    // scrollTo also expands collapsed ancestors, so the row can be seen when it becomes current.
    scrollTo(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool CFamilyTreeCtrl::CreateImageList() {
    std::unique_ptr<PersonImageList> images = PersonImageList::Create();
    // Both icons are cleared before the old list is replaced, so after a failed creation the model
    // shows none instead of keeping those of a list that is gone.
    m_model->SetDecoration({});
    m_model->SetDaughterDecoration({});
    m_pImageList = std::move(images);
    if (!m_pImageList) {
        Tell(QStringLiteral("内存不足，无法生成人员图标！"));
        return false;
    }
    m_model->SetDecoration(m_pImageList->NodeIcon());
    m_model->SetDaughterDecoration(m_pImageList->DaughterIcon());
    viewport()->update();
    return true;
}

void CFamilyTreeCtrl::Tell(const QString& text) {
    m_prompt.Tell(text);
}
