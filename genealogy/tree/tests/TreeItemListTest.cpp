/*
 * Checks the flat list that carries a tree in pre-order: how it is sized, cleared and read back as
 * levels. Entry 0 is a sentinel whose childCount is the number of top-level nodes, so n nodes take
 * n + 1 entries. ListOf sets only the counts and the list's size, which is all that Levels() and
 * IsConsistent() are given to work from.
 */
#include "TreeItemList.h"

#include <gtest/gtest.h>

namespace {

// Builds a list from (childCount) per entry, sentinel first.
TreeItemList ListOf(std::initializer_list<int> childCounts) {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(static_cast<int>(childCounts.size()) - 1));
    int i = 0;
    for (int c : childCounts)
        list.entries[static_cast<size_t>(i++)].childCount = static_cast<quint16>(c);
    list.count = static_cast<quint16>(childCounts.size() - 1);
    return list;
}

TEST(TreeItemList, AllocateGivesFreshEntries) {
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(3));
    EXPECT_EQ(list.count, 0);
    ASSERT_EQ(list.entries.size(), 4u);
    for (const TreeItemEntry& e : list.entries) {
        EXPECT_EQ(e.state, 32u);
        EXPECT_EQ(e.childCount, 0);
        EXPECT_EQ(e.textLength(), 0);
        EXPECT_EQ(e.personId, 0);
        EXPECT_EQ(e.item, nullptr);
    }
}

TEST(TreeItemList, AllocateRefusesMoreThanSixteenBitsCarry) {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(kMaxTreeNodes));
    // The sentinel comes on top of the 65534 nodes asked for.
    EXPECT_EQ(list.entries.size(), 65535u);
    EXPECT_FALSE(list.Allocate(kMaxTreeNodes + 1));
    // A refused size also drops the entries of the call before.
    EXPECT_TRUE(list.entries.empty());
    EXPECT_FALSE(list.Allocate(-1));
}

TEST(TreeItemList, ClearTwiceIsHarmless) {
    TreeItemList list = ListOf({1, 0});
    list.Clear();
    list.Clear();
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.count, 0);
}

TEST(TreeItemList, LevelsFollowFromChildCounts) {
    // A (B, C), D
    TreeItemList list = ListOf({2, 2, 0, 0, 0});
    // The sentinel's count opens two places at level 1: A takes the first, and its two children
    // come before D takes the second.
    EXPECT_EQ(list.Levels(), (std::vector<int>{0, 1, 2, 2, 1}));
    EXPECT_EQ(list.MaxLevel(), 2);
    EXPECT_EQ(ListOf({0}).MaxLevel(), 0);
}

TEST(TreeItemList, ConsistencyAgreesWithLevels) {
    const struct {
        std::initializer_list<int> childCounts;
        bool consistent;
    } cases[] = {
        {{2, 2, 0, 0, 0}, true}, {{0}, true},
        {{1, 1, 1, 0}, true},    {{1, 1, 0, 0}, false}, // one entry too many
        {{2, 1, 0}, false},                             // claims more than it holds
        {{1, 2, 0}, false},      {{0, 0}, false},
    };
    for (const auto& c : cases) {
        const TreeItemList list = ListOf(c.childCounts);
        EXPECT_EQ(list.IsConsistent(), c.consistent) << c.childCounts.size();
        // An inconsistent list yields no levels at all, while even {0} yields the sentinel's own.
        EXPECT_EQ(!list.Levels().empty(), c.consistent) << c.childCounts.size();
    }
}

} // namespace
