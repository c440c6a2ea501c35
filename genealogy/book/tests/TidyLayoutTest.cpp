#include "TidyLayout.h"
#include "BookTestTrees.h"
#include "BookTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Fathers over the middle of their sons, brothers in order, at least a
// column apart in every row, and no two families crossing.
void ExpectTidy(const BookTree& tree, const std::vector<PlacedPerson>& placed, int rows) {
    std::vector<std::vector<size_t>> sons(placed.size());
    std::map<int, std::vector<size_t>> byRow;
    for (size_t i = 0; i < placed.size(); ++i) {
        ASSERT_LT(placed[i].row, rows);
        EXPECT_GE(placed[i].x, 0.5 - 1e-9);
        if (placed[i].parent >= 0)
            sons[static_cast<size_t>(placed[i].parent)].push_back(i);
        byRow[placed[i].row].push_back(i);
        EXPECT_EQ(placed[i].hasChildrenBelow,
                  placed[i].row == rows - 1 && tree.At(placed[i].person).childCount > 0);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        if (sons[i].empty())
            continue;
        EXPECT_NEAR(placed[i].x, (placed[sons[i].front()].x + placed[sons[i].back()].x) / 2, 1e-9);
        for (size_t k = 1; k < sons[i].size(); ++k)
            EXPECT_GE(placed[sons[i][k]].x - placed[sons[i][k - 1]].x, 1 - 1e-9);
    }
    for (auto& [row, members] : byRow) {
        std::sort(members.begin(), members.end(),
                  [&](size_t a, size_t b) { return placed[a].x < placed[b].x; });
        for (size_t k = 1; k < members.size(); ++k) {
            const PlacedPerson& left = placed[members[k - 1]];
            const PlacedPerson& right = placed[members[k]];
            EXPECT_GE(right.x - left.x, 1 - 1e-9) << "row " << row;
            if (row > 0) { // fathers in the same order as their sons: no crossing
                EXPECT_LE(placed[static_cast<size_t>(left.parent)].x,
                          placed[static_cast<size_t>(right.parent)].x);
            }
        }
    }
}

} // namespace

TEST(TidyLayoutTest, PlacesEveryShapeTidily) {
    const TreeItemList lists[] = {FullTree(5, 3), MixedClan(400), ExampleClan(),
                                  ListOf({{1, "甲"}, {2, "乙"}, {3, "丙"}, {1, "丁"}})};
    for (const TreeItemList& list : lists) {
        const std::optional<BookTree> tree = BookTree::FromItemList(list);
        ASSERT_TRUE(tree);
        const std::vector<PlacedPerson> placed = LayOutTidily(*tree, tree->Roots(), 5);
        ASSERT_FALSE(placed.empty());
        ExpectTidy(*tree, placed, 5);
    }
}

TEST(TidyLayoutTest, PacksSubtreesAgainstTheirNeighbours) {
    // Two brothers, the first with three sons, the second with none: the
    // second stands in the column beside the first, above the first's
    // sons, not beyond them.
    const std::optional<BookTree> tree = BookTree::FromItemList(
        ListOf({{1, "甲"}, {2, "乙"}, {3, "丙"}, {3, "丁"}, {3, "戊"}, {2, "己"}}));
    ASSERT_TRUE(tree);
    const std::vector<PlacedPerson> placed = LayOutTidily(*tree, tree->Roots(), 5);
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_DOUBLE_EQ(placed[2].x, 0.5); // 丙
    EXPECT_DOUBLE_EQ(placed[1].x, 1.5); // 乙 over 丙..戊
    EXPECT_DOUBLE_EQ(placed[5].x, 2.5); // 己, packed beside 乙
    EXPECT_DOUBLE_EQ(placed[0].x, 2.0); // 甲 over 乙 and 己
}

TEST(TidyLayoutTest, StopsAtTheLastRow) {
    const std::optional<BookTree> tree = BookTree::FromItemList(FullTree(8, 1));
    ASSERT_TRUE(tree);
    const std::vector<PlacedPerson> placed = LayOutTidily(*tree, {tree->Child(0, 0)}, 5);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(tree->At(placed.front().person).generation, 2);
    EXPECT_TRUE(placed.back().hasChildrenBelow);
}
