#pragma once

#include "DateAnswer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The answers of a conversion as the lines Convert prints and shows.
class DateLines {
public:
    // "1765-04-24 格里历 庚辰日 星期三"; a Julian day adds the proleptic
    // Gregorian date: "1368-01-23 儒略历 (格里历 1368-02-01) 乙亥日 星期日".
    [[nodiscard]] static QString Day(int32_t jdn);
    // A Chinese date: "清 乾隆三十年三月初五 = <Day>", with its double hour
    // "清 乾隆三十年三月初五 辰时 = <Day>", a month or year
    // "… = <first Day> 至 <last Day>"; a Western day in the Chinese
    // calendars: "清 乾隆三十年三月初五 庚辰日".  One line per answer.
    [[nodiscard]] static QStringList Of(const DateConversion& conversion);
};
