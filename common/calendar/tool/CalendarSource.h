#pragma once

#include "CalendarData.h"

#include <QString>

#include <optional>

// The month tables as committed (UTF-8, tab-separated, one header line)
// read into CalendarData, each name kept once.
class CalendarSource {
public:
    // Nothing when a file is missing or a row does not fit its columns;
    // `error` then says which.
    [[nodiscard]] static std::optional<CalendarData> Read(const QString& months,
                                                          const QString& aliases,
                                                          const QString& lunarMonths,
                                                          const QString& eraYears, QString& error);
};
