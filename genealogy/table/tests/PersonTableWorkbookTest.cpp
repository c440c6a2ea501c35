/*
 * Checks the workbook by unpacking its finished bytes with WorkbookParts, and the choice of form
 * by file name. Cell contents are compared with the CSV, which comes from the same PersonTable, so
 * a mistake in that table would pass the comparison. Cell types, frozen panes and widths are
 * searched for in the sheets' XML, which ties those checks to the library's exact spelling.
 */
#include "PersonTableWorkbook.h"
#include "GedcomTesting.h"
#include "PersonTable.h"
#include "PersonTableCsv.h"
#include "PersonTableFile.h"
#include "TableTesting.h"
#include "WorkbookParts.h"

#include <gtest/gtest.h>

namespace {

// EXPECT and not ASSERT, since a fatal check of gtest needs a function returning void. After a
// failure the parts are made from empty bytes, so callers assert Read() before using them.
WorkbookParts WorkbookOf(const GenealogyContent& content) {
    const ExportedBytes made = PersonTableWorkbook(content, WesternDigitsDate);
    EXPECT_EQ(made.problem, QString());
    EXPECT_TRUE(made.bytes);
    return WorkbookParts(made.bytes.value_or(QByteArray()));
}

// The cells a row has up to its last one that is not empty.
QStringList Trimmed(QStringList cells) {
    // The workbook skips empty cells while the CSV pads its rows, so blank tails are dropped
    // before comparing; a blank between filled cells stays and must match.
    while (!cells.isEmpty() && cells.back().isEmpty())
        cells.removeLast();
    return cells;
}

// The persons' sheet shows what the CSV shows, but for the formula guard
// the CSV needs and the workbook does not; the events are rows of their own.
TEST(PersonTableWorkbook, HoldsTheCellsOfTheCsvWithTheEventsOnASheetOfTheirOwn) {
    GenealogyContent content = TwoWivesClan();
    const WorkbookParts workbook = WorkbookOf(content);
    ASSERT_TRUE(workbook.Read());
    EXPECT_EQ(workbook.SheetNames(), (QStringList{QStringLiteral("人员"), QStringLiteral("事件")}));
    const std::vector<QStringList> persons = workbook.Rows(1);
    const std::vector<QStringList> csv = CsvRows(*PersonTableCsv(content, WesternDigitsDate));
    const auto personColumns =
        static_cast<qsizetype>(PersonTable(content, WesternDigitsDate).PersonColumns().size());
    ASSERT_EQ(persons.size(), csv.size());
    for (size_t i = 0; i < csv.size(); ++i) {
        // In the CSV the event groups follow the person's columns; they are cut off here.
        QStringList expected = csv[i].mid(0, personColumns);
        // In this clan only =续娶 begins like a formula; data led by another sign would need its
        // guard removed here too.
        for (QString& cell : expected)
            if (cell.startsWith(QStringLiteral("'=")))
                cell.remove(0, 1);
        EXPECT_EQ(Trimmed(persons[i]), Trimmed(expected)) << i;
    }
    // Persons without events have no row. The empty note of 迁居 is never written, so that row ends
    // at 平阳, while the blanks before 适陈 come back as empty cells.
    EXPECT_EQ(workbook.Rows(2),
              (std::vector<QStringList>{
                  {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("类别"),
                   QStringLiteral("日期"), QStringLiteral("日期（公历）"), QStringLiteral("地点"),
                   QStringLiteral("备注")},
                  {QStringLiteral("1"), QStringLiteral("张德明"), QStringLiteral("任职"),
                   QStringLiteral("1600年"), QStringLiteral("1600"), QStringLiteral("县学"),
                   QStringLiteral("教谕")},
                  {QStringLiteral("1"), QStringLiteral("张德明"), QStringLiteral("迁居"),
                   QStringLiteral("1610-05"), QStringLiteral("1610-05"), QStringLiteral("平阳")},
                  {QStringLiteral("5"), QStringLiteral("张英"), QStringLiteral("婚"), QString(),
                   QString(), QString(), QStringLiteral("适陈")}}));
}

// A spreadsheet shows each text as it was typed and runs none of them.
TEST(PersonTableWorkbook, TextsAreTextCellsAndIdsNumbers) {
    // The name +1 looks like a number but must stay a string, as 姓名 is not a number column. Person
    // 22 comes second, hence row 3 of the sheet, below the header.
    GenealogyContent content =
        ContentOf({{1, "=HYPERLINK(\"http://x\",\"点\")", 1}, {2, "+1", 22}});
    content.records[1].burial = Cp("=4+4");
    const WorkbookParts workbook = WorkbookOf(content);
    ASSERT_TRUE(workbook.Read());
    const std::vector<QStringList> rows = workbook.Rows(1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].value(2), QStringLiteral("=HYPERLINK(\"http://x\",\"点\")"));
    EXPECT_EQ(rows[1].value(17), QStringLiteral("=4+4"));
    EXPECT_EQ(rows[2].value(2), QStringLiteral("+1"));
    EXPECT_FALSE(workbook.HasFormula(1));
    const QByteArray sheet = workbook.Part(QStringLiteral("xl/worksheets/sheet1.xml"));
    // 编号, 世代 and 父亲编号 are numbers to sort by; names are strings.
    EXPECT_TRUE(sheet.contains("<c r=\"A3\" s=\"0\"><v>22</v></c>") ||
                sheet.contains("<c r=\"A3\"><v>22</v></c>"))
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"E3\"><v>1</v></c>")) << sheet.toStdString();
    // Either way of storing a string passes: inline in the cell or by index into the shared
    // strings.
    EXPECT_TRUE(sheet.contains("<c r=\"C3\" t=\"inlineStr\"><is><t>+1</t></is></c>") ||
                sheet.contains("<c r=\"C3\" t=\"s\">"))
        << sheet.toStdString();
}

