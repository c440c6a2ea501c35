/*
 * Checks the shipped calendar as data: month lengths, how many runs each era name has, and whether
 * the modern lunar months join up. The tests share the one constant table that ShippedCalendar
 * returns, so their order does not matter.
 */
#include "MonthTable.h"
#include "ShippedCalendar.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MonthTable, MonthsHaveTwentyNineOrThirtyDaysSaveOne) {
    const MonthTable& table = ShippedCalendar();
    // Keyed by the month's start day, so several pieces of one odd month count once.
    std::set<int32_t> shortMonths;
    for (int i = 0; i < static_cast<int>(table.Data().pieces.size()); ++i) {
        const int days = table.MonthDays(i);
        if (days != 29 && days != 30)
            shortMonths.insert(table.MonthStart(i));
        // A piece may end before its month does, but may not reach past the month's last day.
        ASSERT_LE(table.Piece(i).lastJdn, table.MonthStart(i) + days - 1);
    }
    // 魏 青龙四年十二月, 0237-01-15 … 02-11, a change of calendar.
    EXPECT_EQ(shortMonths, std::set<int32_t>{1807637});
}

TEST(MonthTable, RegimesAndEraRunsAreCountedApart) {
    const MonthTable& table = ShippedCalendar();
    const struct {
        const char* era;
        size_t runs;
    } cases[] = {
        {"乾隆", 1}, {"上元", 2}, {"至元", 2}, {"建武", 7}, {"太平", 4}, {"永憙", 1}, {"没有", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.RunsNamed(QString::fromUtf8(c.era)).size(), c.runs) << c.era;
    EXPECT_TRUE(table.IsRegimeName(QStringLiteral("南明")));
    EXPECT_FALSE(table.IsRegimeName(QStringLiteral("乾隆")));
}

TEST(MonthTable, TheModernMonthsFollowTheTableWithoutAGap) {
    const MonthTable& table = ShippedCalendar();
    EXPECT_EQ(table.LunarMonthOn(2419450), -1); // 1912-02-17, 清 宣统三年十二月三十
    EXPECT_EQ(table.LunarMonthOn(2419451), 0);  // 1912-02-18
    const std::vector<LunarMonth>& months = table.Data().lunarMonths;
    // Starts at the second month because each is compared with its predecessor: 29 days from day N
    // must be followed by a month starting on N + 29.
    for (size_t i = 1; i < months.size(); ++i)
        ASSERT_EQ(months[i].firstJdn, months[i - 1].firstJdn + months[i - 1].days);
}

} // namespace
