/*
 * Checks the kinship functions against one small clan, built afresh by each test that needs it:
 * ranks, node keys, inherited branches, children grouped by mother, relation words and lineage
 * phrases. The tree gives the order of birth and who stands under whom, while the records give
 * sex, branch and mother, so a test can change a record and ask again. Person 5 has two nodes,
 * which lets the tests tell a person from a place in the tree.
 */
#include "ChildrenByMother.h"
#include "InheritedBranch.h"
#include "LineagePhrase.h"
#include "SiblingRank.h"
#include "TreeNodeKeys.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "GbText.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// 祖 (1) with his sons 文远 (2) and 文达 (6); 文远's children 长 (3), 女 (4,
// a daughter) and 嗣 (5), who stands under 文达 as well; 文达's 承 (7).
struct Clan {
    // The model must come first: members are initialised in the order they are declared, and Add
    // uses the model. Each parent likewise stands before its children, and the order of brothers
    // here is the one the ranks and the elder or younger relation words are expected to follow.
    FamilyTreeModel model;
    TreeNode* zu = Add("祖", 1, nullptr);
    TreeNode* wenyuan = Add("文远", 2, zu);
    TreeNode* zhang = Add("长", 3, wenyuan);
    TreeNode* nu = Add("女", 4, wenyuan);
    TreeNode* si = Add("嗣", 5, wenyuan);
    TreeNode* wenda = Add("文达", 6, zu);
    // The second node with id 5. Pre-order reaches the one under 文远 first, so this one has the key
    // "5/2".
    TreeNode* siUnderWenda = Add("嗣", 5, wenda);
    TreeNode* cheng = Add("承", 7, wenda);
    std::map<qint32, PersonRecord> records;

    Clan() {
        model.RelabelBelow(nullptr);
        records[4].sex = PersonSex::Female;
    }
    TreeNode* Add(const char* name, qint32 id, TreeNode* parent) {
        TreeNode* node = model.InsertNode(Gb(name), parent);
        node->personId = id;
        return node;
    }
    RecordLookup Lookup() const {
        // The function holds a pointer to this clan, so it must not outlive it, and it reads the
        // records at the time of each call. A person without an entry gets a default record, and
        // none is added to the map.
        return [this](qint32 id) {
            const auto found = records.find(id);
            return found == records.end() ? PersonRecord{} : found->second;
        };
    }
    PersonSex SexOf(qint32 id) const { return Lookup()(id).sex; }
    const TreeNode* Root() const { return model.Root(); }
};

