#include "BookOptionsBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr int kA3 = 2; // the paper choice of the folded sheet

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
    m_paper = AddChoice(row, QStringLiteral("纸张(&P)"), "bookPaper",
                        {QStringLiteral("A4（210×297毫米）"), QStringLiteral("16开（184×260毫米）"),
                         QStringLiteral("A3筒子页（420×297毫米）")});
    m_daughters = new QCheckBox(QStringLiteral("显示女儿(&D)"));
    m_daughters->setObjectName(QStringLiteral("bookDaughters"));
    row->addWidget(m_daughters);
    m_vertical = new QCheckBox(QStringLiteral("竖排(&V)"));
    m_vertical->setObjectName(QStringLiteral("bookVertical"));
    m_vertical->setEnabled(false);
    row->addWidget(m_vertical);
    row->addStretch();
    for (QComboBox* box : {m_form, m_scope, m_paper})
        connect(box, &QComboBox::currentIndexChanged, this, &BookOptionsBar::Changed);
    connect(m_daughters, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    connect(m_vertical, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    // Only the chart leaves daughters out, only the record is set
    // vertically and only the vertical record folds an A3 sheet.
    const auto formOnly = [this] {
        const bool record = m_form->currentIndex() == 1;
        m_daughters->setEnabled(!record);
        m_vertical->setEnabled(record);
        const bool folded = record && m_vertical->isChecked();
        if (auto* items = qobject_cast<QStandardItemModel*>(m_paper->model()))
            items->item(kA3)->setEnabled(folded);
        if (!folded && m_paper->currentIndex() == kA3)
            m_paper->setCurrentIndex(0);
    };
    connect(m_form, &QComboBox::currentIndexChanged, this, formOnly);
    connect(m_vertical, &QCheckBox::toggled, this, formOnly);
    formOnly();
}

BookChoice BookOptionsBar::Choice() const {
    BookChoice choice;
    choice.form = m_form->currentIndex() == 1 ? BookForm::Record : BookForm::Chart;
    choice.branchOnly = m_scope->currentIndex() == 1;
    constexpr PaperSize kPapers[] = {PaperSize::A4, PaperSize::Sixteenmo, PaperSize::A3};
    choice.paper = kPapers[std::clamp(m_paper->currentIndex(), 0, kA3)];
    choice.daughters = m_daughters->isChecked();
    choice.vertical = m_form->currentIndex() == 1 && m_vertical->isChecked();
    return choice;
}
