/*
 * Lays out a fixed-size search dialog, runs the typed text against a search over the tree and
 * passes the current result row on to the tree's selection. A search moves the controls' values
 * into the members, gets a PersonSearch from PreparedSearch, hands its matches to m_results and
 * then refreshes the status line and column widths. The PersonSearch is built at the first search
 * and kept, so later searches see the tree root and records it was given then. Closing by a chosen
 * row saves the members again.
 */
#include "FindPersonDlg.h"

#include "CodePage.h"
#include "DialogUnits.h"
#include "PersonRecordStore.h"
#include "PersonSelection.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace {

const QString kNotFound = QStringLiteral("对不起，在数据库中没有搜索到此人！");
// Appended straight after either status text with no separator, so it has to be a whole sentence.
const QString kRecordsUnread = QStringLiteral("人员资料读不出，只查找了人名。");

// 宋体 at 10 points where the machine has it, the program's own face where not.
QFont DialogFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), font.family()});
    font.setPointSize(10);
    return font;
}

// The id is kept twice: 1012 gives the object name "IDC_1012" and the property controlId 1012, by
// which a control can be looked up.
void Identify(QWidget& control, int id) {
    control.setObjectName(QStringLiteral("IDC_%1").arg(id));
    control.setProperty("controlId", id);
}

// The keypad's Enter arrives with KeypadModifier set, so that bit is masked out. Shift, Ctrl or
// Alt with either key is no match and goes on to QDialog.
bool IsEnter(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return && !event.modifiers()) ||
           (event.key() == Qt::Key_Enter &&
            (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

} // namespace

CFindPersonDlg::CFindPersonDlg(PersonSelection* tree, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_pTree(tree), m_prompt(prompt), m_pNameEdit(new QLineEdit(this)),
      m_pSearch(new QPushButton(QStringLiteral("搜索"), this)),
      m_pAllFields(new QCheckBox(QStringLiteral("在全部信息中查找"), this)),
      m_pShowChain(new QCheckBox(QStringLiteral("显示详细的链信息"), this)),
      m_pResults(new QTreeView(this)), m_pStatus(new QLabel(this)) {
    setWindowTitle(QStringLiteral("查找"));
    // Must come before BuildControls, whose dialog units are worked out from the dialog's font.
    setFont(DialogFont());
    BuildControls();
    BuildResultList();
    connect(m_pSearch, &QPushButton::clicked, this, &CFindPersonDlg::OnSearch);
    connect(m_pShowChain, &QCheckBox::toggled, this, [this](bool shown) {
        m_pResults->setColumnHidden(PersonMatchModel::ChainColumn, !shown);
    });
    // Must come last: the chain column can be hidden only once BuildResultList has set the model.
    UpdateData(false);
}

void CFindPersonDlg::BuildControls() {
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(300, 198));
    auto* nameLabel = new QLabel(QStringLiteral("人名"), this);
    units.Place(*nameLabel, 9, 10, 24, 10);
    units.Place(*m_pNameEdit, 39, 7, 180, 15);
    // Enter reaches the dialog, which searches, wherever the focus is.
    m_pSearch->setAutoDefault(false);
    units.Place(*m_pSearch, 226, 7, 65, 14);
    units.Place(*m_pAllFields, 39, 26, 150, 10);
    auto* group = new QGroupBox(this);
    units.Place(*group, 7, 42, 286, 138);
    // The box stands on the group's top edge, as its title would.
    m_pShowChain->setAutoFillBackground(true);
    units.Place(*m_pShowChain, 14, 42, 78, 10);
    // The group box was created after the check box and the list, so it is stacked above both
    // until each is raised.
    m_pShowChain->raise();
    // Stays inside the group: 14 + 272 = 286 against its right edge at 7 + 286 = 293, and 57 + 117
    // = 174 against its bottom at 42 + 138 = 180.
    units.Place(*m_pResults, 14, 57, 272, 117);
    m_pResults->raise();
    units.Place(*m_pStatus, 9, 184, 284, 10);
    Identify(*m_pNameEdit, IDC_PERSON_NAME);
    Identify(*m_pSearch, IDC_SEARCH);
    Identify(*m_pAllFields, IDC_ALL_FIELDS);
    Identify(*m_pShowChain, IDC_SHOW_CHAIN);
    Identify(*m_pResults, IDC_RESULT);
    setTabOrder(m_pNameEdit, m_pSearch);
    setTabOrder(m_pSearch, m_pAllFields);
    setTabOrder(m_pAllFields, m_pShowChain);
    setTabOrder(m_pShowChain, m_pResults);
}

void CFindPersonDlg::BuildResultList() {
    m_pResults->setModel(&m_results);
    m_pResults->setRootIsDecorated(false);
    m_pResults->setUniformRowHeights(true); // a clan of matches scrolls at once
    m_pResults->setAllColumnsShowFocus(true);
    m_pResults->setAlternatingRowColors(true);
    m_pResults->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long line of ancestors scrolls sideways rather than being cut.
    m_pResults->header()->setStretchLastSection(false);
    FitColumns();
    // setModel creates the selection model, so this connection has to follow it; another setModel
    // call would drop it.
    connect(m_pResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CFindPersonDlg::ShowChosen);
    connect(m_pResults, &QTreeView::activated, this, [this](const QModelIndex& index) {
        ShowChosen(index);
        accept();
    });
}

void CFindPersonDlg::FitColumns() {
    // The widths are measured over the first rows only (the header's
    // precision), so a clan of matches costs no more than a few.
    const int em = m_pResults->fontMetrics().horizontalAdvance(QChar(u'林'));
    QHeaderView* header = m_pResults->header();
    // Fits the column to its contents, then forces the width into the bounds. With an em of 13
    // pixels the name column stays between 78 and 156, so contents needing 200 get 156.
    const auto fit = [&](int column, int least, int most) {
        m_pResults->resizeColumnToContents(column);
        header->resizeSection(column, std::clamp(header->sectionSize(column), least, most));
    };
    fit(PersonMatchModel::NameColumn, 6 * em, 12 * em);
    fit(PersonMatchModel::FieldColumn, 8 * em, 20 * em);
    fit(PersonMatchModel::ChainColumn, 10 * em, 1000 * em);
}

void CFindPersonDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strPersonName = codepage::Encode(m_pNameEdit->text());
        m_bShowChain = m_pShowChain->isChecked();
        m_bAllFields = m_pAllFields->isChecked();
        return;
    }
    m_pNameEdit->setText(codepage::Decode(m_strPersonName));
    m_pShowChain->setChecked(m_bShowChain);
    m_pAllFields->setChecked(m_bAllFields);
    // Set directly as well, because toggled is not emitted when setChecked leaves the box's state
    // unchanged.
    m_pResults->setColumnHidden(PersonMatchModel::ChainColumn, !m_bShowChain);
}

