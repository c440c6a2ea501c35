#include "FindPersonDlg.h"

#include "CodePage.h"
#include "DialogUnits.h"
#include "FamilyTreeCtrl.h"
#include "Prompt.h"
#include "TreeQueries.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// 宋体 at 10 points where the machine has it, the program's own face where not.
QFont DialogFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), font.family()});
    font.setPointSize(10);
    return font;
}

void Identify(QWidget& control, int id) {
    control.setObjectName(QStringLiteral("IDC_%1").arg(id));
    control.setProperty("controlId", id);
}

// The result box keeps a line break as "\n"; the member as "\r\n".
CodePageText ResultFromDisplay(const QString& shown) {
    return codepage::Encode(QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

} // namespace

CFindPersonDlg::CFindPersonDlg(CFamilyTreeCtrl* tree, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_pTree(tree), m_prompt(prompt), m_pNameEdit(new QLineEdit(this)),
      m_pSearch(new QPushButton(QStringLiteral("搜索"), this)),
      m_pShowChain(new QCheckBox(QStringLiteral("显示详细的链信息"), this)),
      m_pResult(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("查找"));
    setFont(DialogFont());
    BuildControls();
    connect(m_pSearch, &QPushButton::clicked, this, &CFindPersonDlg::OnSearch);
    UpdateData(false);
}

void CFindPersonDlg::BuildControls() {
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(187, 158));
    auto* nameLabel = new QLabel(QStringLiteral("人名"), this);
    units.Place(*nameLabel, 9, 10, 24, 10);
    units.Place(*m_pNameEdit, 39, 7, 69, 15);
    // Enter reaches the dialog, as OK, unless the button has the focus.
    m_pSearch->setAutoDefault(false);
    units.Place(*m_pSearch, 115, 7, 65, 14);
    auto* group = new QGroupBox(this);
    units.Place(*group, 7, 28, 173, 123);
    // The box stands on the group's top edge, as its title would.
    m_pShowChain->setAutoFillBackground(true);
    units.Place(*m_pShowChain, 14, 28, 78, 10);
    m_pShowChain->raise();
    m_pResult->setReadOnly(true);
    m_pResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    units.Place(*m_pResult, 14, 45, 159, 98);
    m_pResult->raise();
    Identify(*m_pNameEdit, IDC_PERSON_NAME);
    Identify(*m_pSearch, IDC_SEARCH);
    Identify(*m_pShowChain, IDC_SHOW_CHAIN);
    Identify(*m_pResult, IDC_RESULT);
    // The tab order of the template.
    setTabOrder(m_pNameEdit, m_pSearch);
    setTabOrder(m_pSearch, m_pShowChain);
    setTabOrder(m_pShowChain, m_pResult);
}

void CFindPersonDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strPersonName = codepage::Encode(m_pNameEdit->text());
        m_bShowChain = m_pShowChain->isChecked();
        m_strResult = ResultFromDisplay(m_pResult->toPlainText());
        return;
    }
    m_pNameEdit->setText(codepage::Decode(m_strPersonName));
    m_pShowChain->setChecked(m_bShowChain);
    m_pResult->setPlainText(codepage::Decode(m_strResult));
}

void CFindPersonDlg::OnSearch() {
    UpdateData(true);
    if (m_strPersonName.isEmpty()) {
        m_prompt.Tell(QStringLiteral("请先输入人名！"));
        return;
    }
    const std::vector<TreeNode*> found =
        m_pTree ? m_pTree->FindByName(m_strPersonName) : std::vector<TreeNode*>{};
    m_strResult = FoundPersonsText(found, m_bShowChain);
    if (m_strResult.isEmpty())
        m_strResult = codepage::Encode(QStringLiteral("对不起，在数据库中没有搜索到此人！"));
    UpdateData(false);
}

void CFindPersonDlg::accept() {
    UpdateData(true);
    QDialog::accept();
}

void CFindPersonDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return && !event->modifiers()) ||
                       (event->key() == Qt::Key_Enter &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    if (enter) {
        if (m_pSearch->hasFocus())
            OnSearch();
        else
            accept();
        return;
    }
    QDialog::keyPressEvent(event); // Esc: Cancel
}
