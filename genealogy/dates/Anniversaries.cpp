/*
 * Finds the birth and death days that come round in a span of days from today and writes a line of
 * text for each. Run loads the rows and the genealogy, has the dates read together as a family,
 * and passes all of it to Find. There each date's text and its reading become a YearlyDay, whose
 * next occurrence is sought in the years around today. Lunar and Western days are both turned into
 * Julian day numbers, so one comparison and one sort serve both calendars.
 */
#include "Anniversaries.h"

#include "ChineseNumerals.h"
#include "CodePage.h"
#include "FamilyDates.h"
#include "GanZhi.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "RecordDates.h"
#include "TreeNode.h"
#include "TreeWalk.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>

namespace {

// The month and day a birth or death day recurs on, as it was written.
struct YearlyDay {
    bool lunar = false;
    int month = 0;
    bool leap = false;
    int day = 0;
    int year = 0;    // the lunar year (that of its 正月) or the Western year
    QString written; // "三月初五", "闰四月三十", "4月24日"
};

// Three month names are not the numeral of their number and are mapped by hand; the rest go to the
// numeral parser. The caller rejects results outside 1 to 12.
int LunarMonthNumber(const QString& written) {
    if (written == u"正")
        return 1;
    if (written == u"冬")
        return 11;
    if (written == u"腊")
        return 12;
    return ChineseNumerals::Parse(written);
}

// The day of the lunar month `jdn` is, for a day written by its 干支 alone.
int DayOfLunarMonth(const MonthTable& table, int32_t jdn) {
    // The modern table is asked first, and a negative index means that no modern month holds the
    // day. The month's first day must count as 1, hence the added one.
    if (const int modern = table.LunarMonthOn(jdn); modern >= 0)
        return jdn - table.Data().lunarMonths[modern].firstJdn + 1;
    // Several pieces of the older table may cover one day; the first visited decides, with 0
    // meaning that none has been met yet.
    int day = 0;
    table.ForEachPieceOn(jdn, [&](int piece) {
        if (day == 0)
            day = jdn - table.MonthStart(piece) + 1;
    });
    return day;
}

// `read`: what `text` means in its family's time.
std::optional<YearlyDay> YearlyDayOf(const CodePageText& text, const RecordDate& read,
                                     const RecordDates& dates) {
    // Only a date settled on a single day can recur; a year or month alone, or a date of several
    // readings, gives nothing.
    if (read.kind != RecordDate::Kind::Day || !read.IsCertain())
        return std::nullopt;
    // The text is parsed again for the way it was written: its calendar, month name, leap mark and
    // day number. Which day it names still comes from `read`, which may have been settled by the
    // family's other dates.
    const std::optional<DateQuery> query = dates.Converter().Reader().Read(codepage::Decode(text));
    if (!query)
        return std::nullopt;
    const int32_t jdn = read.firstJdn;
    const WesternReckoning inForce = WesternCalendar::InForce(jdn);
    YearlyDay yearly;
    // An era date counts as lunar in any case, a Republic or Common Era date only when the query
    // marks it so. Whatever remains recurs by its Western month and day.
    yearly.lunar = query->kind == DateQuery::Kind::Era ||
                   (query->lunar && (query->kind == DateQuery::Kind::Republic ||
                                     query->kind == DateQuery::Kind::CommonEra));
    if (!yearly.lunar) {
        // A reckoning named in the text wins over the one in force on that day, so that the month
        // and day come out as they were written.
        const WesternDate western =
            WesternCalendar::DateOf(jdn, query->reckoning.value_or(inForce));
        yearly.month = western.month;
        yearly.day = western.day;
        yearly.year = western.year;
        yearly.written = QStringLiteral("%1月%2日").arg(western.month).arg(western.day);
        return yearly;
    }
    yearly.month = LunarMonthNumber(query->month);
    if (yearly.month < 1 || yearly.month > 12)
        return std::nullopt;
    yearly.leap = query->leap;
    // A day without a number was written another way, so it is counted from the start of the lunar
    // month that holds `jdn`.
    yearly.day = query->day > 0 ? query->day : DayOfLunarMonth(dates.Table(), jdn);
    // 冬月 and 腊月 may fall in the Western year after their 正月's.
    const WesternDate western = WesternCalendar::DateOf(jdn, inForce);
    // Example: a day of month 12 falling on 20 January 1850 belongs to lunar year 1850 - 1 = 1849,
    // while a day of month 3 in April 1850 keeps 1850.
    yearly.year = western.year - (yearly.month >= 10 && western.month <= 3 ? 1 : 0);
    yearly.written = (yearly.leap ? QStringView(u"闰") : QStringView()) % query->month % u'月' %
                     ChineseNumerals::LunarDay(yearly.day);
    return yearly;
}

// The Western day of the year `year` a Western month and day fall on.
int32_t WesternDayIn(int year, const YearlyDay& yearly) {
    // The search is in the Gregorian calendar whatever the date was written in. 29 February sought
    // in 2027 steps down once to the 28th; the loop ends at day 1 at the latest.
    WesternDate date{year, yearly.month, yearly.day};
    while (date.day > 1 && !WesternCalendar::Exists(date, WesternReckoning::Gregorian))
        --date.day;
    return WesternCalendar::JdnOf(date, WesternReckoning::Gregorian);
}

// The day of the lunar year `year` a lunar month and day fall on, from
// `months` (the modern months of the years looked at); -1 when the table
// has no such month.
int32_t LunarDayIn(int year, const YearlyDay& yearly, const std::vector<LunarMonth>& months) {
    // Number and leap flag must both match, because a leap month shares its number with the plain
    // month before it.
    const auto find = [&](bool leap) {
        return std::find_if(months.begin(), months.end(), [&](const LunarMonth& m) {
            return m.lunarYear == year && m.month == yearly.month && m.leap == leap;
        });
    };
    // A failed leap search also yields end(), so the next test sends both a plain month and a leap
    // month this year lacks to the plain one.
    auto month = yearly.leap ? find(true) : months.end();
    if (month == months.end())
        month = find(false);
    if (month == months.end())
        return -1;
    // Day 30 in a month of 29 days becomes firstJdn + 29 - 1, the month's last day.
    return month->firstJdn + std::min<int>(yearly.day, month->days) - 1;
}

// The day found and the years passed by then; a `jdn` of -1 means that the day does not come round
// in the span.
struct Occurrence {
    int32_t jdn = -1;
    int years = 0;
};

// When `yearly` comes round on the days [today, end), the first time.
Occurrence NextIn(const YearlyDay& yearly, int todayYear, int32_t today, int32_t end,
                  const std::vector<LunarMonth>& months) {
    // The year before is tried because in January the lunar year is still the previous one, the
    // year after because the span may cross New Year. The years rise, so the first hit is the
    // earliest.
    for (int year = todayYear - 1; year <= todayYear + 1; ++year) {
        const int32_t jdn =
            yearly.lunar ? LunarDayIn(year, yearly, months) : WesternDayIn(year, yearly);
        // The year must be later than the written one, so the event itself is no anniversary: one
        // of 1832 met in 2027 gives 195 years. A -1 for a missing month is below `today` and drops
        // out here.
        if (jdn >= today && jdn < end && year > yearly.year)
            return {jdn, year - yearly.year};
    }
    return {};
}

} // namespace

