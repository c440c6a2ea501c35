#pragma once

#include "CodePageText.h"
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

    [[nodiscard]] RecordDate Read(const CodePageText& text) const;
    [[nodiscard]] RecordDate Read(QString text) const;

private:
    MonthTable m_table;
    DateConverter m_converter{m_table};
};
