/*
 * Checks the year conversions by comparing whole output lines, from an era to its AD years and
 * from an AD year back to its eras. Literals are UTF-8 and pass through Cp or Cps, because the
 * code under test works on code-page bytes. SampleTable parses a small era table one line at a
 * time, and most of the year queries run against it.
 */
#include "YearConversion.h"

#include "CodePage.h"
#include "EraTable.h"

#include <gtest/gtest.h>

namespace {

QByteArray Cp(const char* utf8) {
    return codepage::FromUtf8(utf8);
}

// Readable in a failure message.
std::vector<std::string> Utf8(const std::vector<QByteArray>& lines) {
    std::vector<std::string> utf8;
    utf8.reserve(lines.size());
    for (const QByteArray& line : lines)
        utf8.push_back(codepage::ToUtf8(line));
    return utf8;
}

std::vector<QByteArray> Cps(const std::vector<const char*>& utf8) {
    std::vector<QByteArray> lines;
    lines.reserve(utf8.size());
    for (const char* line : utf8)
        lines.push_back(Cp(line));
    return lines;
}

// The 60-name cycle starts at year 4: 1984 - 4 = 1980 = 33 * 60, so 1984 is 甲子 again. Years before
// 4 need a remainder that is never negative: -57 - 4 = -61 must reduce to 59, the last name 癸亥,
// not to -1.
TEST(Sexagenary, NamesTheCycleOnBothSidesOfAd4) {
    const struct {
        int64_t year;
        const char* name;
    } cases[] = {{4, "甲子"}, {25, "乙酉"},  {1984, "甲子"}, {2010, "庚寅"}, {3, "癸亥"},
                 {0, "庚申"}, {-56, "甲子"}, {-57, "癸亥"},  {63, "癸亥"}};
    for (const auto& c : cases)
        EXPECT_EQ(SexagenaryName(c.year), Cp(c.name)) << c.year;
}

TEST(YearsOfEra, ListsEveryYearFirstYearFirst) {
    EXPECT_EQ(YearsOfEra(Cp("建武"), 25, 3),
              Cps({"乙酉年(建武1年)---->公元25年", "丙戌年(建武2年)---->公元26年",
                   "丁亥年(建武3年)---->公元27年"}));
    EXPECT_EQ(YearsOfEra(Cp("元"), 2, 2),
              Cps({"壬戌年(元1年)---->公元2年", "癸亥年(元2年)---->公元3年"}));
    EXPECT_TRUE(YearsOfEra(Cp("倒"), 56, 0).empty());
    EXPECT_TRUE(YearsOfEra(Cp("倒"), 56, -30).empty());
}

TEST(YearsOfEra, ASpanFromATypingErrorIsCapped) {
    const std::vector<QByteArray> lines = YearsOfEra("x", 1, 2000000000);
    // From year 1 the capped list ends at year 10000, so the limit is 10000 lines.
    ASSERT_EQ(lines.size(), size_t{kMaxEraYears});
    EXPECT_TRUE(lines.back().endsWith(Cp("公元10000年")));
}

TEST(EraNameOfRow, CutsAt49BytesBetweenCharacters) {
    EXPECT_EQ(EraNameOfRow(QByteArray(60, 'a')), QByteArray(49, 'a'));
    EXPECT_EQ(EraNameOfRow(QByteArray(49, 'a')), QByteArray(49, 'a'));
    const QByteArray chinese = Cp("建武建武建武建武建武建武建武建武建武建武建武建武建武");
    ASSERT_EQ(chinese.size(), 52);
    // The 26 characters take two bytes each, so byte 49 is the first half of the 25th. The cut
    // steps back to 48 and keeps 24 whole characters.
    EXPECT_EQ(EraNameOfRow(chinese), chinese.left(48));
    // One single-byte letter in front moves the boundary: 1 + 24 * 2 = 49, so the full limit is
    // used.
    EXPECT_EQ(EraNameOfRow("a" + chinese), "a" + chinese.left(48));
}

// Rows belong to the last bracketed heading before them. 先 stands before any heading, and no
// answer may show it although it spans years 1 to 900. 倒 ends before it begins, so 59 finds
// nothing. A year range in a heading is dropped, while the brackets in (前)赵 stay.
EraTable SampleTable() {
    EraTable table;
    for (const char* line :
         {"先|1|900|", "[东汉(25-220)]", "建武|25|56|", "建武中元|56|57|", "倒|60|58|", "[(前)赵]",
          "光初|318|329|", "[魏（曹）]", "黄初|220|226|", "[蜀汉(221-263)]", "章武|221|223|",
          "[东汉(25-220)]", "延康|220|220|"})
        table.ParseEraLine(Cp(line));
    return table;
}

TEST(ErasOfYear, AnswersEveryKindOfYear) {
    const EraTable table = SampleTable();
    const struct {
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {
        {"25", {"公元25年---->乙酉年(东汉建武1年)"}},
        {"  56", {"公元56年---->丙辰年(东汉建武32年)", "公元56年---->丙辰年(东汉建武中元1年)"}},
        {"30年", {"公元30年---->庚寅年(东汉建武6年)"}},
        {"320", {"公元320年---->庚辰年((前)赵光初3年)"}},
        {"220", {"公元220年---->庚子年(魏（曹）黄初1年)", "公元220年---->庚子年(东汉延康1年)"}},
        {"222", {"公元222年---->壬寅年(魏（曹）黄初3年)", "公元222年---->壬寅年(蜀汉章武2年)"}},
        {"59", {}},
        {"1000", {}},
        {"1911", {}},
        {"1912", {"公元1912年---->壬子年(民国1年)"}},
        {"1949", {"公元1949年---->己丑年(民国38年)"}},
        {"1950", {"公元1950年---->庚寅年(共和国1年)"}},
        {"2050", {"公元2050年---->庚午年(共和国101年)"}},
    };
    // Answers follow table order, not start year: 220 gives 黄初 before 延康. Both end years count, so
    // 56 is year 56 - 25 + 1 = 32 of 建武 and also year 1 of the next era.
    for (const auto& c : cases) {
        const YearAnswer answer = ErasOfYear(table, c.text);
        EXPECT_TRUE(answer.inRange) << c.text;
        EXPECT_EQ(Utf8(answer.lines), Utf8(Cps(c.lines))) << c.text;
    }
}

TEST(ErasOfYear, RefusesYearsOutsideTheRange) {
    EXPECT_EQ(QString::fromUtf8(kYearRangeMessage),
              QString::fromUtf8("数据输入不对或者超出查询范围(公元25年~2050年)，请检查!"));
    const EraTable table = SampleTable();
    // Digits must come first: "x25" fails, although "30年" is accepted above. The eleven-digit
    // number does not fit in 32 bits and must be refused, not wrapped into the range.
    for (const char* text : {"24", "2051", "", "abc", "-25", "  ", "99999999999", "x25"}) {
        const YearAnswer answer = ErasOfYear(table, text);
        EXPECT_FALSE(answer.inRange) << text;
        EXPECT_TRUE(answer.lines.empty()) << text;
    }
}

TEST(ErasOfYear, AnEmptyTableStillAnswersFrom1912) {
    const EraTable empty;
    EXPECT_EQ(ErasOfYear(empty, "1912").lines, Cps({"公元1912年---->壬子年(民国1年)"}));
    const YearAnswer old = ErasOfYear(empty, "1000");
    EXPECT_TRUE(old.inRange);
    EXPECT_TRUE(old.lines.empty());
}

} // namespace
