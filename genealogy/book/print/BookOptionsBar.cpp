/*
 * Lets the user choose a book's form, scope, sections, paper and settings, and turns the widgets'
 * state into a BookChoice. The combo boxes are read by index, so the order of their items must
 * match the arrays in Choice. A change in a widget emits Changed, and the form and the vertical
 * box also run formOnly, which enables just the options that fit the form.
 */
#include "BookOptionsBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kA3 = 2; // the paper choice of the folded sheet

QComboBox* AddChoice(QHBoxLayout* row, const QString& label, const char* name,
                     const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    auto* caption = new QLabel(label);
    // The buddy makes the caption's mnemonic work: Alt+F on 体例(&F) moves the focus to its box.
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box);
    return box;
}

} // namespace

BookOptionsBar::BookOptionsBar(const QString& branchName, QWidget* parent) : QWidget(parent) {
    // Two rows, what the book holds and how it is set, so that the preview
    // fits a screen 800 pixels wide.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* setting = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(setting);
    m_form = AddChoice(row, QStringLiteral("体例(&F)"), "bookForm",
                       {BookFormTitle(BookForm::Chart), BookFormTitle(BookForm::Record),
                        BookFormTitle(BookForm::Both)});
    m_form->setItemData(2, QStringLiteral("吊线图与世系录合为一册，每页图注明其人见世系录第几页"),
                        Qt::ToolTipRole);
    QStringList scopes{QStringLiteral("整部族谱")};
    // The second item exists only for a named person, so index 1 can't be reached, and branchOnly
    // stays false, when nobody is selected.
    if (!branchName.isEmpty())
        scopes << QStringLiteral("%1一支").arg(branchName);
    m_scope = AddChoice(row, QStringLiteral("范围(&S)"), "bookScope", scopes);
    m_sections =
        AddChoice(row, QStringLiteral("分编(&B)"), "bookSections",
                  {QStringLiteral("不分"), QStringLiteral("按房"), QStringLiteral("按子")});
    m_sections->setItemData(1, QStringLiteral("每房一编：设了房而其祖上未设此房的人各起一编"),
                            Qt::ToolTipRole);
    m_sections->setItemData(
        2, QStringLiteral("每子一编：所选一支之人的每个儿子各起一编，整部族谱则为始祖之子"),
        Qt::ToolTipRole);
    row->addStretch();
    m_paper = AddChoice(setting, QStringLiteral("纸张(&P)"), "bookPaper",
                        {QStringLiteral("A4（210×297毫米）"), QStringLiteral("16开（184×260毫米）"),
                         QStringLiteral("A3筒子页（420×297毫米）")});
    m_daughters = new QCheckBox(QStringLiteral("显示女儿(&D)"));
    m_daughters->setObjectName(QStringLiteral("bookDaughters"));
    setting->addWidget(m_daughters);
    m_vertical = new QCheckBox(QStringLiteral("竖排(&V)"));
    m_vertical->setObjectName(QStringLiteral("bookVertical"));
    m_vertical->setEnabled(false);
    setting->addWidget(m_vertical);
    setting->addStretch();
    // Connected after the items are filled in, so the first selections made while building emit no
    // Changed.
    for (QComboBox* box : {m_form, m_scope, m_sections, m_paper})
        connect(box, &QComboBox::currentIndexChanged, this, &BookOptionsBar::Changed);
    connect(m_daughters, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    connect(m_vertical, &QCheckBox::toggled, this, &BookOptionsBar::Changed);
    // Only the chart leaves daughters out, only the record is set
    // vertically and only the vertical record folds an A3 sheet.
    const auto formOnly = [this] {
        // Index 1 is the record alone. The volume with both forms counts as not record here, so it
        // keeps the daughters and can't be vertical.
        const bool record = m_form->currentIndex() == 1;
        m_daughters->setEnabled(!record);
        m_vertical->setEnabled(record);
        const bool folded = record && m_vertical->isChecked();
        // A combo box's own model is a QStandardItemModel, which can disable a single item. The
        // cast guards against a model of another kind.
        if (auto* items = qobject_cast<QStandardItemModel*>(m_paper->model()))
            items->item(kA3)->setEnabled(folded);
        // Disabling an item doesn't deselect it, so a chosen A3 has to be dropped by hand. With
        // the record vertical on A3, clearing 竖排 makes `folded` false and the paper goes back to
        // index 0, A4.
        if (!folded && m_paper->currentIndex() == kA3)
            m_paper->setCurrentIndex(0);
    };
    // Slots run in the order they were connected, so Changed goes out before formOnly. When
    // formOnly then resets the paper, that box emits Changed again, and a listener reading Choice
    // gets the final paper.
    connect(m_form, &QComboBox::currentIndexChanged, this, formOnly);
    connect(m_vertical, &QCheckBox::toggled, this, formOnly);
    // Nothing has been toggled yet, so the first state must be set here. The form starts at the
    // chart, which leaves A3 disabled.
    formOnly();
}

BookChoice BookOptionsBar::Choice() const {
    BookChoice choice;
    constexpr BookForm kForms[] = {BookForm::Chart, BookForm::Record, BookForm::Both};
    constexpr BookSections kSections[] = {BookSections::None, BookSections::Branches,
                                          BookSections::Sons};
    choice.form = kForms[m_form->currentIndex()];
    choice.sections = kSections[m_sections->currentIndex()];
    choice.branchOnly = m_scope->currentIndex() == 1;
    constexpr PaperSize kPapers[] = {PaperSize::A4, PaperSize::Sixteenmo, PaperSize::A3};
    // The clamp keeps the index within the array: -1, a combo box's index for no selection,
    // becomes A4.
    choice.paper = kPapers[std::clamp(m_paper->currentIndex(), 0, kA3)];
    choice.daughters = m_daughters->isChecked();
    // The vertical box keeps its tick while disabled, so the form is tested too. The tick thus
    // returns with the record but has no effect on the other forms.
    choice.vertical = m_form->currentIndex() == 1 && m_vertical->isChecked();
    return choice;
}
