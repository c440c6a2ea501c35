#include "GedcomExport.h"
#include "CodePage.h"
#include "GedcomImport.h"
#include "GedcomTesting.h"
#include "GedcomWriter.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// 张德明 with two sons; the grandson 张小 stands in both sons' branches.
GenealogyContent SmallClan() {
    GenealogyContent content = ContentOf(
        {{1, "张德明", 1}, {2, "张文", 2}, {3, "张小", 4}, {2, "张武", 3}, {3, "张小", 4}});
    PersonFields& founder = content.records[1];
    founder.personName = Cp("张德明");
    founder.birth = Cp("1765-04-24");
    // WesternDigitsDate does not read this date, so the export can keep it only as typed.
    founder.death = Cp("乾隆三十年三月初五");
    founder.burial = Cp("祖茔");
    founder.spouseName = Cp("李氏");
    founder.spouseBirth = Cp("1768");
    founder.description = Cp("第一行\n第二行");
    return content;
}

TEST(GedcomExport, WritesEveryPersonFamilyDateAndNote) {
    const std::optional<QByteArray> bytes = ExportGedcom(SmallClan(), WesternDigitsDate);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("\xEF\xBB\xBF"
                                  "0 HEAD\r\n"));
    EXPECT_EQ(bytes->count('\n'), bytes->count("\r\n"));
    const std::vector<std::string> expected = {
        "0 HEAD", "1 SOUR KELDO", "2 NAME Morva族谱", "1 SUBM @U1@", "1 GEDC", "2 VERS 5.5.1",
        "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @U1@ SUBM", "1 NAME Morva族谱",
        // the founder, his dates as typed in notes, the day he was born as a date
        "0 @I1@ INDI", "1 NAME 德明 /张/", "1 SEX M", "1 FACT 1", "2 TYPE 世代", "1 BIRT",
        "2 DATE 24 APR 1765", "2 NOTE 1765-04-24", "1 DEAT", "2 NOTE 乾隆三十年三月初五", "1 BURI",
        "2 PLAC 祖茔", "1 NOTE 第一行", "2 CONT 第二行", "1 FAMS @F1@", "1 FAMS @F2@",
        // his wife
        "0 @P1@ INDI", "1 NAME /李/氏", "2 GIVN", "2 SURN 李", "2 NSFX 氏", "1 SEX F", "1 BIRT",
        "2 DATE 1768", "2 NOTE 1768", "1 FAMS @F1@",
        // 张文, then the grandson, born in his family and taken into 张武's
        "0 @I2@ INDI", "1 NAME 文 /张/", "1 SEX M", "1 FACT 2", "2 TYPE 世代", "1 FAMC @F2@",
        "1 FAMS @F3@", "0 @I3@ INDI", "1 NAME 小 /张/", "1 SEX M", "1 FACT 3", "2 TYPE 世代",
        "1 FAMC @F3@", "2 PEDI birth", "1 FAMC @F4@", "2 PEDI adopted", "0 @I4@ INDI",
        "1 NAME 武 /张/", "1 SEX M", "1 FACT 2", "2 TYPE 世代", "1 FAMC @F2@", "1 FAMS @F4@",
        // the founder with his wife, then alone with the sons of no known
        // mother, then each son's family
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @P1@", "0 @F2@ FAM", "1 HUSB @I1@", "1 CHIL @I2@",
        "1 CHIL @I4@", "0 @F3@ FAM", "1 HUSB @I2@", "1 CHIL @I3@", "0 @F4@ FAM", "1 HUSB @I4@",
        "1 CHIL @I3@", "0 TRLR"};
    EXPECT_EQ(GedcomLinesOf(*bytes), expected);
}

// The calendar escape of a date is GEDCOM's syntax, not text: escaped as
// text it became "@@#DJULIAN@@", which strict readers refuse.
TEST(GedcomExport, AJulianDateKeepsItsEscapeWhileTextDoublesItsAt) {
    GenealogyContent content = SmallClan();
    content.records[1].birth = Cp("1572-03-05");
    content.records[1].description = Cp("见a@b");
    const std::optional<QByteArray> bytes = ExportGedcom(content, WesternDigitsDate);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("2 DATE @#DJULIAN@ 5 MAR 1572\r\n"));
    EXPECT_TRUE(bytes->contains("1 NOTE 见a@@b\r\n"));
}

