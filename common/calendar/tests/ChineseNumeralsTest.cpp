/*
 * Checks reading and writing of Chinese numerals: a table of texts with the value or -1 that Parse
 * gives, a table of the written forms, and a round trip that ties the two directions together.
 */
#include "ChineseNumerals.h"

#include <gtest/gtest.h>

namespace {

TEST(ChineseNumerals, ParsesTheWaysNumbersAreWritten) {
    // Mixed or ambiguous texts give -1 instead of a partial value: 两 counts in 两百 but not alone,
    // 三四十 is no single number, and 初五 is a day name.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"一", 1},           {"十", 10},         {"十五", 15},
        {"二十", 20},        {"二十六", 26},     {"廿三", 23},
        {"卅", 30},          {"三十", 30},       {"一百零五", 105},
        {"二百六十八", 268}, {"一九四九", 1949}, {"一九零五", 1905},
        {"38", 38},          {"叁拾", 30},       {"壹佰零伍", 105},
        {"两百", 200},       {"两", -1},         {"", -1},
        {"三四十", -1},      {"初五", -1},       {"十a", -1},
        {"123456", -1},      {"3十", -1},        {"念三", 23},
        {"念", 20},          {"卌", 40},         {"卌二", 42},
        {"二念", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChineseNumerals::Parse(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ChineseNumerals, WritesYearsAndDaysAsFamilyBooksDo) {
    // The forms part at the edges: year 1 is 元, days up to 10 take 初, and 23 is 廿三 as a day while
    // 20 stays 二十.
    const struct {
        int n;
        const char* number;
        const char* eraYear;
        const char* lunarDay;
    } cases[] = {
        {1, "一", "元", "初一"},      {5, "五", "五", "初五"},
        {10, "十", "十", "初十"},     {11, "十一", "十一", "十一"},
        {20, "二十", "二十", "二十"}, {23, "二十三", "二十三", "廿三"},
        {30, "三十", "三十", "三十"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChineseNumerals::Number(c.n), QString::fromUtf8(c.number));
        EXPECT_EQ(ChineseNumerals::EraYear(c.n), QString::fromUtf8(c.eraYear));
        EXPECT_EQ(ChineseNumerals::LunarDay(c.n), QString::fromUtf8(c.lunarDay));
    }
    EXPECT_EQ(ChineseNumerals::Number(105), QStringLiteral("一百零五"));
    EXPECT_EQ(ChineseNumerals::Number(268), QStringLiteral("二百六十八"));
}

// Covers 1 to 9999 and stops at the first number that fails.
TEST(ChineseNumerals, EveryWrittenNumberReadsBack) {
    for (int n = 1; n < 10000; ++n)
        ASSERT_EQ(ChineseNumerals::Parse(ChineseNumerals::Number(n)), n);
}

} // namespace