TEST(PersonTableWorkbook, KeepsItsHeaderInViewAndItsColumnsAsWideAsTheirTexts) {
    const WorkbookParts workbook = WorkbookOf(TwoWivesClan());
    ASSERT_TRUE(workbook.Read());
    // Stored widths have 0.7109375 added. 张德明 takes 6 digit widths, two more make 8, stored as
    // 8.7109375; the title 编号 takes 4 and so comes to exactly the least width, 6.
    const QByteArray persons = workbook.Part(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(persons.contains(
        "<pane xSplit=\"3\" ySplit=\"1\" topLeftCell=\"D2\" activePane=\"bottomRight\" "
        "state=\"frozen\"/>"))
        << persons.left(1200).toStdString();
    EXPECT_TRUE(persons.contains("<autoFilter ref=\"A1:"));
    // 姓名 (C) is as wide as 张德明 and two more; 配偶1出身 (AA), 某村李公之女,
    // twelve and two; 编号 (A) the least width.
    EXPECT_TRUE(
        persons.contains("<col min=\"3\" max=\"3\" width=\"8.7109375\" customWidth=\"1\"/>"))
        << persons.left(3000).toStdString();
    EXPECT_TRUE(
        persons.contains("<col min=\"27\" max=\"27\" width=\"14.7109375\" customWidth=\"1\"/>"))
        << persons.left(3000).toStdString();
    EXPECT_TRUE(
        persons.contains("<col min=\"1\" max=\"1\" width=\"6.7109375\" customWidth=\"1\"/>"))
        << persons.left(3000).toStdString();
    const QByteArray events = workbook.Part(QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(events.contains("xSplit=\"2\" ySplit=\"1\" topLeftCell=\"C2\""))
        << events.left(1200).toStdString();
}

TEST(PersonTableWorkbook, ATextLongerThanACellHoldsIsRefusedNamingThePerson) {
    GenealogyContent content = TwoWivesClan();
    // Past the 32767 characters of a cell the export gives no bytes at all rather than a shortened
    // text.
    content.records[1].description = QByteArray(40000, 'a');
    const ExportedBytes made = PersonTableWorkbook(content, WesternDigitsDate);
    EXPECT_FALSE(made.bytes);
    EXPECT_EQ(made.problem,
              QStringLiteral("「张德明」（编号 1）的「生平」有 40000 字，超过表格的一格能容纳的 "
                             "32767 字；请导出为 CSV 表格。"));
    // The CSV has no such limit.
    EXPECT_TRUE(PersonTableCsv(content, WesternDigitsDate));
}

TEST(PersonTableWorkbook, NothingAndNoProblemWhenCancelled) {
    const ExportedBytes made =
        PersonTableWorkbook(TwoWivesClan(), WesternDigitsDate, [](int, int) { return false; });
    // No bytes with an empty problem sets a cancel apart from a failure that has a reason to show.
    EXPECT_FALSE(made.bytes);
    EXPECT_EQ(made.problem, QString());
}

TEST(PersonTableFile, TheNameOfTheFileChoosesItsForm) {
    GenealogyContent content = TwoWivesClan();
    // Only the path's ending matters and nothing is opened there. An .xlsx is a ZIP archive, which
    // begins with PK\x03\x04; /tmp/xlsx lacks the dot and gets the CSV.
    const struct {
        const char* path;
        const char* starts;
    } cases[] = {
        {"/tmp/林氏.xlsx", "PK\x03\x04"},       {"/tmp/林氏.XLSX", "PK\x03\x04"},
        {"/tmp/林氏.csv", "\xEF\xBB\xBF编号,"}, {"/dev/stdout", "\xEF\xBB\xBF编号,"},
        {"/tmp/xlsx", "\xEF\xBB\xBF编号,"},
    };
    for (const auto& c : cases) {
        const ExportedBytes made =
            PersonTableFile(QString::fromUtf8(c.path), content, WesternDigitsDate);
        ASSERT_TRUE(made.bytes) << c.path;
        EXPECT_TRUE(made.bytes->startsWith(c.starts)) << c.path;
    }
    // PersonTableWorkbook alone would give no problem text for this tree; the message comes from
    // the check in PersonTableFile.
    ++content.tree.entries[0].childCount;
    const ExportedBytes broken =
        PersonTableFile(QStringLiteral("/tmp/林氏.xlsx"), content, WesternDigitsDate);
    EXPECT_FALSE(broken.bytes);
    EXPECT_EQ(broken.problem, QStringLiteral("族谱的树已损坏，无法写出表格。"));
}

} // namespace
