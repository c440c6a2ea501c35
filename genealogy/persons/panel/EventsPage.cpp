/*
 * Edits a person's events as table rows with a reading beside each date. The reading is derived
 * and never saved: ShowMeanings works it out again for every row when a record is shown, the rows
 * are edited or the date reader is replaced. The page holds the reader by pointer without owning
 * it, so the reader must live as long as the page may use it.
 */
#include "EventsPage.h"

#include "RecordDates.h"
#include "RecordTable.h"

#include <QBrush>
#include <QColor>
#include <QVBoxLayout>

CEventsPage::CEventsPage(QWidget* parent)
    : QWidget(parent), m_pEvents(new RecordTable({QStringLiteral("类别"), QStringLiteral("日期"),
                                                  QStringLiteral("日期含义"),
                                                  QStringLiteral("地点"), QStringLiteral("备注")},
                                                 this)) {
    m_pEvents->setObjectName(QStringLiteral("EVENTS"));
    m_pEvents->SetSuggestions(kKind, {QStringLiteral("迁居"), QStringLiteral("任职"),
                                      QStringLiteral("科举"), QStringLiteral("学历"),
                                      QStringLiteral("职业"), QStringLiteral("婚"),
                                      QStringLiteral("其他")});
    // ShowMeanings overwrites this column, so text typed there would be lost.
    m_pEvents->SetReadOnlyColumn(kDateMeaning);
    // A narrow panel shows the kind, the date and its reading at once.
    m_pEvents->setColumnWidth(kKind, 60);
    m_pEvents->setColumnWidth(kDate, 110);
    m_pEvents->setColumnWidth(kDateMeaning, 110);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEvents);
    layout->addLayout(m_pEvents->MakeButtons());
    connect(m_pEvents, &RecordTable::RowsEdited, this, [this] { ShowMeanings(); });
}

void CEventsPage::SetRecordDates(const RecordDates* dates) {
    m_pDates = dates;
    ShowMeanings();
}

void CEventsPage::ShowRecord(const PersonRecord& record, const RecordContext& context) {
    m_pDates = context.dates;
    std::vector<QStringList> rows;
    // The strings follow the order of Column. The empty one holds the place of the reading, which
    // ShowMeanings fills in once the rows exist.
    for (const PersonEvent& event : record.events)
        rows.push_back({event.kind, event.date, QString(), event.place, event.note});
    m_pEvents->SetRows(rows);
    ShowMeanings();
}

void CEventsPage::CollectRecord(PersonRecord& record) {
    record.events.clear();
    for (const QStringList& row : m_pEvents->Rows()) {
        // Four of the five columns are taken; kDateMeaning is left out because it can be worked
        // out from the date.
        const PersonEvent event{row[kKind], row[kDate], row[kPlace], row[kNote]};
        if (event != PersonEvent{})
            record.events.push_back(event);
    }
}

void CEventsPage::ShowMeanings() {
    for (int row = 0; row < m_pEvents->rowCount(); ++row) {
        const QString date = m_pEvents->Text(row, kDate);
        // An empty date is not sent to the reader: it gets a default RecordDate, as every row does
        // when there is no reader.
        const RecordDate reading =
            m_pDates && !date.isEmpty() ? m_pDates->Read(date) : RecordDate{};
        m_pEvents->SetText(row, kDateMeaning, reading.meaning);
        // QTableWidget returns null for a cell that was never given an item.
        if (QTableWidgetItem* cell = m_pEvents->item(row, kDateMeaning)) {
            // A text that names no day is told in red, as beside the other dates.
            cell->setForeground(reading.IsKnown() ? QBrush() : QBrush(QColor(0xC0, 0x20, 0x20)));
            cell->setToolTip(reading.meaning);
        }
    }
}
