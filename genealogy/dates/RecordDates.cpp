/*
 * Takes the text of a date through the reader, the converter and the context in turn. Each stage
 * that fails ends the reading with its own kind: blank text is Empty, text the reader cannot parse
 * is Unread, and a date without any answer is Refused. What is left becomes a list of readings,
 * from which the context chooses.
 */
#include "RecordDates.h"

#include "CalendarFile.h"
#include "CodePage.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

// m_converter is built from m_table by its initializer in the class, so m_table has to stay
// declared before it.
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

RecordDate RecordDates::Read(const CodePageText& text, const DateContext& context) const {
    return Read(codepage::Decode(text), context);
}

RecordDate RecordDates::Read(QString text, const DateContext& context) const {
    RecordDate date;
    // Also true of text with no characters at all.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return date;
    const std::optional<DateQuery> query = m_converter.Reader().Read(std::move(text));
    if (!query) {
        date.kind = RecordDate::Kind::Unread;
        date.meaning = QStringLiteral("看不懂这个日期");
        return date;
    }
    DateConversion conversion = m_converter.Convert(*query);
    if (conversion.answers.empty()) {
        date.kind = RecordDate::Kind::Refused;
        // Every regime of a shared era name may refuse for the same reason.
        QStringList reasons = conversion.refusals;
        reasons.removeDuplicates();
        date.meaning = reasons.join(QStringLiteral("；"));
        return date;
    }
    // A Western day named in every regime is one day; an era name several
    // regimes used names a day of each, one reading a day.
    std::vector<RecordDate::Reading> readings;
    readings.reserve(conversion.answers.size());
    for (DateAnswer& answer : conversion.answers) {
        // A Western date belongs to no regime, so the regimes of its answers are dropped.
        RecordDate::Reading reading{conversion.toChinese ? QString() : std::move(answer.regime),
                                    answer.firstJdn, answer.lastJdn};
        // Compared by days and not by regime: two regimes that give the same days leave one
        // reading, under the first one's name, and the date can still be certain.
        if (std::none_of(readings.begin(), readings.end(), [&](const RecordDate::Reading& r) {
                return r.firstJdn == reading.firstJdn && r.lastJdn == reading.lastJdn;
            }))
            readings.push_back(std::move(reading));
    }
    // There was at least one answer, so `readings` is not empty, as Known requires.
    return context.Choose(RecordDate::Known(std::move(readings)));
}
