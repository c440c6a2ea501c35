#include "DateCheck.h"

#include "CodePage.h"
#include "DataCheck.h"
#include "DateConflictModel.h"
#include "FamilyTreeModel.h"
#include "GbText.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "RecordDates.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// 甲 and his children 乙 … 庚, and 辛 at the top level; their records in a
// real encrypted database.
struct DateCheckTest : testing::Test {
    QTemporaryDir folder;
    FamilyTreeModel tree;
    CGenealogyDatabase db;
    std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));

    // A failed ASSERT here keeps the test body from running, so the tests may dereference `dates`
    // and use the connection unchecked.
    void SetUp() override {
        ASSERT_NE(dates, nullptr);
        std::ignore = OpenPersonDatabase(db, folder.filePath(QStringLiteral("g.mdb")), "plume");
        ASSERT_TRUE(db.m_connection.IsOpen());
        TreeNode* jia = Add("甲", nullptr, 1);
        // Born in 1765, died in 1830, wife born in 1770: the children below are measured against
        // these years. 乙, born in 1775, gives 1775 - 1765 = 10 for the father and 1775 - 1770 = 5
        // for the mother, both under 12.
        Store(1, "乾隆三十年三月初五", "道光十年", "乾隆三十五年");
        Add("乙", jia, 2);
        Store(2, "乾隆四十年", "", ""); // the father was 10, the mother 5
        Add("丙", jia, 3);
        Store(3, "道光十五年", "", ""); // five years after the father's death
        Add("丁", jia, 4);
        Store(4, "嘉庆元年", "乾隆六十年", ""); // died before being born
        Add("戊", jia, 5);
        Store(5, "嘉庆五年", "乾隆三十年二月三十", ""); // a month of 29 days
        Add("己", jia, 6);
        // 1831 against the father's death in 1830 is still allowed, and 不详 is no date at all, so 己
        // must not appear among the results.
        Store(6, "道光十一年", "不详", ""); // within a year of the father's death
        Add("庚", jia, 7);                  // no record
        Add("辛", nullptr, 8);
        Store(8, "1900-01-31", "公元1960年", "公元1910年",
              "公元1905年"); // the spouse died before being born
        tree.RelabelBelow(nullptr);
    }

    TreeNode* Add(const char* name, TreeNode* parent, qint32 personId) {
        TreeNode* node = tree.InsertNode(Gb(name), parent);
        node->personId = personId;
        return node;
    }
    // Each record also gets a place name as the spouse's burial. No expected line mentions it, so
    // a text that is no date must not count as a conflict there.
    void Store(qint32 personId, const char* birth, const char* death, const char* spouseBirth,
               const char* spouseDeath = "") {
        PersonFields none;
        PersonFields shown;
        shown.birth = Gb(birth);
        shown.death = Gb(death);
        shown.spouseBirth = Gb(spouseBirth);
        shown.spouseDeath = Gb(spouseDeath);
        shown.spouseBurial = Gb("福州鼓山");
        std::ignore = CPersonStore::Save(db.m_connection, personId, none, shown);
    }
};

std::vector<std::string> Lines(const std::vector<DateConflict>& conflicts) {
    std::vector<std::string> lines;
    lines.reserve(conflicts.size());
    for (const DateConflict& conflict : conflicts)
        lines.push_back(codepage::ToUtf8(conflict.node->BareLabel()) + ": " +
                        conflict.reasons.toStdString());
    return lines;
}

TEST_F(DateCheckTest, EveryPersonWhoseDatesConflictIsFoundInTreeOrder) {
    const std::optional<std::vector<DateConflict>> conflicts =
        DataCheck::Run(tree.Root(), db.m_connection, *dates);
    ASSERT_TRUE(conflicts.has_value());
    const std::vector<std::string> lines = Lines(*conflicts);
    ASSERT_EQ(lines.size(), 5U) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "乙: 生时父亲不满12岁；生时母亲不满12岁");
    EXPECT_EQ(lines[1], "丙: 生于父亲去世一年以后");
    EXPECT_EQ(lines[2], "丁: 逝辰早于诞辰");
    EXPECT_EQ(lines[3].rfind("戊: 逝辰：", 0), 0U) << lines[3];
    EXPECT_EQ(lines[4], "辛: 配偶逝辰早于诞辰");
}

