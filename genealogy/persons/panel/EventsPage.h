#pragma once

#include "RecordPage.h"

#include <QWidget>

class RecordTable;

// The "事迹" page: the person's events (迁居, 任职, 科举 … or a kind typed),
// each with its date, the date's reading beside it, place and note.
class CEventsPage : public QWidget, public RecordPage {
    Q_OBJECT

public:
    enum Column { kKind, kDate, kDateMeaning, kPlace, kNote };

    explicit CEventsPage(QWidget* parent = nullptr);

    void ShowRecord(const PersonRecord& record, const RecordContext& context) override;
    void CollectRecord(PersonRecord& record) override;
    // How dates are read; null shows no readings.
    void SetRecordDates(const RecordDates* dates);

    [[nodiscard]] RecordTable* Events() const { return m_pEvents; }

private:
    void ShowMeanings();

    RecordTable* m_pEvents;
    const RecordDates* m_pDates = nullptr;
};
