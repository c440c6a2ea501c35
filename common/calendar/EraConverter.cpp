/*
 * Turns a written era date into spans of day numbers, and a day number into era names, by walking
 * the month pieces of the MonthTable. Convert picks the era runs that fit the query, narrows each
 * to years and then to ranges of piece indexes, and passes one DateConversion down through
 * ConvertYear and ConvertDay, which append an answer or a refusal to it. Refusals pile up run by
 * run and are dropped once any run has answered. DatesOn and JdnOf use the same day arithmetic in
 * opposite directions. The methods keep no state between calls.
 */
#include "EraConverter.h"

#include "ChineseNumerals.h"
#include "GanZhi.h"
#include "MonthTable.h"

#include <QStringBuilder>

#include <algorithm>
#include <utility>

namespace {

// Month names that mean the same month outside 武周 and 景初, where both
// spellings are real and different: 一月 is 正月, 腊月 is 十二月.
bool IsSameMonth(QStringView label, QStringView wanted) {
    // Splits a name into its leap flag and its base, so that 闰腊 equals 闰十二 but never plain 十二. The
    // base is a view into the argument or a literal, so nothing is allocated.
    const auto common = [](QStringView name) {
        const bool leap = name.startsWith(u'闰');
        QStringView base = leap ? name.mid(1) : name;
        if (base == u"一")
            base = u"正";
        else if (base == u"腊")
            base = u"十二";
        return std::pair(leap, base);
    };
    return common(label) == common(wanted);
}

// The months named after the 斗建 in 761–762 are "建子月" …, the others
// "正月", "闰九月", "腊月".
QStringView MonthPrefix(const QString& label) {
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // Only a label of exactly one branch character takes the prefix: 子 gives 建子月, 正 stays 正月. The
    // size test comes first, so label[0] is never read from an empty label.
    const bool branch = label.size() == 1 && branches.contains(label[0]);
    return branch ? QStringView(u"建") : QStringView();
}

QString MonthText(const QString& label) {
    return MonthPrefix(label) % label % QChar(u'月');
}

// Bounds are half-open piece indexes; YearPieces returns two equal ones for a year the run lacks.
bool IsEmpty(const std::pair<int, int>& range) {
    return range.first == range.second;
}

// A regime that kept two eras at once (前凉's 建兴 beside its 永乐) has an
// era run for each month between the other era's: a year or a month read
// in them comes in pieces that follow each other, one date.
void JoinAdjacent(std::vector<DateAnswer>& answers) {
    // In place: every date of every record is converted.
    size_t kept = 0;
    for (size_t i = 0; i < answers.size(); ++i) {
        // The latest finished answer. While nothing is kept yet this only binds to element 0, and
        // the test of `kept` below stops it from being compared with itself.
        DateAnswer& last = answers[kept > 0 ? kept - 1 : 0];
        // Only neighbours in the vector are joined, and only when no day lies between them: spans
        // 100–129 and 130–158 under one name become 100–158, while 100–129 and 131–158 stay two
        // answers.
        if (kept > 0 && last.name == answers[i].name && last.lastJdn + 1 == answers[i].firstJdn) {
            last.lastJdn = answers[i].lastJdn;
            continue;
        }
        // Until the first join both indexes are equal, and moving an answer onto itself could
        // empty its strings.
        if (kept != i)
            answers[kept] = std::move(answers[i]);
        ++kept;
    }
    // Everything from `kept` on has been merged or moved away.
    answers.erase(answers.begin() + std::ptrdiff_t(kept), answers.end());
}

} // namespace

void EraConverter::DatesOn(int32_t jdn, std::vector<EraDay>& days) const {
    // An era not yet proclaimed, or kept on after its regime fell (崇祯 after
    // 1644), names the day too, marked as such: it is read back as that day.
    m_table.ForEachPieceOn(jdn, [&](int piece) {
        // A piece may start in mid-month, so the day counts from its firstDay: with firstJdn 1000
        // and firstDay 11, day number 1004 is day 15.
        const MonthPiece& p = m_table.Piece(piece);
        days.push_back({m_table.RunOf(piece), p.yearOfEra, p.label, jdn - p.firstJdn + p.firstDay,
                        p.proleptic});
    });
}

// The binary search needs the pieces of a run to be in ascending order of yearOfEra. The indexes
// returned count from the start of the whole piece table, not of the run, so they can go straight
// to MonthTable::Piece.
std::pair<int, int> EraConverter::YearPieces(int run, int year) const {
    const EraRun& r = m_table.Run(run);
    const std::vector<MonthPiece>& pieces = m_table.Data().pieces;
    const auto begin = pieces.begin() + r.firstPiece;
    const auto end = pieces.begin() + r.endPiece;
    const auto first = std::lower_bound(begin, end, year,
                                        [](const MonthPiece& p, int y) { return p.yearOfEra < y; });
    auto last = first;
    while (last != end && last->yearOfEra == year)
        ++last;
    return {static_cast<int>(first - pieces.begin()), static_cast<int>(last - pieces.begin())};
}

