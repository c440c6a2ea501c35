/*
 * Reads dates written in Western digits or in GEDCOM form into an EventDate, and writes them back
 * in either form. Both readers fill the parts one by one and pass the result through Checked last,
 * so that what they return exists in its calendar; a month or day of 0 means that part is not
 * known. The test for a whole GEDCOM date value runs apart from them: it consumes a list of words
 * and builds no EventDate.
 */
#include "EventDate.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// `month` must be 1..12, as it indexes the table; Checked returns before this call for month 0.
// The calendars differ in century years: 1500 divides by 100 but not by 400, so its February has
// 29 days as Julian and 28 as Gregorian.
int DaysInMonth(int year, int month, bool julian) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap =
        julian ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<size_t>(month - 1)];
}

// Day 0 counts as before the 15th, so October 1582 without a day is Julian.
bool BeforeGregorianReform(int year, int month, int day) {
    return year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
}

// A date of the given parts, or nothing when they name no day.
std::optional<EventDate> Checked(EventDate date) {
    if (date.year < 1 || date.year > 9999 || date.month < 0 || date.month > 12)
        return std::nullopt;
    // A day without a month is refused, while day 0 with a month passes below as the whole month.
    if (date.month == 0)
        return date.day == 0 ? std::optional<EventDate>(date) : std::nullopt;
    if (date.day < 0 || date.day > DaysInMonth(date.year, date.month, date.julian))
        return std::nullopt;
    return date;
}

