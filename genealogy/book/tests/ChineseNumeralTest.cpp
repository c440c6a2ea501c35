/*
 * Holds the number formatter and the generation and birth-order labels to fixed spellings.
 */
#include "ChineseNumeral.h"

#include <gtest/gtest.h>

TEST(ChineseNumeralTest, WritesNumbersAsABookDoes) {
    // A ten stands bare at the head of a number (12 is 十二, 110000 is 十一万) but takes 一 after a
    // higher unit, as in 10015. The last two rows come back as plain digits.
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {1, "一"},
        {9, "九"},
        {10, "十"},
        {12, "十二"},
        {20, "二十"},
        {35, "三十五"},
        {100, "一百"},
        {105, "一百零五"},
        {110, "一百一十"},
        {1000, "一千"},
        {1024, "一千零二十四"},
        {9999, "九千九百九十九"},
        {10000, "一万"},
        {10005, "一万零五"},
        {10015, "一万零一十五"},
        {12345, "一万二千三百四十五"},
        {110000, "十一万"},
        {0, "0"},
        {100000000, "100000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChineseNumeral(c.n), QString::fromUtf8(c.text)) << c.n;
}

TEST(ChineseNumeralTest, NamesGenerationsAndBirthOrder) {
    EXPECT_EQ(GenerationHeading(12), QStringLiteral("第十二世"));
    EXPECT_EQ(GenerationMark(3), QStringLiteral("三世"));
    // The count decides only between 独 and 长 for rank 1.
    const struct {
        int rank;
        int count;
        const char* text;
    } cases[] = {{1, 1, "独"}, {1, 3, "长"}, {2, 3, "次"}, {3, 3, "三"}, {11, 12, "十一"}};
    for (const auto& c : cases)
        EXPECT_EQ(BirthOrder(c.rank, c.count), QString::fromUtf8(c.text)) << c.rank;
}
