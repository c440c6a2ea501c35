/*
 * Checks how BookTree lays out a clan as numbered nodes in tree order, from an item list or from
 * the model, and how a branch or a part is taken from it. Nodes are addressed by index from 0
 * while the lists of ListOf give person ids from 1, so in an unchanged list node n is person n +
 * 1. The lineage tests give two nodes one id and then call MarkRecords, which links them; Part
 * comes after that and has to renumber the links for the nodes it keeps.
 */
#include "BookTree.h"
#include "BookTestTrees.h"
#include "FamilyTreeModel.h"

#include <gtest/gtest.h>

namespace {

// Two founders: 林德厚 at node 0 with five descendants and 陈立 at node 6 with none. The indices
// expected below are counted off this order, so a person added in the middle shifts those after
// him.
TreeItemList SmallClan() {
    return ListOf({{1, "林德厚"},
                   {2, "林文远"},
                   {3, "林承业"},
                   {3, "林承志"},
                   {2, "林文达"},
                   {3, "林承恩"},
                   {1, "陈立"}});
}

} // namespace

TEST(BookTreeTest, KeepsFathersSonsAndBirthOrder) {
    const std::optional<BookTree> tree = BookTree::FromItemList(SmallClan());
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->Size(), 7);
    EXPECT_EQ(tree->Roots(), (std::vector<int>{0, 6}));
    EXPECT_EQ(tree->At(3).name, QStringLiteral("林承志"));
    EXPECT_EQ(tree->At(3).parent, 1);
    // Rank counts brothers from 1 while Child counts sons from 0: 林承志 is rank 2 of 2, and Child(0,
    // 1) is the second son, node 4.
    EXPECT_EQ(tree->At(3).rank, 2);
    EXPECT_EQ(tree->At(3).brotherCount, 2);
    EXPECT_EQ(tree->At(3).generation, 3);
    ASSERT_EQ(tree->At(0).childCount, 2);
    EXPECT_EQ(tree->Child(0, 1), 4);
    EXPECT_EQ(tree->FirstGeneration(), 1);
    EXPECT_EQ(tree->LastGeneration(), 3);
    EXPECT_TRUE(tree->FatherOutside().isEmpty());
}

TEST(BookTreeTest, BranchKeepsGenerationsAndItsFatherOutside) {
    // Person 5 is 林文达, the second son of 林德厚.
    const std::optional<BookTree> tree = BookTree::FromItemList(SmallClan(), 5);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->Size(), 2);
    EXPECT_EQ(tree->At(0).name, QStringLiteral("林文达"));
    EXPECT_EQ(tree->At(0).generation, 2);
    EXPECT_EQ(tree->At(0).parent, -1);
    // Rank and brother count still come from the whole family, though the elder brother 林文远 is not
    // in this tree.
    EXPECT_EQ(tree->At(0).rank, 2);
    EXPECT_EQ(tree->At(0).brotherCount, 2);
    EXPECT_EQ(tree->At(1).name, QStringLiteral("林承恩"));
    EXPECT_EQ(tree->FatherOutside(), QStringLiteral("林德厚"));
    EXPECT_EQ(tree->BranchName(), QStringLiteral("林文达"));
    EXPECT_EQ(tree->FirstGeneration(), 2);
}

TEST(BookTreeTest, RefusesAMissingBranchAndABrokenList) {
    EXPECT_FALSE(BookTree::FromItemList(SmallClan(), 99));
    TreeItemList broken = SmallClan();
    // entries runs one ahead of the node indices, so entries[1] is 林德厚. Only six persons follow
    // him, so nine sons cannot be found and the list is refused.
    broken.entries[1].childCount = 9;
    EXPECT_FALSE(BookTree::FromItemList(broken));
}

TEST(BookTreeTest, TakesTheTreeOfTheModel) {
    TreeItemList list = SmallClan();
    FamilyTreeModel model;
    ASSERT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
    // Id 2 is 林文远, whose branch is himself and his two sons; without an id, as in the last check,
    // all seven persons are taken.
    const std::optional<BookTree> tree = BookTree::FromModel(model, 2);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->Size(), 3);
    EXPECT_EQ(tree->At(0).name, QStringLiteral("林文远"));
    EXPECT_EQ(tree->At(2).name, QStringLiteral("林承志"));
    EXPECT_EQ(tree->FatherOutside(), QStringLiteral("林德厚"));
    EXPECT_EQ(BookTree::FromModel(model)->Size(), 7);
}

