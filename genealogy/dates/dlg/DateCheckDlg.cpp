/*
 * Shows the findings of the data check as a table and leads from a row to its node in the tree.
 * The rows come from m_results, a model over the conflicts passed in, which also gives back the
 * node of a row. Moving to a row and activating it both go through ShowChosen.
 */
#include "DateCheckDlg.h"

#include "PersonSelection.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

CDateCheckDlg::CDateCheckDlg(PersonSelection* tree, std::vector<DateConflict> conflicts,
                             QWidget* parent)
    : QDialog(parent), m_pTree(tree), m_results(std::move(conflicts)),
      m_pResults(new QTreeView(this)), m_pStatus(new QLabel(this)) {
    setWindowTitle(QStringLiteral("检查数据"));
    // The view does not take ownership of the model. This comes before the columns are sized and
    // the selection is connected, as both depend on the model.
    m_pResults->setModel(&m_results);
    m_pResults->setRootIsDecorated(false);
    m_pResults->setUniformRowHeights(true);
    m_pResults->setAllColumnsShowFocus(true);
    m_pResults->setAlternatingRowColors(true);
    m_pResults->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pResults->header()->setStretchLastSection(false);
    for (int column = 0; column < DateConflictModel::ColumnCount; ++column)
        m_pResults->resizeColumnToContents(column);
    m_pStatus->setText(m_results.rowCount() == 0
                           ? QStringLiteral("没有发现问题。")
                           : QStringLiteral("共%1人的资料有问题。").arg(m_results.rowCount()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pResults);
    layout->addWidget(m_pStatus);
    layout->addWidget(buttons);
    resize(640, 400);
    // setModel gives the view a new selection model, so a connection made before it would listen
    // to the wrong object.
    connect(m_pResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CDateCheckDlg::ShowChosen);
    connect(m_pResults, &QTreeView::activated, this, [this](const QModelIndex& index) {
        // Activating the row that is already current signals no change, so the node is selected
        // here too.
        ShowChosen(index);
        accept();
    });
}

void CDateCheckDlg::ShowChosen(const QModelIndex& index) {
    if (TreeNode* node = m_results.NodeAt(index.row()); node && m_pTree)
        m_pTree->SelectNode(node);
}
