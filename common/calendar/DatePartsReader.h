#pragma once

#include "DateQuery.h"

#include <QChar>
#include <QStringView>

// Reads the year, month, day and double hour that follow an era, 民国 or
// 公元, into a query: "三十年三月初五", "乙酉年", "十二年闰九月廿三日",
// "三年岁次癸丑正月十六日", "十四载十一月初九", "三十年三月初五辰时",
// "38年10月1日".  `lunar` is set when the parts are counted in the lunar
// calendar (see DateQuery::lunar).
class DatePartsReader {
public:
    DatePartsReader(QStringView text, DateQuery& query) : m_text(text), m_query(query) {}

    // False unless the whole text is a year, optionally with a month, a
    // day and an hour; `ganZhiYear` lets the year be a 干支 ("乾隆乙酉年").
    [[nodiscard]] bool Read(bool ganZhiYear);
    // True when the whole text is a month, optionally with a day and an
    // hour, and no year: "三月初五".
    [[nodiscard]] bool ReadWithoutYear();

    // "农历", "阴历", "夏历", "旧历": written before or after the year.
    [[nodiscard]] static bool IsLunarMark(QStringView text);
    static constexpr qsizetype kLunarMarkSize = 2;

private:
    [[nodiscard]] bool AtEnd() const { return m_pos >= m_text.size(); }
    [[nodiscard]] QChar Peek(qsizetype ahead = 0) const;
    bool Take(QChar c);
    bool Take(QStringView text);
    // The run of numeral characters at the front, as written.
    QStringView NumeralRun();
    // The 干支 at the front, taken, or -1.
    int ReadGanZhi();

    [[nodiscard]] bool ReadYear(bool ganZhiYear);
    // 乙酉, 岁次癸丑 after the number of the year.
    void ReadYearGanZhi();
    [[nodiscard]] bool ReadMonthOnwards();
    [[nodiscard]] bool ReadMonth();
    [[nodiscard]] bool ReadDay();
    [[nodiscard]] bool ReadHour();
    // Numerals alone do not tell the calendar; the Gregorian "N日" does.
    void SettleCalendar();

    QStringView m_text;
    DateQuery& m_query;
    qsizetype m_pos = 0;
    // The month or the day in Chinese numerals (the year's tell nothing).
    bool m_chineseNumerals = false;
    bool m_gregorianDay = false;
};
