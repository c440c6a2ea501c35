#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The sexagenary cycle (干支) of days and years, and the weekday.
class GanZhi {
public:
    static constexpr int kCycle = 60;

    // "甲子" for 0 … "癸亥" for 59; `index` is taken modulo 60.
    [[nodiscard]] static QString Name(int index);
    // The index of a two-character name, or -1 when `text` names none.
    [[nodiscard]] static int IndexOf(QStringView text);
    // The day's place in the cycle: the cycle runs unbroken through every
    // change of calendar.
    [[nodiscard]] static int OfDay(int32_t jdn);
    // "星期一" … "星期日".
    [[nodiscard]] static QString Weekday(int32_t jdn);
};
