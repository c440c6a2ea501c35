#include "DateReader.h"

#include "ChineseNumerals.h"
#include "DatePartsReader.h"
#include "EraDay.h"
#include "MonthTable.h"
#include "SimplifiedChinese.h"

#include <QRegularExpression>

namespace {

std::optional<WesternReckoning> TakeReckoningMark(QString& text) {
    const struct {
        const char16_t* mark;
        WesternReckoning reckoning;
    } marks[] = {{u"儒略历", WesternReckoning::Julian}, {u"格里历", WesternReckoning::Gregorian}};
    for (const auto& m : marks) {
        const QString mark = QString::fromUtf16(m.mark);
        if (text.contains(mark)) {
            text.remove(mark);
            text.remove(QRegularExpression(QStringLiteral("[()]")));
            return m.reckoning;
        }
    }
    return std::nullopt;
}

// "（农历）" or "（公历）" after a 民国 or 公元 date says how it is counted,
// whatever the style it is written in (full-width brackets are ASCII here).
std::optional<bool> TakeLunarMark(QString& text) {
    const struct {
        const char16_t* mark;
        bool lunar;
    } marks[] = {{u"(农历)", true}, {u"(公历)", false}};
    for (const auto& m : marks) {
        const QString mark = QString::fromUtf16(m.mark);
        if (text.endsWith(mark)) {
            text.chop(mark.size());
            return m.lunar;
        }
    }
    return std::nullopt;
}

// The mark of an era not in force is part of a name, not of the date.
void ChopProlepticMark(QString& unblanked) {
    const QString mark = DateReader::Unblanked(EraDay::ProlepticMark());
    if (unblanked.endsWith(mark))
        unblanked.chop(mark.size());
}

std::optional<DateQuery> ReadWestern(const QString& text) {
    static const QRegularExpression iso(
        QStringLiteral("^(?:公元|西元)?(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    DateQuery query;
    query.kind = DateQuery::Kind::Western;
    query.western = {match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt()};
    return query;
}

std::optional<DateQuery> ReadYearCounted(QString text, DateQuery::Kind kind) {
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

} // namespace

QString DateReader::Normalized(const QString& text) {
    return Unblanked(SimplifiedChinese::Of(text));
}

QString DateReader::Unblanked(const QString& simplified) {
    QString normal;
    normal.reserve(simplified.size());
    for (QChar c : simplified) {
        if (c.isSpace())
            continue;
        // Full-width ASCII (０-９, －, ／ …) to ASCII.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        normal += c;
    }
    return normal;
}

std::optional<DateQuery> DateReader::Read(const QString& text) const {
    QString normal = Normalized(text);
    const std::optional<WesternReckoning> reckoning = TakeReckoningMark(normal);
    if (std::optional<DateQuery> western = ReadWestern(normal)) {
        western->reckoning = reckoning;
        return western;
    }
    const struct {
        const char16_t* prefix;
        DateQuery::Kind kind;
    } counted[] = {{u"民国", DateQuery::Kind::Republic},
                   {u"公元", DateQuery::Kind::CommonEra},
                   {u"西元", DateQuery::Kind::CommonEra}};
    for (const auto& c : counted) {
        const QString prefix = QString::fromUtf16(c.prefix);
        if (normal.startsWith(prefix)) {
            std::optional<DateQuery> query = ReadYearCounted(normal.mid(prefix.size()), c.kind);
            if (query)
                query->reckoning = reckoning;
            return query;
        }
    }
    // "1921年5月4日" or "1921", as records of the last century write them:
    // a year of three or four digits can only be counted from 公元.
    static const QRegularExpression bareYear(QStringLiteral("^\\d{3,4}(?:年|$)"));
    if (bareYear.match(normal).hasMatch()) {
        const QString year = normal.contains(u'年') ? normal : normal + QStringLiteral("年");
        std::optional<DateQuery> query = ReadYearCounted(year, DateQuery::Kind::CommonEra);
        if (query)
            query->reckoning = reckoning;
        return query;
    }
    ChopProlepticMark(normal);
    // OpenCC turns some 乾 into 干 (北齐 乾明): the text as typed may hold
    // the table's spelling when its simplified form does not.
    if (std::optional<DateQuery> known = ReadKnownEraDate(normal))
        return known;
    QString typed = Unblanked(text);
    TakeReckoningMark(typed);
    ChopProlepticMark(typed);
    if (std::optional<DateQuery> known = ReadKnownEraDate(typed))
        return known;
    return ReadUnknownEraDate(normal);
}

std::optional<DateQuery> DateReader::ReadKnownEraDate(QStringView text) const {
    // The regime is optional and both names are looked up: the longest era
    // name after the longest regime name that leaves a readable date wins.
    constexpr qsizetype kLongestRegime = 3;
    for (qsizetype regime = std::min(kLongestRegime, text.size()); regime >= 0; --regime) {
        const QString regimeName = text.left(regime).toString();
        if (regime > 0 && !m_table.IsRegimeName(regimeName))
            continue;
        const QStringView rest = text.mid(regime);
        for (qsizetype era = std::min<qsizetype>(m_table.LongestEraName(), rest.size()); era > 0;
             --era) {
            const QString eraName = rest.left(era).toString();
            if (m_table.RunsNamed(eraName).empty())
                continue;
            DateQuery query;
            query.regime = regimeName;
            query.era = eraName;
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