// The text of a NOTE line and its CONC and CONT lines, as a reader joins them.
QString JoinedNote(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        const QString value = QString::fromStdString(line);
        // The prefix "1 NOTE " is 7 characters long, as are "2 CONC " and "2 CONT ", so mid(7) is
        // the value. CONT is matched without its blank because an empty line is written as "2
        // CONT" alone; mid(7) of those 6 characters is empty and just the line break is added.
        if (value.startsWith(QLatin1String("1 NOTE ")))
            text = value.mid(7);
        else if (value.startsWith(QLatin1String("2 CONC ")))
            text += value.mid(7);
        else if (value.startsWith(QLatin1String("2 CONT")))
            text += QLatin1Char('\n') + value.mid(7);
    }
    // Undone after joining, on the whole text instead of line by line.
    return text.replace(QLatin1String("@@"), QLatin1String("@"));
}

TEST(GedcomExport, LongTextsAreCutBetweenWholeCharactersAwayFromBlanks) {
    // "1 NOTE " and CRLF leave 246 bytes for the value. The first text has 900 bytes, so it takes
    // lines of 82, 82, 82 and 54 characters. In the second, the first cut falls back from 246 to
    // 244, a character's start. The next would land among the blanks and moves back to before the
    // last 德, so that character and all 200 blanks stay together on the third line.
    const QString texts[] = {
        QString(300, QChar(0x5FB7)), // 德: 3 bytes each
        QStringLiteral("a") + QString(120, QChar(0x5FB7)) + QString(200, QLatin1Char(' ')) +
            QStringLiteral("end"),                                          // a long blank run
        QString(100, QLatin1Char('x')) + QStringLiteral("𠀋").repeated(80), // 4-byte characters
        QStringLiteral("mail@example @@ x").repeated(40),                   // "@"s kept whole
        QStringLiteral("一\n\n") + QString(260, QLatin1Char('y')) + QStringLiteral("\n末"),
    };
    for (const QString& text : texts) {
        GenealogyContent content = ContentOf({{1, "张甲", 1}});
        content.records[1].description = codepage::Encode(text);
        const QByteArray bytes = *ExportGedcom(content, WesternDigitsDate);
        const std::vector<std::string> lines = GedcomLinesOf(bytes);
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            // The lines come without their CRLF, which counts towards the limit.
            EXPECT_LE(line.size() + 2, size_t(GedcomWriter::kMaxLineBytes));
            QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            (void)strict(QByteArray::fromStdString(line));
            EXPECT_FALSE(strict.hasError());
            // A blank here would be lost to readers that trim line ends. An empty CONT line passes
            // too, as no separator is written before an empty value.
            EXPECT_NE(line.back(), ' ');
        }
        EXPECT_EQ(JoinedNote(lines), text);
    }
}

TEST(GedcomExport, NodeWithoutSpouseHeadsAFamilyOfItsChildren) {
    // The empty interpreter shows that an export needs none when no dates are to be read.
    const std::vector<std::string> lines =
        GedcomLinesOf(*ExportGedcom(ContentOf({{1, "王甲", 7}, {2, "王乙", 0}}), {}));
    // If no such family is written, find gives the end and the list is empty, so the comparison
    // below fails cleanly.
    const std::vector<std::string> family(std::find(lines.begin(), lines.end(), "0 @F1@ FAM"),
                                          lines.end());
    EXPECT_EQ(family,
              (std::vector<std::string>{"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 TRLR"}));
}

// Approximate dates, ranges and days of other calendars went out as notes
// alone, which readers of GEDCOM do not take for dates.
TEST(GedcomExport, DatesOfEveryGedcomFormGoOutAsDatesAndComeBack) {
    const char* const typed[] = {"ABT 1765",          "BEF 1765",
                                 "AFT 1765",          "BET 1765 AND 1770",
                                 "FROM 1765 TO 1770", "EST 1765",
                                 "CAL APR 1765",      "@#DJULIAN@ 5 MAR 1700",
                                 "12 MAR 1500",       "INT 1765 (乾隆三十年)"};
    for (const char* date : typed) {
        SCOPED_TRACE(date);
        GenealogyContent content = ContentOf({{1, "张德明", 1}});
        content.records[1].personName = Cp("张德明");
        content.records[1].birth = Cp(date);
        const std::optional<QByteArray> bytes = ExportGedcom(content, WesternDigitsDate);
        ASSERT_TRUE(bytes);
        const std::vector<std::string> lines = GedcomLinesOf(*bytes);
        const auto birth = std::find(lines.begin(), lines.end(), "1 BIRT");
        ASSERT_NE(birth, lines.end());
        ASSERT_LT(birth + 1, lines.end());
        EXPECT_EQ(*(birth + 1), std::string("2 DATE ") + date);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.starts_with("2 NOTE"); }),
                  0);
        const GedcomImport back = ImportGedcom(*bytes, WesternDigitsDate);
        ASSERT_TRUE(back.problem.ok());
        EXPECT_EQ(back.content.records.at(1).birth, Cp(date));
        EXPECT_TRUE(back.report.UnheldCounts().empty());
    }
}