TEST(BookTreeTest, RecordsMarkDaughtersAndTheTwoNodesOfALineage) {
    // 林文达 (id 3) stands under 林德厚 and again under 林德贵.
    TreeItemList list =
        ListOf({{1, "林始祖"}, {2, "林德厚"}, {3, "林文达"}, {2, "林德贵"}, {3, "林文达"}});
    list.entries[5].personId = 3;
    const struct {
        const char* key;
        int firstLinked; // the node the first one points to
        bool firstTakenIn;
        int secondLinked;
        bool secondTakenIn;
    } cases[] = {
        {"3/2", 4, false, 2, true},
        {"3", 4, true, 2, false},      // the first node in the family that took him in
        {"9/2", -1, false, -1, false}, // another person's key names no node of his
        {"", -1, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Built anew for each key, because MarkRecords writes into the tree and the marks of one
        // case would still be there in the next.
        std::optional<BookTree> tree = BookTree::FromItemList(list);
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->At(2).node, 1);
        EXPECT_EQ(tree->At(4).node, 2);
        PersonRecordStore::Records records;
        // One record serves both nodes. The key is the person id and, after a slash, which of his
        // nodes took him in: 3/2 is his second, index 4, and a bare 3 his first, index 2.
        records[3].lineage = {{QStringLiteral("出嗣"), QString::fromUtf8(c.key)}};
        records[2].sex = PersonSex::Female;
        tree->MarkRecords(records);
        EXPECT_TRUE(tree->At(1).daughter);
        EXPECT_FALSE(tree->At(2).daughter);
        EXPECT_EQ(tree->At(2).linkedNode, c.firstLinked);
        EXPECT_EQ(tree->At(2).takenIn, c.firstTakenIn);
        EXPECT_EQ(tree->At(4).linkedNode, c.secondLinked);
        EXPECT_EQ(tree->At(4).takenIn, c.secondTakenIn);
        // Without a second node the kind stays on the one there is.
        EXPECT_EQ(tree->At(2).lineageKind, QStringLiteral("出嗣"));
    }
}

TEST(BookTreeTest, APartKeepsTheLineageNodesItHolds) {
    // 林文达 (id 3) was born under 林德厚 and taken in by 林德贵.
    TreeItemList list =
        ListOf({{1, "林始祖"}, {2, "林德厚"}, {3, "林文达"}, {2, "林德贵"}, {3, "林文达"}});
    list.entries[5].personId = 3;
    std::optional<BookTree> tree = BookTree::FromItemList(list);
    ASSERT_TRUE(tree);
    PersonRecordStore::Records records;
    records[3].lineage = {{QStringLiteral("出嗣"), QStringLiteral("3/2")}};
    tree->MarkRecords(records);

    const BookTree whole = tree->Part(-1, {});
    ASSERT_EQ(whole.Size(), 5);
    EXPECT_EQ(whole.At(2).linkedNode, 4);
    EXPECT_EQ(whole.At(4).linkedNode, 2);

    // 林德厚's line cut off: the heir's birth node is not in the part.
    const BookTree cut = tree->Part(-1, {{1, QStringLiteral("见长房")}});
    // Node 1 stays, but its son at node 2 goes, which leaves four of five. 林德贵 moves from 3 to 2
    // and the heir from 4 to 3, so parents and child lists must be renumbered with them.
    ASSERT_EQ(cut.Size(), 4);
    EXPECT_EQ(cut.At(1).name, QStringLiteral("林德厚"));
    EXPECT_EQ(cut.At(1).goesOnIn, QStringLiteral("见长房"));
    EXPECT_EQ(cut.At(1).childCount, 0);
    EXPECT_EQ(cut.At(3).name, QStringLiteral("林文达"));
    EXPECT_EQ(cut.At(3).parent, 2);
    EXPECT_EQ(cut.At(3).linkedNode, -1);
    // What MarkRecords found in the whole tree outlasts the cut: he is still taken in and still
    // his own second node, only the link has no target.
    EXPECT_TRUE(cut.At(3).takenIn);
    EXPECT_EQ(cut.At(3).node, 2);
    EXPECT_EQ(cut.Child(0, 1), 2);

    const BookTree branch = tree->Part(3, {});
    ASSERT_EQ(branch.Size(), 2);
    EXPECT_EQ(branch.FatherOutside(), QStringLiteral("林始祖"));
    EXPECT_EQ(branch.At(0).rank, 2);
    EXPECT_EQ(branch.At(1).linkedNode, -1);
    EXPECT_EQ(branch.At(1).lineageKind, QStringLiteral("出嗣"));
}