// 永乐 was also 前凉's era and 太平 also 吴's, both first in table order: a
// son of a 明 father and one of a 辽 father are read in their fathers' times.
TEST_F(DateCheckTest, AnEraNameOfSeveralRegimesIsReadInTheFamilysTime) {
    ASSERT_TRUE(dates->Read(Gb("永乐三年")).IsAmbiguous());
    ASSERT_TRUE(dates->Read(Gb("太平二年")).IsAmbiguous());
    TreeNode* ming = Add("壬", nullptr, 9);
    Store(9, "洪武三年", "", "");
    Add("癸", ming, 10);
    Store(10, "永乐三年", "", "");
    TreeNode* liao = Add("子", nullptr, 11);
    Store(11, "统和十年", "", "");
    Add("丑", liao, 12);
    Store(12, "太平二年", "", "");
    const std::optional<std::vector<DateConflict>> conflicts =
        DataCheck::Run(tree.Root(), db.m_connection, *dates);
    ASSERT_TRUE(conflicts.has_value());
    EXPECT_EQ(Lines(*conflicts).size(), 5U) << ::testing::PrintToString(Lines(*conflicts));
}

// Set to 明、清, the genealogy reads 壬's 永乐 as 明's; 癸's 建武 is neither's,
// and nothing else tells its regime: it is listed with its readings.
// Without the setting the dates, all of 清, read 壬's 永乐 as nobody's.
TEST_F(DateCheckTest, ADateOfSeveralReadingsIsListedUnlessTheGenealogysRegimesTellIt) {
    Add("壬", nullptr, 9);
    Store(9, "永乐三年", "", "");
    Add("癸", nullptr, 10);
    Store(10, "建武二年", "", "");
    GenealogyRecord genealogy;
    genealogy.dateRegimes = {QStringLiteral("明"), QStringLiteral("清")};
    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(db.m_connection, genealogy));
    std::vector<std::string> lines =
        Lines(DataCheck::Run(tree.Root(), db.m_connection, *dates).value());
    ASSERT_EQ(lines.size(), 6U) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[5].rfind("癸: 诞辰：年号有几种读法，东汉：公元26年或", 0), 0U) << lines[5];

    ASSERT_TRUE(PersonRecordStore::SaveGenealogy(db.m_connection, GenealogyRecord{}));
    lines = Lines(DataCheck::Run(tree.Root(), db.m_connection, *dates).value());
    ASSERT_EQ(lines.size(), 7U) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[5], "壬: 诞辰：年号有几种读法，前凉：公元348年或明：公元1405年");
}

TEST_F(DateCheckTest, TheListShowsEachPersonWithTheReasonsAndTheAncestors) {
    DateConflictModel model(DataCheck::Run(tree.Root(), db.m_connection, *dates).value());
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.NodeAt(1)->BareLabel(), Gb("丙"));
    EXPECT_EQ(model.NodeAt(5), nullptr);
    EXPECT_EQ(model.data(model.index(1, DateConflictModel::NameColumn)), QStringLiteral("[2世]丙"));
    EXPECT_EQ(model.data(model.index(1, DateConflictModel::FieldColumn)),
              QStringLiteral("生于父亲去世一年以后"));
    EXPECT_EQ(model.data(model.index(1, DateConflictModel::ChainColumn)),
              QStringLiteral("[2世]丙→[1世]甲"));
}

TEST_F(DateCheckTest, RecordsThatCannotBeReadGiveNoList) {
    CGenealogyDatabase closed;
    EXPECT_FALSE(DataCheck::Run(tree.Root(), closed.m_connection, *dates).has_value());
}

} // namespace
