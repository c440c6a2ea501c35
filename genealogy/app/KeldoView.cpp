#include "KeldoView.h"

#include "KeldoDoc.h"
#include "PellumView.h"
#include "TreeQueries.h"

#include <QApplication>
#include <QResizeEvent>

CKeldoView::CKeldoView(CKeldoDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document), m_treeCtrl(document->GetGenealogy(), this) {
    m_treeCtrl.setObjectName(QStringLiteral("IDC_FAMILY_TREE"));
    m_treeCtrl.setProperty("controlId", IDC_FAMILY_TREE);
    m_treeCtrl.setRootIsDecorated(true);
    m_treeCtrl.setItemsExpandable(true);
    m_treeCtrl.setGeometry(QRect()); // the size change fits it
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(&m_treeCtrl); // the focus the view receives goes to the tree
    // Removing every node (delete-all, loading a file) clears the selection
    // without a word: the person shown is saved first, an update only.
    connect(m_treeCtrl.Model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_pInfoView)
            m_pInfoView->SaveLeavingPerson(m_treeCtrl.GetSelectedPersonId(), false);
    });
    // The selection went with the nodes, without a word: the panel must not
    // go on showing, open to typing, a person who is not there.
    connect(m_treeCtrl.Model(), &QAbstractItemModel::modelReset, this, [this] {
        if (m_pInfoView)
            m_pInfoView->ShowNobody();
    });
    connect(&document->GetGenealogy(), &Genealogy::GenealogyLeaving, this, [this] {
        if (m_pInfoView) { // the database still is the genealogy's that goes
            m_pInfoView->LeaveGenealogy();
            m_pInfoView->ShowNobody();
        }
    });
    connect(&document->GetGenealogy(), &Genealogy::TreeFilled, this,
            &CKeldoView::ShowStartPageWhileIdle);
    connect(m_treeCtrl.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CKeldoView::OnSelChanged);
    connect(&m_treeCtrl, &CFamilyTreeCtrl::NodeLabelChanged, this, &CKeldoView::OnNodeLabelChanged);
}

CKeldoView::~CKeldoView() = default;

void CKeldoView::OnInitialUpdate() {
    m_treeCtrl.SetLabelLimit(kLabelLimit);
    m_treeCtrl.CreateImageList();
}

void CKeldoView::OnSelChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (m_pInfoView)
        m_pInfoView->OnPersonSelChanged({PersonIdOf(deselected), PersonIdOf(selected)});
}

void CKeldoView::OnNodeLabelChanged() {
    const TreeNode* node = m_treeCtrl.GetSelectedItem();
    if (!m_pInfoView || !node)
        return;
    m_pInfoView->m_pageBasic.SetDlgItemText(CBasicInfoPage::IDC_PERSON_NAME, node->BareLabel());
    // A new person's generation shows once his row is there.
    if (m_pInfoView->SavePerson(node->personId) == CPersonStore::SaveOutcome::Inserted)
        m_pInfoView->ShowNodeIdentity();
}

void CKeldoView::Undo() {
    Replay(false);
}

void CKeldoView::Redo() {
    Replay(true);
}

void CKeldoView::Replay(bool forward) {
    // A name being typed and what the panel shows are saved, steps of
    // their own, before the step before them is undone; with nothing selected the replay saves
    // nothing on the way.
    m_treeCtrl.CommitLabelEdit();
    if (m_pInfoView)
        m_pInfoView->SavePerson(m_treeCtrl.GetSelectedPersonId());
    m_treeCtrl.selectionModel()->clear();
    const AppliedChange change = forward ? m_pDocument->Redo() : m_pDocument->Undo();
    if (change.personId != 0)
        m_treeCtrl.MarkRecords(); // a record put back may carry another sex or lineage
    TreeNode* shown = change.seenNode;
    if (change.personId != 0)
        shown = FindByPersonId(m_treeCtrl.Root(), change.personId);
    if (shown)
        m_treeCtrl.SelectAndShow(shown);
    else if (TreeNode* first = m_treeCtrl.Model()->FirstChild(nullptr))
        m_treeCtrl.SelectAndShow(first);
    if (change.databaseRefused)
        m_pDocument->GetPrompt().Tell(
            QStringLiteral("人员数据库拒绝了这一步的修改，部分人员信息未能恢复。"));
}

qint32 CKeldoView::PersonIdOf(const QItemSelection& selection) const {
    const QModelIndexList indexes = selection.indexes();
    const TreeNode* node =
        indexes.isEmpty() ? nullptr : m_treeCtrl.Model()->NodeFromIndex(indexes.front());
    return node ? node->personId : 0;
}

void CKeldoView::SetStartPage(QWidget* page) {
    m_pStartPage = page;
    page->setParent(this);
    page->setGeometry(rect());
    ShowStartPageWhileIdle();
}

void CKeldoView::ShowStartPageWhileIdle() {
    if (!m_pStartPage)
        return;
    const bool idle = m_pDocument->TreePath().isEmpty() && m_treeCtrl.GetCount() == 0;
    if (m_pStartPage->isHidden() == !idle && m_treeCtrl.isHidden() == idle)
        return; // as it is: the tree's every insertion asks
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    m_pStartPage->setVisible(idle);
    m_treeCtrl.setVisible(!idle);
    setFocusProxy(idle ? m_pStartPage.data() : &m_treeCtrl);
    if (hadFocus)
        setFocus();
}

void CKeldoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_treeCtrl.setGeometry(rect());
    if (m_pStartPage)
        m_pStartPage->setGeometry(rect());
    m_treeCtrl.viewport()->update();
}
