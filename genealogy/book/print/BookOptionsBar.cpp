#include "BookOptionsBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QComboBox* AddChoice(QHBoxLayout* row, const QString& label, const char* name,
                     const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    auto* caption = new QLabel(label);
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box);
    return box;
}

} // namespace

BookOptionsBar::BookOptionsBar(const QString& branchName, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_form = AddChoice(row, QStringLiteral("体例(&F)"), "bookForm",
                       {BookFormTitle(BookForm::Chart), BookFormTitle(BookForm::Record),
                        BookFormTitle(BookForm::Both)});
    m_form->setItemData(2, QStringLiteral("吊线图与世系录合为一册，每页图注明其人见世系录第几页"),
                        Qt::ToolTipRole);
    QStringList scopes{QStringLiteral("整部族谱")};
    if (!branchName.isEmpty())
        scopes << QStringLiteral("%1一支").arg(branchName);
    m_scope = AddChoice(row, QStringLiteral("范围(&S)"), "bookScope", scopes);
    m_sections =
        AddChoice(row, QStringLiteral("分编(&V)"), "bookSections",
                  {QStringLiteral("不分"), QStringLiteral("按房"), QStringLiteral("按子")});
    m_sections->setItemData(1, QStringLiteral("每房一编：设了房而其祖上未设此房的人各起一编"),
                            Qt::ToolTipRole);
    m_sections->setItemData(
        2, QStringLiteral("每子一编：所选一支之人的每个儿子各起一编，整部族谱则为始祖之子"),
        Qt::ToolTipRole);
    m_paper =
        AddChoice(row, QStringLiteral("纸张(&P)"), "bookPaper",
                  {QStringLiteral("A4（210×297毫米）"), QStringLiteral("16开（184×260毫米）")});
    m_daughters = new QCheckBox(QStringLiteral("显示女儿(&D)"));
    m_daughters->setObjectName(QStringLiteral("bookDaughters"));
    row->addWidget(m_daughters);
    row->addStretch();
    for (QComboBox* box : {m_form, m_scope, m_sections, m_paper})
        connect(box, &QComboBox::currentIndexChanged, this, &BookOptionsBar::Changed);
    connect(m_daughters, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    // Only the chart leaves daughters out.
    const auto withChart = [this] { m_daughters->setEnabled(m_form->currentIndex() != 1); };
    connect(m_form, &QComboBox::currentIndexChanged, this, withChart);
}

BookChoice BookOptionsBar::Choice() const {
    BookChoice choice;
    constexpr BookForm kForms[] = {BookForm::Chart, BookForm::Record, BookForm::Both};
    constexpr BookSections kSections[] = {BookSections::None, BookSections::Branches,
                                          BookSections::Sons};
    choice.form = kForms[m_form->currentIndex()];
    choice.sections = kSections[m_sections->currentIndex()];
    choice.branchOnly = m_scope->currentIndex() == 1;
    choice.paper = m_paper->currentIndex() == 1 ? PaperSize::Sixteenmo : PaperSize::A4;
    choice.daughters = m_daughters->isChecked();
    return choice;
}
