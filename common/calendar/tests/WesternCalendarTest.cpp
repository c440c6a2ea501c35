/*
 * Checks the conversion between Western dates and Julian day numbers in the Julian and Gregorian
 * reckonings, along with date validity, the change of calendar and the ISO text. Most checks take
 * the reckoning as an argument, so either calendar can be applied to days on which it was not in
 * force.
 */
#include "WesternCalendar.h"

#include <gtest/gtest.h>

namespace {

using R = WesternReckoning;

// Each row is tested in both directions. Years are counted with a year zero, so -4712 is 4713 BC,
// whose first day in the Julian calendar is day 0.
TEST(WesternCalendar, DayNumbersOfKnownDays) {
    const struct {
        WesternDate date;
        R reckoning;
        int32_t jdn;
    } cases[] = {
        {{1582, 10, 4}, R::Julian, 2299160},    {{1582, 10, 15}, R::Gregorian, 2299161},
        {{1949, 10, 1}, R::Gregorian, 2433191}, {{629, 10, 22}, R::Julian, 1951095},
        {{1368, 1, 23}, R::Julian, 2220742},    {{1765, 4, 24}, R::Gregorian, 2365827},
        {{-4712, 1, 1}, R::Julian, 0},          {{1912, 2, 18}, R::Gregorian, 2419451},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WesternCalendar::Iso(c.date).toStdString());
        EXPECT_EQ(WesternCalendar::JdnOf(c.date, c.reckoning), c.jdn);
        EXPECT_EQ(WesternCalendar::DateOf(c.jdn, c.reckoning), c.date);
    }
}

TEST(WesternCalendar, EveryDayComesBackInBothCalendars) {
    // Runs from the first day of Julian year 0 up to, but not including, 2100-01-01 Gregorian.
    // Steps of seven keep the run short and still fall on varying days of the month.
    for (int32_t jdn = 1721058; jdn < 2488070; jdn += 7)
        for (R reckoning : {R::Julian, R::Gregorian}) {
            const WesternDate date = WesternCalendar::DateOf(jdn, reckoning);
            ASSERT_EQ(WesternCalendar::JdnOf(date, reckoning), jdn);
            ASSERT_TRUE(WesternCalendar::Exists(date, reckoning));
        }
}

TEST(WesternCalendar, CalendarInForceChangesAfter1582October4) {
    EXPECT_EQ(WesternCalendar::InForce(2299160), R::Julian);
    EXPECT_EQ(WesternCalendar::InForce(2299161), R::Gregorian);
}

// 1500, 1700 and 1900 divide by 4 and by 100 but not by 400, so they are leap years in the Julian
// calendar alone; 2000 divides by 400 and is one in both.
TEST(WesternCalendar, LeapYearsDifferBetweenTheCalendars) {
    const struct {
        WesternDate date;
        bool julian;
        bool gregorian;
    } cases[] = {
        {{1500, 2, 29}, true, false},  {{1700, 2, 29}, true, false},  {{1900, 2, 29}, true, false},
        {{2000, 2, 29}, true, true},   {{1765, 2, 29}, false, false}, {{1765, 4, 31}, false, false},
        {{1765, 13, 1}, false, false}, {{1765, 4, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WesternCalendar::Iso(c.date).toStdString());
        EXPECT_EQ(WesternCalendar::Exists(c.date, R::Julian), c.julian);
        EXPECT_EQ(WesternCalendar::Exists(c.date, R::Gregorian), c.gregorian);
    }
}

TEST(WesternCalendar, IsoKeepsFourDigitsOfTheYear) {
    EXPECT_EQ(WesternCalendar::Iso({629, 10, 22}), QStringLiteral("0629-10-22"));
    EXPECT_EQ(WesternCalendar::Iso({1765, 4, 24}), QStringLiteral("1765-04-24"));
    // The minus sign comes on top of the four digits.
    EXPECT_EQ(WesternCalendar::Iso({-4712, 1, 1}), QStringLiteral("-4712-01-01"));
}

} // namespace
