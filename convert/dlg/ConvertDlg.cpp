#include "ConvertDlg.h"

#include "AboutDlg.h"
#include "CodePage.h"
#include "ConvertIcon.h"
#include "DateConversionGroup.h"
#include "DecimalPrefix.h"
#include "DialogUnits.h"
#include "Prompt.h"
#include "YearConversion.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

constexpr int kResultColumnWidth = 250;
// About the height of the dropped list the dialog's template gives the box.
constexpr int kDynastyRowsShown = 16;
// The era name's code-page bytes ride along in its cell, so a name the
// display cannot show exactly still reaches the years list unchanged.
constexpr int kEraNameRole = Qt::UserRole;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QTreeWidget* MakeResultList(QWidget& parent) {
    auto* list = new QTreeWidget(&parent);
    list->setColumnCount(1);
    list->setHeaderLabels({Text("查询结果")});
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnWidth(0, kResultColumnWidth);
    return list;
}

void FillLines(QTreeWidget& list, const std::vector<QByteArray>& lines) {
    list.clear();
    QList<QTreeWidgetItem*> items;
    for (const QByteArray& line : lines)
        items.append(new QTreeWidgetItem(QStringList{codepage::Decode(line)}));
    list.addTopLevelItems(items);
}

// Scrolled to its end, a table aligns its last row with the bottom edge;
// a viewport of whole rows keeps the top row whole then too.  The table
// loses less than a row of its height.
void FitToWholeRows(QTableView& table) {
    table.ensurePolished();
    const int rowHeight = table.verticalHeader()->defaultSectionSize();
    const int chrome = 2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height();
    const int rows = qMax(1, (table.height() - chrome) / rowHeight);
    table.resize(table.width(), chrome + rows * rowHeight);
}

QLabel* AddLabel(QWidget& parent, const char* text) {
    return new QLabel(Text(text), &parent);
}

} // namespace

CConvertDlg::CConvertDlg(Prompt& prompt, const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_prompt(prompt) {
    setWindowTitle(Text("Tellyr"));
    setWindowIcon(ConvertIcon());
    BuildControls();
    m_pDateGroup = new DateConversionGroup(m_prompt, programFolder, this);
    DialogUnits(font()).Place(*m_pDateGroup, 7, 273, 406, 92);
    BuildLists();
    m_eraTable.LoadEraTable(m_prompt, programFolder);
    FillDynastyCombo();
}

void CConvertDlg::BuildControls() {
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(420, 372));
    units.Place(*new QGroupBox(Text("中国古代纪年-->西元纪年"), this), 7, 7, 200, 261);
    units.Place(*AddLabel(*this, "朝代与年号"), 18, 25, 51, 14);
    m_pDynastyCombo = new QComboBox(this);
    m_pDynastyCombo->setMaxVisibleItems(kDynastyRowsShown);
    // Styles that drop the list as a menu ignore the row count and fill the
    // screen's height; as a plain list it keeps to it.
    m_pDynastyCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    units.Place(*m_pDynastyCombo, 72, 24, 126, 14);
    m_pEraList = new QTableWidget(this);
    units.Place(*m_pEraList, 18, 41, 181, 110);
    units.Place(*AddLabel(*this, "查询结果"), 20, 155, 44, 13);
    m_pYearsList = MakeResultList(*this);
    units.Place(*m_pYearsList, 17, 169, 181, 91);
    units.Place(*new QGroupBox(Text("西元纪年-->中国古代纪年"), this), 216, 7, 197, 261);
    m_pAdYearEdit = new QLineEdit(this);
    units.Place(*m_pAdYearEdit, 227, 21, 95, 14);
    m_pQueryButton = new QPushButton(Text("查询"), this);
    units.Place(*m_pQueryButton, 328, 21, 35, 14);
    m_pAboutButton = new QPushButton(Text("关于"), this);
    units.Place(*m_pAboutButton, 370, 21, 35, 14);
    units.Place(*AddLabel(*this, "查询结果"), 227, 40, 44, 12);
    m_pResultList = MakeResultList(*this);
    units.Place(*m_pResultList, 227, 54, 178, 206);
    // Enter belongs to the dialog (it ends it), so neither button is a default.
    for (QPushButton* button : {m_pQueryButton, m_pAboutButton})
        button->setAutoDefault(false);
    ConnectControls();
}

