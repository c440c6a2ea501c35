#pragma once

#include "CodePageText.h"
#include "DateConverter.h"
#include "MonthTable.h"
#include "RecordDate.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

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

    [[nodiscard]] RecordDate Read(const CodePageText& text) const;
    [[nodiscard]] RecordDate Read(QString text) const;
    // Read for a date of a person whose other known days (his own, his
    // father's, his children's) are `nearDays`: of the days an era name
    // several regimes used names, the one nearest to them counts, and the
    // meaning names it alone.  Without such days, Read.
    [[nodiscard]] RecordDate ReadNear(const CodePageText& text,
                                      std::span<const int32_t> nearDays) const;
    [[nodiscard]] RecordDate ReadNear(QString text, std::span<const int32_t> nearDays) const;

    // The calendar the dates are read with, for those who need more of a
    // date than its days (the month and day it recurs on).
    [[nodiscard]] const MonthTable& Table() const { return m_table; }
    [[nodiscard]] const DateConverter& Converter() const { return m_converter; }

private:
    MonthTable m_table;
    DateConverter m_converter{m_table};
};
