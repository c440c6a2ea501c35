#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class RecordDates;

// The dialog "日期的朝代": the regimes the genealogy's families lived under
// ("明、清"), which tell an era name several regimes used apart (永乐 of 前凉
// or of 明).  Left empty, the dates are read in the regimes most of them are
// written in, which the field shows as its hint.  Names the calendar does
// not know keep the dialog open and are told.  `dates` must outlive it.
class CDateRegimesDlg : public QDialog {
    Q_OBJECT

public:
    CDateRegimesDlg(const RecordDates& dates, const QStringList& set, const QStringList& guessed,
                    QWidget* parent = nullptr);

    // The regimes accepted, as the calendar spells them; empty: guess them.
    [[nodiscard]] const QStringList& Regimes() const { return m_regimes; }
    [[nodiscard]] QLineEdit* Field() const { return m_pField; }
    [[nodiscard]] QLabel* StatusLabel() const { return m_pStatus; }

    void accept() override;

private:
    const RecordDates& m_dates;
    QLineEdit* m_pField;
    QLabel* m_pStatus;
    QStringList m_regimes;
};
