/*
 * Runs written dates through the converter against the shipped calendar and compares the finished
 * text with what a user would read. Tables of cases go through two helpers, one expecting answers
 * without refusals, the other refusals without answers. The groups cover era dates, shared and
 * unofficial eras, the Republic and the common era, Western days and the many ways a date is
 * written. Two sweeps at the end go the other way, naming days and converting the names back.
 * Expected lines hold the complete output, so a change in wording, order or spelling fails here
 * too.
 */
#include "DateConverter.h"
#include "DateLines.h"
#include "MonthTable.h"
#include "ShippedCalendar.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The same shape serves both helpers: `lines` holds answers for ExpectAnswers and refusals for
// ExpectRefusal.
struct Case {
    const char* text;
    const char* lines; // the expected lines, each ending in "\n"
};

// Ending each line with a newline, the last one included, makes a missing, extra or reordered line
// show up in a single string comparison.
QString Lines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// The refusals must be empty as well, so a case where one regime answers and another has no such
// day also proves that the miss is not reported.
void ExpectAnswers(const Case& c) {
    const DateConversion conversion =
        DateConverter(ShippedCalendar()).Convert(QString::fromUtf8(c.text));
    EXPECT_EQ(Lines(DateLines::Of(conversion)).toStdString(), c.lines) << c.text;
    EXPECT_TRUE(conversion.refusals.isEmpty()) << c.text;
}

// The mirror of ExpectAnswers: one stray answer beside the right refusal is a failure.
void ExpectRefusal(const Case& c) {
    const DateConversion conversion =
        DateConverter(ShippedCalendar()).Convert(QString::fromUtf8(c.text));
    EXPECT_TRUE(conversion.answers.empty()) << c.text;
    EXPECT_EQ(Lines(conversion.refusals).toStdString(), c.lines) << c.text;
}

