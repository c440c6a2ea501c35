#include "Anniversaries.h"

#include "FamilyTreeModel.h"
#include "GbText.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "RecordDates.h"
#include "ShippedDates.h"
#include "WesternCalendar.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

int32_t Day(const char* iso) {
    return static_cast<int32_t>(
        QDate::fromString(QString::fromLatin1(iso), Qt::ISODate).toJulianDay());
}

std::vector<std::string> LinesFor(const char* birth, const char* death, const char* today,
                                  int days) {
    PersonFields fields;
    fields.birth = Gb(birth);
    fields.death = Gb(death);
    const std::vector<Anniversary> found = Anniversaries::Find(
        {{7, QStringLiteral("林德厚")}}, {{7, fields}}, ShippedDates(), Day(today), days);
    std::vector<std::string> lines;
    for (const Anniversary& anniversary : found) {
        EXPECT_EQ(anniversary.personId, 7);
        lines.push_back(anniversary.line.toStdString());
    }
    return lines;
}

struct Case {
    const char* birth;
    const char* death;
    const char* today;
    int days;
    std::vector<std::string> lines;
};

// The expected days are the modern lunar calendar's, as Convert names them.
const Case kCases[] = {
    // A lunar day recurs on this year's lunar month and day.
    {"道光十二年三月初五",
     "",
     "2027-04-01",
     30,
     {"林德厚 诞辰 三月初五 = 2027-04-11 星期日 195周年"}},
    // Today counts; the day `days` on does not.
    {"道光十二年三月初五",
     "",
     "2027-04-11",
     30,
     {"林德厚 诞辰 三月初五 = 2027-04-11 星期日 195周年"}},
    {"道光十二年三月初五", "", "2027-04-12", 30, {}},
    {"道光十二年三月初五", "", "2027-03-12", 30, {}},
    {"道光十二年三月初五",
     "",
     "2027-03-13",
     30,
     {"林德厚 诞辰 三月初五 = 2027-04-11 星期日 195周年"}},
    // A Western day recurs on its Western month and day; a death says 逝世.
    {"", "1900-04-20", "2027-04-01", 30, {"林德厚 逝世 4月20日 = 2027-04-20 星期二 127周年"}},
    // A Julian day keeps the month and day written.
    {"1500-04-20", "", "2027-04-01", 30, {"林德厚 诞辰 4月20日 = 2027-04-20 星期二 527周年"}},
    // 2月29日 falls on the 28th in a common year.
    {"1896-02-29", "", "2027-02-20", 30, {"林德厚 诞辰 2月29日 = 2027-02-28 星期日 131周年"}},
    // 2027's 三月 has 29 days: 三十 falls on 廿九.
    {"道光十四年三月三十",
     "",
     "2027-05-01",
     30,
     {"林德厚 诞辰 三月三十 = 2027-05-05 星期三 193周年"}},
    // No 闰四月 in 2027: the plain 四月.
    {"嘉庆五年闰四月初十",
     "",
     "2027-05-01",
     30,
     {"林德厚 诞辰 闰四月初十 = 2027-05-15 星期六 227周年"}},
    // 2028 has a 闰五月: the leap month, not the plain one a month before.
    {"公元2009年闰五月初十", "", "2028-05-25", 30, {}},
    {"公元2009年闰五月初十",
     "",
     "2028-06-25",
     30,
     {"林德厚 诞辰 闰五月初十 = 2028-07-02 星期日 19周年"}},
    // 腊月 of the lunar year before falls in January; the years count lunar years.
    {"乾隆三十年腊月初八",
     "",
     "2027-01-04",
     30,
     {"林德厚 诞辰 腊月初八 = 2027-01-15 星期五 261周年"}},
    // Both days, by day.
    {"道光十二年三月初五",
     "1900-04-03",
     "2027-04-01",
     30,
     {"林德厚 逝世 4月3日 = 2027-04-03 星期六 127周年",
      "林德厚 诞辰 三月初五 = 2027-04-11 星期日 195周年"}},
    // A day not yet a year old, a year, a month, an unread text: nothing.
    {"2027-04-05", "", "2027-04-01", 30, {}},
    {"乾隆三十年", "道光十二年三月", "2027-04-01", 365, {}},
    {"不详", "", "2027-04-01", 30, {}},
};

TEST(AnniversariesTest, DaysComeRoundInTheCalendarTheyWereWrittenIn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.birth) + " / " + c.death + " from " + c.today);
        EXPECT_EQ(LinesFor(c.birth, c.death, c.today, c.days), c.lines);
    }
}

// 林甲 and his son 林乙 in a real encrypted database, 林甲 shown again
// below his son.
struct AnniversariesOfATree : testing::Test {
    QTemporaryDir folder;
    CGenealogyDatabase db;
    FamilyTreeModel tree;

    void SetUp() override {
        std::ignore = OpenPersonDatabase(db, folder.filePath(QStringLiteral("g.mdb")), "plume");
        ASSERT_TRUE(db.m_connection.IsOpen());
        TreeNode* father = tree.InsertNode(Gb("林甲"), nullptr);
        father->personId = 1;
        TreeNode* son = tree.InsertNode(Gb("林乙"), father);
        son->personId = 2;
        TreeNode* again = tree.InsertNode(Gb("林甲"), son);
        again->personId = 1;
    }
    void Store(qint32 id, const char* birth) {
        PersonFields none;
        PersonFields shown;
        shown.birth = Gb(birth);
        ASSERT_EQ(CPersonStore::Save(db.m_connection, id, none, shown),
                  CPersonStore::SaveOutcome::Inserted);
    }
    std::vector<std::string> LinesFrom(const char* today) {
        const std::optional<std::vector<Anniversary>> found =
            Anniversaries::Run(tree.Root(), db.m_connection, ShippedDates(), Day(today), 30);
        EXPECT_TRUE(found);
        std::vector<std::string> lines;
        for (const Anniversary& anniversary : found.value_or(std::vector<Anniversary>{}))
            lines.push_back(anniversary.line.toStdString());
        return lines;
    }
};

// Each person once, in tree order, ordered by day.
TEST_F(AnniversariesOfATree, ThePersonsOfATreeAreListedByDay) {
    Store(1, "道光十二年三月初五");
    Store(2, "1900-04-03");
    EXPECT_EQ(LinesFrom("2027-04-01"),
              (std::vector<std::string>{"林乙 诞辰 4月3日 = 2027-04-03 星期六 127周年",
                                        "林甲 诞辰 三月初五 = 2027-04-11 星期日 195周年"}));
}

// 永乐 was 前凉's era too: alone it counts no years, near a 明 father it
// is 明's.
TEST_F(AnniversariesOfATree, AnEraNameOfSeveralRegimesCountsInTheFamilysTime) {
    EXPECT_EQ(LinesFor("永乐三年正月初一", "", "2027-02-01", 30), std::vector<std::string>{});
    Store(1, "洪武三年");
    Store(2, "永乐三年正月初一");
    EXPECT_EQ(LinesFrom("2027-02-01"),
              std::vector<std::string>{"林乙 诞辰 正月初一 = 2027-02-06 星期六 622周年"});
}

} // namespace
