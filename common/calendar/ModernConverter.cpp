/*
 * Converts dates in 民国 or 公元 years, and plain Western dates, to day numbers, and names a day in
 * the modern reckonings. Convert checks the year's 干支 and then hands over to ConvertLunar, which
 * searches the table's lunar months, or ConvertSolar, which computes through WesternCalendar;
 * WesternDay is a separate entry that reads the query's own Western date. Each conversion ends in
 * exactly one answer or one refusal. NamesOf goes the other way and returns up to three names for
 * a day.
 */
#include "ModernConverter.h"

#include "ChineseNumerals.h"
#include "GanZhi.h"
#include "MonthTable.h"

#include <QStringBuilder>

namespace {

constexpr int kRepublicEpoch = 1911; // 民国元年 is 1912
constexpr int kLastRepublicLunarYear = 1949;
constexpr int kFirstYearOfTheTables = 25; // the first year of the era table
constexpr int kLastYearOfTheTables = 2100;
constexpr int32_t kFirstDayOfThePeoplesRepublic = 2433191; // 1949-10-01

const QString kLunarMark = QStringLiteral("（农历）");
const QString kSolarMark = QStringLiteral("（公历）");

// "正", "二" … "腊" of the modern months 1-12.
QString LunarMonthText(int month, bool leap) {
    QString text = leap ? QStringLiteral("闰") : QString();
    if (month == 1)
        return text + QStringLiteral("正月");
    // Only the ordinary twelfth month is called 腊月; a leap one falls through to 闰十二月.
    if (month == 12 && !leap)
        return QStringLiteral("腊月");
    return text + ChineseNumerals::Number(month) + QStringLiteral("月");
}

// Maps the two special month names to the numbers the table uses, the counterpart of
// LunarMonthText.
int LunarMonthNumber(const QString& written) {
    if (written == QStringLiteral("正"))
        return 1;
    if (written == QStringLiteral("腊"))
        return 12;
    return ChineseNumerals::Parse(written);
}

// "民国三十八年十月一日（公历）": the Republic counted its years in the
// Gregorian calendar.
QString RepublicSolarText(int year, int month, int day) {
    // A month or day of 0 is left out, so the same text serves a whole year or month.
    return u"民国" % ChineseNumerals::EraYear(year) % QChar(u'年') %
           (month > 0 ? ChineseNumerals::Number(month) % QChar(u'月') : QString()) %
           (day > 0 ? ChineseNumerals::Number(day) % QChar(u'日') : QString()) % kSolarMark;
}

QString YearText(DateQuery::Kind kind, int year) {
    if (kind == DateQuery::Kind::Republic)
        return QStringLiteral("民国") + ChineseNumerals::EraYear(year) + QStringLiteral("年");
    return QStringLiteral("公元%1年").arg(year);
}

// The ten dates from 5 to 14 October 1582, skipped when the 4th was followed by the 15th.
bool IsLostDay(const WesternDate& date) {
    return date.year == 1582 && date.month == 10 && date.day > 4 && date.day < 15;
}

// The calendar a Western date is counted in: the one marked, else the one
// in force on it.
WesternReckoning ReckoningOf(const DateQuery& query, const WesternDate& date) {
    if (query.reckoning)
        return *query.reckoning;
    // 1582-10-15 is the first Gregorian date. The skipped dates come out as Julian here, so
    // callers test IsLostDay themselves when no calendar is marked.
    const bool gregorian = date.year > 1582 || (date.year == 1582 && date.month > 10) ||
                           (date.year == 1582 && date.month == 10 && date.day >= 15);
    return gregorian ? WesternReckoning::Gregorian : WesternReckoning::Julian;
}

} // namespace

DateConversion ModernConverter::Convert(const DateQuery& query) const {
    const int year =
        query.kind == DateQuery::Kind::Republic ? query.year + kRepublicEpoch : query.year;
    // The year 4 was 甲子.
    const int ganZhi = ((year - 4) % GanZhi::kCycle + GanZhi::kCycle) % GanZhi::kCycle;
    // For 1949 the index is 1945 % 60 = 25, 己丑. The second addition and remainder keep it from
    // going negative for years before 4. A wrong 干支 is refused before any calendar is consulted.
    if (query.yearGanZhi >= 0 && query.yearGanZhi != ganZhi) {
        DateConversion result;
        result.refusals << QStringLiteral("%1是%2年，不是%3年")
                               .arg(YearText(query.kind, query.year), GanZhi::Name(ganZhi),
                                    GanZhi::Name(query.yearGanZhi));
        return result;
    }
    return query.lunar ? ConvertLunar(query) : ConvertSolar(query);
}

