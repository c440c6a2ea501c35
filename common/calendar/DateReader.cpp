#include "DateReader.h"

#include "ChineseNumerals.h"
#include "DatePartsReader.h"
#include "EraDay.h"
#include "MonthTable.h"
#include "ReadingForm.h"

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

// "（农历）" or "（公历）" after a date says how it is counted, whatever the
// style it is written in (full-width brackets are ASCII here).
std::optional<bool> TakeCalendarMark(QStringView& text) {
    const struct {
        QStringView mark;
        bool lunar;
    } marks[] = {{u"(农历)", true},  {u"(阴历)", true},  {u"(夏历)", true}, {u"(旧历)", true},
                 {u"(公历)", false}, {u"(阳历)", false}, {u"(新历)", false}};
    if (!text.endsWith(u")"))
        return std::nullopt;
    for (const auto& m : marks) {
        if (text.endsWith(m.mark)) {
            text.chop(m.mark.size());
            return m.lunar;
        }
    }
    return std::nullopt;
}

// "生于…", "…辰时生": what a record says of the date, not the date.
QStringView WithoutEventWords(QStringView text) {
    for (QStringView words : {QStringView(u"生于"), QStringView(u"卒于")})
        if (text.startsWith(words))
            text = text.mid(words.size());
    if (text.size() > 1 && (text.endsWith(u'生') || text.endsWith(u'卒')))
        text.chop(1);
    return text;
}

// 大清, 皇明, 前清: a dynasty as it named itself, or as the next one named
// it, before its own name.
bool IsHonorific(QChar c) {
    return c == QChar(u'大') || c == QChar(u'皇') || c == QChar(u'前');
}

// The mark of an era not in force is part of a name, not of the date.
QStringView WithoutProlepticMark(QStringView normal) {
    static const QString mark = ReadingForm::Typed(EraDay::ProlepticMark());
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

// `lunar`: the calendar a mark names, which wins over the style.
std::optional<DateQuery> ReadYearCounted(QStringView text, DateQuery::Kind kind,
                                         std::optional<bool> lunar) {
    DateQuery query;
    query.kind = kind;
    // The modern calendar has no second twelfth month (景初三年后十二月).
    if (!DatePartsReader(text, query).Read(false) || query.month.startsWith(u'后'))
        return std::nullopt;
    if (lunar && !query.month.isEmpty())
        query.lunar = *lunar;
    if (!query.lunar && !query.month.isEmpty())
        query.western = {kind == DateQuery::Kind::Republic ? query.year + 1911 : query.year,
                         ChineseNumerals::Parse(query.month), query.day};
    return query;
}

// "一九五二", "二〇〇五": a year of 公元 in Chinese numerals, the length of
// its run; 0 when `text` begins with none before 年.
qsizetype ChineseCommonEraYear(QStringView text) {
    if (text.isEmpty() || !ChineseNumerals::IsChineseNumeralChar(text[0]))
        return 0;
    qsizetype count = 0;
    while (count < text.size() && ChineseNumerals::IsChineseNumeralChar(text[count]))
        ++count;
    const int year = ChineseNumerals::Parse(text.left(count));
    const bool modern = year >= 100 && year <= 9999;
    return modern && count < text.size() && text[count] == QChar(u'年') ? count : 0;
}

DateQuery Refusal(QString reason) {
    DateQuery query;
    query.kind = DateQuery::Kind::Refused;
    query.reason = std::move(reason);
    return query;
}

// 民国 and 公元 dates, and "1921年5月4日" or "1921" as records of the last
// century write them: a year of three or four digits can only be counted
// from 公元.  Nothing in the outer optional when `text` is none of these.
std::optional<std::optional<DateQuery>> ReadModern(QStringView text, std::optional<bool> lunar) {
    if (text.startsWith(u"中华民国"))
        text = text.mid(2);
    if (BeginsWith(text, kRepublic))
        return ReadYearCounted(text.mid(kRepublic.size()), DateQuery::Kind::Republic, lunar);
    for (QStringView prefix : kCommonEra) {
        if (!BeginsWith(text, prefix))
            continue;
        if (text.mid(prefix.size()).startsWith(u'前'))
            return Refusal(QStringLiteral("%1：历表从公元25年开始").arg(text));
        return ReadYearCounted(text.mid(prefix.size()), DateQuery::Kind::CommonEra, lunar);
    }
    if (ChineseCommonEraYear(text) > 0)
        return ReadYearCounted(text, DateQuery::Kind::CommonEra, lunar);
    const qsizetype digits = LeadingDigits(text);
    if (digits < 3 || digits > 4)
        return std::nullopt;
    if (digits == text.size())
        return ReadYearCounted(text.toString() + u'年', DateQuery::Kind::CommonEra, lunar);
    if (text[digits] != QChar(u'年'))
        return std::nullopt;
    return ReadYearCounted(text, DateQuery::Kind::CommonEra, lunar);
}

} // namespace

