/*
 * Compares the built calendar file with the tables it is made from, then questions the converter
 * and the program itself. The sources are split by simple code of their own, so a mistake in the
 * program's reader cannot hide on both sides. Shipped loads the file once for the comparisons; the
 * era list is checked against the month pieces and, year by year, against DateConverter. The
 * command-line tests start the program as a separate process with the display variables taken away
 * and compare its output and exit codes.
 */
#include "CalendarFile.h"
#include "DateConverter.h"
#include "GanZhi.h"
#include "MonthTable.h"
#include "ProgramRun.h"
#include "WesternCalendar.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The rows of a committed table, read on their own terms: lines after the
// header, split at tabs.
std::vector<QStringList> SourceRows(const char* file) {
    QFile source(QStringLiteral(CALENDAR_DATA "/") + QLatin1String(file));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file;
    QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
    // Takes off the column header. After a failed open this is still valid, since splitting an
    // empty text gives one empty entry; the result is then no rows.
    lines.removeFirst();
    std::vector<QStringList> rows;
    for (const QString& line : lines)
        if (!line.isEmpty())
            rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

// Loaded once and shared by the tests. If the load fails, an empty CalendarData is returned, so a
// caller goes on to fail on its counts instead of reading an empty optional.
const CalendarData& Shipped() {
    static const std::optional<CalendarData> data =
        CalendarFile::Load(QStringLiteral(CALENDAR_FILE));
    EXPECT_TRUE(data.has_value());
    static const CalendarData empty;
    return data ? *data : empty;
}

TEST(ShippedCalendar, EveryMonthRowIsInTheFileAsInItsSource) {
    const CalendarData& data = Shipped();
    const std::vector<QStringList> rows = SourceRows("months.tsv");
    // Row i must match piece i, so the order of the source is checked too and not just its
    // content.
    ASSERT_EQ(data.pieces.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& f = rows[i];
        const MonthPiece& p = data.pieces[i];
        SCOPED_TRACE(i + 2);
        // Asserted, since the checks below index up to f[12].
        ASSERT_EQ(f.size(), 13);
        EXPECT_EQ(data.Name(p.dynasty), f[0]);
        EXPECT_EQ(data.Name(p.emperor), f[1]);
        EXPECT_EQ(data.Name(p.era), f[2]);
        EXPECT_EQ(data.Name(p.eraTraditional), f[3]);
        EXPECT_EQ(p.yearOfEra, f[4].toInt());
        EXPECT_EQ(p.month, f[5].toInt());
        EXPECT_EQ(p.leap, f[6] == QLatin1String("1"));
        EXPECT_EQ(data.Name(p.label), f[7]);
        EXPECT_EQ(p.firstJdn, f[8].toInt());
        EXPECT_EQ(p.lastJdn, f[9].toInt());
        EXPECT_EQ(p.firstDay, f[10].toInt());
        // The file holds the year's place in the cycle of sixty and the source its name, so the
        // two are compared by name.
        EXPECT_EQ(GanZhi::Name(p.yearGanZhi), f[11]);
        EXPECT_EQ(p.proleptic, f[12] == QLatin1String("P"));
    }
}

TEST(ShippedCalendar, AliasesAndModernMonthsAreInTheFileAsInTheirSources) {
    const CalendarData& data = Shipped();
    const std::vector<QStringList> aliases = SourceRows("era_aliases.tsv");
    ASSERT_EQ(data.aliases.size(), aliases.size());
    for (size_t i = 0; i < aliases.size(); ++i) {
        // Of the alias source only columns 0, 2 and 5 are compared.
        EXPECT_EQ(data.Name(data.aliases[i].dynasty), aliases[i][0]);
        EXPECT_EQ(data.Name(data.aliases[i].era), aliases[i][2]);
        EXPECT_EQ(data.Name(data.aliases[i].alias), aliases[i][5]);
    }
    const std::vector<QStringList> months = SourceRows("nongli-1912-2100.tsv");
    ASSERT_EQ(data.lunarMonths.size(), months.size());
    for (size_t i = 0; i < months.size(); ++i) {
        const LunarMonth& m = data.lunarMonths[i];
        SCOPED_TRACE(i + 2);
        EXPECT_EQ(m.lunarYear, months[i][0].toInt());
        EXPECT_EQ(m.month, months[i][1].toInt());
        EXPECT_EQ(m.leap, months[i][2] == QLatin1String("1"));
        EXPECT_EQ(m.firstJdn, months[i][3].toInt());
        EXPECT_EQ(m.days, months[i][4].toInt());
        // The source also gives the first day as a date; turning the day number into a Gregorian
        // date checks that the two columns agree.
        EXPECT_EQ(
            WesternCalendar::Iso(WesternCalendar::DateOf(m.firstJdn, WesternReckoning::Gregorian)),
            months[i][5]);
    }
}

struct ListedEra {
    QString dynasty; // without its years
    QString name;
    int first = 0;
    int last = 0;
};

// The eras of the era file Convert lists by years, in file order.
std::vector<ListedEra> ErasOfTheYearTable() {
    QFile source(QStringLiteral(ERA_SOURCE));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    std::vector<ListedEra> eras;
    QString dynasty;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            // In [东汉(25-220)] the round bracket is at 3, so two characters from 1 are taken: 东汉.
            // The calendar file names dynasties without their years, and the two are compared
            // below.
            dynasty = line.mid(1, line.indexOf(QLatin1Char('(')) - 1);
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('|'));
        // A commented-out era still splits into enough fields, so the slashes are tested too.
        if (line.startsWith(QLatin1String("//")) || fields.size() < 3)
            continue;
        eras.push_back({dynasty, fields[0], fields[1].toInt(), fields[2].toInt()});
    }
    return eras;
}

