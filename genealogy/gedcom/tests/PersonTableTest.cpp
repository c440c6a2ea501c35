/*
 * Compares the whole CSV of a five-node tree, byte for byte, so column order, quoting and line
 * ends are all fixed here.
 */
#include "PersonTable.h"
#include "GedcomTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(PersonTable, OneQuotedRowPerPersonBehindAHeader) {
    // Person 3 stands under both 2 and 4 but gets one row, with the father of the first place, 2.
    GenealogyContent content = ContentOf(
        {{1, "张德明", 1}, {2, "张文", 2}, {3, "张小", 3}, {2, "张武", 4}, {3, "张小", 3}});
    PersonFields& founder = content.records[1];
    // A day before the 1582 calendar reform is marked as Julian; the reign-year date leaves its
    // Western column empty.
    founder.birth = Cp("1572-03-05");
    founder.death = Cp("乾隆三十年三月初五");
    founder.burial = Cp("后山, 祖茔");
    founder.spouseName = Cp("李氏");
    founder.spouseBirth = Cp("1600");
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

} // namespace
