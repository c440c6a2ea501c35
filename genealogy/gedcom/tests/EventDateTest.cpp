/*
 * Checks how dates typed by a user turn into Western days, how those days are written as GEDCOM
 * values and read back, and how a Chinese name is cut into surname and given name. The date tests
 * run tables of input and expected result, where std::nullopt means the text must be refused.
 * Plain Western digits come first, then the interpreter built on a loaded calendar, then the two
 * GEDCOM checks: one for values that are a single plain date, one for the wider set of valid value
 * forms.
 */
#include "EventDate.h"
#include "ChineseSurname.h"
#include "RecordDates.h"
#include "TypedDates.h"

#include <gtest/gtest.h>

namespace {

// One typed text with its reading. When `date` is std::nullopt the loop stops before it looks at
// `gedcom`.
struct TypedDateCase {
    const char* typed;
    std::optional<EventDate> date;
    const char* gedcom; // the GEDCOM value written for it; empty when none
};

// A month or day of 0 means it was not given, and the last field marks a Julian day. The calendar
// changes between 1582-10-14, Julian, and 1582-10-15, Gregorian. A year alone stays unmarked even
// before that, as "1500" shows.
TEST(EventDate, WesternDigitsAreReadAndWrittenAsGedcomDates) {
    const TypedDateCase cases[] = {
        {"1765-04-24", EventDate{1765, 4, 24, false}, "24 APR 1765"},
        {" 1765/4/24 ", EventDate{1765, 4, 24, false}, "24 APR 1765"},
        {"1765.4.24", EventDate{1765, 4, 24, false}, "24 APR 1765"},
        {"1765年4月24日", EventDate{1765, 4, 24, false}, "24 APR 1765"},
        {"1765年4月", EventDate{1765, 4, 0, false}, "APR 1765"},
        {"1765-04", EventDate{1765, 4, 0, false}, "APR 1765"},
        {"1765年", EventDate{1765, 0, 0, false}, "1765"},
        {"1765", EventDate{1765, 0, 0, false}, "1765"},
        {"1572-03-05", EventDate{1572, 3, 5, true}, "@#DJULIAN@ 5 MAR 1572"},
        {"1582-10-14", EventDate{1582, 10, 14, true}, "@#DJULIAN@ 14 OCT 1582"},
        {"1582-10-15", EventDate{1582, 10, 15, false}, "15 OCT 1582"},
        {"1500", EventDate{1500, 0, 0, false}, "1500"},
        {"1500-02-29", EventDate{1500, 2, 29, true}, "@#DJULIAN@ 29 FEB 1500"}, // Julian leap year
        {"1900-02-29", std::nullopt, ""},
        {"1765-13-01", std::nullopt, ""},
        {"1765-04-31", std::nullopt, ""},
        {"乾隆三十年三月初五", std::nullopt, ""},
        {"一七六五年", std::nullopt, ""},
        {"约1765", std::nullopt, ""},
        {"1765-", std::nullopt, ""},
        {"1765年4", std::nullopt, ""},
        {"1765年4月24", std::nullopt, ""},
        {"17650", std::nullopt, ""},
        {"1765-04-24日", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const TypedDateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<EventDate> date = WesternDigitsDate(QString::fromUtf8(c.typed));
        EXPECT_EQ(date, c.date);
        if (!date)
            continue;
        // Both ways back must give the same EventDate, the Julian flag included: 1572-03-05 goes
        // through "@#DJULIAN@ 5 MAR 1572" and through its Western text.
        EXPECT_EQ(GedcomDateValue(*date), c.gedcom);
        EXPECT_EQ(ParseGedcomDate(QString::fromUtf8(c.gedcom)), date);
        EXPECT_EQ(WesternDigitsDate(WesternDateText(*date)), date);
    }
}

// The program's interpreter reads what the calendar reads, and Western
// digits as they stand.
TEST(EventDate, TypedDatesOfTheCalendarBecomeWesternDays) {
    // The interpreter keeps the bare pointer, so `dates` has to live to the end of the test. A
    // null calendar would leave Western digits alone and fail the cases below for the wrong
    // reason, hence the assertion.
    const std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_NE(dates, nullptr);
    const DateInterpreter interpreter = TypedDateInterpreter(dates.get());
    // 民国三年 is 1914, but its twelfth month runs into the next Western year, so the day falls in
    // January 1915.
    const std::pair<const char*, std::optional<EventDate>> cases[] = {
        {"乾隆三十年三月初五", EventDate{1765, 4, 24, false}},
        {"洪武元年正月初四", EventDate{1368, 1, 23, true}},
        {"民国三年腊月初三", EventDate{1915, 1, 17, false}},
        {"乾隆三十年", EventDate{1765, 0, 0, false}}, // the year it begins in
        {"1572-03-05", EventDate{1572, 3, 5, true}},
        {"乾隆三十年二月三十", std::nullopt}, // a 29-day month
        {"不详", std::nullopt},
    };
    for (const auto& [typed, date] : cases)
        EXPECT_EQ(interpreter(QString::fromUtf8(typed)), date) << typed;
    EXPECT_EQ(TypedDateInterpreter(nullptr)(QStringLiteral("乾隆三十年三月初五")), std::nullopt);
    // 永乐 was 明's and 前凉's: a day only once the genealogy says which.
    EXPECT_EQ(interpreter(QStringLiteral("永乐三年正月初一")), std::nullopt);
    // With 明 as the regime the era has one reading left, and a day in 1405 comes out as Julian.
    EXPECT_EQ(TypedDateInterpreter(dates.get(),
                                   {QStringLiteral("明")})(QStringLiteral("永乐三年正月初一")),
              (EventDate{1405, 1, 31, true}));
}

// A qualified date, a range or a phrase is refused here, though IsGedcomDateValue accepts such
// forms. Month names may be in lower case, and a Julian escape before a bare year leaves the flag
// false.
TEST(EventDate, OnlyPlainGedcomDatesAreDays) {
    const std::pair<const char*, std::optional<EventDate>> cases[] = {
        {"@#DGREGORIAN@ 3 jan 1900", EventDate{1900, 1, 3, false}},
        {"@#DJULIAN@ 1700", EventDate{1700, 0, 0, false}},
        {"ABT 1765", std::nullopt},
        {"BET 1765 AND 1770", std::nullopt},
        {"(乾隆三十年)", std::nullopt},
        {"INT 1765 (乾隆三十年)", std::nullopt},
        {"@#DHEBREW@ 5 TSH 5600", std::nullopt},
        {"0 JAN 1765", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [value, date] : cases)
        EXPECT_EQ(ParseGedcomDate(QString::fromUtf8(value)), date) << value;
}

// Asks whether a text can stand as a DATE value as it is, not whether it names one day: "ABT 1765"
// passes, while "ABT" without a date and the typed form "1765-04-24" do not.
TEST(EventDate, GedcomDateValuesOfEveryFormAreKnown) {
    const std::pair<const char*, bool> cases[] = {
        {"1765", true},
        {"24 APR 1765", true},
        {"ABT 1765", true},
        {"CAL APR 1765", true},
        {"EST 1765", true},
        {"BEF 3 jan 1900", true},
        {"AFT 1765", true},
        {"BET 1765 AND 1770", true},
        {"FROM 1765 TO 1770", true},
        {"FROM 1765", true},
        {"TO 1770", true},
        {"@#DJULIAN@ 5 MAR 1700", true},
        {"ABT @#DJULIAN@ 1500", true},
        {"11 FEB 1731/32", true},
        {"44 B.C.", true},
        {"INT 1765 (乾隆三十年)", true},
        {"(乾隆三十年)", true},
        {"乾隆三十年", false},
        {"1765-04-24", false},
        {"ABT", false},
        {"BET 1765", false},
        {"BET 1765 AND", false},
        {"ABT  1765", false}, // the text differs from the date a reader gives back
        {"32 JAN 1765", false},
        {"5 1765", false},
        {"@#DHEBREW@ 5 TSH 5600", false},
        {"(a) b", false},
        {"", false},
    };
    for (const auto& [value, known] : cases)
        EXPECT_EQ(IsGedcomDateValue(QString::fromUtf8(value)), known) << value;
}

// 𠀋 takes two UTF-16 units, so a cut by units would split it. A name that is all surname leaves
// the given name empty.
TEST(ChineseSurname, CompoundSurnamesTakeTwoCharacters) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"张德明", "张", "德明"}, {"欧阳修", "欧阳", "修"},
        {"諸葛亮", "諸葛", "亮"}, {"司马", "司马", ""},
        {"陈氏", "陈", "氏"},     {"林", "林", ""},
        {"𠀋明", "𠀋", "明"},     {"", "", ""},
    };
    for (const auto& [name, surname, given] : cases) {
        const ChineseName parts = SplitChineseName(name);
        EXPECT_EQ(parts.surname, surname) << name;
        EXPECT_EQ(parts.given, given) << name;
    }
}

} // namespace
