/*
 * Converts between day numbers and Western dates with integer arithmetic alone, keeping no state.
 * Both directions count the year from March, which puts the leap day at its end and lets one
 * formula give the month lengths. JdnOf does not check its date, so callers with a date from
 * outside ask Exists first, which is itself built on the round trip through JdnOf and DateOf.
 */
#include "WesternCalendar.h"

namespace {

// Division rounding towards minus infinity, as the day-count formulas need
// for dates before their epoch.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    // Plain C++ division rounds towards zero: -1 / 4 is 0, but here it gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

int32_t WesternCalendar::JdnOf(const WesternDate& date, WesternReckoning reckoning) {
    // 1 for January and February, which then count as months 10 and 11 of the year before, and 0
    // from March on.
    const int64_t a = FloorDiv(14 - date.month, 12);
    const int64_t y = int64_t{date.year} + 4800 - a;
    const int64_t m = date.month + 12 * a - 3;
    const int64_t common = date.day + FloorDiv(153 * m + 2, 5) + 365 * y + FloorDiv(y, 4);
    if (reckoning == WesternReckoning::Julian)
        return static_cast<int32_t>(common - 32083);
    return static_cast<int32_t>(common - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045);
}

WesternDate WesternCalendar::DateOf(int32_t jdn, WesternReckoning reckoning) {
    int64_t b = 0;
    int64_t c = 0;
    // The Julian calendar has no century rule, so `b` stays 0 for it.
    if (reckoning == WesternReckoning::Gregorian) {
        const int64_t a = int64_t{jdn} + 32044;
        b = FloorDiv(4 * a + 3, 146097);
        c = a - FloorDiv(146097 * b, 4);
    } else {
        c = int64_t{jdn} + 32082;
    }
    const int64_t d = FloorDiv(4 * c + 3, 1461);
    const int64_t e = c - FloorDiv(1461 * d, 4);
    const int64_t m = FloorDiv(5 * e + 2, 153);
    WesternDate date;
    date.day = static_cast<int>(e - FloorDiv(153 * m + 2, 5) + 1);
    date.month = static_cast<int>(m + 3 - 12 * FloorDiv(m, 10));
    date.year = static_cast<int>(100 * b + d - 4800 + FloorDiv(m, 10));
    return date;
}

WesternReckoning WesternCalendar::InForce(int32_t jdn) {
    return jdn >= kFirstGregorianDay ? WesternReckoning::Gregorian : WesternReckoning::Julian;
}

bool WesternCalendar::Exists(const WesternDate& date, WesternReckoning reckoning) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    // A day past the end of its month comes back under another name: Gregorian 1765-02-29 returns
    // as 1765-03-01 and so is no date.
    return DateOf(JdnOf(date, reckoning), reckoning) == date;
}

QString WesternCalendar::Iso(const WesternDate& date) {
    // The sign is added apart so that the padding counts digits alone: year -5 becomes "-0005".
    const QString year =
        QStringLiteral("%1").arg(date.year < 0 ? -date.year : date.year, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1%2-%3-%4")
        .arg(date.year < 0 ? QStringLiteral("-") : QString(), year)
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}
