/*
 * Checks subtree counting, the search by name and the ancestor texts, mostly against one small
 * clan. RelabelBelow gives labels a generation prefix such as [2世], while InsertNode keeps the
 * text as given, so the order of inserting and relabelling decides what a test sees. Ancestor
 * lists run from the person up; AncestorChainText turns that order round and AncestorLine keeps
 * it. Results are converted from the code page to UTF-8 before they are compared with literals.
 */
#include "TreeQueries.h"

#include "GbText.h"

#include "CodePage.h"
#include "FamilyTreeModel.h"
#include "TreeItemList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 甲 (张三, 乙 (张三 (丁))), 丙 (张三), 戊; labelled.
struct Clan {
    FamilyTreeModel model;
    TreeNode* jia = model.InsertNode(Gb("甲"), nullptr);
    TreeNode* zhangUnderJia = model.InsertNode(Gb("张三"), jia);
    TreeNode* yi = model.InsertNode(Gb("乙"), jia);
    TreeNode* zhangUnderYi = model.InsertNode(Gb("张三"), yi);
    TreeNode* ding = model.InsertNode(Gb("丁"), zhangUnderYi);
    TreeNode* bing = model.InsertNode(Gb("丙"), nullptr);
    TreeNode* zhangUnderBing = model.InsertNode(Gb("张三"), bing);
    TreeNode* wu = model.InsertNode(Gb("戊"), nullptr);

    // Members are initialised in declaration order, so model must stay first and each parent must
    // stand before its children; the relabelling then reaches the whole tree.
    Clan() { model.RelabelBelow(nullptr); }
};

TEST(TreeQueries, CountSubtreeCountsTheNodeAndAllBelowIt) {
    Clan clan;
    // 甲 counts itself, its children 张三 and 乙, and the two nodes below 乙, which makes 5.
    const std::pair<const TreeNode*, int> cases[] = {
        {nullptr, 0}, {clan.jia, 5}, {clan.yi, 3}, {clan.ding, 1}, {clan.bing, 2}, {clan.wu, 1},
    };
    for (const auto& [node, expected] : cases)
        EXPECT_EQ(CountSubtree(node), expected)
            << (node ? codepage::ToUtf8(node->Label()) : "null");
}

TEST(TreeQueries, AncestorLabelsRunFromTheNodeToTheTopLevel) {
    Clan clan;
    // The entry already there shows that labels are appended and the list is not replaced.
    QByteArrayList labels{"kept"};
    AppendAncestorLabels(labels, clan.ding);
    EXPECT_EQ(Utf8Lines(labels),
              (std::vector<std::string>{"kept", "[4世]丁", "[3世]张三", "[2世]乙", "[1世]甲"}));
}

TEST(TreeQueries, AncestorLabelsOfNothing) {
    Clan clan;
    QByteArrayList labels;
    AppendAncestorLabels(labels, nullptr);
    // The root stands above the top level and adds no label of its own.
    AppendAncestorLabels(labels, clan.model.Root());
    EXPECT_TRUE(labels.isEmpty());
    AppendAncestorLabels(labels, clan.wu);
    EXPECT_EQ(Utf8Lines(labels), std::vector<std::string>{"[1世]戊"});
}

TEST(TreeQueries, AncestorLabelsOfAnUnrelabelledNodeAreItsLabelsAsSet) {
    FamilyTreeModel model;
    TreeNode* top = model.InsertNode("???", nullptr);
    // The prefix is part of the text given: the node is at generation 2, and without a relabelling
    // the 7 stays.
    TreeNode* child = model.InsertNode(Gb("[7世]李四"), top);
    QByteArrayList labels;
    AppendAncestorLabels(labels, child);
    EXPECT_EQ(Utf8Lines(labels), (std::vector<std::string>{"[7世]李四", "???"}));
}

TEST(TreeQueries, FindVisitsEveryTopLevelNodeInTreeOrder) {
    Clan clan;
    EXPECT_EQ(FindByBareName(clan.model.Root(), Gb("张三")),
              (std::vector<TreeNode*>{clan.zhangUnderJia, clan.zhangUnderYi, clan.zhangUnderBing}));
    // Only under the second and the last top-level node.
    EXPECT_EQ(FindByBareName(clan.model.Root(), Gb("丙")), std::vector<TreeNode*>{clan.bing});
    EXPECT_EQ(FindByBareName(clan.model.Root(), Gb("戊")), std::vector<TreeNode*>{clan.wu});
}

