#pragma once

#include "MonthTable.h"
#include "ProgramFolder.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class Prompt;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The dialog's third group, 日期换算: a date typed as the family book writes
// it, or a Western date, and the query's answer line by line (or why there
// is none).  The day tables are read from `programFolder` + "calendar.dat";
// a missing file is told through `prompt` when a query needs it.
class DateConversionGroup : public QGroupBox {
    Q_OBJECT

public:
    DateConversionGroup(Prompt& prompt, const QString& programFolder, QWidget* parent);

    QLineEdit& dateEdit() { return *m_pDateEdit; }
    QPushButton& queryButton() { return *m_pQueryButton; }
    QTreeWidget& resultList() { return *m_pResultList; }

private:
    void OnQuery();

    Prompt& m_prompt;
    std::optional<MonthTable> m_table;
    QLineEdit* m_pDateEdit = nullptr;
    QPushButton* m_pQueryButton = nullptr;
    QTreeWidget* m_pResultList = nullptr;
};
