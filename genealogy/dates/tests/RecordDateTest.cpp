#include "RecordDate.h"
#include "RecordDates.h"
#include "ShippedDates.h"
#include "WesternCalendar.h"

#include "GbText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = RecordDate::Kind;

struct Case {
    const char* typed; // UTF-8, as typed into the field
    Kind kind;
    const char* meaning; // what the panel shows; for refusals a part of it
};

// 乾隆 began in 1736, so its year 30 is 1736 + 29 = 1765, and the cyclic year 乙酉 names the same one.
// Refusals are dates whose form is understood but which do not exist: 道光 had only 30 years. The 贞观
// pair shows the dynasty at work: with 唐 only the Tang era counts and the day is refused, without
// it another regime's era may supply the day.
const Case kCases[] = {
    {"", Kind::Empty, ""},
    {"   ", Kind::Empty, ""},
    {"乾隆三十年三月初五", Kind::Day, "公元1765年4月24日"},
    {"清乾隆三十年三月初五日", Kind::Day, "公元1765年4月24日"},
    {"乾隆乙酉年三月初五", Kind::Day, "公元1765年4月24日"},
    {"康熙元年正月初一", Kind::Day, "公元1662年2月18日"},
    {"光緒二十六年正月初一", Kind::Day, "公元1900年1月31日"},
    {"洪武元年正月初四", Kind::Day, "公元1368年1月23日（儒略历）"},
    {"1765-04-24", Kind::Day, "公元1765年4月24日"},
    {"民国38年10月1日", Kind::Day, "公元1949年10月1日"},
    {"乾隆三十年", Kind::Span, "公元1765年"},
    {"公元1949年", Kind::Span, "公元1949年"},
    {"道光三十五年", Kind::Refused, "道光"},
    {"乾隆三十年二月三十", Kind::Refused, "三十"},
    {"唐贞观三年十月丁未", Kind::Refused, "丁未"},
    {"贞观三年十月丁未", Kind::Day, "公元1103年11月2日（儒略历）"}, // 西夏 had one
    {"不详", Kind::Unread, "看不懂这个日期"},
    {"福州鼓山", Kind::Unread, "看不懂这个日期"},
};

TEST(RecordDateTest, TypedTextsMeanADayAYearOrTellWhyNot) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        const RecordDate date = ShippedDates().Read(Gb(c.typed));
        EXPECT_EQ(date.kind, c.kind);
        if (c.kind == Kind::Refused)
            EXPECT_TRUE(date.meaning.contains(QString::fromUtf8(c.meaning)))
                << date.meaning.toStdString();
        else
            EXPECT_EQ(date.meaning, QString::fromUtf8(c.meaning));
        EXPECT_EQ(date.IsKnown(), c.kind == Kind::Day || c.kind == Kind::Span);
    }
}

TEST(RecordDateTest, ADayIsItsOwnSpanAndAYearCoversItsDays) {
    const RecordDate day = ShippedDates().Read(QStringLiteral("乾隆三十年三月初五"));
    EXPECT_EQ(day.firstJdn, day.lastJdn);
    const RecordDate year = ShippedDates().Read(QStringLiteral("乾隆三十年"));
    EXPECT_LT(year.firstJdn, day.firstJdn);
    EXPECT_GT(year.lastJdn, day.lastJdn);
    EXPECT_GT(year.lastJdn - year.firstJdn, 350);
}

TEST(RecordDateTest, AnEraNameOfSeveralRegimesShowsEachReading) {
    const RecordDate date = ShippedDates().Read(QStringLiteral("建武二年"));
    ASSERT_EQ(date.kind, Kind::Span);
    EXPECT_TRUE(date.IsAmbiguous());
    EXPECT_FALSE(date.IsCertain());
    EXPECT_GT(date.readings.size(), 2U);
    EXPECT_TRUE(date.meaning.startsWith(QStringLiteral("东汉：公元26年或")))
        << date.meaning.toStdString();
    // Whatever it means lies within its days.
    for (const RecordDate::Reading& reading : date.readings) {
        EXPECT_LE(date.firstJdn, reading.firstJdn);
        EXPECT_GE(date.lastJdn, reading.lastJdn);
    }
}

