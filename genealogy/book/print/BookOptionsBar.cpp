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
                       {BookFormTitle(BookForm::Chart), BookFormTitle(BookForm::Record)});
    QStringList scopes{QStringLiteral("整部族谱")};
    if (!branchName.isEmpty())
        scopes << QStringLiteral("%1一支").arg(branchName);
    m_scope = AddChoice(row, QStringLiteral("范围(&S)"), "bookScope", scopes);
    m_paper =
        AddChoice(row, QStringLiteral("纸张(&P)"), "bookPaper",
                  {QStringLiteral("A4（210×297毫米）"), QStringLiteral("16开（184×260毫米）")});
    m_daughters = new QCheckBox(QStringLiteral("显示女儿(&D)"));
    m_daughters->setObjectName(QStringLiteral("bookDaughters"));
    row->addWidget(m_daughters);
    row->addStretch();
    for (QComboBox* box : {m_form, m_scope, m_paper})
        connect(box, &QComboBox::currentIndexChanged, this, &BookOptionsBar::Changed);
    connect(m_daughters, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    // Only the chart leaves daughters out.
    const auto chartOnly = [this] { m_daughters->setEnabled(m_form->currentIndex() == 0); };
    connect(m_form, &QComboBox::currentIndexChanged, this, chartOnly);
}

BookChoice BookOptionsBar::Choice() const {
    BookChoice choice;
    choice.form = m_form->currentIndex() == 1 ? BookForm::Record : BookForm::Chart;
    choice.branchOnly = m_scope->currentIndex() == 1;
    choice.paper = m_paper->currentIndex() == 1 ? PaperSize::Sixteenmo : PaperSize::A4;
    choice.daughters = m_daughters->isChecked();
    return choice;
}
