/*
 * Makes a RecordDate out of the readings of a date: the days they cover together, the kind, and
 * the Chinese text shown to the user. Western years and days are told in the calendar in force on
 * the day itself, so the same steps serve Julian and Gregorian dates.
 */
#include "RecordDate.h"

#include "WesternCalendar.h"

#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// "公元1765年4月24日"; a day before 1582-10-15 is a Julian one and says so.
QString DayMeaning(int32_t jdn) {
    const WesternReckoning reckoning = WesternCalendar::InForce(jdn);
    const WesternDate date = WesternCalendar::DateOf(jdn, reckoning);
    return u"公元" % QString::number(date.year) % u'年' % QString::number(date.month) % u'月' %
           QString::number(date.day) % u'日' %
           (reckoning == WesternReckoning::Julian ? QStringView(u"（儒略历）") : QStringView());
}

// A month is told by its year too. A span that runs from 1765 into 1766 is told as 公元1765年, the
// year of its first day.
QString SpanMeaning(int32_t firstJdn) {
    const int year = WesternCalendar::DateOf(firstJdn, WesternCalendar::InForce(firstJdn)).year;
    return u"公元" % QString::number(year) % u'年';
}

QString MeaningOf(const RecordDate::Reading& reading) {
    return reading.firstJdn == reading.lastJdn ? DayMeaning(reading.firstJdn)
                                               : SpanMeaning(reading.firstJdn);
}

} // namespace

RecordDate RecordDate::Known(std::vector<Reading> readings) {
    RecordDate date;
    if (readings.size() == 1) {
        // Most dates: no sort, which would take a buffer for every date read.
        date.firstJdn = readings.front().firstJdn;
        date.lastJdn = readings.front().lastJdn;
        date.meaning = MeaningOf(readings.front());
    } else {
        std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
            return a.firstJdn < b.firstJdn;
        });
        date.firstJdn = readings.front().firstJdn;
        QStringList meanings;
        for (const Reading& reading : readings) {
            // The reading that starts last need not end last: days 100 to 400 and 200 to 210
            // together cover 100 to 400.
            date.lastJdn = std::max(date.lastJdn, reading.lastJdn);
            meanings << reading.regime + u'：' + MeaningOf(reading);
        }
        date.meaning = meanings.join(u'或');
    }
    // Judged by the days covered together, so two readings of one day each, say 100 and 300, make
    // a Span and not a Day.
    date.kind = date.firstJdn == date.lastJdn ? Kind::Day : Kind::Span;
    date.readings = std::move(readings);
    return date;
}

// An unknown date has firstJdn 0 and would still give a year, so callers ask IsKnown first.
int RecordDate::FirstYear() const {
    return WesternCalendar::DateOf(firstJdn, WesternCalendar::InForce(firstJdn)).year;
}

QString RecordDate::AgeAtDeath(const RecordDate& birth, const RecordDate& death) {
    if (!birth.IsCertain() || !death.IsCertain() || death.lastJdn < birth.firstJdn)
        return {};
    // Born in 1900 and dead in 1965 gives 1965 - 1900 + 1 = 66.
    return QStringLiteral("享年%1岁").arg(death.FirstYear() - birth.FirstYear() + 1);
}
