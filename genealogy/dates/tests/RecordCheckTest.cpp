#include "RecordCheck.h"

#include "CodePage.h"
#include "DataCheck.h"
#include "FamilyTreeModel.h"
#include "GbText.h"
#include "GenealogyDatabase.h"
#include "PersonDatabase.h"
#include "PersonRecordStore.h"
#include "PersonStore.h"
#include "RecordDates.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A spouse known by one name, "陈氏".
PersonSpouse Spouse(const char* role, const char* name, const char* birth, const char* death = "") {
    return {QString::fromUtf8(role),  QString::fromUtf8(name),  {}, {},
            QString::fromUtf8(birth), QString::fromUtf8(death), {}, {}};
}

// A person of the fixture: name, dates of the row, and the fuller record.
struct Person {
    const char* name;
    qint32 parent; // 0 at the top
    const char* birth;
    const char* death;
    PersonSex sex;
    std::optional<int> mother;
    std::vector<PersonSpouse> spouses;
};

// Persons added with their rows and records in a real encrypted database,
// and the 字辈诗 "德永" from the second generation.
struct CheckFixture : testing::Test {
    QTemporaryDir folder;
    FamilyTreeModel tree;
    CGenealogyDatabase db;
    std::unique_ptr<RecordDates> dates = RecordDates::Load(QStringLiteral(CALENDAR_FILE));
    std::vector<TreeNode*> nodes{nullptr}; // by person id

    void SetUp() override {
        ASSERT_NE(dates, nullptr);
        std::ignore = OpenPersonDatabase(db, folder.filePath(QStringLiteral("g.mdb")), "plume");
        ASSERT_TRUE(db.m_connection.IsOpen());
        ASSERT_TRUE(
            PersonRecordStore::SaveGenealogy(db.m_connection, {QStringLiteral("德永"), 2, {}}));
    }

    // Adds `person` as the next person id, under the node of `person.parent`.
    TreeNode* Add(const Person& person) {
        const auto personId = qint32(nodes.size());
        TreeNode* node = tree.InsertNode(Gb(person.name),
                                         person.parent ? nodes.at(size_t(person.parent)) : nullptr);
        node->personId = personId;
        nodes.push_back(node);
        PersonFields none;
        PersonFields shown;
        shown.birth = Gb(person.birth);
        shown.death = Gb(person.death);
        EXPECT_EQ(CPersonStore::Save(db.m_connection, personId, none, shown),
                  CPersonStore::SaveOutcome::Inserted);
        PersonRecord record;
        record.sex = person.sex;
        record.mother = person.mother;
        record.spouses = person.spouses;
        EXPECT_TRUE(PersonRecordStore::Save(db.m_connection, personId, record));
        return node;
    }

    // "林德丙: 生于母亲陈氏去世以后" for each person found, in tree order.
    std::vector<std::string> Lines() {
        tree.RelabelBelow(nullptr);
        const std::optional<std::vector<DateConflict>> found =
            DataCheck::Run(tree.Root(), db.m_connection, *dates);
        EXPECT_TRUE(found.has_value());
        std::vector<std::string> lines;
        for (const DateConflict& finding : found.value_or(std::vector<DateConflict>{}))
            lines.push_back(codepage::ToUtf8(finding.node->BareLabel()) + ": " +
                            finding.reasons.toStdString());
        return lines;
    }
};

// 林文远 (1765–1830) with four wives, his sons and daughters by them, and
// 孙壬, whose wife and son have dates of an era name two regimes used.
struct RecordCheckTest : CheckFixture {
    void SetUp() override {
        CheckFixture::SetUp();
        const PersonSex man = PersonSex::Male;
        const PersonSex woman = PersonSex::Female;
        const Person persons[] = {
            {"林文远",
             0,
             "乾隆三十年",
             "道光十年",
             man,
             {},
             {Spouse("原配", "陈氏", "乾隆三十二年", "嘉庆五年"),
              Spouse("继配", "王氏", "乾隆二十年"),
              Spouse("侧室", "李氏", "道光十五年"), // born after her husband's death
              Spouse("", "赵氏", "不详")}},
            {"林德乙", 1, "乾隆四十年", "", man, 0, {}},  // the mother was 8
            {"林德丙", 1, "嘉庆八年", "", man, 0, {}},    // born after the mother's death
            {"林德丁", 1, "嘉庆十年", "", man, 1, {}},    // the mother was 50
            {"林德戊", 1, "道光元年", "", man, 1, {}},    // the mother was 66
            {"林己", 1, "乾隆三十七年", "", man, {}, {}}, // no mother named: the first wife
            {"林德庚", 1, "嘉庆元年", "", man, 3, {}},    // the mother's birth unknown
            {"林氏子", 1, "嘉庆十二年", "", woman, 1, {Spouse("", "林某", "嘉庆十年", "道光元年")}},
            {"林氏丑", 1, "嘉庆十五年", "", woman, 1, {}}, // 54 or 55: not certain; no 适
            {"林氏寅", 1, "道光五年", "", woman, {}, {Spouse("", "黄某", "", "道光三年")}},
            {"林某", 1, "", "", PersonSex::Unknown, {}, {}},
            {"林德辰", 1, "嘉庆二年", "", man, 7, {}}, // a mother the father does not have
            {"孙壬", 0, "", "", man, {}, {Spouse("", "周氏", "太平二年")}},
            {"孙德癸", 13, "太平三年", "", man, 0, {}}, // read in neither regime
        };
        for (const Person& person : persons)
            Add(person);
    }
};