TEST(KinshipTest, RankTextCountsBrothersAndSistersApart) {
    const struct {
        int place;
        PersonSex sex;
        const char* expected;
    } cases[] = {
        {1, PersonSex::Male, "长子"},    {2, PersonSex::Male, "次子"},
        {3, PersonSex::Male, "三子"},    {10, PersonSex::Male, "十子"},
        {11, PersonSex::Male, "十一子"}, {1, PersonSex::Female, "长女"},
        {2, PersonSex::Female, "次女"},  {4, PersonSex::Female, "四女"},
        {0, PersonSex::Male, ""},        {1, PersonSex::Unknown, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankText(c.place, c.sex), QString::fromUtf8(c.expected)) << c.place;
}

TEST(KinshipTest, SiblingRankFollowsTheOrderUnderTheParentNode) {
    Clan clan;
    const auto sexOf = [&clan](qint32 id) { return clan.SexOf(id); };
    const std::pair<const TreeNode*, const char*> cases[] = {
        {clan.zhang, "长子"}, {clan.nu, "长女"},           // a sister does not count among brothers
        {clan.si, "次子"},    {clan.siUnderWenda, "长子"}, // in the family he stands in
        {clan.cheng, "次子"}, {clan.wenda, "次子"},        {clan.zu, ""}, // top level: no siblings
    };
    for (const auto& [node, expected] : cases)
        EXPECT_EQ(SiblingRank(node, sexOf), QString::fromUtf8(expected))
            << codepage::ToUtf8(node->Label());
    // sexOf goes back to the records on each call, so the change takes effect at once and the rank
    // is lost, though the place in the tree is the same.
    clan.records[5].sex = PersonSex::Unknown;
    EXPECT_EQ(SiblingRank(clan.si, sexOf), QString());
}

TEST(KinshipTest, NodeKeysNameTheLaterNodesOfAPersonByTheirPlace) {
    Clan clan;
    EXPECT_EQ(NodeKeyOf(clan.Root(), clan.si), QStringLiteral("5"));
    EXPECT_EQ(NodeKeyOf(clan.Root(), clan.siUnderWenda), QStringLiteral("5/2"));
    EXPECT_EQ(NodeKeyOf(clan.Root(), nullptr), QString());
    // The tree has two nodes for person 5, so "5/3" is one past the last and "5/0" is below the
    // first. "5/1" is refused because the first node is spelt "5", which leaves each node a single
    // key.
    const std::pair<const char*, const TreeNode*> cases[] = {
        {"5", clan.si},   {"5/2", clan.siUnderWenda}, {"7", clan.cheng},
        {"5/1", nullptr}, {"5/3", nullptr},           {"99", nullptr},
        {"", nullptr},    {"x/2", nullptr},           {"5/2/1", nullptr},
        {"5/0", nullptr},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(NodeOfKey(clan.Root(), QString::fromUtf8(key)), expected) << key;
}

TEST(KinshipTest, TheBranchComesFromTheNearestAncestorThatSetsOne) {
    Clan clan;
    EXPECT_EQ(BranchInherited(clan.zhang, clan.Lookup()), std::nullopt);
    clan.records[1].branch = QStringLiteral("大房");
    clan.records[2].branch = QStringLiteral("长房");
    clan.records[3].branch = QStringLiteral("自立"); // his own is not what he inherits
    const struct {
        const TreeNode* node;
        const char* branch;
        const TreeNode* ancestor;
    } cases[] = {
        {clan.zhang, "长房", clan.wenyuan},
        {clan.siUnderWenda, "大房", clan.zu}, // 文达 sets none
        {clan.wenyuan, "大房", clan.zu},
    };
    for (const auto& c : cases) {
        const std::optional<InheritedBranch> inherited = BranchInherited(c.node, clan.Lookup());
        ASSERT_TRUE(inherited) << codepage::ToUtf8(c.node->Label());
        EXPECT_EQ(inherited->branch, QString::fromUtf8(c.branch));
        EXPECT_EQ(inherited->ancestor, c.ancestor);
    }
    EXPECT_EQ(BranchInherited(clan.zu, clan.Lookup()), std::nullopt);
}

TEST(KinshipTest, ChildrenAreGroupedByTheirMotherAmongTheFathersSpouses) {
    Clan clan;
    clan.records[3].mother = 1;
    clan.records[4].mother = 0;
    clan.records[5].mother = 7; // no such spouse: not known
    // With two spouses the valid mother numbers are 0 and 1, so 7 falls into the unknown group.
    // Groups follow the spouse number, not the children's order: 女 with mother 0 comes before 长
    // with mother 1, and the unknown group is last.
    const std::vector<MotherGroup> groups = ChildrenByMother(clan.wenyuan, 2, clan.Lookup());
    EXPECT_EQ(groups, (std::vector<MotherGroup>{
                          {0, {clan.nu}}, {1, {clan.zhang}}, {std::nullopt, {clan.si}}}));
    EXPECT_EQ(ChildrenByMother(clan.wenda, 2, clan.Lookup()),
              (std::vector<MotherGroup>{{std::nullopt, {clan.siUnderWenda, clan.cheng}}}));
    EXPECT_TRUE(ChildrenByMother(clan.zhang, 1, clan.Lookup()).empty());
}

// 继配 moved before 原配, a 侧室 added, the third wife removed.
TEST(KinshipTest, AChildKeepsHisMotherWhenTheWivesAreReordered) {
    // Indexed by the new place and holding the old one: new 0 was old 1, new 1 was old 0, new 2 is
    // an added wife. Old 0 is therefore found at 1, and old 2 is nowhere in the list, so that
    // child's mother becomes unknown.
    const std::vector<std::optional<int>> origins{1, 0, std::nullopt};
    const std::pair<std::optional<int>, std::optional<int>> cases[] = {
        {0, 1},
        {1, 0},
        {2, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(RenumberedMother(before, origins), after) << before.value_or(-1);
    EXPECT_EQ(RenumberedMother(0, {}), std::nullopt);
}

TEST(KinshipTest, RelationWordsFollowTheTree) {
    Clan clan;
    // The expected word is what otherFather is to the person at birthNode, with elder and younger
    // taken from the order of nodes under one parent.
    const struct {
        const TreeNode* birthNode;
        const TreeNode* otherFather;
        const char* expected;
    } cases[] = {
        {clan.si, clan.wenda, "叔父"},      // his father's younger brother
        {clan.cheng, clan.wenyuan, "伯父"}, // his father's elder brother
        {clan.si, clan.zu, "祖父"},         {clan.si, clan.zhang, "兄"},
        {clan.zhang, clan.si, "弟"},        {clan.si, clan.wenyuan, ""}, // his own father
        {clan.cheng, clan.si, ""},        // a cousin: the tree does not tell his seniority
        {clan.wenyuan, clan.wenda, "弟"}, // heir to his younger brother
        {clan.zu, clan.wenda, ""},        // a top-level person has no father in the tree
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationWord(c.birthNode, c.otherFather), QString::fromUtf8(c.expected))
            << codepage::ToUtf8(c.birthNode->Label()) << " "
            << codepage::ToUtf8(c.otherFather->Label());
}

TEST(KinshipTest, BothNodesOfAPersonSayHowHeStandsInTheOtherFamily) {
    Clan clan;
    const QString birth = QStringLiteral("5");
    const QString adopting = QStringLiteral("5/2");
    // 出嗣 names the node in the birth family and 入继 the one in the adopting family, so either entry
    // alone yields the same two phrases. In the last case 养子 names "5", which turns the families
    // round: 文达 is then the birth father, and 文远, the elder brother, is called 伯父 instead of 叔父.
    const struct {
        std::vector<PersonLineage> lineage;
        const char* atBirth;
        const char* atOther;
    } cases[] = {
        {{{QStringLiteral("出嗣"), birth}, {QStringLiteral("入继"), adopting}},
         "出嗣叔父文达",
         "本生父文远"},
        {{{QStringLiteral("入继"), adopting}}, "出嗣叔父文达", "本生父文远"}, // one side recorded
        {{{QStringLiteral("出嗣"), birth}}, "出嗣叔父文达", "本生父文远"},
        {{{QStringLiteral("兼祧"), adopting}}, "兼祧叔父文达", "兼祧，本生父文远"},
        {{{QStringLiteral("养子"), adopting}}, "出为叔父文达养子", "养子，本生父文远"},
        {{{QStringLiteral("入赘"), adopting}}, "入赘叔父文达家", "入赘，本生父文远"},
        {{{QStringLiteral("抚养"), adopting}}, "由叔父文达抚养", "抚养，本生父文远"},
        // The entry names the first node as the other family's.
        {{{QStringLiteral("养子"), birth}}, "养子，本生父文达", "出为伯父文远养子"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atBirth);
        EXPECT_EQ(LineagePhrase(clan.Root(), clan.si, c.lineage), QString::fromUtf8(c.atBirth));
        EXPECT_EQ(LineagePhrase(clan.Root(), clan.siUnderWenda, c.lineage),
                  QString::fromUtf8(c.atOther));
        EXPECT_EQ(LineagePhrase(clan.Root(), clan.cheng, c.lineage), QString()); // another person
    }
    // A node gone with its branch says nothing.
    const std::vector<PersonLineage> gone{{QStringLiteral("养子"), QStringLiteral("5/3")}};
    EXPECT_EQ(LineagePhrase(clan.Root(), clan.si, gone), QString());
    EXPECT_EQ(LineagePhrase(clan.Root(), clan.si, {}), QString());
}

// The panel edits a pair of nodes at a time; an heir is written as both of
// his entries, so that the tree marks both nodes.
TEST(KinshipTest, APairOfNodesIsReadAndWrittenAsOneChoice) {
    const QString here = QStringLiteral("5");
    const QString there = QStringLiteral("5/2");
    const PersonLineage elsewhere{QStringLiteral("养子"), QStringLiteral("5/3")};
    // The flag is true when `there` is the family he goes to. For 出嗣 that writes two entries, 出嗣
    // at the birth node and 入继 at the other; for 入赘 and 抚养 it writes one entry, at the node of the
    // receiving family.
    const struct {
        std::optional<LineageChoice> choice;
        std::vector<PersonLineage> written;
    } cases[] = {
        {LineageChoice{QStringLiteral("出嗣"), true},
         {elsewhere, {QStringLiteral("出嗣"), here}, {QStringLiteral("入继"), there}}},
        {LineageChoice{QStringLiteral("出嗣"), false},
         {elsewhere, {QStringLiteral("出嗣"), there}, {QStringLiteral("入继"), here}}},
        {LineageChoice{QStringLiteral("入赘"), true}, {elsewhere, {QStringLiteral("入赘"), there}}},
        {LineageChoice{QStringLiteral("抚养"), false}, {elsewhere, {QStringLiteral("抚养"), here}}},
        {std::nullopt, {elsewhere}},
    };
    for (const auto& c : cases) {
        // Whatever the pair held before is replaced; another pair's entry stays.
        const std::vector<PersonLineage> before{{QStringLiteral("兼祧"), there}, elsewhere};
        // The old 兼祧 entry names `there`, so it goes even when the choice is empty, while "5/3" is
        // neither node of the pair and stays. Reading the result back must give the same choice.
        const std::vector<PersonLineage> written = WithLineageOfPair(before, here, there, c.choice);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(LineageOfPair(written, here, there), c.choice);
    }
}

} // namespace