std::optional<DateQuery> DateReader::Read(QString text) const {
    // The text as typed is kept only when reading it changes a character:
    // most dates are written in simplified characters.
    const ReadingForm& reading = m_table.Reading();
    const QString typed = reading.Changes(text) ? ReadingForm::Typed(text) : QString();
    QString normal = reading.Of(std::move(text));
    const std::optional<WesternReckoning> reckoning = TakeReckoningMark(normal);
    QStringView date = WithoutEventWords(normal);
    std::optional<bool> lunar = TakeCalendarMark(date);
    if (DatePartsReader::IsLunarMark(date)) {
        if (lunar == false)
            return std::nullopt;
        lunar = true;
        date = date.mid(DatePartsReader::kLunarMarkSize);
    }

    std::optional<DateQuery> query = ReadWestern(date);
    if (!query) {
        std::optional<std::optional<DateQuery>> counted = ReadModern(date, lunar);
        if (!counted)
            // An era counts in its own calendar, never in the Western one.
            return lunar == false
                       ? std::nullopt
                       : ReadEraDateAsTyped(date, typed.isNull() ? normal : typed, normal);
        query = std::move(*counted);
    } else if (lunar == true) {
        return std::nullopt; // a day in digits is a Western one
    }
    if (query)
        query->reckoning = reckoning;
    return query;
}

std::optional<DateQuery> DateReader::ReadEraDateAsTyped(QStringView date, const QString& typed,
                                                        const QString& normal) const {
    const QStringView named = WithoutProlepticMark(date);
    qsizetype names = 0;
    std::optional<DateQuery> query = ReadEraDate(named, names);
    if (query) {
        // An era the table knows, written alone, is never refused for its name.
        if (query->regime.isEmpty() && query->emperor.isEmpty() && names == query->era.size())
            return query;
    } else if (DateQuery undated; DatePartsReader(date, undated).ReadWithoutYear()) {
        return Refusal(QStringLiteral("%1：没有年份").arg(typed));
    } else if (query = ReadUnknownEraDate(named, names); !query) {
        return query;
    }
    // The regime and era as typed, where they differ from the table's
    // spelling: the reader's text is the typed one simplified character by
    // character, at the same places unless blanks were dropped.
    const QStringView written = QStringView(typed).mid(named.data() - normal.constData(), names);
    const bool asTheTable = written.size() == query->regime.size() + query->era.size() &&
                            written.startsWith(query->regime) && written.endsWith(query->era);
    if (!asTheTable && typed.size() == normal.size())
        query->written = written.toString();
    return query;
}

std::optional<DateQuery> DateReader::ReadEraDate(QStringView text, qsizetype& names) const {
    if (std::optional<DateQuery> known = ReadKnownEraDate(text, 0, names))
        return known;
    if (text.size() > 1 && IsHonorific(text[0]))
        return ReadKnownEraDate(text, 1, names);
    return std::nullopt;
}

std::optional<DateQuery> DateReader::ReadKnownEraDate(QStringView text, qsizetype honorific,
                                                      qsizetype& names) const {
    // The regime is optional (unless an honorific names it) and both names
    // are looked up: the longest era name after the longest regime name
    // that leaves a readable date wins.
    const QStringView named = text.mid(honorific);
    if (named.isEmpty())
        return std::nullopt;
    const qsizetype fewest = honorific > 0 ? 1 : 0;
    const qsizetype longestRegime = m_table.LongestRegimeNameFrom(named[0]);
    for (qsizetype regime = std::min(longestRegime, named.size() - 1); regime >= fewest; --regime) {
        const QStringView regimeName = named.left(regime);
        if (regime > 0 && !m_table.IsRegimeName(regimeName))
            continue;
        DateQuery query;
        if (const qsizetype read = ReadRulerAndEra(named.mid(regime), query); read > 0) {
            query.regime = regimeName.toString();
            names = honorific + regime + read;
            return query;
        }
    }
    return std::nullopt;
}

qsizetype DateReader::ReadRulerAndEra(QStringView text, DateQuery& query) const {
    if (const qsizetype era = ReadEra(text, query); era > 0)
        return era;
    // 清高宗乾隆: a temple name may stand between the regime and the era.
    if (text.isEmpty())
        return 0;
    for (qsizetype ruler =
             std::min<qsizetype>(m_table.LongestEmperorNameFrom(text[0]), text.size() - 1);
         ruler > 0; --ruler) {
        const QStringView name = text.left(ruler);
        if (!m_table.IsEmperorName(name))
            continue;
        if (const qsizetype era = ReadEra(text.mid(ruler), query); era > 0) {
            query.emperor = name.toString();
            return ruler + era;
        }
    }
    return 0;
}

qsizetype DateReader::ReadEra(QStringView text, DateQuery& query) const {
    if (text.isEmpty())
        return 0;
    for (qsizetype era = std::min<qsizetype>(m_table.LongestEraNameFrom(text[0]), text.size());
         era > 0; --era) {
        QString spelling = m_table.EraSpelling(text.left(era));
        if (spelling.isEmpty())
            continue;
        DateQuery read;
        read.era = std::move(spelling);
        if (DatePartsReader(text.mid(era), read).Read(true)) {
            query = std::move(read);
            return era;
        }
    }
    return 0;
}

std::optional<DateQuery> DateReader::ReadUnknownEraDate(QStringView text, qsizetype& names) {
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
        if (DatePartsReader(text.mid(era), query).Read(true)) {
            names = era;
            return query;
        }
    }
    return std::nullopt;
}