int32_t EraConverter::JdnOf(const EraDay& day) const {
    // A default EraDay has run -1 and names no day; this must come before the run is looked up.
    if (day.run < 0)
        return -1;
    const auto [first, end] = YearPieces(day.run, day.year);
    // A month can be cut into several pieces, so each one with the label is tried and the range
    // test picks the one that holds the day. For a piece of days 11–20 starting at 1000, day 15
    // gives 1004, but day 5 gives 994 and the search goes on.
    for (int i = first; i < end; ++i) {
        const MonthPiece& p = m_table.Piece(i);
        const int32_t jdn = p.firstJdn + day.day - p.firstDay;
        if (p.label == day.label && jdn >= p.firstJdn && jdn <= p.lastJdn)
            return jdn;
    }
    return -1;
}

// Leaves out the parts that are not set, so the same text serves years, months and days, and
// refusals can quote a date that is only partly resolved. The run must be a real one: unlike
// JdnOf, this does not test for -1.
QString EraConverter::Name(const EraDay& day) const {
    const EraRun& run = m_table.Run(day.run);
    static const QString noMonth;
    const QString& label = day.label != EraDay::kNoMonth ? m_table.Name(day.label) : noMonth;
    return m_table.RegimeName(run.regime) % QLatin1Char(' ') % m_table.EraName(day.run) %
           ChineseNumerals::EraYear(day.year) % QChar(u'年') % MonthPrefix(label) % label %
           (label.isEmpty() ? QStringView() : QStringView(u"月")) %
           (day.day > 0 ? ChineseNumerals::LunarDay(day.day) : QString()) %
           (day.proleptic ? EraDay::ProlepticMark() : QString());
}

DateAnswer EraConverter::Answer(const EraDay& day, int32_t firstJdn, int32_t lastJdn) const {
    return {Name(day), firstJdn, lastJdn, m_table.RegimeName(m_table.Run(day.run).regime)};
}

// Without a regime in the query, the runs of every regime that used the era name remain, and each
// may give its own answer.
EraConverter::Indexes EraConverter::RunsOf(const DateQuery& query) const {
    const std::span<const int> named = m_table.RunsNamed(query.era);
    Indexes runs(named.begin(), named.end());
    if (!query.regime.isEmpty())
        runs.removeIf(
            [&](int run) { return !m_table.IsRegimeNamed(m_table.Run(run).regime, query.regime); });
    return runs;
}

EraConverter::Indexes EraConverter::YearsOf(int run, const DateQuery& query) const {
    // A written number is taken as it is; whether the era had that year is decided in ConvertYear.
    if (query.year > 0)
        return {query.year};
    Indexes years;
    const EraRun& r = m_table.Run(run);
    for (int i = r.firstPiece; i < r.endPiece; ++i) {
        const MonthPiece& p = m_table.Piece(i);
        // Pieces of one year lie together, so comparing with the last year found is enough to
        // avoid duplicates. An era of more than sixty years can yield two: 壬寅 is both the first
        // and the sixty-first year of 康熙.
        if (p.yearGanZhi == query.yearGanZhi && (years.empty() || years.back() != p.yearOfEra))
            years.push_back(p.yearOfEra);
    }
    return years;
}

// One matching piece is enough, so a year whose pieces differ in 干支 accepts either.
bool EraConverter::HasYearGanZhi(int first, int end, int ganZhi) const {
    for (int i = first; i < end; ++i)
        if (m_table.Piece(i).yearGanZhi == ganZhi)
            return true;
    return false;
}

// A single piece in force clears the mark for the whole span. An empty range would count as
// proleptic, so callers pass at least one piece.
bool EraConverter::AllProleptic(int first, int end) const {
    for (int i = first; i < end; ++i)
        if (!m_table.Piece(i).proleptic)
            return false;
    return true;
}

// Looks at the one piece that holds the day, since a month can be partly in force and partly not.
bool EraConverter::IsProlepticOn(const Indexes& month, int32_t jdn) const {
    for (int i : month)
        if (m_table.Piece(i).firstJdn <= jdn && jdn <= m_table.Piece(i).lastJdn)
            return m_table.Piece(i).proleptic;
    return false;
}

