#include "DateReader.h"

#include "ChineseNumerals.h"
#include "DatePartsReader.h"
#include "EraDay.h"
#include "MonthTable.h"
#include "SimplifiedChinese.h"

namespace {

constexpr QStringView kRepublic = u"民国";
constexpr QStringView kCommonEra[] = {u"公元", u"西元"};

// Looked for at the start of every date: the first character tells most.
bool BeginsWith(QStringView text, QStringView prefix) {
    return !text.isEmpty() && text[0] == prefix[0] && text.startsWith(prefix);
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number of ASCII digits `text` begins with.
qsizetype LeadingDigits(QStringView text) {
    qsizetype count = 0;
    while (count < text.size() && IsDigit(text[count]))
        ++count;
    return count;
}

std::optional<WesternReckoning> TakeReckoningMark(QString& text) {
    const struct {
        QStringView mark;
        WesternReckoning reckoning;
    } marks[] = {{u"儒略历", WesternReckoning::Julian}, {u"格里历", WesternReckoning::Gregorian}};
    if (!text.contains(QChar(u'历'))) // what nearly every date lacks, looked for at once
        return std::nullopt;
    for (const auto& m : marks) {
        qsizetype at = text.indexOf(m.mark);
        if (at < 0)
            continue;
        for (; at >= 0; at = text.indexOf(m.mark, at))
            text.remove(at, m.mark.size());
        text.remove(QLatin1Char('('));
        text.remove(QLatin1Char(')'));
        return m.reckoning;
    }
    return std::nullopt;
}

// "（农历）" or "（公历）" after a 民国 or 公元 date says how it is counted,
// whatever the style it is written in (full-width brackets are ASCII here).
std::optional<bool> TakeLunarMark(QStringView& text) {
    const struct {
        QStringView mark;
        bool lunar;
    } marks[] = {{u"(农历)", true}, {u"(公历)", false}};
    for (const auto& m : marks) {
        if (text.endsWith(m.mark)) {
            text.chop(m.mark.size());
            return m.lunar;
        }
    }
    return std::nullopt;
}

// The mark of an era not in force is part of a name, not of the date.
QStringView WithoutProlepticMark(QStringView normal) {
    static const QString mark = DateReader::Normalized(EraDay::ProlepticMark());
    return normal.endsWith(mark) ? normal.chopped(mark.size()) : normal;
}

// "1765-04-24", "公元1765/4/24": a year of up to four digits, a month and
// a day of up to two, between any of - / and .
std::optional<DateQuery> ReadWestern(QStringView text) {
    for (QStringView prefix : kCommonEra)
        if (BeginsWith(text, prefix))
            text = text.mid(prefix.size());
    int parts[3] = {};
    const qsizetype widest[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const qsizetype digits = LeadingDigits(text);
        if (digits == 0 || digits > widest[i])
            return std::nullopt;
        parts[i] = text.left(digits).toInt();
        text = text.mid(digits);
        const bool last = i == 2;
        if (last != text.isEmpty() || (!last && !QStringView(u"-/.").contains(text[0])))
            return std::nullopt;
        text = text.mid(last ? 0 : 1);
    }
    DateQuery query;
    query.kind = DateQuery::Kind::Western;
    query.western = {parts[0], parts[1], parts[2]};
    return query;
}

std::optional<DateQuery> ReadYearCounted(QStringView text, DateQuery::Kind kind) {
    DateQuery query;
    query.kind = kind;
    const std::optional<bool> lunar = TakeLunarMark(text);
    if (!DatePartsReader(text, query).Read(false))
        return std::nullopt;
    if (lunar && !query.month.isEmpty())
        query.lunar = *lunar;
    if (!query.lunar && !query.month.isEmpty())
        query.western = {kind == DateQuery::Kind::Republic ? query.year + 1911 : query.year,
                         ChineseNumerals::Parse(query.month), query.day};
    return query;
}

// 民国 and 公元 dates, and "1921年5月4日" or "1921" as records of the last
// century write them: a year of three or four digits can only be counted
// from 公元.  Nothing in the outer optional when `text` is none of these.
std::optional<std::optional<DateQuery>> ReadModern(QStringView text) {
    if (BeginsWith(text, kRepublic))
        return ReadYearCounted(text.mid(kRepublic.size()), DateQuery::Kind::Republic);
    for (QStringView prefix : kCommonEra)
        if (BeginsWith(text, prefix))
            return ReadYearCounted(text.mid(prefix.size()), DateQuery::Kind::CommonEra);
    const qsizetype digits = LeadingDigits(text);
    if (digits < 3 || digits > 4)
        return std::nullopt;
    if (digits == text.size())
        return ReadYearCounted(text.toString() + u'年', DateQuery::Kind::CommonEra);
    if (text[digits] != QChar(u'年'))
        return std::nullopt;
    return ReadYearCounted(text, DateQuery::Kind::CommonEra);
}

} // namespace

QString DateReader::Normalized(QString text) {
    // In place: the text is most often a temporary, decoded to be read.
    QChar* chars = text.data();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = chars[i];
        // No character above the ideographic space is a blank: the common
        // case is told without Unicode's tables.
        if (c.unicode() <= 0x3000 && c.isSpace())
            continue;
        // Full-width ASCII (０-９, －, ／ …) to ASCII.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        chars[length++] = SimplifiedChinese::OfCharacter(c);
    }
    text.truncate(length);
    return text;
}

