/*
 * Lists the coming anniversaries and leads from a line to the person in the tree. The list is
 * filled in the order of m_anniversaries, and ShowChosen uses the row as an index into it, so the
 * two must keep the same order. Moving to a line and activating it both go through ShowChosen.
 */
#include "AnniversariesDlg.h"

#include "PersonSelection.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

CAnniversariesDlg::CAnniversariesDlg(PersonSelection* tree, std::vector<Anniversary> anniversaries,
                                     int days, QWidget* parent)
    : QDialog(parent), m_pTree(tree), m_anniversaries(std::move(anniversaries)),
      m_pList(new QListWidget(this)), m_pStatus(new QLabel(this)) {
    setWindowTitle(QStringLiteral("纪念日"));
    for (const Anniversary& anniversary : m_anniversaries)
        m_pList->addItem(anniversary.line);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uses the member, since the parameter has already been moved from.
    m_pStatus->setText(
        m_anniversaries.empty()
            ? QStringLiteral("今后%1天内没有诞辰或逝世纪念日。").arg(days)
            : QStringLiteral("今后%1天内有%2个纪念日。").arg(days).arg(m_anniversaries.size()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addWidget(m_pStatus);
    layout->addWidget(buttons);
    resize(520, 360);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CAnniversariesDlg::ShowChosen);
    connect(m_pList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The line may already be the current one, in which case no row change was signalled, so
        // the person is shown here before closing.
        ShowChosen(m_pList->row(item));
        accept();
    });
}

void CAnniversariesDlg::ShowChosen(int row) {
    // Qt reports row -1 when no line is current.
    if (!m_pTree || row < 0 || row >= static_cast<int>(m_anniversaries.size()))
        return;
    const qint32 personId = m_anniversaries[static_cast<size_t>(row)].personId;
    TreeNode* root = m_pTree->TreeRoot();
    for (TreeNode* node = NextInPreOrder(root, root); node; node = NextInPreOrder(node, root)) {
        if (node->personId == personId) {
            m_pTree->SelectNode(node);
            return;
        }
    }
}