void CConvertDlg::ConnectControls() {
    setTabOrder(m_pDynastyCombo, m_pEraList);
    setTabOrder(m_pEraList, m_pYearsList);
    setTabOrder(m_pYearsList, m_pAdYearEdit);
    setTabOrder(m_pAdYearEdit, m_pQueryButton);
    setTabOrder(m_pQueryButton, m_pAboutButton);
    setTabOrder(m_pAboutButton, m_pResultList);
    connect(m_pDynastyCombo, &QComboBox::activated, this, &CConvertDlg::OnSelchangeDynasty);
    connect(m_pQueryButton, &QPushButton::clicked, this, &CConvertDlg::OnQuery);
    connect(m_pAboutButton, &QPushButton::clicked, this, &CConvertDlg::OnAbout);
    // No system menu to extend on this desktop: the item lives in the
    // dialog's context menu and on F1.
    m_pAboutAction = new QAction(Text("关于 Tellyr(&A)..."), this);
    m_pAboutAction->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(m_pAboutAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_pAboutAction, &QAction::triggered, this, &CConvertDlg::OnAbout);
}

void CConvertDlg::BuildLists() {
    m_pEraList->setColumnCount(3);
    m_pEraList->setHorizontalHeaderLabels({Text("皇帝年号"), Text("起始时间"), Text("时间跨度")});
    m_pEraList->verticalHeader()->hide();
    m_pEraList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_pEraList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pEraList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pEraList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pEraList->setShowGrid(true);
    // Tab leaves the list instead of walking its cells; whole rows scroll,
    // so none sits half under the header.
    m_pEraList->setTabKeyNavigation(false);
    m_pEraList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_pEraList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pEraList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FitToWholeRows(*m_pEraList);
    m_pEraList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pEraList, &QTableWidget::currentCellChanged, this,
            [this](int row) { OnEraItemChanged(row); });
    connect(m_pEraList, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> selected = m_pEraList->selectedItems();
        if (!selected.isEmpty())
            OnEraItemChanged(selected.first()->row());
    });
}

void CConvertDlg::FillDynastyCombo() {
    for (const QByteArray& dynasty : m_eraTable.dynasties)
        m_pDynastyCombo->addItem(codepage::Decode(dynasty));
    // Selecting in code fires no `activated`, so the chosen dynasty's eras
    // are listed here, as a choice of the user would list them.
    m_pDynastyCombo->setCurrentIndex(m_pDynastyCombo->count() - 1);
    OnSelchangeDynasty(m_pDynastyCombo->currentIndex());
}

void CConvertDlg::OnSelchangeDynasty(int index) {
    if (index < 0)
        return;
    m_pEraList->setRowCount(0);
    for (const EraRecord& era : m_eraTable.eras) {
        if (era.dynasty != index)
            continue;
        const int row = m_pEraList->rowCount();
        m_pEraList->insertRow(row);
        auto* name = new QTableWidgetItem(codepage::Decode(era.name));
        name->setData(kEraNameRole, era.name);
        m_pEraList->setItem(row, 0, name);
        m_pEraList->setItem(row, 1, new QTableWidgetItem(QString::number(era.firstYear)));
        const int64_t years = int64_t{era.lastYear} - era.firstYear + 1;
        m_pEraList->setItem(row, 2, new QTableWidgetItem(QString::number(years)));
    }
}

void CConvertDlg::OnEraItemChanged(int row) {
    if (row < 0 || row >= m_pEraList->rowCount() || !m_pEraList->item(row, 2))
        return;
    const QByteArray name =
        EraNameOfRow(m_pEraList->item(row, 0)->data(kEraNameRole).toByteArray());
    const int32_t firstYear = DecimalPrefix(m_pEraList->item(row, 1)->text().toLatin1());
    const int32_t yearCount = DecimalPrefix(m_pEraList->item(row, 2)->text().toLatin1());
    FillLines(*m_pYearsList, YearsOfEra(name, firstYear, yearCount));
}

void CConvertDlg::OnQuery() {
    m_strADYear = m_pAdYearEdit->text();
    const YearAnswer answer = ErasOfYear(m_eraTable, codepage::Encode(m_strADYear));
    if (!answer.inRange) {
        m_prompt.Tell(Text(kYearRangeMessage), {}, PromptIcon::None);
        return;
    }
    FillLines(*m_pResultList, answer.lines);
}

void CConvertDlg::OnAbout() {
    auto* about = new CAboutDlg(AboutBox::Convert, m_prompt, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

void CConvertDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter on a focused button presses it, and in the year field runs the
    // query rather than ending the program with the typed year, and in the
    // date field the date's query; anywhere else it ends the dialog.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else if (focusWidget() == m_pAdYearEdit)
        OnQuery();
    else if (focusWidget() == &m_pDateGroup->dateEdit())
        m_pDateGroup->queryButton().click();
    else
        accept();
}
