#pragma once

#include "DateQuery.h"

#include <QString>
#include <QStringView>

#include <optional>

class MonthTable;

// Reads a date as people write it: "清乾隆三十年三月初五", "乾隆乙酉年",
// "道光十二年闰九月廿三", "贞观三年十月丁未", "大清高宗乾隆三十年乙酉三月初五日辰时",
// "民国三十八年八月初十", "民国38年10月1日", "一九五二年八月二十日",
// "生于农历1949年八月初十", "公元1949年", "1765-04-24" (Julian before
// 1582-10-15 unless marked 格里历).  Traditional characters are read as
// simplified ones, character by character.  The table tells which texts
// are regimes, rulers and eras.
class DateReader {
public:
    explicit DateReader(const MonthTable& table) : m_table(table) {}

    // Nothing when the text is no date this reader knows how to read.
    [[nodiscard]] std::optional<DateQuery> Read(QString text) const;

private:
    // An era date with its era as `typed` spells it, or the refusal of a
    // date without a year.
    [[nodiscard]] std::optional<DateQuery>
    ReadEraDateAsTyped(QStringView date, const QString& typed, const QString& normal) const;
    // A date of an era the table knows; `names` is set to the length of
    // the names before the year (大清高宗乾隆).
    [[nodiscard]] std::optional<DateQuery> ReadEraDate(QStringView text, qsizetype& names) const;
    // `honorific`: the characters before the regime's name (大清).
    [[nodiscard]] std::optional<DateQuery> ReadKnownEraDate(QStringView text, qsizetype honorific,
                                                            qsizetype& names) const;
    // The ruler's and the era's names read, with the date after them; 0
    // when `text` begins with no era that leaves a readable date.
    [[nodiscard]] qsizetype ReadRulerAndEra(QStringView text, DateQuery& query) const;
    [[nodiscard]] qsizetype ReadEra(QStringView text, DateQuery& query) const;
    [[nodiscard]] static std::optional<DateQuery> ReadUnknownEraDate(QStringView text,
                                                                     qsizetype& names);

    const MonthTable& m_table;
};
