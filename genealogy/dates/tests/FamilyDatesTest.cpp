#include "FamilyDates.h"

#include "GbText.h"
#include "RecordDates.h"
#include "ShippedDates.h"
#include "TreeItemList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// One genealogy of three families and two persons alone, by person id:
// a 明 family (20 → 21 → 22), a 辽 one (30 → 31) and a 清 one (40 → 41);
// 50 and 51 have no kin.  Its certain era dates are of 清 (twice), 明 and 辽.
struct Person {
    qint32 id;
    qint32 father; // 0: none
    const char* birth;
};
constexpr Person kPersons[] = {
    {20, 0, "洪武三年"},  {21, 20, "永乐三年正月初一"}, {22, 21, "正德元年"},
    {30, 0, "统和十年"},  {31, 30, "太平二年"},         {40, 0, "乾隆三十年三月初五"},
    {41, 40, "嘉庆五年"}, {50, 0, "建武二年"},          {51, 0, "永乐三年"},
};

FamilyDates Read(const QStringList& regimes) {
    std::unordered_map<qint32, PersonFields> records;
    std::vector<std::pair<qint32, qint32>> fatherAndChild;
    for (const Person& person : kPersons) {
        records[person.id].birth = Gb(person.birth);
        if (person.father != 0)
            fatherAndChild.emplace_back(person.father, person.id);
    }
    return FamilyDates(ShippedDates(), records, fatherAndChild, regimes);
}

std::string BirthOf(const FamilyDates& family, qint32 personId) {
    return family.Of(personId)->birth.meaning.toStdString();
}

// A 明 family's 永乐 and 正德 are 明's, though 前凉 and 西夏 used them
// too; a 辽 family's 太平 is 辽's by the father's days; 清's dates are of
// 清 alone.  A person alone is read in the regimes the dates give.
TEST(FamilyDatesTest, EachFamilyReadsItsSharedErasInItsOwnTime) {
    const FamilyDates family = Read({});
    EXPECT_EQ(family.Regimes(),
              (QStringList{QStringLiteral("清"), QStringLiteral("明"), QStringLiteral("辽")}));
    EXPECT_EQ(BirthOf(family, 21), "公元1405年1月31日（儒略历）");
    EXPECT_EQ(BirthOf(family, 22), "公元1506年");
    EXPECT_EQ(BirthOf(family, 31), "公元1022年");
    EXPECT_EQ(BirthOf(family, 41), "公元1800年");
    EXPECT_EQ(BirthOf(family, 51), "公元1405年");
    EXPECT_TRUE(family.Of(21)->birth.IsCertain());
    // 建武 was none of those regimes' era: every reading stays.
    const RecordDate& alone = family.Of(50)->birth;
    EXPECT_TRUE(alone.IsAmbiguous());
    EXPECT_FALSE(alone.IsCertain());
    EXPECT_TRUE(alone.meaning.startsWith(QStringLiteral("东汉：公元26年或")))
        << BirthOf(family, 50);
    EXPECT_EQ(family.Of(99), nullptr);
}

// The regimes set replace the guess; the kin's days still come first.
TEST(FamilyDatesTest, TheRegimesSetReplaceTheGuessedOnes) {
    const FamilyDates family = Read({QStringLiteral("清")});
    EXPECT_EQ(family.Regimes(), QStringList{QStringLiteral("清")});
    EXPECT_TRUE(family.Of(51)->birth.IsAmbiguous());
    EXPECT_EQ(BirthOf(family, 51), "前凉：公元348年或明：公元1405年");
    EXPECT_EQ(BirthOf(family, 21), "公元1405年1月31日（儒略历）");
    EXPECT_EQ(BirthOf(family, 31), "公元1022年");
}

// What another date typed for 21 would be read in: his father's and his
// son's certain days, in the regimes.
TEST(FamilyDatesTest, ThePersonsContextHoldsTheKinsCertainDays) {
    const FamilyDates family = Read({});
    const DateContext context = family.ContextOf(21);
    EXPECT_EQ(context.regimes, family.Regimes());
    EXPECT_EQ(context.nearDays.size(), 3U); // his own, 洪武三年's and 正德元年's first days
    EXPECT_EQ(ShippedDates().Read(Gb("正德十年"), context).meaning, QStringLiteral("公元1515年"));
}

// The same genealogy as a list of nodes in pre-order, as the tools and
// the exports read it, gives its kin the same way.
TEST(FamilyDatesTest, AListOfNodesGivesTheKinAsTheTreeDoes) {
    const struct {
        qint32 id;
        quint16 children;
    } nodes[] = {{20, 1}, {21, 1}, {22, 0}, {30, 1}, {31, 0}, {40, 1}, {41, 0}, {50, 0}, {51, 0}};
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(int(std::size(nodes))));
    list.count = quint16(std::size(nodes));
    list.entries[0].childCount = 5;
    std::unordered_map<qint32, PersonFields> records;
    for (size_t i = 0; i < std::size(nodes); ++i) {
        list.entries[i + 1].personId = nodes[i].id;
        list.entries[i + 1].childCount = nodes[i].children;
    }
    for (const Person& person : kPersons)
        records[person.id].birth = Gb(person.birth);
    const FamilyDates fromList(ShippedDates(), list, records, {});
    const FamilyDates fromPairs = Read({});
    for (const Person& person : kPersons)
        EXPECT_EQ(BirthOf(fromList, person.id), BirthOf(fromPairs, person.id)) << person.id;
    EXPECT_EQ(fromList.ContextOf(21).nearDays.size(), 3U);
}

TEST(FamilyDatesTest, TypedRegimesAreReadAsTheCalendarSpellsThem) {
    QStringList unknown;
    EXPECT_EQ(FamilyDates::ParseRegimes(QStringLiteral(" 明、清，後趙 大秦；明"), ShippedDates(),
                                        unknown),
              (QStringList{QStringLiteral("明"), QStringLiteral("清"), QStringLiteral("后赵")}));
    EXPECT_EQ(unknown, QStringList{QStringLiteral("大秦")});
    unknown.clear();
    EXPECT_EQ(FamilyDates::ParseRegimes(QString(), ShippedDates(), unknown), QStringList());
    EXPECT_TRUE(unknown.isEmpty());
}

} // namespace