// Every node went out as a man, whatever the person's record said.
TEST(GedcomExport, EachPersonGoesOutWithTheSexOfTheRecord) {
    GenealogyContent content =
        ContentOf({{1, "张德明", 1}, {2, "张秀英", 2}, {2, "张某", 3}, {2, "张文", 4}});
    content.personRecords[2].sex = PersonSex::Female;
    content.personRecords[3].sex = PersonSex::Unknown;
    content.personRecords[4].sex = PersonSex::Male;
    const std::optional<QByteArray> bytes = ExportGedcom(content, WesternDigitsDate);
    ASSERT_TRUE(bytes);
    const std::vector<std::string> lines = GedcomLinesOf(*bytes);
    std::vector<std::string> sexes;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(sexes),
                 [](const std::string& line) { return line.starts_with("1 SEX "); });
    EXPECT_EQ(sexes, (std::vector<std::string>{"1 SEX M", "1 SEX F", "1 SEX U", "1 SEX M"}));
}

struct AdoptionCase {
    const char* what;
    std::vector<PersonLineage> lineage;
    std::vector<std::string> parentLines;
};

// 张小 (person id 4) stands under 张文 (F3), then under 张武 (F4): his lineage says which
// family took him in and how, and without one the second did.  The family of his birth
// says so once another took him in.
TEST(GedcomExport, TheNodesOfTheLineageAreTheAdoptingFamilies) {
    const AdoptionCase cases[] = {
        {"no lineage", {}, {"1 FAMC @F3@", "2 PEDI birth", "1 FAMC @F4@", "2 PEDI adopted"}},
        {"adopted by the first",
         {{QStringLiteral("养子"), QStringLiteral("4")}},
         {"1 FAMC @F3@", "2 PEDI adopted", "2 NOTE 养子", "1 FAMC @F4@", "2 PEDI birth"}},
        {"heir of the second",
         {{QStringLiteral("出嗣"), QStringLiteral("4/2")}},
         {"1 FAMC @F3@", "2 PEDI birth", "1 FAMC @F4@", "2 PEDI adopted", "2 NOTE 出嗣"}},
        {"heir of both",
         {{QStringLiteral("兼祧"), QStringLiteral("4/2")}},
         {"1 FAMC @F3@", "2 PEDI birth", "1 FAMC @F4@", "2 PEDI adopted", "2 NOTE 兼祧"}},
    };
    for (const AdoptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        GenealogyContent content = SmallClan();
        if (!c.lineage.empty())
            content.personRecords[4].lineage = c.lineage;
        const std::optional<QByteArray> bytes = ExportGedcom(content, WesternDigitsDate);
        ASSERT_TRUE(bytes);
        const std::vector<std::string> lines = GedcomLinesOf(*bytes);
        const auto heir = std::find(lines.begin(), lines.end(), "0 @I3@ INDI");
        ASSERT_NE(heir, lines.end());
        const auto next = std::find_if(
            heir + 1, lines.end(), [](const std::string& line) { return line.starts_with("0 "); });
        ASSERT_GE(next - heir, 5);
        EXPECT_EQ(std::vector<std::string>(heir + 5, next), c.parentLines);
    }
}

TEST(GedcomExport, CancelledExportGivesNothing) {
    int calls = 0;
    // `++calls < 1` is already false at the first call; a count of 1 then proves that the export
    // did not ask again after being told to stop.
    EXPECT_FALSE(
        ExportGedcom(SmallClan(), WesternDigitsDate, [&](int, int) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
}

} // namespace