// Every era Convert lists by years has months in the day table within the
// years the era file gives it (a year either way: the era file counts AD
// years, the table lunar ones).  A name a dynasty used twice is two lines
// of the era file, each checked on its own years; an era the table knows
// by another name (北魏 永兴 532 is filed as 永熙) is found through its alias.
TEST(ShippedCalendar, EveryEraOfTheYearTableHasItsMonths) {
    const CalendarData& data = Shipped();
    const std::vector<ListedEra> eras = ErasOfTheYearTable();
    for (const ListedEra& era : eras) {
        // An alias counts only within its own dynasty, since different dynasties used the same era
        // names.
        QStringList names{era.name};
        for (const EraAlias& alias : data.aliases)
            if (data.Name(alias.dynasty) == era.dynasty && data.Name(alias.alias) == era.name)
                names << data.Name(alias.era);
        // 东汉 建武, listed as 25 to 56, is satisfied by a month that starts in 24 to 57.
        const int first = era.first - 1;
        const int last = era.last + 1;
        const bool found =
            std::any_of(data.pieces.begin(), data.pieces.end(), [&](const MonthPiece& p) {
                // The year is read in the calendar in force on that day, so early dates are Julian
                // and late ones Gregorian.
                const int year =
                    WesternCalendar::DateOf(p.firstJdn, WesternCalendar::InForce(p.firstJdn)).year;
                return data.Name(p.dynasty) == era.dynasty && names.contains(data.Name(p.era)) &&
                       year >= first && year <= last;
            });
        EXPECT_TRUE(found) << (era.dynasty + QLatin1Char(' ') + era.name).toStdString();
    }
    // An era file read as empty would otherwise pass the loop without a single check.
    EXPECT_GT(eras.size(), 600U);
}

// Every year Convert --year gives an era is answered by day, or refused
// because the table lacks its months, never as a year the era did not have.
TEST(ShippedCalendar, EveryYearOfTheYearTableIsAnsweredOrItsMonthsAreMissing) {
    const std::optional<MonthTable> table = MonthTable::Load(QStringLiteral(CALENDAR_FILE));
    ASSERT_TRUE(table.has_value());
    const DateConverter converter(*table);
    int missing = 0;
    for (const ListedEra& era : ErasOfTheYearTable()) {
        // Both end years count: 建武, 25 to 56, has 56 - 25 + 1 = 32 years, so 东汉建武1年 to 东汉建武32年 are
        // asked for.
        for (int year = 1; year <= era.last - era.first + 1; ++year) {
            const QString date = era.dynasty + era.name + QString::number(year) + QChar(u'年');
            const DateConversion conversion = converter.Convert(date);
            if (!conversion.answers.empty())
                continue;
            ++missing;
            // One refusal, ending in the words for missing months. A refusal that the era has only
            // so many years would mean the converter gives it fewer than the era file does.
            ASSERT_EQ(conversion.refusals.size(), 1) << date.toStdString();
            EXPECT_TRUE(
                conversion.refusals.front().endsWith(QStringLiteral("的月份，无法按日换算")))
                << (date + QLatin1Char(' ') + conversion.refusals.front()).toStdString();
        }
    }
    // 南明 永历 after 1662 above all: the table's source ends it there.
    EXPECT_GT(missing, 0);
}

