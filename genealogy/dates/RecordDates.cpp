#include "RecordDates.h"

#include "CalendarFile.h"
#include "CodePage.h"
#include "WesternCalendar.h"

#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <optional>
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

QString SpanMeaning(int32_t firstJdn) {
    const int year = WesternCalendar::DateOf(firstJdn, WesternCalendar::InForce(firstJdn)).year;
    return u"公元" % QString::number(year) % u'年';
}

QString MeaningOf(const DateAnswer& answer) {
    return answer.firstJdn == answer.lastJdn ? DayMeaning(answer.firstJdn)
                                             : SpanMeaning(answer.firstJdn);
}

// The days between `answer` and the nearest of `days`.
int64_t DistanceTo(const DateAnswer& answer, std::span<const int32_t> days) {
    int64_t nearest = INT64_MAX;
    for (const int32_t day : days) {
        const int64_t before = int64_t{answer.firstJdn} - day;
        const int64_t after = int64_t{day} - answer.lastJdn;
        nearest = std::min(nearest, std::max<int64_t>({before, after, 0}));
    }
    return nearest;
}

const DateAnswer& NearestAnswer(const std::vector<DateAnswer>& answers,
                                std::span<const int32_t> days) {
    return *std::min_element(answers.begin(), answers.end(),
                             [&](const DateAnswer& a, const DateAnswer& b) {
                                 return DistanceTo(a, days) < DistanceTo(b, days);
                             });
}

} // namespace

RecordDates::RecordDates(MonthTable table) : m_table(std::move(table)) {}

std::unique_ptr<RecordDates> RecordDates::Load(const QString& path) {
    std::optional<MonthTable> table = MonthTable::Load(path);
    if (!table)
        return nullptr;
    return std::make_unique<RecordDates>(std::move(*table));
}

QString RecordDates::FileBeside(const QString& programFolder) {
    return programFolder + QStringLiteral("Convert/") + QLatin1String(CalendarFile::kFileName);
}

RecordDate RecordDates::Read(const CodePageText& text) const {
    return Read(codepage::Decode(text));
}

RecordDate RecordDates::Read(QString text) const {
    return ReadNear(std::move(text), {});
}

RecordDate RecordDates::ReadNear(const CodePageText& text,
                                 std::span<const int32_t> nearDays) const {
    return ReadNear(codepage::Decode(text), nearDays);
}

RecordDate RecordDates::ReadNear(QString text, std::span<const int32_t> nearDays) const {
    RecordDate date;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return date;
    const std::optional<DateQuery> query = m_converter.Reader().Read(std::move(text));
    if (!query) {
        date.kind = RecordDate::Kind::Unread;
        date.meaning = QStringLiteral("看不懂这个日期");
        return date;
    }
    const DateConversion conversion = m_converter.Convert(*query);
    if (conversion.answers.empty()) {
        date.kind = RecordDate::Kind::Refused;
        // Every regime of a shared era name may refuse for the same reason.
        QStringList reasons = conversion.refusals;
        reasons.removeDuplicates();
        date.meaning = reasons.join(QStringLiteral("；"));
        return date;
    }
    // A Western day named in every regime is one day; an era name several
    // regimes used names a day of each: the one nearest to the person's
    // other days counts, else the first in table order.
    const DateAnswer& first =
        nearDays.empty() ? conversion.answers.front() : NearestAnswer(conversion.answers, nearDays);
    date.firstJdn = first.firstJdn;
    date.lastJdn = first.lastJdn;
    date.kind = first.firstJdn == first.lastJdn ? RecordDate::Kind::Day : RecordDate::Kind::Span;
    if (conversion.answers.size() == 1 || !nearDays.empty()) {
        date.meaning = MeaningOf(first);
        return date;
    }
    QStringList meanings;
    for (const DateAnswer& answer : conversion.answers) {
        const QString meaning = MeaningOf(answer);
        if (!meanings.contains(meaning))
            meanings << meaning;
    }
    date.meaning = meanings.join(QStringLiteral("或"));
    date.shared = meanings.size() > 1;
    return date;
}
