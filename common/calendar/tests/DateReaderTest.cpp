/*
 * Runs `DateReader` over Chinese date texts and checks the `DateQuery` it returns, one table of
 * cases per behaviour. Each test builds its own reader on the one calendar from
 * `ShippedCalendar()`. The outcomes fall into three groups: an empty optional for text that is no
 * date, a query of kind `Refused` that carries a reason, and a filled query of another kind. New
 * spellings belong in the table whose fields they exercise, since each test compares only some of
 * the query's fields.
 */
#include "DateReader.h"
#include "ShippedCalendar.h"

#include <gtest/gtest.h>

namespace {

using Kind = DateQuery::Kind;

// A part the text lacks has a fixed empty value: 0 for year and day, -1 for either cycle index, an
// empty string for a name or month.
TEST(DateReader, ReadsTheParts) {
    const struct {
        const char* text;
        Kind kind;
        const char* regime;
        const char* era;
        int year;
        // Cycle indexes count from 0 at 甲子, so 乙酉, the 22nd pair, is 21 and 癸丑, the 50th, is 49.
        // 乾隆乙酉年 names its year by the pair alone, which leaves `year` at 0, while 咸丰三年岁次癸丑 fills
        // both.
        int yearGanZhi;
        // The month stays text because names are only partly unified: 冬月 becomes 十一, 元月 becomes 一
        // and digits become Chinese numerals, but 正 and 腊 stay as they are.
        const char* month;
        bool leap;
        int day;
        int dayGanZhi;
        // Wording decides this for Republic dates: 十月一日 is not lunar, while 十月 without a day,
        // 十月卅日, 初一 or a closing (农历) makes it so.
        bool lunar;
    } cases[] = {
        {"清乾隆三十年三月初五", Kind::Era, "清", "乾隆", 30, -1, "三", false, 5, -1, true},
        {"乾隆乙酉年", Kind::Era, "", "乾隆", 0, 21, "", false, 0, -1, false},
        {"道光十二年闰九月廿三日", Kind::Era, "", "道光", 12, -1, "九", true, 23, -1, true},
        {"贞观三年十月丁未", Kind::Era, "", "贞观", 3, -1, "十", false, 0, 43, true},
        {"洪武元年正月初四", Kind::Era, "", "洪武", 1, -1, "正", false, 4, -1, true},
        {"康熙 61 年 冬月 卅", Kind::Era, "", "康熙", 61, -1, "十一", false, 30, -1, true},
        {"乾隆３０年３月５号", Kind::Era, "", "乾隆", 30, -1, "三", false, 5, -1, false},
        {"太平兴国三年", Kind::Era, "", "太平兴国", 3, -1, "", false, 0, -1, false},
        {"民国三十八年腊月初八", Kind::Republic, "", "", 38, -1, "腊", false, 8, -1, true},
        {"民国38年10月1日", Kind::Republic, "", "", 38, -1, "十", false, 1, -1, false},
        {"民国三十八年十月一日", Kind::Republic, "", "", 38, -1, "十", false, 1, -1, false},
        {"民国三十八年十月", Kind::Republic, "", "", 38, -1, "十", false, 0, -1, true},
        {"民国三十八年十月卅日", Kind::Republic, "", "", 38, -1, "十", false, 30, -1, true},
        {"民国三十八年十月一日(农历)", Kind::Republic, "", "", 38, -1, "十", false, 1, -1, true},
        {"民国三十八年元月初一", Kind::Republic, "", "", 38, -1, "一", false, 1, -1, true},
        {"咸丰三年岁次癸丑正月", Kind::Era, "", "咸丰", 3, 49, "正", false, 0, -1, true},
        {"天宝十四载", Kind::Era, "", "天宝", 14, -1, "", false, 0, -1, false},
        {"公元一九四九年", Kind::CommonEra, "", "", 1949, -1, "", false, 0, -1, false},
    };
    const DateReader reader(ShippedCalendar());
    for (const auto& c : cases) {
        // Names the failing row, as all rows share the same expectations.
        SCOPED_TRACE(c.text);
        const std::optional<DateQuery> query = reader.Read(QString::fromUtf8(c.text));
        // Must be an ASSERT: the lines below dereference `query`, and an empty optional may not be
        // dereferenced. It ends the whole test, so later rows do not run.
        ASSERT_TRUE(query.has_value());
        EXPECT_EQ(query->kind, c.kind);
        EXPECT_EQ(query->regime, QString::fromUtf8(c.regime));
        EXPECT_EQ(query->era, QString::fromUtf8(c.era));
        EXPECT_EQ(query->year, c.year);
        EXPECT_EQ(query->yearGanZhi, c.yearGanZhi);
        EXPECT_EQ(query->month, QString::fromUtf8(c.month));
        EXPECT_EQ(query->leap, c.leap);
        EXPECT_EQ(query->day, c.day);
        EXPECT_EQ(query->dayGanZhi, c.dayGanZhi);
        EXPECT_EQ(query->lunar, c.lunar);
    }
}

// The calendar mark may stand before or after the date, in full-width brackets too. Without one
// `reckoning` stays empty, even behind 公元, so the reader does not pick a calendar itself.
// 1700-02-29 exists only in the Julian calendar, because 1700 is no Gregorian leap year.
TEST(DateReader, ReadsWesternDatesAndTheirMarks) {
    const struct {
        const char* text;
        WesternDate date;
        std::optional<WesternReckoning> reckoning;
    } cases[] = {
        {"1765-04-24", {1765, 4, 24}, std::nullopt},
        {"公元1368/1/23", {1368, 1, 23}, std::nullopt},
        {"１７６５－０４－２４", {1765, 4, 24}, std::nullopt},
        {"1368-01-31（格里历）", {1368, 1, 31}, WesternReckoning::Gregorian},
        {"儒略历 1700-02-29", {1700, 2, 29}, WesternReckoning::Julian},
    };
    const DateReader reader(ShippedCalendar());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateQuery> query = reader.Read(QString::fromUtf8(c.text));
        ASSERT_TRUE(query.has_value());
        EXPECT_EQ(query->kind, Kind::Western);
        EXPECT_EQ(query->western, c.date);
        EXPECT_EQ(query->reckoning, c.reckoning);
    }
}