std::vector<Anniversary>
Anniversaries::Find(const std::vector<AnniversaryPerson>& persons,
                    const std::unordered_map<qint32, PersonFields>& records,
                    const RecordDates& dates, int32_t today, int days, const FamilyDates* family) {
    const int todayYear = WesternCalendar::DateOf(today, WesternReckoning::Gregorian).year;
    // `end` is exclusive, and a negative `days` counts as zero, which leaves an empty span.
    const int32_t end = today + std::max(days, 0);
    // The same three years NextIn tries; widening its loop means widening this filter too, or
    // lunar days of the added years would not be found.
    std::vector<LunarMonth> months;
    for (const LunarMonth& month : dates.Table().Data().lunarMonths) {
        if (month.lunarYear >= todayYear - 1 && month.lunarYear <= todayYear + 1)
            months.push_back(month);
    }
    // Each entry ties the written field to its reading and its word; the third character of `word`
    // is the terminating zero.
    constexpr struct {
        CodePageText PersonFields::*field;
        RecordDate PersonDates::*read;
        char16_t word[3];
    } kDays[] = {{&PersonFields::birth, &PersonDates::birth, u"诞辰"},
                 {&PersonFields::death, &PersonDates::death, u"逝世"}};
    std::vector<Anniversary> found;
    for (const AnniversaryPerson& person : persons) {
        const auto record = records.find(person.personId);
        if (record == records.end())
            continue;
        // Null when no family is given or it does not hold this person; the text is then read by
        // itself below.
        const PersonDates* read = family ? family->Of(person.personId) : nullptr;
        for (const auto& [field, readField, word] : kDays) {
            const CodePageText& text = record->second.*field;
            const std::optional<YearlyDay> yearly =
                YearlyDayOf(text, read ? read->*readField : dates.Read(text), dates);
            if (!yearly)
                continue;
            const Occurrence next = NextIn(*yearly, todayYear, today, end, months);
            if (next.jdn < 0)
                continue;
            const WesternDate western =
                WesternCalendar::DateOf(next.jdn, WesternReckoning::Gregorian);
            found.push_back({person.personId, next.jdn,
                             person.name % u' ' % QStringView(word) % u' ' % yearly->written %
                                 u" = " % WesternCalendar::Iso(western) % u' ' %
                                 GanZhi::Weekday(next.jdn) % u' ' % QString::number(next.years) %
                                 u"周年"});
        }
    }
    // The sort must be stable: on the same day, persons keep the order of `persons`, and a
    // person's birth stays before the death.
    std::stable_sort(found.begin(), found.end(),
                     [](const Anniversary& a, const Anniversary& b) { return a.jdn < b.jdn; });
    return found;
}

