#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One reading of a written date: the date as the calendar names it and
// the days it covers (one day, or a whole month or year).
struct DateAnswer {
    QString name; // "清 乾隆三十年三月初五", "民国三十八年八月初十（农历）"
    int32_t firstJdn = 0;
    int32_t lastJdn = 0;
    // The regime of a written era date's reading ("清"); empty for the others.
    QString regime = {};
};

// Every reading, one per regime; when there is none, why, in Chinese.
struct DateConversion {
    // True when a Western day was named in the Chinese calendars: each
    // answer is then one regime's name of that day.
    bool toChinese = false;
    std::vector<DateAnswer> answers;
    QStringList refusals;
    // The double hour written with the date, for every answer: "辰时".
    QString hour;
};
