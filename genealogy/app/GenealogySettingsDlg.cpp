/*
 * Shows the genealogy's own record in a tabbed dialog and hands back an edited copy, leaving the
 * caller's record untouched. The constructor fills the fields from the record, and the page
 * builders then only arrange those fields on tabs. Ask runs the dialog modally and calls Edited
 * after an accept; Edited lays the fields' values over a copy of the record kept since
 * construction. The year of compilation is also read back below its field as it is typed, when a
 * date reader was given.
 */
#include "GenealogySettingsDlg.h"

#include "ModalDialogs.h"
#include "RecordDates.h"
#include "TreeItemList.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPlainTextEdit* PlainEdit(const QString& text, QWidget* parent) {
    auto* edit = new QPlainTextEdit(text, parent);
    // Tab moves on, as in every other field of the window.
    edit->setTabChangesFocus(true);
    return edit;
}

} // namespace

// The fields are created in the initialiser list, already holding the record's texts, because the
// page builders called in the body lay them out. The dialog is their parent until a page's layout
// takes them over.
GenealogySettingsDlg::GenealogySettingsDlg(const GenealogyRecord& genealogy,
                                           const RecordDates* dates, QWidget* parent)
    : QDialog(parent), m_genealogy(genealogy), m_dates(dates), m_pTabs(new QTabWidget(this)),
      m_pPoem(PlainEdit(genealogy.generationPoem, this)), m_pPoemStart(new QSpinBox(this)),
      m_pHallName(new QLineEdit(genealogy.front.hallName, this)),
      m_pCompiled(new QLineEdit(genealogy.front.compiled, this)),
      m_pCompiledReading(new QLabel(this)), m_pEditors(PlainEdit(genealogy.front.editors, this)),
      m_pPreface(PlainEdit(genealogy.front.preface, this)),
      m_pConventions(PlainEdit(genealogy.front.conventions, this)) {
    setWindowTitle(QStringLiteral("族谱设置"));
    const std::pair<QWidget*, const char*> names[] = {{m_pPoem, "poem"},
                                                      {m_pPoemStart, "poemStart"},
                                                      {m_pHallName, "hallName"},
                                                      {m_pCompiled, "compiled"},
                                                      {m_pEditors, "editors"},
                                                      {m_pPreface, "preface"},
                                                      {m_pConventions, "conventions"}};
    for (const auto& [field, name] : names)
        field->setObjectName(QLatin1String(name));
    // The Alt letters of the tabs (Z, T, X, F) and of the rows inside the pages (P, S, H, Y, E)
    // all differ; a new one should keep to that, or the key becomes ambiguous.
    m_pTabs->addTab(MakePoemPage(), QStringLiteral("字辈(&Z)"));
    m_pTabs->addTab(MakeTitlePage(), QStringLiteral("书名页(&T)"));
    m_pTabs->addTab(MakeTextPage(m_pPreface, QStringLiteral("谱序印在书名页之后。")),
                    QStringLiteral("谱序(&X)"));
    m_pTabs->addTab(
        MakeTextPage(m_pConventions, QStringLiteral("每行一条。书中另加一条：1582年10月15日以前的"
                                                    "公元日期为儒略历。")),
        QStringLiteral("凡例(&F)"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Accepting checks nothing: a year that gets no reading is still returned as typed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pCompiled, &QLineEdit::textChanged, this, &GenealogySettingsDlg::ShowCompiledReading);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    // The year's text was set before textChanged was connected, so the first reading has to be
    // asked for here.
    ShowCompiledReading();
    resize(520, 420);
    // Typing starts in the poem, not on the tabs.
    m_pPoem->setFocus();
}

QWidget* GenealogySettingsDlg::MakePoemPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // The range comes before the value, since a spin box clamps what it is given: a stored 0 shows
    // as 1, and Edited then returns 1.
    m_pPoemStart->setRange(1, kMaxGenerations);
    m_pPoemStart->setValue(m_genealogy.poemStart);
    m_pPoemStart->setSuffix(QStringLiteral(" 世"));
    form->addRow(QStringLiteral("字辈诗(&P)："), m_pPoem);
    form->addRow(QStringLiteral("第一字用于(&S)："), m_pPoemStart);
    auto* hint = new QLabel(QStringLiteral("每世一字，标点和空格只分句。检查数据列出名中缺少本世"
                                           "字辈的男子。"),
                            page);
    hint->setWordWrap(true);
    form->addRow(hint);
    return page;
}

QWidget* GenealogySettingsDlg::MakeTitlePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_pHallName->setPlaceholderText(QStringLiteral("西河堂"));
    m_pCompiled->setPlaceholderText(QStringLiteral("2026年 或 民国三十五年"));
    form->addRow(QStringLiteral("堂号(&H)："), m_pHallName);
    form->addRow(QStringLiteral("修谱年份(&Y)："), m_pCompiled);
    // The empty label puts the reading in the field column, right under the year.
    form->addRow(QString(), m_pCompiledReading);
    form->addRow(QStringLiteral("编修(&E)："), m_pEditors);
    return page;
}

QWidget* GenealogySettingsDlg::MakeTextPage(QPlainTextEdit* edit, const QString& hint) {
    // Made without a parent, as this function is static; addTab gives the page to the tab widget.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(hint, page);
    label->setWordWrap(true);
    layout->addWidget(edit);
    layout->addWidget(label);
    return page;
}

void GenealogySettingsDlg::ShowCompiledReading() {
    const QString typed = m_pCompiled->text().trimmed();
    // Without a date reader, or with only blanks typed, the line is cleared, so no earlier reading
    // stays behind.
    m_pCompiledReading->setText(m_dates && !typed.isEmpty() ? m_dates->Read(typed).meaning
                                                            : QString());
}

GenealogyRecord GenealogySettingsDlg::Edited() const {
    // Starting from the whole record carries through what the dialog has no field for. Only the
    // ends of the texts are trimmed, so line breaks inside stay: "a\nb\n" becomes "a\nb". Outer
    // blanks in the stored texts therefore go even when the user changed nothing.
    GenealogyRecord edited = m_genealogy;
    edited.generationPoem = m_pPoem->toPlainText().trimmed();
    edited.poemStart = m_pPoemStart->value();
    edited.front.hallName = m_pHallName->text().trimmed();
    edited.front.compiled = m_pCompiled->text().trimmed();
    edited.front.editors = m_pEditors->toPlainText().trimmed();
    edited.front.preface = m_pPreface->toPlainText().trimmed();
    edited.front.conventions = m_pConventions->toPlainText().trimmed();
    return edited;
}

std::optional<GenealogyRecord> GenealogySettingsDlg::Ask(const GenealogyRecord& genealogy,
                                                         const RecordDates* dates,
                                                         QWidget* parent) {
    GenealogySettingsDlg dialog(genealogy, dates, parent);
    // Escape and the close box count as cancelling too.
    if (ModalDialogs::Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Edited();
}
