#pragma once

#include "WesternCalendar.h"

#include <QString>

#include <optional>

// What a written date asks for, as the date reader understood it.
struct DateQuery {
    enum class Kind {
        Era,       // 乾隆三十年三月初五: a reign era of the month table
        Republic,  // 民国三十八年…
        CommonEra, // 公元1949年…, 西元…
        Western,   // 1765-04-24
        Refused,   // read, but no day can answer it: "三月初五" has no year
    };

    Kind kind = Kind::Era;
    QString regime; // simplified; empty when not written
    QString era;    // as the table spells it (an alias stays an alias), else simplified
    // A ruler's temple name written between regime and era: 清高宗乾隆.
    QString emperor;
    // Regime and era as the text spelled them (大清乾隆, 萬曆), for refusals;
    // empty when the table spells them so.
    QString written;
    int year = 0; // of the era, or the AD year; 0 when given as 干支 only
    // The year's 干支: instead of the number (乾隆乙酉年) or beside it
    // (乾隆三十年乙酉, 咸丰三年岁次癸丑), when it must match.
    int yearGanZhi = -1;
    // The month as written: "正", "二" … "十二", "一", "腊", "冬"; empty
    // when only a year is given.  Digits are turned into numerals.
    QString month;
    bool leap = false;
    int day = 0; // 0: no day given
    int dayGanZhi = -1;
    // The double hour of the day as shown: "辰时", "午时三刻"; empty when none.
    QString hour;
    // For 民国 and 公元: counted in the lunar calendar, as a 农历 mark, a
    // lunar day (初五, 廿三, 干支), month (正月, 腊月, 闰) or numerals without
    // the "N日" of the Gregorian calendar say.
    bool lunar = false;
    // For a Western date: the calendar it was marked with.
    std::optional<WesternReckoning> reckoning;
    WesternDate western; // for Kind::Western, and 公元 dates in digits
    QString reason;      // for Kind::Refused, in Chinese
};
