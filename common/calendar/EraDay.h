#pragma once

#include <QString>

#include <cstdint>

// One regime's name of a day (or, with day 0, of a month or year): an era
// run of the MonthTable, the year of the era, the month's label and the day
// of the month.
struct EraDay {
    static constexpr uint16_t kNoMonth = 0xFFFF;

    int run = -1;
    int year = 0;
    uint16_t label = kNoMonth; // index into CalendarData::names
    int day = 0;
    // Named by an era not in force: not yet proclaimed (建武元年正月), or
    // kept on after its regime fell (崇祯二十年).  Such names carry ProlepticMark.
    bool proleptic = false;

    static QString ProlepticMark() { return QStringLiteral("（沿用或追称）"); }
};
