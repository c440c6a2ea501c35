#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

// The day a typed date means: a year alone (month 0), a month of a year
// (day 0) or a day.  Years are AD; `julian` says the month and day count
// in the Julian calendar.
struct EventDate {
    int year = 0;
    int month = 0; // 1..12, 0 for a year alone
    int day = 0;   // 1..31, 0 when only the month is known
    bool julian = false;

    bool operator==(const EventDate&) const = default;
};

// Turns the text of a date as the user typed it ("1765-04-24",
// "乾隆三十年三月初五") into the date it means; nothing when it means no
// date the interpreter knows.
using DateInterpreter = std::function<std::optional<EventDate>(const QString& typed)>;

// The interpreter of Western digits only: "1765-04-24", "1765/4/24",
// "1765.4.24", "1765年4月24日", "1765年4月", "1765年" and "1765", with blanks
// around.  A day before 1582-10-15 is a Julian day, as Western records
// give such days; later days are Gregorian.  Checks the day exists.
[[nodiscard]] std::optional<EventDate> WesternDigitsDate(const QString& typed);

// The GEDCOM form of a date, in ASCII: "1765", "APR 1765", "24 APR 1765",
// and "@#DJULIAN@ 5 MAR 1572" for a Julian day or month.
[[nodiscard]] std::string GedcomDateValue(const EventDate& date);

// The date of a GEDCOM date value of those forms (an optional calendar
// escape of @#DGREGORIAN@ or @#DJULIAN@, then [[day] month] year); nothing
// for ranges, approximations, phrases and other calendars.
[[nodiscard]] std::optional<EventDate> ParseGedcomDate(const QString& value);

// Whether `value` is a date value of GEDCOM 5.5.1 with single blanks: a
// day, month or year of the Gregorian or Julian calendar (dual years and
// B.C. too), that with ABT, CAL, EST, BEF, AFT or TO before it, BET ...
// AND ..., FROM ... [TO ...], INT ... (phrase) or (phrase).  Such a text
// is a date of its own that any GEDCOM reader takes.
[[nodiscard]] bool IsGedcomDateValue(const QString& value);

// The date in Western digits as WesternDigitsDate reads it back:
// "1765-04-24", "1765-04" or "1765".
[[nodiscard]] QString WesternDateText(const EventDate& date);