// "吴：公元257年或北燕：公元410年": the readings of an era name several
// regimes used, as the date check lists them.
std::string Readings(std::initializer_list<std::pair<const char*, int>> readings) {
    std::string text;
    for (const auto& [regime, year] : readings)
        text += (text.empty() ? "" : "或") + std::string(regime) + "：公元" + std::to_string(year) +
                "年";
    return text;
}

TEST_F(RecordCheckTest, MothersWivesAndGenerationCharactersAreCheckedWithTheDates) {
    ASSERT_TRUE(dates->Read(QStringLiteral("太平三年")).IsAmbiguous());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "林文远: 侧室李氏生于本人去世以后",
                           "林德乙: 生时父亲不满12岁；生时母亲陈氏不满14岁",
                           "林德丙: 生于母亲陈氏去世以后",
                           "林德戊: 生时母亲王氏已过55岁",
                           "林己: 生时父亲不满12岁；生时母亲不满12岁；名中无字辈“德”",
                           "林氏寅: 生于丈夫黄某去世以后",
                           // Their eras stay undecided: the date check lists them,
                           // and no finding of a mother or a wife comes of them.
                           "孙壬: 配偶诞辰：年号有几种读法，" +
                               Readings({{"吴", 257}, {"北燕", 410}, {"梁", 557}, {"辽", 1022}}),
                           "孙德癸: 诞辰：年号有几种读法，" +
                               Readings({{"吴", 258}, {"北燕", 411}, {"辽", 1023}}),
                       }));
}

// Each rule on its own, over a family of a father, his wife and their
// son: the wife's dates, the son's birth and what is found of the son.
TEST_F(CheckFixture, EachRuleSpeaksOnlyOfWhatIsCertain) {
    const struct {
        const char* wifeBirth;
        const char* wifeDeath;
        const char* sonBirth;
        const char* found; // of the son; empty: nothing
    } cases[] = {
        {"1800-03-01", "", "1814-02-27", "生时母亲吴氏不满14岁"},
        {"1800-03-01", "", "1814-03-02", ""}, // just 14
        {"1800-03-01", "", "1855-03-03", "生时母亲吴氏已过55岁"},
        {"1800-03-01", "", "1855-02-27", ""}, // not yet 55
        {"公元1800年", "", "公元1814年", ""}, // a year alone: 13 or 14
        {"公元1800年", "", "公元1813年", "生时母亲吴氏不满14岁"},
        {"1790-01-01", "1820-05-01", "1820-05-02", "生于母亲吴氏去世以后"},
        {"1790-01-01", "1820-05-01", "1820-05-01", ""}, // born the day she died
        {"1790-01-01", "公元1820年", "1820-12-30", ""}, // within the year of her death
        {"1790-01-01", "看不懂", "1830-01-01", ""},
        {"1790-02-30", "", "1795-01-01", ""}, // no such day: told of her, not asked
    };
    for (const auto& c : cases) {
        const qint32 father = qint32(nodes.size());
        Add({"王德甲",
             0,
             "1770-01-01",
             "1880-01-01",
             PersonSex::Male,
             {},
             {Spouse("", "吴氏", c.wifeBirth, c.wifeDeath)}});
        const TreeNode* son = Add({"王德乙", father, c.sonBirth, "", PersonSex::Male, 0, {}});
        tree.RelabelBelow(nullptr);
        const std::optional<std::vector<DateConflict>> findings =
            DataCheck::Run(tree.Root(), db.m_connection, *dates);
        ASSERT_TRUE(findings.has_value());
        std::vector<std::string> found;
        for (const DateConflict& finding : *findings) {
            if (finding.node == son)
                found.push_back(finding.reasons.toStdString());
        }
        EXPECT_EQ(found, *c.found ? std::vector<std::string>{c.found} : std::vector<std::string>{})
            << c.wifeBirth << " " << c.wifeDeath << " " << c.sonBirth;
    }
}

} // namespace