// Each text must give an empty optional, not a `Refused` query. The rows cover missing parts (a
// day without its month), values out of range (a 13th month, day 32), leftover text after a full
// date, and marks that contradict the wording or each other. 甲丑 fails as a pair because the cycle
// only joins stems and branches of equal parity.
TEST(DateReader, RefusesWhatIsNoDate) {
    const DateReader reader(ShippedCalendar());
    for (const char* text : {"",
                             "乾隆",
                             "乾隆年",
                             "乾隆三十年十三月",
                             "乾隆三十年初五",
                             "乾隆三十年三月初十一",
                             "乾隆三十年三月三十二",
                             "乾隆三十年三月初五午",
                             "乾隆三十年三月初五午时八刻",
                             "1765-04",
                             "民国",
                             "hello",
                             "十年",
                             "乾隆甲丑年",
                             "乾隆三十年岁次",
                             "乾隆三十年三月初五(公历)",
                             "1765-04-24(农历)",
                             "农历乾隆三十年三月初五(公历)",
                             "民国16年后10月",
                             "民国十六年后十二月",
                             "景初三年后十一月"})
        EXPECT_FALSE(reader.Read(QString::fromUtf8(text)).has_value()) << text;
    // A year may end the text without 年.
    EXPECT_EQ(reader.Read(QStringLiteral("乾隆三十"))->year, 30);
}

// `regime` is reduced to the bare name, so 大清 and 前清 both give 清, while `written` keeps the typed
// prefix and the traditional characters of 明萬曆. The hour is unified in part: 子刻 becomes 子时, but
// the quarter in 午时三刻 stays.
TEST(DateReader, KeepsTheHourTheRulerAndTheEraAsTyped) {
    const struct {
        const char* text;
        const char* regime;
        const char* emperor;
        const char* written;
        const char* hour;
    } cases[] = {
        {"清高宗乾隆三十年三月初五辰时生", "清", "高宗", "清高宗乾隆", "辰时"},
        {"大清乾隆三十年三月初五午时三刻", "清", "", "大清乾隆", "午时三刻"},
        {"前清乾隆三十年三月初五子刻", "清", "", "前清乾隆", "子时"},
        // An era the table knows, alone, cannot be refused for its name.
        {"生于萬曆十年", "", "", "", ""},
        {"生于明萬曆十年", "明", "", "明萬曆", ""},
        {"宋乾隆三年", "宋", "", "", ""},
        {"宋干隆三年", "宋", "", "宋干隆", ""},
        {"乾天三年", "", "", "乾天", ""},
    };
    const DateReader reader(ShippedCalendar());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateQuery> query = reader.Read(QString::fromUtf8(c.text));
        ASSERT_TRUE(query.has_value());
        EXPECT_EQ(query->kind, Kind::Era);
        EXPECT_EQ(query->regime, QString::fromUtf8(c.regime));
        EXPECT_EQ(query->emperor, QString::fromUtf8(c.emperor));
        EXPECT_EQ(query->written, QString::fromUtf8(c.written));
        EXPECT_EQ(query->hour, QString::fromUtf8(c.hour));
    }
}

// Unlike the texts above that give nothing, a month without a year is recognised and comes back as
// `Refused`, so a caller can show why. Only the end of the reason is compared, which leaves its
// beginning free to change.
TEST(DateReader, AMonthWithoutAYearIsRefusedForThatReason) {
    const DateReader reader(ShippedCalendar());
    for (const char* text : {"臘月", "三月初五", "腊月廿三辰时"}) {
        const std::optional<DateQuery> query = reader.Read(QString::fromUtf8(text));
        ASSERT_TRUE(query.has_value()) << text;
        EXPECT_EQ(query->kind, Kind::Refused) << text;
        EXPECT_TRUE(query->reason.endsWith(QStringLiteral("没有年份"))) << text;
    }
}

} // namespace
