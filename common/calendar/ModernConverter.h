#pragma once

#include "DateAnswer.h"
#include "DateQuery.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class MonthTable;

// Dates of 民国 and 公元: the modern calendar (农历) from 1912 to 2100 for
// dates written in the lunar style, the Western calendar for dates in
// digits.
class ModernConverter {
public:
    explicit ModernConverter(const MonthTable& table) : m_table(table) {}

    // The answer to a query of kind Republic or CommonEra.
    [[nodiscard]] DateConversion Convert(const DateQuery& query) const;
    // The day a query of kind Western names, or why there is none.
    [[nodiscard]] DateConversion WesternDay(const DateQuery& query) const;
    // The names of `jdn` in the modern calendars: "民国三十八年十月一日（公历）"
    // from 1912 to 2100 (the Republic's count goes on in Taiwan),
    // "民国三十八年八月初十（农历）" in the lunar years 1912–1949 and
    // "公元1949年八月初十（农历）" from 1949-10-01; none outside.
    [[nodiscard]] QStringList NamesOf(int32_t jdn) const;

private:
    [[nodiscard]] DateConversion ConvertLunar(const DateQuery& query) const;
    [[nodiscard]] DateConversion ConvertSolar(const DateQuery& query) const;

    const MonthTable& m_table;
};
