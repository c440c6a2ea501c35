#pragma once

#include "DateQuery.h"

#include <QChar>
#include <QStringView>

// Reads the year, month and day that follow an era, 民国 or 公元, into a
// query: "三十年三月初五", "乙酉年", "十二年闰九月廿三日", "38年10月1日".
// `lunar` is set when any part is written in the lunar style rather than
// in digits.
class DatePartsReader {
public:
    DatePartsReader(QStringView text, DateQuery& query) : m_text(text), m_query(query) {}

    // False unless the whole text is a year, optionally with a month and a
    // day; `ganZhiYear` lets the year be a 干支 ("乾隆乙酉年").
    [[nodiscard]] bool Read(bool ganZhiYear);

private:
    [[nodiscard]] bool AtEnd() const { return m_pos >= m_text.size(); }
    [[nodiscard]] QChar Peek(qsizetype ahead = 0) const;
    bool Take(QChar c);
    // The run of numeral characters at the front, as written.
    QStringView NumeralRun();
    // The 干支 at the front, taken, or -1.
    int ReadGanZhi();

    [[nodiscard]] bool ReadYear(bool ganZhiYear);
    [[nodiscard]] bool ReadMonth();
    [[nodiscard]] bool ReadDay();

    QStringView m_text;
    DateQuery& m_query;
    qsizetype m_pos = 0;
};