// isDigit also takes digits of other scripts, hence the bound of 0x80. The limit on length keeps a
// later toInt from overflowing.
bool IsNumber(QStringView word, qsizetype most) {
    return !word.isEmpty() && word.size() <= most &&
           std::all_of(word.begin(), word.end(),
                       [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
}

bool IsMonth(QStringView word) {
    return std::any_of(kMonths.begin(), kMonths.end(), [word](const char* month) {
        return word.compare(QLatin1String(month), Qt::CaseInsensitive) == 0;
    });
}

// "1765", "1765/66", "1765 B.C."
bool IsYear(QStringList& words) {
    if (!words.isEmpty() &&
        (words.back() == QLatin1String("B.C.") || words.back() == QLatin1String("BC")))
        words.removeLast();
    if (words.isEmpty())
        return false;
    // Taken off the caller's list, so that only the day and month are left for IsSingleDate.
    const QString year = words.takeLast();
    const qsizetype slash = year.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return IsNumber(year, 4) && year.toInt() > 0;
    return IsNumber(QStringView(year).first(slash), 4) &&
           IsNumber(QStringView(year).sliced(slash + 1), 2);
}

// One date: a calendar escape, then [[day] month] year.
bool IsSingleDate(QStringList words) {
    if (!words.isEmpty() && (words.front() == QLatin1String("@#DGREGORIAN@") ||
                             words.front() == QLatin1String("@#DJULIAN@")))
        words.removeFirst();
    // Works from the back, as the year is the one part that must be there: "24 APR 1765" gives up
    // 1765, then APR, then 24. A word still left at the end refuses the text.
    if (!IsYear(words))
        return false;
    if (!words.isEmpty() && !IsMonth(words.takeLast()))
        return false;
    if (!words.isEmpty()) {
        const QString day = words.takeLast();
        if (!IsNumber(day, 2) || day.toInt() < 1 || day.toInt() > 31)
            return false;
    }
    return words.isEmpty();
}

// The words before and after `keyword`, both single dates.
bool AreTwoDates(const QStringList& words, QLatin1String keyword) {
    const qsizetype at = words.indexOf(keyword);
    // `at > 0` refuses both a missing keyword (-1) and nothing before it (0). With nothing after
    // it, the second list is empty and fails for want of a year.
    return at > 0 && IsSingleDate(words.mid(0, at)) && IsSingleDate(words.mid(at + 1));
}

} // namespace

bool IsGedcomDateValue(const QString& value) {
    if (value.isEmpty() || value != value.simplified())
        return false;
    // The first closing bracket must be the last character, so "(a) b)" is refused.
    if (value.startsWith(QLatin1Char('(')))
        return value.endsWith(QLatin1Char(')')) &&
               value.indexOf(QLatin1Char(')')) == value.size() - 1;
    QStringList words = value.split(QLatin1Char(' '));
    const QString keyword = words.front();
    if (keyword == QLatin1String("INT")) {
        const qsizetype open = value.indexOf(QLatin1Char('('));
        // "INT 1765 (spring)" has its bracket at 9, so mid(4, 4) is "1765". The bracketed rest
        // goes to the phrase branch above, so the recursion ends there.
        return open > 4 && IsGedcomDateValue(value.mid(open)) &&
               IsSingleDate(value.mid(4, open - 5).split(QLatin1Char(' ')));
    }
    // `keyword` is a copy and still names the qualifier once its word is removed, which the tests
    // below rely on.
    for (const char* qualifier : {"ABT", "CAL", "EST", "BEF", "AFT", "TO", "BET", "FROM"})
        if (keyword == QLatin1String(qualifier))
            words.removeFirst();
    if (keyword == QLatin1String("BET"))
        return AreTwoDates(words, QLatin1String("AND"));
    // FROM without TO has only its qualifier removed and is checked as a single date.
    if (keyword == QLatin1String("FROM") && words.contains(QLatin1String("TO")))
        return AreTwoDates(words, QLatin1String("TO"));
    return IsSingleDate(words);
}

std::optional<EventDate> WesternDigitsDate(const QString& typed) {
    QStringView rest = QStringView(typed).trimmed();
    // Reads up to `most` ASCII digits from the front of `rest`; -1 for none.
    const auto number = [&rest](qsizetype most) {
        qsizetype length = 0;
        int value = 0;
        while (length < most && length < rest.size() && rest[length] >= QLatin1Char('0') &&
               rest[length] <= QLatin1Char('9'))
            value = value * 10 + (rest[length++].unicode() - u'0');
        rest = rest.sliced(length);
        return length == 0 ? -1 : value;
    };
    const auto take = [&rest](QChar mark) {
        const bool found = !rest.isEmpty() && rest.front() == mark;
        if (found)
            rest = rest.sliced(1);
        return found;
    };
    const auto separator = [&rest]() {
        const bool found = !rest.isEmpty() &&
                           (rest.front() == QLatin1Char('-') || rest.front() == QLatin1Char('/') ||
                            rest.front() == QLatin1Char('.'));
        if (found)
            rest = rest.sliced(1);
        return found;
    };
    EventDate date;
    date.year = number(4);
    if (date.year < 0)
        return std::nullopt;
    if (separator()) {
        date.month = number(2);
        // A second separator demands a day: "1765-04" ends with day 0, but "1765-04-" is refused.
        if (date.month < 0 || (separator() && (date.day = number(2)) < 0))
            return std::nullopt;
    } else if (take(QChar(u'年')) && (date.month = number(2)) >= 0) {
        if (!take(QChar(u'月')) || ((date.day = number(2)) >= 0 && !take(QChar(u'日'))))
            return std::nullopt;
    }
    // "1765年" leaves the month at -1 and "1765年4月" the day, as no digits followed; both become the
    // 0 of an unknown part.
    date.month = std::max(date.month, 0);
    date.day = std::max(date.day, 0);
    // Anything unread refuses the text: "17650" gives the year 1765 and leaves "0".
    if (!rest.isEmpty())
        return std::nullopt;
    // Must be set before Checked, which measures the month by it: 1500-02-29 exists only as a
    // Julian day.
    date.julian = date.month != 0 && BeforeGregorianReform(date.year, date.month, date.day);
    return Checked(date);
}

std::string GedcomDateValue(const EventDate& date) {
    // Short enough for the string's own room but for Julian dates: an
    // export writes a date for most of its persons.
    std::string value;
    if (date.julian && date.month != 0)
        value = "@#DJULIAN@ ";
    if (date.day != 0)
        value.append(std::to_string(date.day)).push_back(' ');
    // The month must be 0..12, as it indexes the table unchecked.
    if (date.month != 0)
        value.append(kMonths[static_cast<size_t>(date.month - 1)]).push_back(' ');
    return value.append(std::to_string(date.year));
}

std::optional<EventDate> ParseGedcomDate(const QString& value) {
    QStringList words = value.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EventDate date;
    if (!words.isEmpty() && words.front().startsWith(QLatin1String("@#D"))) {
        if (words.front() == QLatin1String("@#DJULIAN@"))
            date.julian = true;
        else if (words.front() != QLatin1String("@#DGREGORIAN@"))
            return std::nullopt;
        words.removeFirst();
    }
    if (words.isEmpty() || words.size() > 3)
        return std::nullopt;
    bool ok = false;
    date.year = words.back().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (words.size() >= 2) {
        const QString month = words[words.size() - 2].toUpper();
        for (size_t i = 0; i < kMonths.size(); ++i)
            if (month == QLatin1String(kMonths[i]))
                date.month = static_cast<int>(i) + 1;
        // Qualifiers end here too: in "ABT 1765" the word in the month's place is no month.
        if (date.month == 0)
            return std::nullopt;
    }
    if (words.size() == 3) {
        date.day = words.front().toInt(&ok);
        // A written day 0 is refused here, because Checked would take it for a month without a
        // day.
        if (!ok || date.day == 0)
            return std::nullopt;
    }
    // A year alone carries no calendar, so "@#DJULIAN@ 1765" compares equal to "1765".
    if (date.month == 0)
        date.julian = false;
    return Checked(date);
}

QString WesternDateText(const EventDate& date) {
    QString text = QString::number(date.year);
    if (date.month != 0)
        text += QStringLiteral("-%1").arg(date.month, 2, 10, QLatin1Char('0'));
    if (date.day != 0)
        text += QStringLiteral("-%1").arg(date.day, 2, 10, QLatin1Char('0'));
    return text;
}
