/*
 * Builds the date query group and runs its queries. The day tables are loaded once, in the
 * constructor, and a failed load is only kept as an empty m_table, so nothing is told until a
 * query is made. A click on the query button hands the typed text to DateConverter and fills the
 * result list with the lines that come back.
 */
#include "DateConversionGroup.h"

#include "CalendarFile.h"
#include "DateCommand.h"
#include "DateConverter.h"
#include "DateLines.h"
#include "DialogUnits.h"
#include "Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

DateConversionGroup::DateConversionGroup(Prompt& prompt, const QString& programFolder,
                                         QWidget* parent)
    : QGroupBox(QString::fromUtf8("日期换算"), parent), m_prompt(prompt),
      m_table(MonthTable::Load(programFolder + QLatin1String(CalendarFile::kFileName))) {
    // Laid out in the dialog units of the two year groups above it.
    const DialogUnits units(font());
    m_pDateEdit = new QLineEdit(this);
    m_pDateEdit->setPlaceholderText(QString::fromUtf8("乾隆三十年三月初五、1765-04-24"));
    units.Place(*m_pDateEdit, 11, 14, 344, 14);
    m_pQueryButton = new QPushButton(QString::fromUtf8("查询"), this);
    // Push buttons inside a dialog are auto-default unless told otherwise, and Enter could then
    // press this one.
    m_pQueryButton->setAutoDefault(false);
    units.Place(*m_pQueryButton, 361, 14, 35, 14);
    units.Place(*new QLabel(QString::fromUtf8("查询结果"), this), 11, 32, 44, 12);
    m_pResultList = new QTreeWidget(this);
    m_pResultList->setColumnCount(1);
    m_pResultList->setHeaderHidden(true);
    m_pResultList->setRootIsDecorated(false);
    m_pResultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    units.Place(*m_pResultList, 11, 45, 385, 42);
    connect(m_pQueryButton, &QPushButton::clicked, this, &DateConversionGroup::OnQuery);
}

void DateConversionGroup::OnQuery() {
    // Returning here leaves the result list as it was.
    if (!m_table) {
        m_prompt.Tell(QString::fromUtf8(kCalendarFileMissingMessage), {}, PromptIcon::Warning);
        return;
    }
    const DateConversion conversion = DateConverter(*m_table).Convert(m_pDateEdit->text());
    // Refusals are shown only when there is no answer at all.
    const QStringList lines =
        conversion.answers.empty() ? conversion.refusals : DateLines::Of(conversion);
    m_pResultList->clear();
    QList<QTreeWidgetItem*> items;
    for (const QString& line : lines)
        items.append(new QTreeWidgetItem(QStringList{line}));
    m_pResultList->addTopLevelItems(items);
}
