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
    };

    Kind kind = Kind::Era;
    QString regime; // simplified; empty when not written
    QString era;    // as the table spells it (an alias stays an alias), else simplified
    int year = 0;   // of the era, or the AD year; 0 when given as 干支
    int yearGanZhi = -1;
    // The month as written: "正", "二" … "十二", "一", "腊", "冬"; empty
    // when only a year is given.  Digits are turned into numerals.
    QString month;
    bool leap = false;
    int day = 0; // 0: no day given
    int dayGanZhi = -1;
    // For 民国 and 公元: written in the lunar style (初五, 正月, 腊月, 闰,
    // numerals) rather than in digits.
    bool lunar = false;
    // For a Western date: the calendar it was marked with.
    std::optional<WesternReckoning> reckoning;
    WesternDate western; // for Kind::Western, and 公元 dates in digits
};
