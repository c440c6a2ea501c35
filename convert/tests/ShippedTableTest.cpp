/*
 * Checks the built era table against its UTF-8 source, and the program's year and list commands on
 * that table. ReadSource gives the expected eras in order, LoadShipped those the program's own
 * loader finds, and the two are compared index by index. The command tests run the program as a
 * separate process; the list is compared with the source again, the years with fixed answers.
 */
#include "CodePage.h"
#include "EraTable.h"
#include "ProgramRun.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The dynasty keeps its years here, as in 东汉(25-220), since that is how the loaded table names it.
struct SourceEra {
    QString dynasty;
    QString name;
    int first;
    int last;
};

// The committed UTF-8 source read on its own terms, with none of the
// program's parsing: what the built cvt.dll must load as.
std::vector<SourceEra> ReadSource() {
    QFile file(QStringLiteral(ERA_SOURCE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<SourceEra> eras;
    QString dynasty;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            dynasty = line.mid(1, line.size() - 2);
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('|'));
        // The closing bar makes the fourth field: 建武|25|56| splits into 建武, 25, 56 and an empty
        // string.
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        if (fields.size() == 4)
            eras.push_back({dynasty, fields[0], fields[1].toInt(), fields[2].toInt()});
    }
    return eras;
}

EraTable LoadShipped(ScriptedPrompt& prompt) {
    EraTable table;
    // LoadEraTable takes a folder ending in a slash and adds the file name itself.
    table.LoadEraTable(prompt,
                       QFileInfo(QStringLiteral(ERA_TABLE)).absolutePath() + QLatin1Char('/'));
    return table;
}

TEST(ShippedTable, CvtDllLoadsAsItsSource) {
    ScriptedPrompt prompt;
    const EraTable table = LoadShipped(prompt);
    EXPECT_TRUE(prompt.shown().empty());
    const std::vector<SourceEra> source = ReadSource();
    ASSERT_FALSE(source.empty());
    ASSERT_EQ(table.eras.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const EraRecord& era = table.eras[i];
        SCOPED_TRACE(source[i].name.toStdString());
        EXPECT_EQ(codepage::Decode(era.name), source[i].name);
        EXPECT_EQ(era.firstYear, source[i].first);
        EXPECT_EQ(era.lastYear, source[i].last);
        EXPECT_EQ(codepage::Decode(table.DynastyName(era.dynasty)), source[i].dynasty);
        // The parser accepts years in reverse order, so the shipped data is checked for them here.
        EXPECT_LE(era.firstYear, era.lastYear);
    }
}

ProgramRun Convert(const QStringList& args) {
    return RunProgram(QStringLiteral(CONVERT_EXE), args);
}

TEST(CommandLine, YearPrintsTheAnswerOfTheShippedTable) {
    // 25 and 2050 are the ends of the accepted range and 2051 is the first year past it. A refused
    // year is told on the output, with exit code 1.
    const struct {
        const char* year;
        int exitCode;
        const char* out;
    } cases[] = {
        {"25", 0, "公元25年---->乙酉年(东汉建武1年)\n"},
        {"1912", 0, "公元1912年---->壬子年(民国1年)\n"},
        {"2050", 0, "公元2050年---->庚午年(共和国101年)\n"},
        {"2051", 1, "数据输入不对或者超出查询范围(公元25年~2050年)，请检查!\n"},
        {"abc", 1, "数据输入不对或者超出查询范围(公元25年~2050年)，请检查!\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Convert({QStringLiteral("--year"), QString::fromUtf8(c.year)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.year;
        EXPECT_EQ(run.out, QString::fromUtf8(c.out)) << c.year;
    }
}

TEST(CommandLine, YearSharedByRegimesListsEach) {
    const ProgramRun run = Convert({QStringLiteral("--year"), QStringLiteral("221")});
    EXPECT_EQ(run.exitCode, 0);
    // 黄初 begins in 220 and 章武 in 221, so 221 is year 2 of the one and year 1 of the other.
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("公元221年---->辛丑年(魏黄初2年)\n")));
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("公元221年---->辛丑年(蜀汉章武1年)\n")));
}

TEST(CommandLine, ListPrintsEveryEraInTableOrder) {
    const ProgramRun run = Convert({QStringLiteral("--list")});
    EXPECT_EQ(run.exitCode, 0);
    QStringList lines = run.out.split(QLatin1Char('\n'));
    // The output ends in a line feed, so the split leaves an empty last entry; it is taken off
    // before the lines are counted.
    ASSERT_EQ(lines.takeLast(), QString());
    const std::vector<SourceEra> source = ReadSource();
    ASSERT_GE(static_cast<size_t>(lines.size()), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const SourceEra& era = source[i];
        // For 建武, 25 to 56, the line is 东汉(25-220)|建武|25|32.
        EXPECT_EQ(lines[static_cast<int>(i)], QStringLiteral("%1|%2|%3|%4")
                                                  .arg(era.dynasty, era.name)
                                                  .arg(era.first)
                                                  .arg(era.last - era.first + 1));
    }
    // After them the regimes only the day tables know, none of the table's.
    for (qsizetype i = static_cast<qsizetype>(source.size()); i < lines.size(); ++i) {
        // The opening bracket is kept, so 西燕( matches a whole name and not the start of a longer
        // one. A line without a bracket would give an empty prefix, which matches anything and
        // fails the check.
        const QString regime = lines[i].left(lines[i].indexOf(QLatin1Char('(')) + 1);
        EXPECT_TRUE(std::none_of(source.begin(), source.end(), [&](const SourceEra& era) {
            return era.dynasty.startsWith(regime);
        })) << lines[i].toStdString();
    }
}

TEST(CommandLine, UnknownUseIsAUsageError) {
    EXPECT_EQ(Convert({QStringLiteral("--year")}).exitCode, 2);
}

} // namespace