TEST(TreeQueries, FindMatchesTheWholeBareNameBytewise) {
    FamilyTreeModel model;
    TreeNode* ascii = model.InsertNode("Wang", nullptr);
    TreeNode* unknown = model.InsertNode("???", nullptr);
    TreeNode* bracketed = model.InsertNode("a]b", nullptr);
    model.RelabelBelow(nullptr);
    model.InsertNode("???", ascii); // generation 0: the label as set
    // The bare name starts after the first closing bracket of a prefixed label, so [1世]a]b is
    // found as a]b and not as b. A difference in case, an added space or a missing letter is
    // enough for no match.
    const std::pair<const char*, std::vector<TreeNode*>> cases[] = {
        {"Wang", {ascii}},
        {"Wang ", {}},
        {" Wang", {}},
        {"wang", {}},
        {"Wan", {}},
        {"[1世]Wang", {}},
        {"???", {ascii->children.front(), unknown}},
        {"b", {}},
        {"a]b", {bracketed}},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FindByBareName(model.Root(), Gb(name)), expected) << name;
}

TEST(TreeQueries, FindInAnEmptyTree) {
    FamilyTreeModel model;
    EXPECT_TRUE(FindByBareName(model.Root(), Gb("张三")).empty());
}

// The labels of a chain of `generations`, from the bottom up, as
// AppendAncestorLabels gives them.
QByteArrayList ChainLabels(int generations) {
    QByteArrayList labels;
    // Counts down because the deepest generation comes first; 0 generations leave the list empty.
    for (int level = generations; level >= 1; --level)
        labels.append(Gb(QStringLiteral("[%1世]n%1").arg(level).toUtf8().constData()));
    return labels;
}

TEST(TreeQueries, ChainTextBreaksTheLineAfterEveryThirdArrow) {
    // Three generations have two arrows and no break. The fourth brings the third arrow and with
    // it the first break, the seventh brings the sixth arrow and the second break.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, "[1世]n1"},
        {2, "[1世]n1\t→[2世]n2"},
        {3, "[1世]n1\t→[2世]n2\t→[3世]n3"},
        {4, "[1世]n1\t→[2世]n2\t→[3世]n3\t→\r\n[4世]n4"},
        {6, "[1世]n1\t→[2世]n2\t→[3世]n3\t→\r\n[4世]n4\t→[5世]n5\t→[6世]n6"},
        {7, "[1世]n1\t→[2世]n2\t→[3世]n3\t→\r\n[4世]n4\t→[5世]n5\t→[6世]n6\t→\r\n[7世]n7"},
    };
    for (const auto& [generations, expected] : cases)
        EXPECT_EQ(codepage::ToUtf8(AncestorChainText(ChainLabels(generations))), expected)
            << generations;
}

TEST(TreeQueries, AncestorLineRunsFromThePersonUp) {
    Clan clan;
    EXPECT_EQ(codepage::ToUtf8(AncestorLine(clan.zhangUnderYi)), "[3世]张三→[2世]乙→[1世]甲");
    EXPECT_EQ(codepage::ToUtf8(AncestorLine(clan.zhangUnderBing)), "[2世]张三→[1世]丙");
    EXPECT_EQ(codepage::ToUtf8(AncestorLine(clan.wu)), "[1世]戊");
    EXPECT_TRUE(AncestorLine(nullptr).isEmpty());
}

// A chain as deep as a tree file can carry: a recursive walk would run out
// of stack here.  Built from a list, as a tree file is read.
TEST(TreeQueries, DeepestChain) {
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(kMaxTreeNodes));
    list.count = static_cast<quint16>(kMaxTreeNodes);
    // The sentinel and each node but the last get one child; the last keeps the 0 that Allocate
    // gave it, which ends the chain.
    for (int entry = 0; entry < kMaxTreeNodes; ++entry) {
        list.entries[static_cast<size_t>(entry)].childCount = 1;
        list.entries[static_cast<size_t>(entry) + 1].text = "n";
    }
    list.entries.back().text = "last";
    FamilyTreeModel model;
    ASSERT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
    model.RelabelBelow(nullptr);
    const TreeNode* top = model.Root()->children.front();
    // InsertItems has left the new node in its entry, so the bottom is reached without walking
    // down the chain.
    TreeNode* bottom = list.entries.back().item;

    EXPECT_EQ(CountSubtree(top), kMaxTreeNodes);
    EXPECT_EQ(FindByBareName(model.Root(), "last"), std::vector<TreeNode*>{bottom});
    EXPECT_EQ(FindByBareName(model.Root(), "n").size(), static_cast<size_t>(kMaxTreeNodes - 1));
    QByteArrayList labels;
    AppendAncestorLabels(labels, bottom);
    ASSERT_EQ(labels.size(), kMaxTreeNodes);
    EXPECT_EQ(codepage::ToUtf8(labels.front()), "[65534世]last");
    EXPECT_EQ(codepage::ToUtf8(labels.back()), "[1世]n");
    const QByteArray chain = AncestorChainText(labels);
    // 65534 labels have 65533 arrows between them, and a break follows every third one: 21844
    // breaks.
    EXPECT_EQ(chain.count("\r\n"), (kMaxTreeNodes - 1) / 3);
    EXPECT_TRUE(chain.endsWith(labels.front()));
}

} // namespace