// The genealogy's regimes and the days of the person's kin tell which
// regime wrote an era name several used; when they tell none apart, every
// reading that fits alike is listed.
TEST(RecordDateTest, AnEraNameOfSeveralRegimesIsReadInItsContext) {
    const struct {
        const char* typed;
        const char* regimes;        // 、 between
        std::vector<int> nearYears; // 1 July of each, Julian
        const char* meaning;
    } cases[] = {
        {"永乐三年正月初一", "", {1380, 1440}, "公元1405年1月31日（儒略历）"}, // 明
        {"永乐三年正月初一", "", {330}, "公元348年2月16日（儒略历）"},         // 前凉
        {"永乐三年正月初一", "明、清", {}, "公元1405年1月31日（儒略历）"},
        {"正德元年", "明、清", {}, "公元1506年"},
        {"太平二年", "", {1000}, "公元1022年"},     // 辽
        {"太平二年", "", {560, 1700}, "公元557年"}, // 梁
        {"正德元年", "", {1480}, "公元1506年"},     // 明
        {"正德元年", "", {1100}, "公元1127年"},     // 西夏
        {"建武二年", "后赵", {330}, "公元336年"},   // the regime among the near ones
        {"永乐三年正月初一", "明", {330}, "公元348年2月16日（儒略历）"}, // the kin's days first
        // Nothing tells them apart.
        {"永乐三年正月初一",
         "",
         {},
         "前凉：公元348年2月16日（儒略历）或明：公元1405年1月31日（儒略历）"},
        {"永乐三年正月初一",
         "宋",
         {},
         "前凉：公元348年2月16日（儒略历）或明：公元1405年1月31日（儒略历）"},
        // Far from every reading, the kin's days tell nothing; the regimes do.
        {"太平二年", "辽", {1950}, "公元1022年"},
        {"太平二年", "", {1950}, "吴：公元257年或北燕：公元410年或梁：公元557年或辽：公元1022年"},
        // 后赵's 336 and 东晋's 318 lie within a generation of 330 alike.
        {"建武二年", "", {330}, "东晋：公元318年或后赵：公元336年"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.regimes);
        DateContext context;
        context.regimes = QString::fromUtf8(c.regimes).split(u'、', Qt::SkipEmptyParts);
        for (const int year : c.nearYears)
            context.nearDays.push_back(
                WesternCalendar::JdnOf({year, 7, 1}, WesternReckoning::Julian));
        const RecordDate date = ShippedDates().Read(Gb(c.typed), context);
        EXPECT_EQ(date.meaning, QString::fromUtf8(c.meaning));
        EXPECT_EQ(date.IsCertain(), !date.meaning.contains(u'或'));
    }
}

TEST(RecordDateTest, TheAgeAtDeathCountsTheYearOfBirthAsOne) {
    struct AgeCase {
        const char* birth;
        const char* death;
        const char* age;
    };
    const AgeCase cases[] = {
        {"乾隆三十年三月初五", "道光十年", "享年66岁"},
        {"1900-01-31", "1900-12-31", "享年1岁"},
        {"光绪二十六年正月初一", "民国38年10月1日", "享年50岁"},
        {"乾隆三十年", "乾隆三十年三月初五", "享年1岁"},
        {"道光十年", "乾隆三十年", ""}, // died before being born: no age
        {"乾隆三十年三月初五", "", ""},
        {"不详", "道光十年", ""},
        {"乾隆三十年二月三十", "道光十年", ""},
        {"永乐三年", "宣德五年", ""}, // 前凉's or 明's: no age
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + " / " + c.death);
        EXPECT_EQ(RecordDate::AgeAtDeath(ShippedDates().Read(QString::fromUtf8(c.birth)),
                                         ShippedDates().Read(QString::fromUtf8(c.death))),
                  QString::fromUtf8(c.age));
    }
}

TEST(RecordDateTest, AMissingCalendarFileGivesNoReader) {
    EXPECT_EQ(RecordDates::Load(QStringLiteral("/nonexistent/calendar.dat")), nullptr);
    EXPECT_EQ(RecordDates::FileBeside(QStringLiteral("/opt/keldo/")),
              QStringLiteral("/opt/keldo/Convert/calendar.dat"));
}

} // namespace