TEST(ShippedCalendar, EraYearsAreInTheFileAsInTheirSource) {
    const CalendarData& data = Shipped();
    const std::vector<QStringList> rows = SourceRows("era_years.tsv");
    ASSERT_EQ(data.eraYears.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListedEraYears& years = data.eraYears[i];
        EXPECT_EQ(data.Name(years.dynasty), rows[i][0]);
        EXPECT_EQ(data.Name(years.era), rows[i][1]);
        EXPECT_EQ(years.firstYear, rows[i][2].toInt());
        EXPECT_EQ(years.lastYear, rows[i][3].toInt());
    }
}

// The command line runs where there is no display at all.
ProgramRun ConvertWithoutDisplay(const QStringList& args) {
    // QT_QPA_PLATFORM goes as well: set to offscreen, it would let a program that needs a display
    // pass.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return RunProgram(QStringLiteral(CONVERT_EXE), args, environment);
}

TEST(CommandLine, DatePrintsOneLinePerAnswer) {
    // The cases go both ways. 1368-01-23 is taken as a Julian date, the calendar of that time, and
    // gives the same day as 洪武元年正月初四; its Gregorian date is eight days later. A date that falls in
    // two regimes gets a line for each.
    const struct {
        const char* date;
        const char* out;
    } cases[] = {
        {"乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"洪武元年正月初四",
         "明 洪武元年正月初四 = 1368-01-23 儒略历 (格里历 1368-01-31) 乙亥日 星期日\n"},
        {"1765-04-24",
         "明 崇祯一百三十八年三月初五（沿用或追称） 庚辰日\n清 乾隆三十年三月初五 庚辰日\n"},
        {"1368-01-23", "元 至正二十八年正月初四 乙亥日\n明 洪武元年正月初四 乙亥日\n"},
        {"民国38年10月1日", "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            ConvertWithoutDisplay({QStringLiteral("--date"), QString::fromUtf8(c.date)});
        EXPECT_EQ(run.exitCode, 0) << c.date;
        EXPECT_EQ(run.out.toStdString(), c.out);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, DateRefusalIsToldOnStandardError) {
    // 道光 is given without its dynasty; the refusal names it, goes to the error stream and leaves
    // the output empty.
    const ProgramRun run =
        ConvertWithoutDisplay({QStringLiteral("--date"), QStringLiteral("道光三十五年")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.toStdString(), "清 道光只有三十年\n");
}

TEST(CommandLine, YearAndListNeedNoDisplayEither) {
    const ProgramRun year = ConvertWithoutDisplay({QStringLiteral("--year"), QStringLiteral("25")});
    EXPECT_EQ(year.exitCode, 0);
    EXPECT_EQ(year.out.toStdString(), "公元25年---->乙酉年(东汉建武1年)\n");
    const ProgramRun list = ConvertWithoutDisplay({QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 0);
    // The last field is the number of years, not the last year: 56 - 25 + 1 = 32.
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("东汉(25-220)|建武|25|32\n")));
    // --date without a date is a wrong use and ends with 2, while a refused date ends with 1.
    EXPECT_EQ(ConvertWithoutDisplay({QStringLiteral("--date")}).exitCode, 2);
}

TEST(CommandLine, ListNamesEveryRegimeADateIsAnsweredIn) {
    const ProgramRun list = ConvertWithoutDisplay({QStringLiteral("--list")});
    ASSERT_EQ(list.exitCode, 0);
    QSet<QString> listed;
    // Cuts 西燕(384-394)|中兴|386|9 to 西燕, the form the month pieces use.
    for (const QString& line : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        listed.insert(line.left(line.indexOf(QLatin1Char('('))));
    // A regime has many month pieces; the set leaves one name of each to look for.
    QSet<QString> regimes;
    for (const MonthPiece& piece : Shipped().pieces)
        regimes.insert(Shipped().Name(piece.dynasty));
    for (const QString& regime : regimes)
        EXPECT_TRUE(listed.contains(regime)) << regime.toStdString();
    // The line feed in front ties the match to the start of a line.
    EXPECT_TRUE(list.out.contains(QStringLiteral("\n西燕(384-394)|中兴|386|9\n")));
    // The era table's own lines come first, as they were.
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("东汉(25-220)|建武|25|32\n")));
}

TEST(CommandLine, HelpAndUnknownOptionsTellTheUsageWithoutADisplay) {
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = ConvertWithoutDisplay({QString::fromUtf8(help)});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: keldo-convert"))) << help;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    // An extra word makes --help a wrong use too. Usage that was asked for goes to the output with
    // 0; after a wrong use it goes to the error stream with 2.
    for (const QStringList& wrong : {QStringList{QStringLiteral("--bogus")},
                                     QStringList{QStringLiteral("--help"), QStringLiteral("x")}}) {
        const ProgramRun run = ConvertWithoutDisplay(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("usage: keldo-convert")));
    }
}

} // namespace