std::optional<DateQuery> DateReader::Read(QString text) const {
    QString normal = Normalized(std::move(text));
    const std::optional<WesternReckoning> reckoning = TakeReckoningMark(normal);
    std::optional<DateQuery> query = ReadWestern(normal);
    if (!query) {
        std::optional<std::optional<DateQuery>> counted = ReadModern(normal);
        if (!counted)
            return ReadEraDate(WithoutProlepticMark(normal));
        query = std::move(*counted);
    }
    if (query)
        query->reckoning = reckoning;
    return query;
}

std::optional<DateQuery> DateReader::ReadEraDate(QStringView text) const {
    if (std::optional<DateQuery> known = ReadKnownEraDate(text))
        return known;
    return ReadUnknownEraDate(text);
}

std::optional<DateQuery> DateReader::ReadKnownEraDate(QStringView text) const {
    // The regime is optional and both names are looked up: the longest era
    // name after the longest regime name that leaves a readable date wins.
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype longestRegime = m_table.LongestRegimeNameFrom(text[0]);
    for (qsizetype regime = std::min(longestRegime, text.size() - 1); regime >= 0; --regime) {
        const QStringView regimeName = text.left(regime);
        if (regime > 0 && !m_table.IsRegimeName(regimeName))
            continue;
        const QStringView rest = text.mid(regime);
        for (qsizetype era = std::min<qsizetype>(m_table.LongestEraNameFrom(rest[0]), rest.size());
             era > 0; --era) {
            QString spelling = m_table.EraSpelling(rest.left(era));
            if (spelling.isEmpty())
                continue;
            DateQuery query;
            query.regime = regimeName.toString();
            query.era = std::move(spelling);
            if (DatePartsReader(rest.mid(era), query).Read(true))
                return query;
        }
    }
    return std::nullopt;
}

std::optional<DateQuery> DateReader::ReadUnknownEraDate(QStringView text) {
    // A date whose era no regime used still reads as a date, so that the
    // answer can say the era is unknown rather than that the text is.
    constexpr qsizetype kLongestUnknownEra = 4;
    for (qsizetype era = 2; era <= std::min(kLongestUnknownEra, text.size()); ++era) {
        const QStringView name = text.left(era);
        if (std::any_of(name.begin(), name.end(), [](QChar c) {
                return !c.isLetter() || ChineseNumerals::IsNumeralChar(c) || c == QChar(u'元');
            }))
            return std::nullopt;
        DateQuery query;
        query.era = name.toString();
        if (DatePartsReader(text.mid(era), query).Read(true))
            return query;
    }
    return std::nullopt;
}