DateConversion ModernConverter::ConvertLunar(const DateQuery& query) const {
    DateConversion result;
    const int lunarYear =
        query.kind == DateQuery::Kind::Republic ? query.year + kRepublicEpoch : query.year;
    const int month = LunarMonthNumber(query.month);
    // Built before the search, because answers and refusals both start with it.
    const QString name = YearText(query.kind, query.year) + LunarMonthText(month, query.leap);
    for (const LunarMonth& m : m_table.Data().lunarMonths) {
        // The leap flag must match too, so a query for 闰八月 never settles for the ordinary 八月.
        if (m.lunarYear != lunarYear || m.month != month || m.leap != query.leap)
            continue;
        // A 干支 day takes precedence over a day number. Day n of the month is firstJdn + n - 1.
        if (query.dayGanZhi >= 0) {
            for (int day = 1; day <= m.days; ++day)
                if (GanZhi::OfDay(m.firstJdn + day - 1) == query.dayGanZhi) {
                    const int32_t jdn = m.firstJdn + day - 1;
                    result.answers.push_back(
                        {name + ChineseNumerals::LunarDay(day) + kLunarMark, jdn, jdn});
                    return result;
                }
            result.refusals << name + QStringLiteral("没有%1日").arg(GanZhi::Name(query.dayGanZhi));
        } else if (query.day > m.days) {
            result.refusals << name +
                                   QStringLiteral("只有%1天").arg(ChineseNumerals::Number(m.days));
        } else if (query.day == 0) {
            // Without a day the whole month is meant: 29 days from 1000 give 1000 to 1028.
            result.answers.push_back({name + kLunarMark, m.firstJdn, m.firstJdn + m.days - 1});
        } else {
            const int32_t jdn = m.firstJdn + query.day - 1;
            result.answers.push_back(
                {name + ChineseNumerals::LunarDay(query.day) + kLunarMark, jdn, jdn});
        }
        return result;
    }
    const std::vector<LunarMonth>& months = m_table.Data().lunarMonths;
    // Reached when no month matched. The test tells a year outside the table from a year that
    // merely lacks the month, such as a leap month it did not have, and it relies on the months
    // being sorted by lunar year.
    if (months.empty() || lunarYear < months.front().lunarYear ||
        lunarYear > months.back().lunarYear) {
        const bool earlier = !months.empty() && lunarYear < months.front().lunarYear;
        // Before this year the era table has nothing either, so the advice to write an era name,
        // given below for other early years, would not help.
        if (lunarYear < kFirstYearOfTheTables) {
            result.refusals << QStringLiteral("%1：历表从公元%2年开始")
                                   .arg(YearText(query.kind, query.year))
                                   .arg(kFirstYearOfTheTables);
            return result;
        }
        result.refusals << QStringLiteral("农历只能换算%1年至%2年%3")
                               .arg(months.empty() ? 0 : months.front().lunarYear)
                               .arg(months.empty() ? 0 : months.back().lunarYear)
                               .arg(earlier ? QStringLiteral("；更早的日期请写年号") : QString());
    } else {
        result.refusals << YearText(query.kind, query.year) + QStringLiteral("没有") +
                               LunarMonthText(month, query.leap);
    }
    return result;
}

