/*
 * Checks the sixty-name cycle and the weekday names against fixed Julian day numbers, then the
 * mapping between index and name in both directions. IndexOf has to undo Name over the whole cycle
 * and return -1 for text that is no name of it.
 */
#include "GanZhi.h"

#include <gtest/gtest.h>

namespace {

// 2433191 and 2419451 lie 13740 days apart, which is 229 whole cycles of sixty, so both are 甲子.
TEST(GanZhi, DaysOfKnownDayNumbers) {
    const struct {
        int32_t jdn;
        const char* name;
        const char* weekday;
    } cases[] = {
        {2433191, "甲子", "星期六"}, // 1949-10-01
        {2419451, "甲子", "星期日"}, // 1912-02-18
        {2365827, "庚辰", "星期三"}, // 1765-04-24
        {1951095, "戊辰", "星期日"}, // 0629-10-22 J
        {2220742, "乙亥", "星期日"}, // 1368-01-23 J
        {2299160, "癸酉", "星期四"}, // 1582-10-04 J
        {2299161, "甲戌", "星期五"}, // 1582-10-15 G
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jdn);
        EXPECT_EQ(GanZhi::Name(GanZhi::OfDay(c.jdn)), QString::fromUtf8(c.name));
        EXPECT_EQ(GanZhi::Weekday(c.jdn), QString::fromUtf8(c.weekday));
    }
}

TEST(GanZhi, EveryNameReadsBackAsItsIndex) {
    for (int i = 0; i < GanZhi::kCycle; ++i)
        EXPECT_EQ(GanZhi::IndexOf(GanZhi::Name(i)), i);
    EXPECT_EQ(GanZhi::Name(0), QStringLiteral("甲子"));
    EXPECT_EQ(GanZhi::Name(59), QStringLiteral("癸亥"));
    // An index below zero wraps round the cycle: -1 is the same place as 59.
    EXPECT_EQ(GanZhi::Name(-1), QStringLiteral("癸亥"));
}

TEST(GanZhi, PairsOutsideTheCycleAreNoNames) {
    for (const char* text : {"甲丑", "乙子", "甲", "甲子日", "", "子甲"})
        EXPECT_EQ(GanZhi::IndexOf(QString::fromUtf8(text)), -1) << text;
}

} // namespace
