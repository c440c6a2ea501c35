#pragma once

#include <QString>

#include <cstdint>

// Which Western calendar a date is counted in.
enum class WesternReckoning { Julian, Gregorian };

struct WesternDate {
    int year = 0; // astronomical: 0 is 1 BC
    int month = 0;
    int day = 0;
    friend bool operator==(const WesternDate&, const WesternDate&) = default;
};

// Julian Day Numbers of civil days and the Western dates they name.  The
// Gregorian calendar is in force from 1582-10-15 (JDN 2299161); before it
// the Julian one.
class WesternCalendar {
public:
    static constexpr int32_t kFirstGregorianDay = 2299161;

    [[nodiscard]] static int32_t JdnOf(const WesternDate& date, WesternReckoning reckoning);
    [[nodiscard]] static WesternDate DateOf(int32_t jdn, WesternReckoning reckoning);
    // The calendar in force on `jdn`.
    [[nodiscard]] static WesternReckoning InForce(int32_t jdn);
    // True when `date` is a day of `reckoning` (month length and leap years).
    [[nodiscard]] static bool Exists(const WesternDate& date, WesternReckoning reckoning);
    // "1765-04-24"; years below 1000 keep four digits ("0629-10-22").
    [[nodiscard]] static QString Iso(const WesternDate& date);
};