bool EraConverter::CoveredElsewhere(int run, const Indexes& runs, const DateQuery& query) const {
    // 洪武 goes on after 建文 as 洪武三十五年: a year one part of a
    // regime's era lacks is no refusal when another part has it, and the
    // first part alone tells when none has it.
    if (query.year == 0 || runs.size() == 1 || !IsEmpty(YearPieces(run, query.year)))
        return false;
    const EraRun& r = m_table.Run(run);
    return std::any_of(runs.begin(), runs.end(), [&](int other) {
        const EraRun& o = m_table.Run(other);
        // If runs 3 and 8 of one era both lack the year, 8 gives way to 3 because its index is
        // lower, and 3 stays to report the refusal. If only 8 has the year, 3 gives way and 8
        // answers.
        return other != run && o.regime == r.regime &&
               m_table.EraName(other) == m_table.EraName(run) &&
               (other < run || !IsEmpty(YearPieces(other, query.year)));
    });
}

DateConversion EraConverter::Convert(const DateQuery& query) const {
    DateConversion result;
    Indexes runs = RunsOf(query);
    if (runs.empty()) {
        // The refusal quotes the era as the user wrote it when that is known, else regime and era
        // joined.
        const QString era = query.written.isEmpty() ? query.regime + query.era : query.written;
        result.refusals << QStringLiteral("没有“%1”这个年号").arg(era);
        return result;
    }
    if (!query.emperor.isEmpty()) {
        // Filtered after the era itself, so that an unknown era and an era of another ruler get
        // different refusals.
        runs.removeIf([&](int run) { return !m_table.IsRunOfEmperor(run, query.emperor); });
        if (runs.empty()) {
            result.refusals
                << QStringLiteral("%1不是%2%3的年号").arg(query.era, query.regime, query.emperor);
            return result;
        }
    }
    for (int run : runs) {
        if (CoveredElsewhere(run, runs, query))
            continue;
        // Can be empty only for a year given by 干支 alone, since a numbered year is always handed
        // back.
        const Indexes years = YearsOf(run, query);
        if (years.empty()) {
            // Named with the years the era had, for the reader to see which
            // 干支 were meant.
            const EraRun& r = m_table.Run(run);
            const MonthPiece& first = m_table.Piece(r.firstPiece);
            const MonthPiece& last = m_table.Piece(r.endPiece - 1);
            result.refusals << QStringLiteral("%1 %2年间没有%3年（%4年是%5年，%6年是%7年）")
                                   .arg(m_table.RegimeName(r.regime), m_table.EraName(run),
                                        GanZhi::Name(query.yearGanZhi),
                                        ChineseNumerals::EraYear(first.yearOfEra),
                                        GanZhi::Name(first.yearGanZhi),
                                        ChineseNumerals::EraYear(last.yearOfEra),
                                        GanZhi::Name(last.yearGanZhi));
        }
        for (int year : years)
            ConvertYear(run, year, query, result);
    }
    // One answer outweighs the refusals of all other runs. Without an answer, runs that refused in
    // the same words are reported once.
    if (!result.answers.empty())
        result.refusals.clear();
    else
        result.refusals.removeDuplicates();
    JoinAdjacent(result.answers);
    return result;
}

