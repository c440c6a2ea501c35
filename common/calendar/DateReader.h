#pragma once

#include "DateQuery.h"

#include <QString>
#include <QStringView>

#include <optional>

class MonthTable;

// Reads a date as people write it: "清乾隆三十年三月初五", "乾隆乙酉年",
// "道光十二年闰九月廿三", "贞观三年十月丁未", "民国三十八年八月初十",
// "民国38年10月1日", "公元1949年", "1765-04-24" (Julian before 1582-10-15
// unless marked 格里历).  Traditional characters are read as simplified
// ones, character by character.  The table tells which texts are regimes
// and eras.
class DateReader {
public:
    explicit DateReader(const MonthTable& table) : m_table(table) {}

    // Nothing when the text is no date this reader knows how to read.
    [[nodiscard]] std::optional<DateQuery> Read(QString text) const;

    // `text` simplified, without blanks, with full-width digits and signs
    // made ASCII: the form texts are read in first.
    [[nodiscard]] static QString Normalized(QString text);

private:
    [[nodiscard]] std::optional<DateQuery> ReadEraDate(QStringView text) const;
    [[nodiscard]] std::optional<DateQuery> ReadKnownEraDate(QStringView text) const;
    [[nodiscard]] static std::optional<DateQuery> ReadUnknownEraDate(QStringView text);

    const MonthTable& m_table;
};