// One date per situation, with day, 干支 and weekday together. Days before 1582-10-15 are shown in
// the Julian calendar with the Gregorian date in brackets, eight days later for 1368-01-23 and
// three for 0629-10-01. The last case gives the day as 丁未 and gets its number back, 初十.
TEST(DateConverter, AnchorDates) {
    const Case cases[] = {
        {"乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"康熙元年正月初一", "清 康熙元年正月初一 = 1662-02-18 格里历 乙亥日 星期六\n"},
        {"光绪二十六年正月初一", "清 光绪二十六年正月初一 = 1900-01-31 格里历 甲辰日 星期三\n"},
        {"洪武元年正月初四",
         "明 洪武元年正月初四 = 1368-01-23 儒略历 (格里历 1368-01-31) 乙亥日 星期日\n"},
        {"唐贞观三年九月丁未",
         "唐 贞观三年九月初十 = 0629-10-01 儒略历 (格里历 0629-10-04) 丁未日 星期日\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

TEST(DateConverter, EveryKindOfRefusalSaysWhy) {
    // Neighbouring cases differ in the reason given. 永历 has 37 years, so year 17 exists but has no
    // months in the table, while year 38 is refused as beyond the era. 民国三十八年二月三十 is judged by the
    // lunar month of 29 days, 民国38年2月29日 by February 1949, which has 28. 1582-10-10 falls among
    // the days dropped at the change of calendar.
    const Case refusals[] = {
        {"唐贞观三年十月丁未", "唐 贞观三年十月没有丁未日\n"},
        {"乾隆三十年四月三十", "清 乾隆三十年四月只有二十九天\n"},
        {"乾隆三十年闰三月", "清 乾隆三十年没有闰三月\n"},
        {"道光三十五年", "清 道光只有三十年\n"},
        // Years the era had, whose months the table's source lacks.
        {"大业十四年三月初一", "历表里没有隋 大业十四年的月份，无法按日换算\n"},
        {"永历十七年", "历表里没有南明 永历十七年的月份，无法按日换算\n"},
        {"永历三十八年", "南明 永历只有三十七年\n"},
        {"前凉建兴四十二年", "历表里没有前凉 建兴四十二年的月份，无法按日换算\n"},
        {"洪武元年正月初三", "明 洪武元年正月始于初四\n"},
        {"景泰八年正月二十一", "明 景泰八年正月止于二十\n"},
        {"景泰八年二月", "明 景泰八年没有二月\n"},
        {"天王三年", "没有“天王”这个年号\n"},
        {"宋乾隆三年", "没有“宋乾隆”这个年号\n"},
        {"宣统甲子年", "清 宣统年间没有甲子年（元年是己酉年，三年是辛亥年）\n"},
        {"民国三十八年二月三十", "民国三十八年二月只有二十九天\n"},
        {"民国38年2月29日", "民国三十八年二月二十九日（公历）没有这一天\n"},
        {"民国三十八年闰二月", "民国三十八年没有闰二月\n"},
        {"公元1800年三月初五", "农历只能换算1912年至2100年；更早的日期请写年号\n"},
        {"公元2200年三月初五", "农历只能换算1912年至2100年\n"},
        {"1582-10-10", "1582-10-10不存在：儒略历1582-10-04的次日就是格里历1582-10-15\n"},
        {"1765-02-29", "没有1765-02-29这一天\n"},
        {"0618-06-15", "历表里没有这一天（历表从公元25年到2100年）\n"},
        {"乾隆", "看不懂这个日期：乾隆\n"},
        {"乾隆三十年三月初五十", "看不懂这个日期：乾隆三十年三月初五十\n"},
    };
    for (const Case& c : refusals)
        ExpectRefusal(c);
}

// The leap month follows the month whose number it shares: 九月廿三 is 1832-10-16 and 闰九月廿三 is
// 1832-11-15, thirty days later. Dropping 闰 while reading would give the first date for both.
TEST(DateConverter, LeapMonthsAreTheirOwnMonths) {
    const Case cases[] = {
        {"道光十二年闰九月廿三", "清 道光十二年闰九月廿三 = 1832-11-15 格里历 丙申日 星期四\n"},
        {"道光十二年九月廿三", "清 道光十二年九月廿三 = 1832-10-16 格里历 丙寅日 星期二\n"},
        {"民国三十八年闰七月初一",
         "民国三十八年闰七月初一（农历） = 1949-08-24 格里历 丙戌日 星期三\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// Without a regime, an era name is tried in those that used it, and the ones that have the date
// answer, earliest first. 贞观三年十月丁未 gives 西夏 alone and no word about 唐; with 唐 in front the same
// date is a refusal, as tested above.
TEST(DateConverter, SharedEraNamesAnswerOncePerRegime) {
    const Case cases[] = {
        // 唐 has no 丁未 in that month, 西夏 has.
        {"贞观三年十月丁未",
         "西夏 贞观三年十月初一 = 1103-11-02 儒略历 (格里历 1103-11-09) 丁未日 星期一\n"},
        {"太平三年正月初一",
         "吴 太平三年正月初一 = 0258-02-20 儒略历 (格里历 0258-02-20) 丙申日 星期六\n"
         "北燕 太平三年正月初一 = 0411-02-09 儒略历 (格里历 0411-02-10) 戊申日 星期四\n"
         "辽 太平三年正月初一 = 1023-01-25 儒略历 (格里历 1023-01-31) 丙寅日 星期五\n"},
        // One regime, one name used by two emperors.
        {"上元二年正月初一",
         "唐 上元二年正月初一 = 0675-02-01 儒略历 (格里历 0675-02-04) 丙午日 星期四\n"
         "唐 上元二年正月初一 = 0761-02-10 儒略历 (格里历 0761-02-14) 丁亥日 星期二\n"},
        {"辽太平三年正月初一",
         "辽 太平三年正月初一 = 1023-01-25 儒略历 (格里历 1023-01-31) 丙寅日 星期五\n"},
        // 前凉 kept 建兴 beside 永乐, month by month: its 永乐三年 is one year.
        {"永乐三年",
         "前凉 永乐三年 = 0348-02-16 儒略历 (格里历 0348-02-17) 甲申日 星期二 至 0349-02-03 儒略历 "
         "(格里历 0349-02-04) 丁丑日 星期五\n"
         "明 永乐三年 = 1405-01-31 儒略历 (格里历 1405-02-09) 戊戌日 星期六 至 1406-01-19 儒略历 "
         "(格里历 1406-01-28) 辛卯日 星期二\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// Another spelling of an era stands for it only where the regime had no
// era of that name: 北魏 永兴 is 409–413, never 永熙 (532–534).
TEST(DateConverter, AliasesNeverAnswerWithAnotherEraOfTheRegime) {
    // In the last case 大安 is an alias, and the answer is written with the table's own 太安. That
    // year covers just eight days, 0303-01-26 to 0303-02-02, because a year's span is cut to the
    // days the era has.
    const Case cases[] = {
        {"北魏永兴二年", "北魏 永兴二年 = 0410-02-20 儒略历 (格里历 0410-02-21) 甲寅日 星期日 至 "
                         "0411-02-08 儒略历 (格里历 0411-02-09) 丁未日 星期三\n"},
        {"东汉元嘉元年", "东汉 元嘉元年 = 0151-02-19 儒略历 (格里历 0151-02-18) 癸酉日 星期四 至 "
                         "0152-02-22 儒略历 (格里历 0152-02-21) 辛巳日 星期一\n"},
        {"西晋大安元年", "西晋 太安元年 = 0303-01-26 儒略历 (格里历 0303-01-27) 丁卯日 星期二 至 "
                         "0303-02-02 儒略历 (格里历 0303-02-03) 甲戌日 星期二\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

TEST(DateConverter, ErasBeginningInsideAMonth) {
    // An era's first and last month can be partial, and the days keep their numbers in the whole
    // month. 景泰八年 ends on 正月二十, 1457-02-14, and 天顺元年 begins on 正月二十一, 1457-02-15, so the first day
    // of an era need not be 初一.
    const Case cases[] = {
        {"武德元年五月二十",
         "唐 武德元年五月二十 = 0618-06-18 儒略历 (格里历 0618-06-21) 甲子日 星期日\n"},
        {"北宋建隆元年正月初五",
         "北宋 建隆元年正月初五 = 0960-02-04 儒略历 (格里历 0960-02-09) 乙巳日 星期六\n"},
        {"天顺元年正月二十一",
         "明 天顺元年正月廿一 = 1457-02-15 儒略历 (格里历 1457-02-24) 丙戌日 星期二\n"},
        {"景泰八年正月二十",
         "明 景泰八年正月二十 = 1457-02-14 儒略历 (格里历 1457-02-23) 乙酉日 星期一\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
    ExpectRefusal({"武德元年五月十九", "唐 武德元年五月始于二十\n"});
}

// Eras not yet proclaimed, or kept on after their regime fell, are named
// as such, and name the days they cover beside the eras in force.
TEST(DateConverter, ErasNotInForceAreMarked) {
    // The mark belongs to days, not to whole eras: 建武元年六月廿一 carries it and 廿二, the day after, does
    // not. A Western day lists marked and unmarked names together, as 1647-02-05 does with three
    // regimes.
    const Case cases[] = {
        {"崇祯二十年", "明 崇祯二十年（沿用或追称） = 1647-02-05 格里历 癸卯日 星期二 至 "
                       "1648-01-24 格里历 丙申日 星期五\n"},
        {"东汉建武元年六月廿一", "东汉 建武元年六月廿一（沿用或追称） = 0025-08-04 儒略历 "
                                 "(格里历 0025-08-02) 戊午日 星期六\n"},
        {"东汉建武元年六月廿二", "东汉 建武元年六月廿二 = 0025-08-05 儒略历 (格里历 0025-08-03) "
                                 "己未日 星期日\n"},
        {"1647-02-05", "明 崇祯二十年正月初一（沿用或追称） 癸卯日\n清 顺治四年正月初一 癸卯日\n"
                       "南明 永历元年正月初一 癸卯日\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// The way a date is written picks the calendar. 八月初十 is lunar and 10月1日 is Western, yet in 民国38年
// both are 1949-10-01, since Republic years add 1911. 初十 makes the date lunar even after a month
// in digits. A bare 1921 runs from 1 January to 31 December, while 民国二年腊月 reaches into January
// 1914.
TEST(DateConverter, LunarStyleAndDigitsOfTheRepublic) {
    const Case cases[] = {
        {"民国三十八年八月初十",
         "民国三十八年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年十月初一",
         "民国三十八年十月初一（农历） = 1949-11-20 格里历 甲寅日 星期日\n"},
        {"民国38年10月1日", "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国元年正月初一", "民国元年正月初一（农历） = 1912-02-18 格里历 甲子日 星期日\n"},
        {"民国二年腊月", "民国二年腊月（农历） = 1913-12-27 格里历 壬午日 星期六 至 "
                         "1914-01-25 格里历 辛亥日 星期日\n"},
        {"公元1949年8月初十", "公元1949年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"公元1949年10月1日", "公元1949年10月1日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"西元1765年4月", "公元1765年4月（公历） = 1765-04-01 格里历 丁巳日 星期一 至 "
                          "1765-04-30 格里历 丙戌日 星期二\n"},
        // Records of the last century leave 公元 out.
        {"1921年5月4日", "公元1921年5月4日（公历） = 1921-05-04 格里历 丁卯日 星期三\n"},
        {"1921年三月初五", "公元1921年三月初五（农历） = 1921-04-12 格里历 乙巳日 星期二\n"},
        {"1921", "公元1921年（公历） = 1921-01-01 格里历 甲子日 星期六 至 "
                 "1921-12-31 格里历 戊辰日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

TEST(DateConverter, TraditionalCharactersReadAsSimplified) {
    // The answer is spelled as the table spells it, not as typed or as read: 光緒 comes back as 光绪.
    // The 乾明 case guards names that simplifying changes, because 乾 becomes 干 on reading and must
    // still find the era and print 乾.
    const Case cases[] = {
        {"光緒二十六年正月初一", "清 光绪二十六年正月初一 = 1900-01-31 格里历 甲辰日 星期三\n"},
        {"萬曆十年九月十八",
         "明 万历十年九月十八 = 1582-10-04 儒略历 (格里历 1582-10-14) 癸酉日 星期四\n"},
        {"民國三十八年八月初十",
         "民国三十八年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"清乾隆叁拾年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        // 乾 alone is read as 干; the table knows its eras by both.
        {"北齊乾明元年二月初一",
         "北齐 乾明元年二月初一 = 0560-03-13 儒略历 (格里历 0560-03-15) 癸未日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

TEST(DateConverter, YearsAndMonthsGiveTheirFirstAndLastDay) {
    // A date without a day answers with a span. October 1582 keeps days 1 to 4 and 15 to 31, 4 +
    // 17 = 21, so it begins in the Julian calendar and ends in the Gregorian one. 乾隆乙酉年 is found
    // by its 干支 and written with its number, 三十年.
    const Case cases[] = {
        {"乾隆乙酉年",
         "清 乾隆三十年 = 1765-01-21 格里历 丁未日 星期一 至 1766-02-08 格里历 庚午日 星期六\n"},
        {"乾隆三十年三月", "清 乾隆三十年三月 = 1765-04-20 格里历 丙子日 星期六 至 "
                           "1765-05-19 格里历 乙巳日 星期日\n"},
        {"公元1765年", "公元1765年（公历） = 1765-01-01 格里历 丁亥日 星期二 至 "
                       "1765-12-31 格里历 辛卯日 星期二\n"},
        // The month of the change of calendar: 21 days.
        {"公元1582年10月",
         "公元1582年10月（公历） = 1582-10-01 儒略历 (格里历 1582-10-11) 庚午日 星期一 至 "
         "1582-10-31 格里历 庚寅日 星期日\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

TEST(DateConverter, WesternDaysNameEveryRegimeInForce) {
    // A plain date is read in the calendar in force on it, so 1368-01-23 is Julian; with 格里历
    // behind it, 1368-01-31 is the same day. The cases around 1949 pin the borders: 1949-09-30 has
    // no 公元 lunar name, 1949-10-01 has both lunar names, and by 1950-02-17 the lunar name of the
    // Republic is gone.
    const Case cases[] = {
        {"1765-04-24",
         "明 崇祯一百三十八年三月初五（沿用或追称） 庚辰日\n清 乾隆三十年三月初五 庚辰日\n"},
        {"1368-01-23", "元 至正二十八年正月初四 乙亥日\n明 洪武元年正月初四 乙亥日\n"},
        {"1368-01-31 格里历", "元 至正二十八年正月初四 乙亥日\n明 洪武元年正月初四 乙亥日\n"},
        {"公元1582-10-15", "明 万历十年九月十九 甲戌日\n"},
        {"1949-10-01", "民国三十八年十月一日（公历） 甲子日\n民国三十八年八月初十（农历） 甲子日\n"
                       "公元1949年八月初十（农历） 甲子日\n"},
        {"1949-09-30",
         "民国三十八年九月三十日（公历） 癸亥日\n民国三十八年八月初九（农历） 癸亥日\n"},
        {"1950-02-17",
         "民国三十九年二月十七日（公历） 癸未日\n公元1950年正月初一（农历） 癸未日\n"},
        {"2026-03-05",
         "民国一百一十五年三月五日（公历） 戊寅日\n公元2026年正月十七（农历） 戊寅日\n"},
        {"1127-06-01", "北宋 靖康二年四月二十（沿用或追称） 己卯日\n西夏 正德元年四月二十 己卯日\n"
                       "金 天会五年四月二十 己卯日\n西辽 延庆四年四月二十 己卯日\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// The double hour after the day is kept with it and shown.
TEST(DateConverter, DoubleHoursAreKeptWithTheDay) {
    // The hour does not move the day: 子时 and 亥时 both stay on 1765-04-24. 刻 in place of 时 is
    // written back as 时, but 午时三刻 is kept whole, and a trailing 生 is dropped. The last cases
    // combine the hour with 日, a blank, traditional characters and a leap month.
    const Case cases[] = {
        {"乾隆三十年三月初五子时",
         "清 乾隆三十年三月初五 子时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五丑时",
         "清 乾隆三十年三月初五 丑时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五寅时",
         "清 乾隆三十年三月初五 寅时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五卯时",
         "清 乾隆三十年三月初五 卯时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五辰时生",
         "清 乾隆三十年三月初五 辰时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五巳时",
         "清 乾隆三十年三月初五 巳时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五午时三刻",
         "清 乾隆三十年三月初五 午时三刻 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五未时",
         "清 乾隆三十年三月初五 未时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五申时",
         "清 乾隆三十年三月初五 申时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五酉时",
         "清 乾隆三十年三月初五 酉时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五戌时",
         "清 乾隆三十年三月初五 戌时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五亥时",
         "清 乾隆三十年三月初五 亥时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五子刻",
         "清 乾隆三十年三月初五 子时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"清乾隆三十年三月初五日 辰時",
         "清 乾隆三十年三月初五 辰时 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"民国三十八年十月一日午时",
         "民国三十八年十月一日（公历） 午时 = 1949-10-01 格里历 甲子日 星期六\n"},
        {"生于道光十二年闰九月廿三日寅时",
         "清 道光十二年闰九月廿三 寅时 = 1832-11-15 格里历 丙申日 星期四\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// The 干支 of the year beside its number, after 岁次, or in its place.
TEST(DateConverter, YearsGivenWithTheirGanZhi) {
    // A 干支 that agrees with the numbered year changes nothing, and the answer shows just the
    // number. 乙酉 alone picks year 30 of 乾隆. One that disagrees is refused, as the refusals of
    // written forms below show.
    const Case cases[] = {
        {"乾隆三十年三月初五日", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"咸丰三年岁次癸丑正月十六日", "清 咸丰三年正月十六 = 1853-02-23 格里历 辛酉日 星期三\n"},
        {"咸丰三年癸丑年正月十六", "清 咸丰三年正月十六 = 1853-02-23 格里历 辛酉日 星期三\n"},
        {"乾隆三十年乙酉三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆乙酉年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"民国三十八年岁次己丑八月初十",
         "民国三十八年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// 农历, 阴历, 夏历 and 旧历 before or after the year, or in brackets after the date.
TEST(DateConverter, CalendarMarksBeforeOrAfterTheYear) {
    // The mark outweighs the way the day is written: 民国三十八年十月一日 alone is 1949-10-01, but with 农历
    // before the month or behind the date it becomes 十月初一, 1949-11-20. For an era date, which is
    // lunar anyway, the mark changes nothing.
    const Case cases[] = {
        {"农历乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年农历三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"乾隆三十年三月初五（农历）", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"阴历1949年八月初十", "公元1949年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"1949年夏历八月初十", "公元1949年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"旧历民国三十八年八月初十",
         "民国三十八年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年农历十月一日",
         "民国三十八年十月初一（农历） = 1949-11-20 格里历 甲寅日 星期日\n"},
        {"民国三十八年十月一日（农历）",
         "民国三十八年十月初一（农历） = 1949-11-20 格里历 甲寅日 星期日\n"},
        {"农历一九四九年八月初十",
         "公元1949年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// 元月, 冬月, 腊月 and 一月, also in a month two rulers shared.
TEST(DateConverter, MonthNamesAlsoInMonthsSplitBetweenRulers) {
    // 冬月 is the eleventh month, 腊月 the twelfth, 元月 and 一月 the first. Which calendar's first month
    // is meant still depends on the day: 元月一日 of 民国三十八年 is 1949-01-01, while 一月初一 is the lunar new
    // year, 1949-01-29.
    const Case cases[] = {
        {"同治十三年腊月初六", "清 同治十三年十二月初六 = 1875-01-13 格里历 乙亥日 星期三\n"},
        {"同治十三年十二月初六", "清 同治十三年十二月初六 = 1875-01-13 格里历 乙亥日 星期三\n"},
        {"宣统三年腊月廿五", "清 宣统三年十二月廿五 = 1912-02-12 格里历 戊午日 星期一\n"},
        {"道光三十年一月十五", "清 道光三十年正月十五 = 1850-02-26 格里历 戊申日 星期二\n"},
        {"道光三十年元月十五", "清 道光三十年正月十五 = 1850-02-26 格里历 戊申日 星期二\n"},
        {"康熙六十一年冬月初一", "清 康熙六十一年十一月初一 = 1722-12-08 格里历 壬午日 星期二\n"},
        {"民国三十八年元月一日",
         "民国三十八年一月一日（公历） = 1949-01-01 格里历 辛卯日 星期六\n"},
        {"民国三十八年一月初一",
         "民国三十八年正月初一（农历） = 1949-01-29 格里历 己未日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// 念 for 廿, 卅, 卌; 载 for 年.
TEST(DateConverter, NumeralsOfTensAndYearsCalledZai) {
    // 念五 and 廿五 are both 25, twenty days after 初五, so 1765-05-14. 卌 is 40 alone and 45 in 卌五. 冬月卅
    // is the thirtieth and last day of a month that began on 1722-12-08. Answers use the usual
    // forms: 廿五, 三十 and 年.
    const Case cases[] = {
        {"乾隆三十年三月念五", "清 乾隆三十年三月廿五 = 1765-05-14 格里历 庚子日 星期二\n"},
        {"乾隆三十年三月廿五", "清 乾隆三十年三月廿五 = 1765-05-14 格里历 庚子日 星期二\n"},
        {"康熙六十一年冬月卅", "清 康熙六十一年十一月三十 = 1723-01-06 格里历 辛亥日 星期三\n"},
        {"乾隆卌年",
         "清 乾隆四十年 = 1775-01-31 格里历 己酉日 星期二 至 1776-02-18 格里历 壬申日 星期日\n"},
        {"乾隆卌五年正月初一", "清 乾隆四十五年正月初一 = 1780-02-05 格里历 庚辰日 星期六\n"},
        {"天宝十四载十一月初九",
         "唐 天宝十四年十一月初九 = 0755-12-16 儒略历 (格里历 0755-12-20) 甲子日 星期二\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// 大清, 皇明, 前清 …, a temple name before the era, 中华民国, 生于 and 卒于.
TEST(DateConverter, DynastyTitlesTempleNamesAndEventWords) {
    // A title or temple name is accepted in front of an era and left out of the answer. 大明三年 is
    // the trap: no era follows 大明, so it must be read as the era of 宋 and not as 明 with a title.
    const Case cases[] = {
        {"大清乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"皇清乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"前清乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"皇明万历十年九月十八",
         "明 万历十年九月十八 = 1582-10-04 儒略历 (格里历 1582-10-14) 癸酉日 星期四\n"},
        {"大明万历十年九月十八",
         "明 万历十年九月十八 = 1582-10-04 儒略历 (格里历 1582-10-14) 癸酉日 星期四\n"},
        {"前明崇祯十七年三月十九", "明 崇祯十七年三月十九 = 1644-04-25 格里历 丁未日 星期一\n"},
        {"清高宗乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"明神宗万历十年九月十八",
         "明 万历十年九月十八 = 1582-10-04 儒略历 (格里历 1582-10-14) 癸酉日 星期四\n"},
        {"中华民国三十八年十月一日",
         "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"中華民國三十八年八月初十",
         "民国三十八年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"生于乾隆三十年三月初五", "清 乾隆三十年三月初五 = 1765-04-24 格里历 庚辰日 星期三\n"},
        {"卒于民国38年10月1日", "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"大明三年", "宋 大明三年 = 0459-02-18 儒略历 (格里历 0459-02-19) 己巳日 星期三 至 "
                     "0460-02-07 儒略历 (格里历 0460-02-08) 癸亥日 星期日\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// The Republic counted in the Gregorian calendar: a day written "N日" is a Gregorian one unless
// marked or written 初五, 廿三.
TEST(DateConverter, RepublicAndCommonEraDaysWrittenNRiAreGregorian) {
    // Here 日 decides: 八月十五日 is 1949-08-15, and 八月十五 without it is the lunar day, 1949-10-06. 号
    // counts as 日, and so does a day in digits with nothing behind it, as in 10月1. 初十 stays lunar
    // even when the year and month are in digits.
    const Case cases[] = {
        {"一九五二年八月二十日", "公元1952年8月20日（公历） = 1952-08-20 格里历 戊戌日 星期三\n"},
        {"一九五二年", "公元1952年（公历） = 1952-01-01 格里历 丙午日 星期二 至 1952-12-31 格里历 "
                       "辛亥日 星期三\n"},
        {"二〇〇五年十月一日", "公元2005年10月1日（公历） = 2005-10-01 格里历 戊午日 星期六\n"},
        {"公元一九四九年十月一日", "公元1949年10月1日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年十月一日",
         "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年十月一号",
         "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年10月1", "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年十月1日", "民国三十八年十月一日（公历） = 1949-10-01 格里历 甲子日 星期六\n"},
        {"民国三十八年八月十五日",
         "民国三十八年八月十五日（公历） = 1949-08-15 格里历 丁丑日 星期一\n"},
        {"民国三十八年八月十五",
         "民国三十八年八月十五（农历） = 1949-10-06 格里历 己巳日 星期四\n"},
        {"民国三十八年十月初一",
         "民国三十八年十月初一（农历） = 1949-11-20 格里历 甲寅日 星期日\n"},
        {"民国一百一十五年三月五日",
         "民国一百一十五年三月五日（公历） = 2026-03-05 格里历 戊寅日 星期四\n"},
        {"公元1949年8月初十", "公元1949年八月初十（农历） = 1949-10-01 格里历 甲子日 星期六\n"},
    };
    for (const Case& c : cases)
        ExpectAnswers(c);
}

// No year, a year before the tables, a 干支 or ruler that does not fit, a
// day the month lacks; an unknown era as it was typed.
TEST(DateConverter, RefusalsOfWrittenFormsSayWhatIsWrong) {
    // An unknown era or a date without a year is quoted as typed, so 宋萬曆 keeps its traditional
    // characters; a known era is quoted in the table's spelling. Where the 干支 does not fit, the
    // message names the right one: 乾隆三十年 is 乙酉, not 丙戌. A ruler in front of an era must have used
    // it, so 清圣祖 with 乾隆 is refused.
    const Case refusals[] = {
        {"三月初五", "三月初五：没有年份\n"},
        {"臘月", "臘月：没有年份\n"},
        {"腊月廿三", "腊月廿三：没有年份\n"},
        {"生于三月初五辰时", "生于三月初五辰时：没有年份\n"},
        {"公元前100年", "公元前100年：历表从公元25年开始\n"},
        {"西元前1年三月", "西元前1年三月：历表从公元25年开始\n"},
        {"公元10年三月初五", "公元10年：历表从公元25年开始\n"},
        {"乾隆三十年丙戌三月初五", "清 乾隆三十年是乙酉年，不是丙戌年\n"},
        {"咸丰三年岁次甲子", "清 咸丰三年是癸丑年，不是甲子年\n"},
        {"民国三十八年庚寅", "民国三十八年是己丑年，不是庚寅年\n"},
        {"清圣祖乾隆三十年三月初五", "乾隆不是清圣祖的年号\n"},
        {"大清乾隆八十年", "清 乾隆只有六十年\n"},
        {"乾隆三十年四月三十", "清 乾隆三十年四月只有二十九天\n"},
        {"同治十三年腊月三十", "清 同治十三年十二月只有二十九天\n"},
        {"宋萬曆三年", "没有“宋萬曆”这个年号\n"},
        {"大宋乾隆三年", "没有“大宋乾隆”这个年号\n"},
        {"乾天三年", "没有“乾天”这个年号\n"},
        {"皇宋乾隆三年", "没有“皇宋乾隆”这个年号\n"},
        {"咸丰甲子年三月", "清 咸丰年间没有甲子年（元年是辛亥年，十一年是辛酉年）\n"},
    };
    for (const Case& c : refusals)
        ExpectRefusal(c);
}

// Every tenth day of the table named in every regime reads back, as text,
// as that day.
TEST(DateConverter, NamesOfADayReadBackAsThatDay) {
    const DateConverter converter(ShippedCalendar());
    // The sweep ends at 1912-02-17, the day before the modern lunar months begin. It takes one day
    // in ten because each name found is parsed and converted again as text.
    for (int32_t jdn = 1730178; jdn <= 2419450; jdn += 10) {
        const DateConversion names = converter.NamesOf(jdn);
        for (const DateAnswer& name : names.answers) {
            const DateConversion back = converter.Convert(name.name);
            // One matching answer is enough, because a shared era name may bring back other
            // regimes too. The match must have the same name and be exactly this one day, not a
            // span that contains it.
            const bool found =
                std::any_of(back.answers.begin(), back.answers.end(), [&](const DateAnswer& a) {
                    return a.name == name.name && a.firstJdn == jdn && a.lastJdn == jdn;
                });
            ASSERT_TRUE(found) << name.name.toStdString() << " " << jdn << " "
                               << DateLines::Of(back).join(QLatin1Char('|')).toStdString()
                               << back.refusals.join(QLatin1Char('|')).toStdString();
        }
    }
}

// Every day from 25 to 1912, at the level of the table: each regime's name
// of the day is that day.
TEST(DateConverter, EveryDayOfTheEraTableComesBack) {
    const EraConverter eras(ShippedCalendar());
    std::vector<EraDay> days;
    int named = 0;
    // Works on EraDay values without reading any text, so a failure here lies in the table or its
    // day arithmetic and not in the parser. That also lets it visit every day instead of one in
    // ten.
    for (int32_t jdn = 1730178; jdn <= 2419450; ++jdn) {
        days.clear();
        eras.DatesOn(jdn, days);
        for (const EraDay& day : days)
            ASSERT_EQ(eras.JdnOf(day), jdn) << eras.Name(day).toStdString();
        // Counts days with at least one regime, however many share it. The round trip alone would
        // pass over a day that yields no name, so the total is what catches a hole in the table:
        // 689,273 days less 5 is 689,268.
        named += days.empty() ? 0 : 1;
    }
    // 0618-06-13 … 06-17 alone has no regime.
    EXPECT_EQ(named, 2419450 - 1730178 + 1 - 5);
}

} // namespace