void EraConverter::ConvertYear(int run, int year, const DateQuery& query,
                               DateConversion& result) const {
    const auto [first, end] = YearPieces(run, year);
    // Starts as the bare year and is filled in step by step, so each refusal below names just the
    // part that was found.
    EraDay name{run, year, EraDay::kNoMonth, 0};
    if (first == end) {
        const EraRun& r = m_table.Run(run);
        // The listed count can exceed the years that have months, and the reverse, so the larger
        // of the two is the era's last year.
        const int lastYear =
            std::max<int>(m_table.Piece(r.endPiece - 1).yearOfEra, m_table.ListedYearCount(run));
        const QString era = m_table.RegimeName(r.regime) + QLatin1Char(' ') + m_table.EraName(run);
        // With ten years listed but months only up to year 8, year 9 is refused here for lack of
        // months, while year 12 goes on to be told that the era has only ten years.
        if (year <= m_table.ListedYearCount(run)) {
            // The year was counted, the table's source has no months of it.
            result.refusals << QStringLiteral("历表里没有%1%2年的月份，无法按日换算")
                                   .arg(era, ChineseNumerals::EraYear(year));
            return;
        }
        result.refusals
            << (year > lastYear
                    ? QStringLiteral("%1只有%2年").arg(era, ChineseNumerals::Number(lastYear))
                    : QStringLiteral("%1没有%2年").arg(era, ChineseNumerals::EraYear(year)));
        return;
    }
    // When number and 干支 are both written they must agree. A year that YearsOf found by its 干支
    // passes by itself.
    if (query.yearGanZhi >= 0 && !HasYearGanZhi(first, end, query.yearGanZhi)) {
        result.refusals << QStringLiteral("%1是%2年，不是%3年")
                               .arg(Name(name), GanZhi::Name(m_table.Piece(first).yearGanZhi),
                                    GanZhi::Name(query.yearGanZhi));
        return;
    }
    if (query.month.isEmpty()) {
        name.proleptic = AllProleptic(first, end);
        result.answers.push_back(
            Answer(name, m_table.Piece(first).firstJdn, m_table.Piece(end - 1).lastJdn));
        return;
    }
    const QString wanted = query.leap ? QStringLiteral("闰") + query.month : query.month;
    // The month as the table names it, else as it names the same month
    // (十二月 for 腊月); its pieces follow each other.
    Indexes month;
    // The exact pass goes first, so that where 一月 and 正月 are different months the written one is
    // taken. The looser pass runs only if nothing matched, and the inner break ends the group at
    // the first other month.
    for (const bool exact : {true, false}) {
        for (int i = first; i < end; ++i) {
            const QString& label = m_table.Name(m_table.Piece(i).label);
            if (exact ? QStringView(label) == QStringView(wanted) : IsSameMonth(label, wanted))
                month.push_back(i);
            else if (!month.empty())
                break;
        }
        if (!month.empty())
            break;
    }
    if (month.empty()) {
        result.refusals << QStringLiteral("%1没有%2").arg(Name(name), MonthText(wanted));
        return;
    }
    // The pieces of one month all begin on its first day; should a year
    // name two months alike, the first is meant.
    const int32_t start = m_table.MonthStart(month.front());
    // Two like-named months standing side by side would have been gathered as one group; their
    // different starts separate them here.
    month.removeIf([&](int i) { return m_table.MonthStart(i) != start; });
    // Takes over the table's own spelling, so a query for 腊月 is answered as 十二月 where the table
    // calls it that.
    name.label = m_table.Piece(month.front()).label;
    if (query.day == 0 && query.dayGanZhi < 0) {
        name.proleptic = AllProleptic(month.front(), month.back() + 1);
        result.answers.push_back(Answer(name, m_table.Piece(month.front()).firstJdn,
                                        m_table.Piece(month.back()).lastJdn));
        return;
    }
    ConvertDay(month, name, query, result);
}

void EraConverter::ConvertDay(const Indexes& month, EraDay name, const DateQuery& query,
                              DateConversion& result) const {
    // `start` is the first day of the full month, while firstJdn and lastJdn bound the part the
    // era covers. They differ when an era begins or ends in mid-month.
    const int32_t start = m_table.MonthStart(month.front());
    const int days = m_table.MonthDays(month.front());
    const int32_t firstJdn = m_table.Piece(month.front()).firstJdn;
    const int32_t lastJdn = m_table.Piece(month.back()).lastJdn;
    if (query.dayGanZhi >= 0) {
        // Searches only the era's part of the month. A lunar month is shorter than the sixty-day
        // cycle, so at most one day can match.
        for (int32_t jdn = firstJdn; jdn <= lastJdn; ++jdn) {
            if (GanZhi::OfDay(jdn) == query.dayGanZhi) {
                name.day = jdn - start + 1;
                name.proleptic = IsProlepticOn(month, jdn);
                result.answers.push_back(Answer(name, jdn, jdn));
                return;
            }
        }
        result.refusals
            << QStringLiteral("%1没有%2日").arg(Name(name), GanZhi::Name(query.dayGanZhi));
        return;
    }
    // For a month of 30 days starting at 1000 in an era that begins at 1010, day 15 is 1014 and is
    // answered, while day 5 is 1004 and is refused as before the era's start on day 11. Day 31
    // fails the length test, which comes first so that it is not blamed on the era's end.
    const int32_t jdn = start + query.day - 1;
    if (query.day > days) {
        result.refusals
            << QStringLiteral("%1只有%2天").arg(Name(name), ChineseNumerals::Number(days));
    } else if (jdn < firstJdn) {
        result.refusals << QStringLiteral("%1始于%2")
                               .arg(Name(name), ChineseNumerals::LunarDay(firstJdn - start + 1));
    } else if (jdn > lastJdn) {
        result.refusals << QStringLiteral("%1止于%2")
                               .arg(Name(name), ChineseNumerals::LunarDay(lastJdn - start + 1));
    } else {
        name.day = query.day;
        name.proleptic = IsProlepticOn(month, jdn);
        result.answers.push_back(Answer(name, jdn, jdn));
    }
}