DateConversion ModernConverter::ConvertSolar(const DateQuery& query) const {
    DateConversion result;
    const int year =
        query.kind == DateQuery::Kind::Republic ? query.year + kRepublicEpoch : query.year;
    const int month = query.month.isEmpty() ? 0 : ChineseNumerals::Parse(query.month);
    const bool republic = query.kind == DateQuery::Kind::Republic;
    QString name = RepublicSolarText(query.year, month, query.day);
    if (!republic) {
        name = YearText(query.kind, query.year);
        if (month > 0)
            name += QStringLiteral("%1月").arg(month);
        if (query.day > 0)
            name += QStringLiteral("%1日").arg(query.day);
        name += kSolarMark;
    }
    // Missing parts become 1, which makes this the first day of the year or month asked for, or
    // the day itself.
    const WesternDate first{year, month > 0 ? month : 1, query.day > 0 ? query.day : 1};
    // Republic dates are Gregorian whatever the query marks.
    const WesternReckoning reckoning =
        republic ? WesternReckoning::Gregorian : ReckoningOf(query, first);
    // The skipped days are refused only when no calendar was marked: with one marked, 1582-10-10
    // is judged by that calendar alone.
    if (!WesternCalendar::Exists(first, reckoning) ||
        (!query.reckoning && !republic && IsLostDay(first))) {
        result.refusals << QStringLiteral("%1没有这一天").arg(name);
        return result;
    }
    const int32_t firstJdn = WesternCalendar::JdnOf(first, reckoning);
    int32_t lastJdn = firstJdn;
    if (month == 0 || query.day == 0) {
        // The day before the next year or month begins, counted in the
        // calendar in force then (1582-10 spans the change).
        const WesternDate next =
            month == 0 ? WesternDate{year + 1, 1, 1}
                       : WesternDate{month == 12 ? year + 1 : year, month % 12 + 1, 1};
        // Each end is counted in its own calendar: unmarked 1582-10 runs from Julian 1 October to
        // the day before Gregorian 1 November, which is 21 days. For December the remainder gives
        // month 1 of the following year.
        lastJdn = WesternCalendar::JdnOf(next, republic ? WesternReckoning::Gregorian
                                                        : ReckoningOf(query, next)) -
                  1;
    }
    result.answers.push_back({name, firstJdn, lastJdn});
    return result;
}

DateConversion ModernConverter::WesternDay(const DateQuery& query) const {
    DateConversion result;
    const WesternDate& date = query.western;
    const WesternReckoning reckoning = ReckoningOf(query, date);
    // Tested before Exists, so that the refusal can explain the gap instead of merely denying the
    // day.
    if (!query.reckoning && IsLostDay(date)) {
        result.refusals << QStringLiteral("%1不存在：儒略历1582-10-04的次日就是格里历1582-10-15")
                               .arg(WesternCalendar::Iso(date));
    } else if (!WesternCalendar::Exists(date, reckoning)) {
        result.refusals << QStringLiteral("没有%1这一天").arg(WesternCalendar::Iso(date));
    } else {
        const int32_t jdn = WesternCalendar::JdnOf(date, reckoning);
        result.answers.push_back({WesternCalendar::Iso(date), jdn, jdn});
    }
    return result;
}

QStringList ModernConverter::NamesOf(int32_t jdn) const {
    QStringList names;
    const WesternDate date = WesternCalendar::DateOf(jdn, WesternReckoning::Gregorian);
    // The solar name is given for 1912 to 2100 only; year 1912 becomes 民国元年.
    if (date.year > kRepublicEpoch && date.year <= kLastYearOfTheTables)
        names << RepublicSolarText(date.year - kRepublicEpoch, date.month, date.day);
    const int index = m_table.LunarMonthOn(jdn);
    // No lunar month covers the day, so at most the solar name is returned.
    if (index < 0)
        return names;
    const LunarMonth& m = m_table.Data().lunarMonths[static_cast<size_t>(index)];
    const QString monthAndDay = LunarMonthText(m.month, m.leap) %
                                ChineseNumerals::LunarDay(jdn - m.firstJdn + 1) % kLunarMark;
    // 民国 lunar years end with 1949's; from 1949-10-01 the years are 公元's.
    if (m.lunarYear <= kLastRepublicLunarYear)
        names << YearText(DateQuery::Kind::Republic, m.lunarYear - kRepublicEpoch) + monthAndDay;
    // From this day to the end of lunar 1949 both lunar names are given: 1949-10-01 is 八月初十 of
    // 民国三十八年 and of 公元1949年. The year is the lunar one, so a day in January 1950 still carries
    // 1949.
    if (jdn >= kFirstDayOfThePeoplesRepublic)
        names << YearText(DateQuery::Kind::CommonEra, m.lunarYear) + monthAndDay;
    return names;
}
