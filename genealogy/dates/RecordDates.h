#pragma once

#include "CodePageText.h"
#include "DateContext.h"
#include "DateConverter.h"
#include "MonthTable.h"
#include "RecordDate.h"

#include <QString>

#include <memory>

// Reads the dates of person records (code-page text as typed) with the
// day tables of the calendar file.  Loaded once and shared by everything
// that reads dates of records: the panel, the data check, the sort.
class RecordDates {
public:
    explicit RecordDates(MonthTable table);
    RecordDates(const RecordDates&) = delete;
    RecordDates& operator=(const RecordDates&) = delete;

    // The reader of the calendar file at `path`; null when it cannot be read.
    [[nodiscard]] static std::unique_ptr<RecordDates> Load(const QString& path);
    // Where the calendar file is beside a program in `programFolder`
    // (ending in a slash): in Convert's folder.
    [[nodiscard]] static QString FileBeside(const QString& programFolder);

    // The date `text` means in `context`: of the days an era name several
    // regimes used names, those that fit it best (DateContext::Choose);
    // without a context, every regime's.
    [[nodiscard]] RecordDate Read(const CodePageText& text, const DateContext& context = {}) const;
    [[nodiscard]] RecordDate Read(QString text, const DateContext& context = {}) const;

    // The calendar the dates are read with, for those who need more of a
    // date than its days (the month and day it recurs on).
    [[nodiscard]] const MonthTable& Table() const { return m_table; }
    [[nodiscard]] const DateConverter& Converter() const { return m_converter; }

private:
    MonthTable m_table;
    DateConverter m_converter{m_table};
};
