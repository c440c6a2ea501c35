#include "RecordDates.h"

#include "CalendarFile.h"
#include "CodePage.h"
#include "WesternCalendar.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include <optional>
#include <utility>

namespace {

// Every date of every record is given its meaning: it is written straight
// into one string, as the number of characters is known beforehand.
class MeaningText {
public:
    explicit MeaningText(qsizetype most) : m_text(most, Qt::Uninitialized) {}

    MeaningText& operator<<(QStringView text) {
        std::copy(text.begin(), text.end(), m_text.data() + m_length);
        m_length += text.size();
        return *this;
    }
    MeaningText& operator<<(int n) {
        char16_t digits[12];
        char16_t* start = std::end(digits);
        auto rest = static_cast<uint32_t>(n < 0 ? -int64_t{n} : n);
        do {
            *--start = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (n < 0)
            *--start = u'-';
        return *this << QStringView(start, std::end(digits));
    }
    QString Text() && {
        m_text.truncate(m_length);
        return std::move(m_text);
    }

private:
    QString m_text;
    qsizetype m_length = 0;
};

// "公元1765年4月24日"; a day before 1582-10-15 is a Julian one and says so.
QString DayMeaning(int32_t jdn) {
    const WesternReckoning reckoning = WesternCalendar::InForce(jdn);
    const WesternDate date = WesternCalendar::DateOf(jdn, reckoning);
    MeaningText text(48);
    text << u"公元" << date.year << u"年" << date.month << u"月" << date.day << u"日";
    if (reckoning == WesternReckoning::Julian)
        text << u"（儒略历）";
    return std::move(text).Text();
}

QString SpanMeaning(int32_t firstJdn) {
    const int year = WesternCalendar::DateOf(firstJdn, WesternCalendar::InForce(firstJdn)).year;
    MeaningText text(16);
    text << u"公元" << year << u"年";
    return std::move(text).Text();
}

QString MeaningOf(const DateAnswer& answer) {
    return answer.firstJdn == answer.lastJdn ? DayMeaning(answer.firstJdn)
                                             : SpanMeaning(answer.firstJdn);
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
    // regimes used names a day of each, the first in table order counts.
    const DateAnswer& first = conversion.answers.front();
    date.firstJdn = first.firstJdn;
    date.lastJdn = first.lastJdn;
    date.kind = first.firstJdn == first.lastJdn ? RecordDate::Kind::Day : RecordDate::Kind::Span;
    date.meaning = MeaningOf(first);
    if (conversion.answers.size() == 1)
        return date;
    QStringList meanings;
    for (const DateAnswer& answer : conversion.answers) {
        const QString meaning = MeaningOf(answer);
        if (!meanings.contains(meaning))
            meanings << meaning;
    }
    date.meaning = meanings.join(QStringLiteral("或"));
    return date;
}
