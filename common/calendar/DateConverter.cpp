/*
 * Turns a written date into answers by sending the query read from it to the converter for its
 * kind. Era dates go to the era converter, 民国 and 公元 dates to the modern one, and a refused query
 * comes back with its reason as the only refusal. A Western date takes two steps: it is resolved
 * to a Julian day number, which is then named in the Chinese calendars.
 */
#include "DateConverter.h"

#include <algorithm>

DateConverter::DateConverter(const MonthTable& table)
    : m_reader(table), m_eras(table), m_modern(table) {}

DateConversion DateConverter::Convert(const QString& text) const {
    const std::optional<DateQuery> query = m_reader.Read(text);
    if (!query) {
        DateConversion unread;
        unread.refusals << QStringLiteral("看不懂这个日期：%1").arg(text.trimmed());
        return unread;
    }
    return Convert(*query);
}

DateConversion DateConverter::Convert(const DateQuery& query) const {
    DateConversion result = ConvertDay(query);
    result.hour = query.hour;
    return result;
}

DateConversion DateConverter::ConvertDay(const DateQuery& query) const {
    switch (query.kind) {
    case DateQuery::Kind::Era: return m_eras.Convert(query);
    case DateQuery::Kind::Republic:
    case DateQuery::Kind::CommonEra: return m_modern.Convert(query);
    case DateQuery::Kind::Refused: {
        DateConversion refused;
        refused.refusals << query.reason;
        return refused;
    }
    case DateQuery::Kind::Western: break;
    }
    DateConversion day = m_modern.WesternDay(query);
    // An empty answer list has no front to name, so the result goes back as it is.
    if (day.answers.empty())
        return day;
    return NamesOf(day.answers.front().firstJdn);
}

DateConversion DateConverter::NamesOf(int32_t jdn) const {
    DateConversion result;
    result.toChinese = true;
    std::vector<EraDay> days;
    m_eras.DatesOn(jdn, days);
    // Era names come in the order of their runs, and the modern names follow them.
    std::sort(days.begin(), days.end(),
              [](const EraDay& a, const EraDay& b) { return a.run < b.run; });
    for (const EraDay& day : days)
        result.answers.push_back(m_eras.Answer(day, jdn, jdn));
    for (const QString& modern : m_modern.NamesOf(jdn))
        result.answers.push_back({modern, jdn, jdn});
    if (result.answers.empty())
        result.refusals << QStringLiteral("历表里没有这一天（历表从公元25年到2100年）");
    return result;
}