PersonSearch* CFindPersonDlg::PreparedSearch(bool withRecords) {
    if (!m_pTree)
        return nullptr;
    const WaitCursor wait;
    if (!m_search)
        m_search.emplace(m_pTree->TreeRoot());
    // Persons' rows and records are read for the same ids and handed over only when both reads
    // succeed. After a failed read HasRecords stays false, so the next search of all fields tries
    // again.
    if (withRecords && !m_search->HasRecords() && m_pPersons) {
        const std::vector<qint32> personIds = m_search->PersonIds();
        const std::optional<PersonRows> rows = CPersonStore::ReadRows(*m_pPersons, personIds);
        const std::optional<PersonRecordStore::Records> records =
            rows ? PersonRecordStore::Read(*m_pPersons, personIds) : std::nullopt;
        if (rows && records)
            m_search->SetRecords(*rows, *records);
    }
    return &*m_search;
}

void CFindPersonDlg::OnSearch() {
    UpdateData(true);
    const QString query = codepage::Decode(m_strPersonName).trimmed();
    // Leaves before the list or status is touched, so the previous result stays. Two spaces count
    // as empty after trimming, though m_strPersonName keeps them.
    if (query.isEmpty()) {
        m_prompt.Tell(QStringLiteral("请先输入人名！"));
        return;
    }
    PersonSearch* search = PreparedSearch(m_bAllFields);
    const PersonSearch::Scope scope =
        m_bAllFields ? PersonSearch::Scope::AllFields : PersonSearch::Scope::Names;
    // m_results is given a pointer into m_search, which is declared before it and so is destroyed
    // after it. A null search gives no matches and thus the not-found text.
    m_results.SetMatches(search, search ? search->Find(query, scope) : std::vector<PersonMatch>{});
    QString status = m_results.rowCount() == 0
                         ? kNotFound
                         : QStringLiteral("共找到%1人。").arg(m_results.rowCount());
    if (m_bAllFields && search && !search->HasRecords())
        status += kRecordsUnread;
    m_pStatus->setText(status);
    FitColumns();
}

void CFindPersonDlg::ShowChosen(const QModelIndex& index) {
    // A row without a node leaves the tree's selection alone; an invalid index comes in as row -1.
    if (TreeNode* node = m_results.NodeAt(index.row()); node && m_pTree)
        m_pTree->SelectNode(node);
}

void CFindPersonDlg::accept() {
    UpdateData(true);
    QDialog::accept();
}

void CFindPersonDlg::keyPressEvent(QKeyEvent* event) {
    // Returning without calling QDialog keeps its default-button handling out of Enter.
    if (IsEnter(*event)) {
        // On a row of the list Enter chooses it, which the list has done.
        if (!m_pResults->hasFocus() || !m_pResults->currentIndex().isValid())
            OnSearch();
        return;
    }
    QDialog::keyPressEvent(event); // Esc: Cancel
}