// A person may stand at several nodes; the first one in pre-order gives both the place in the list
// and the name. Nodes with id 0 are passed over.
std::vector<AnniversaryPerson> Anniversaries::PersonsBelow(const TreeNode* root) {
    std::vector<AnniversaryPerson> persons;
    QSet<qint32> seen;
    for (const TreeNode* node = NextInPreOrder(root, root); node;
         node = NextInPreOrder(node, root)) {
        if (node->personId == 0 || seen.contains(node->personId))
            continue;
        seen.insert(node->personId);
        persons.push_back({node->personId, codepage::Decode(node->BareLabel())});
    }
    return persons;
}

std::vector<AnniversaryPerson> Anniversaries::PersonsOf(const TreeItemList& list) {
    std::vector<AnniversaryPerson> persons;
    QSet<qint32> seen;
    // Entry 0 is skipped, the persons being counted from 1. Both the stated count and the real
    // size bound the loop, so a count larger than the list does not read past its end.
    for (int i = 1; i <= list.count && i < static_cast<int>(list.entries.size()); ++i) {
        const TreeItemEntry& entry = list.entries[static_cast<size_t>(i)];
        if (entry.personId == 0 || seen.contains(entry.personId))
            continue;
        seen.insert(entry.personId);
        persons.push_back({entry.personId, codepage::Decode(entry.text)});
    }
    return persons;
}

std::optional<std::vector<Anniversary>> Anniversaries::Run(const TreeNode* root,
                                                           CDbConnection& connection,
                                                           const RecordDates& dates, int32_t today,
                                                           int days) {
    const std::vector<AnniversaryPerson> persons = PersonsBelow(root);
    const std::optional<PersonRows> rows = CPersonStore::ReadRows(connection, PersonIdsBelow(root));
    const std::optional<GenealogyRecord> genealogy = PersonRecordStore::LoadGenealogy(connection);
    // A failed read gives no value at all, which the caller can tell from an empty list, meaning
    // that nothing comes round.
    if (!rows || !genealogy)
        return std::nullopt;
    const std::unordered_map<qint32, PersonFields> records = FieldsByPerson(*rows);
    // `family` is a local that Find uses through a pointer during the call; the anniversaries
    // returned hold their own text and no pointer into it.
    const FamilyDates family(dates, root, records, genealogy->dateRegimes);
    return Find(persons, records, dates, today, days, &family);
}
