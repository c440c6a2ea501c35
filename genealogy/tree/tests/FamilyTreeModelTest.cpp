/*
 * Checks the model's two bulk directions, building a tree from a TreeItemList and collecting a
 * list back from a tree, along with single-node edits, relabelling and the index and role
 * interface. A list is both input and output: InsertItems stores the nodes it creates in the
 * entries, and the tests reach the nodes through those pointers. Names enter bare and get a
 * generation prefix such as [2世] from a separate relabel call, so a test that expects prefixes has
 * to relabel first. Whole trees are compared as lines of text, while signal spies and
 * QAbstractItemModelTester follow what the model announces.
 */
#include "FamilyTreeModel.h"

#include "GbText.h"

#include "TreeDescription.h"

#include "CodePage.h"
#include "TreeItemList.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Levels start at 1, and a row may lie at most one level deeper than the row before it. ListOf
// relies on both: a skipped level would be counted as a child of entry 0.
struct Row {
    int level;
    const char* name; // UTF-8
    qint32 personId;
};

// A consistent list of the rows in pre-order, as a reader would give it.
TreeItemList ListOf(const std::vector<Row>& rows) {
    TreeItemList list;
    // Entry 0 is the sentinel above the top-level nodes, so row i goes to entry i + 1. The child
    // counts below are built by increments and rely on Allocate handing out entries that start at
    // zero.
    EXPECT_TRUE(list.Allocate(static_cast<int>(rows.size())));
    std::vector<size_t> parentAt{0}; // entry index of the open node at each level
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Cutting the stack to `level` elements closes the nodes at this level and deeper, which
        // leaves the parent on top. For levels 1, 2, 2, 1 the stack after the cut is {0}, {0, 1},
        // {0, 1}, {0}, so the sentinel ends with two children and entry 1 with two.
        parentAt.resize(static_cast<size_t>(row.level));
        ++list.entries[parentAt.back()].childCount;
        TreeItemEntry& entry = list.entries[i + 1];
        entry.text = Gb(row.name);
        entry.personId = row.personId;
        entry.state = 0;
        parentAt.push_back(i + 1);
    }
    // The sentinel is not counted: four rows give a count of 4 and use the entries 0 to 4.
    list.count = static_cast<quint16>(rows.size());
    return list;
}

// The tree in pre-order, one "level label #id" per node, labels in UTF-8.
std::vector<std::string> Describe(const FamilyTreeModel& model) {
    return DescribeTree(model.Root(), WithLevels::Yes);
}

// A (B, C), D with person ids 1..4, labelled.
struct SmallTree {
    FamilyTreeModel model;
    // These pointers come from the list entries that InsertItems filled in. They point into the
    // model's own nodes, so none may be used after its node or an ancestor of it has been deleted.
    TreeNode* a;
    TreeNode* b;
    TreeNode* c;
    TreeNode* d;

    SmallTree() {
        TreeItemList list = ListOf({{1, "A", 1}, {2, "B", 2}, {2, "C", 3}, {1, "D", 4}});
        EXPECT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
        a = list.entries[1].item;
        b = list.entries[2].item;
        c = list.entries[3].item;
        d = list.entries[4].item;
        // InsertItems leaves the names bare; this step makes them [1世]A, [2世]B, [2世]C and [1世]D.
        // Tests that collect from this tree therefore also show that the prefix is taken off
        // again.
        model.RelabelBelow(model.Root());
    }
};

TEST(FamilyTreeModel, LabelsCarryTheGeneration) {
    FamilyTreeModel model;
    TreeItemList list = ListOf({{1, "张三", 1}, {2, "李四", 2}, {3, "王五", 3}});
    ASSERT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
    // A null start stands for the root here, so the whole tree is relabelled.
    model.RelabelBelow(nullptr);
    EXPECT_EQ(Describe(model),
              (std::vector<std::string>{"1 [1世]张三 #1", "2 [2世]李四 #2", "3 [3世]王五 #3"}));
    // Each nested call steps down to row 0 of the index inside it, which ends at the node of level
    // 3. Its label is held as encoded bytes, and data() must hand it out as Unicode text.
    const QModelIndex grandchild = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    EXPECT_EQ(model.data(grandchild).toString(), QStringLiteral("[3世]王五"));
}

TEST(FamilyTreeModel, RelabelNodeUsesTheNodesGeneration) {
    // Only a generation mark at the very front is replaced. A bracket elsewhere belongs to the
    // name: "a]b" and "]abc" just gain a prefix, and the bracketed ending of another name stays.
    struct Case {
        const char* label;
        int level;
        const char* expected;
    } cases[] = {
        {"???", 4, "[4世]???"},        {"[3世]张三", 1, "[1世]张三"},
        {"[1世]张三", 3, "[3世]张三"}, {"郵政", 2, "[2世]郵政"},
        {"a]b", 1, "[1世]a]b"},        {"文远[长子]", 3, "[3世]文远[长子]"},
        {"]abc", 2, "[2世]]abc"},      {"[12世]王五", 12, "[12世]王五"},
    };
    for (const Case& c : cases) {
        FamilyTreeModel model;
        TreeNode* node = nullptr;
        // Builds a chain with the label under test at its end. For level 3 that is x, then x below
        // it, then the label, since each new node becomes the parent of the next and the first
        // null parent means the top level.
        for (int level = 1; level <= c.level; ++level)
            node = model.InsertNode(level == c.level ? Gb(c.label) : QByteArray("x"), node);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.RelabelNode(node);
        EXPECT_EQ(codepage::ToUtf8(node->Label()), c.expected) << c.label;
        // The signal is expected once in every case, even for the last one, where the label
        // already has the right prefix and its text stays the same.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].toModelIndex(), model.IndexFromNode(node));
    }
}

TEST(FamilyTreeModel, RelabelBelowKeepsTheStartsOwnLabel) {
    SmallTree tree;
    // The four labels are set so that each shows a different outcome: the start keeps its wrong 7,
    // B gains a prefix, C has its 9 replaced by 2, and D lies outside the subtree and stays bare.
    tree.a->SetLabel(Gb("[7世]A"));
    tree.b->SetLabel(Gb("B"));
    tree.c->SetLabel(Gb("[9世]C"));
    tree.d->SetLabel(Gb("D"));
    QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
    tree.model.RelabelBelow(tree.a);
    EXPECT_EQ(Describe(tree.model),
              (std::vector<std::string>{"1 [7世]A #1", "2 [2世]B #2", "2 [2世]C #3", "1 D #4"}));
    // One signal over the start's children announces the whole relabel.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), tree.model.IndexFromNode(tree.b));
    EXPECT_EQ(changed[0][1].toModelIndex(), tree.model.IndexFromNode(tree.c));
}

TEST(FamilyTreeModel, RelabelBelowRootAnnouncesTheTopRangeOnce) {
    SmallTree tree;
    tree.b->SetLabel(Gb("B"));
    QSignalSpy changed(&tree.model, &QAbstractItemModel::dataChanged);
    tree.model.RelabelBelow(tree.model.Root());
    EXPECT_EQ(codepage::ToUtf8(tree.b->Label()), "[2世]B");
    ASSERT_EQ(changed.count(), 1);
    // The label that changed is B's, one level further down, yet the announced range runs from A
    // to D. The signal covers the children of the start, not the nodes whose text differs.
    EXPECT_EQ(changed[0][0].toModelIndex(), tree.model.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), tree.model.index(1, 0));
    changed.clear();
    tree.model.RelabelBelow(tree.b); // a leaf: nothing changes, nothing is announced
    EXPECT_EQ(changed.count(), 0);
}

TEST(FamilyTreeModel, CollectingAnEmptyTreeGivesAnEmptyList) {
    FamilyTreeModel model;
    TreeItemList list;
    // NodeCount() is 0 here, but the allocated list still has its sentinel entry. Collecting from
    // a tree without a first child counts as success and leaves that entry without children or
    // item.
    ASSERT_TRUE(list.Allocate(model.NodeCount()));
    EXPECT_TRUE(model.CollectItems(list, model.FirstChild(nullptr), FamilyTreeModel::WithSiblings));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.entries[0].childCount, 0);
    EXPECT_EQ(list.entries[0].item, nullptr);
}

TEST(FamilyTreeModel, CollectItemsByMode) {
    SmallTree tree;
    // Set on one node only, so the state check in the loop below shows both that the flag is
    // carried into the entry and that the other entries stay at 0.
    tree.c->dropHighlighted = true;
    // WithSiblings collects the start, the siblings after it and all that lies below them;
    // SubtreeOnly collects the start's branch alone. The root is a special start: it gets no entry
    // of its own, and its two children become the top-level entries, so the sentinel counts 2
    // instead of 1. The nodes and their child counts are listed in pre-order.
    struct Case {
        TreeNode* start;
        FamilyTreeModel::Mode mode;
        int sentinelChildren;
        std::vector<TreeNode*> nodes;
        std::vector<int> childCounts;
    } cases[] = {
        {tree.a, FamilyTreeModel::WithSiblings, 2, {tree.a, tree.b, tree.c, tree.d}, {2, 0, 0, 0}},
        {tree.a, FamilyTreeModel::SubtreeOnly, 1, {tree.a, tree.b, tree.c}, {2, 0, 0}},
        {tree.b, FamilyTreeModel::WithSiblings, 2, {tree.b, tree.c}, {0, 0}}, // no earlier sibling
        {tree.c, FamilyTreeModel::SubtreeOnly, 1, {tree.c}, {0}},
        {tree.model.Root(),
         FamilyTreeModel::SubtreeOnly,
         2,
         {tree.a, tree.b, tree.c, tree.d},
         {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TreeItemList list;
        ASSERT_TRUE(list.Allocate(tree.model.NodeCount()));
        ASSERT_TRUE(tree.model.CollectItems(list, c.start, c.mode));
        ASSERT_EQ(list.count, c.nodes.size());
        EXPECT_EQ(list.entries[0].childCount, c.sentinelChildren);
        for (size_t i = 0; i < c.nodes.size(); ++i) {
            // The expected nodes start at 0 and the entries at 1, because of the sentinel.
            const TreeItemEntry& entry = list.entries[i + 1];
            EXPECT_EQ(entry.item, c.nodes[i]);
            EXPECT_EQ(entry.childCount, c.childCounts[i]);
            EXPECT_EQ(entry.personId, c.nodes[i]->personId);
            EXPECT_EQ(entry.text, c.nodes[i]->Label().right(1)); // the bare one-letter name
            EXPECT_EQ(entry.state, c.nodes[i] == tree.c ? kDropHighlightedState : 0u);
        }
    }
}

TEST(FamilyTreeModel, CollectItemsFailsWhenTheListIsTooShort) {
    SmallTree tree;
    TreeItemList list;
    // Room for three nodes, while the walk from A with its siblings meets four.
    ASSERT_TRUE(list.Allocate(3));
    EXPECT_FALSE(tree.model.CollectItems(list, tree.a, FamilyTreeModel::WithSiblings));
    // Without Allocate the list has not even a sentinel entry, and collecting into it fails.
    // InsertItems, by contrast, accepts such a list as an empty one.
    TreeItemList cleared;
    EXPECT_FALSE(tree.model.CollectItems(cleared, tree.a, FamilyTreeModel::WithSiblings));
}

TEST(FamilyTreeModel, InsertItemsRebuildsTheCollectedTree) {
    SmallTree source;
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(source.model.NodeCount()));
    // A is the first top-level node, so taking it with its siblings covers the whole tree.
    ASSERT_TRUE(source.model.CollectItems(list, source.a, FamilyTreeModel::WithSiblings));

    FamilyTreeModel copy;
    QSignalSpy inserted(&copy, &QAbstractItemModel::rowsInserted);
    // The entries still name the source's nodes at this point. InsertItems replaces those pointers
    // with the nodes it creates, which the ancestry check against the copy's root confirms.
    ASSERT_TRUE(copy.InsertItems(list, copy.Root(), FamilyTreeModel::WithSiblings));
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(copy.NodeCount(), 4);
    EXPECT_EQ(Describe(copy),
              (std::vector<std::string>{"1 A #1", "2 B #2", "2 C #3", "1 D #4"})); // bare names
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(
            FamilyTreeModel::IsWithin(list.entries[static_cast<size_t>(i)].item, copy.Root()));
    // The whole batch arrives as one range of top-level rows.
    ASSERT_EQ(inserted.count(), 1);
    // An invalid parent index means the top level, and rows 0 to 1 are A and D. B and C get no
    // signal of their own; they arrive as part of A's branch.
    EXPECT_FALSE(inserted[0][0].toModelIndex().isValid());
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 1);

    copy.RelabelBelow(copy.Root());
    EXPECT_EQ(Describe(copy), (std::vector<std::string>{"1 [1世]A #1", "2 [2世]B #2", "2 [2世]C #3",
                                                        "1 [1世]D #4"}));
}

TEST(FamilyTreeModel, InsertItemsAppendsUnderAParent) {
    SmallTree tree;
    TreeItemList list = ListOf({{1, "E", 5}, {2, "F", 6}});
    // Levels in a list are relative to the parent given. E has level 1 in the list and lands at
    // level 2 below A, after B and C in row 2; F follows at level 3.
    ASSERT_TRUE(tree.model.InsertItems(list, tree.a, FamilyTreeModel::SubtreeOnly));
    tree.model.RelabelBelow(nullptr);
    EXPECT_EQ(Describe(tree.model),
              (std::vector<std::string>{"1 [1世]A #1", "2 [2世]B #2", "2 [2世]C #3", "2 [2世]E #5",
                                        "3 [3世]F #6", "1 [1世]D #4"}));
    EXPECT_EQ(tree.model.NodeCount(), 6);
    EXPECT_EQ(list.entries[1].item->row, 2);
}

TEST(FamilyTreeModel, SubtreeOnlyStopsWhenTheEntriesAreUsedUp) {
    // The sentinel claims three top-level entries, the list holds two.
    TreeItemList list = ListOf({{1, "A", 1}, {1, "B", 2}});
    list.entries[0].childCount = 3;
    FamilyTreeModel model;
    // In this mode the top level simply ends when the entries run out, so two nodes are enough
    // although three were announced.
    EXPECT_TRUE(model.InsertItems(list, nullptr, FamilyTreeModel::SubtreeOnly));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(Describe(model), (std::vector<std::string>{"1 A #1", "1 B #2"}));

    TreeItemList again = ListOf({{1, "A", 1}, {1, "B", 2}});
    again.entries[0].childCount = 3;
    FamilyTreeModel other;
    // WithSiblings takes the sentinel's count literally, and the missing third entry makes the
    // call fail. The two nodes built before that stay in the model, so a caller that wants none of
    // them has to delete them itself.
    EXPECT_FALSE(other.InsertItems(again, nullptr, FamilyTreeModel::WithSiblings));
    EXPECT_EQ(again.count, 2);
    EXPECT_EQ(other.NodeCount(), 2);
}

TEST(FamilyTreeModel, AnInconsistentListFailsAndKeepsWhatWasBuilt) {
    // A claims three children; only B and C follow.  Below the top level
    // there is no early stop, in either mode.
    for (FamilyTreeModel::Mode mode :
         {FamilyTreeModel::WithSiblings, FamilyTreeModel::SubtreeOnly}) {
        TreeItemList list = ListOf({{1, "A", 1}, {2, "B", 2}, {2, "C", 3}});
        list.entries[1].childCount = 3;
        FamilyTreeModel model;
        // Attached before the insertion, so the model's signals and structure are checked even
        // though the call ends in failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_FALSE(model.InsertItems(list, nullptr, mode));
        EXPECT_EQ(list.count, 3);
        EXPECT_EQ(Describe(model), (std::vector<std::string>{"1 A #1", "2 B #2", "2 C #3"}));
        EXPECT_EQ(model.NodeCount(), 3);
    }
}

TEST(FamilyTreeModel, InsertingAnEmptyListChangesNothing) {
    FamilyTreeModel model;
    TreeItemList cleared;
    EXPECT_TRUE(model.InsertItems(cleared, nullptr, FamilyTreeModel::WithSiblings));
    TreeItemList empty;
    // This list does have a sentinel, with no children. It and the unallocated list above must
    // both succeed and add no rows.
    ASSERT_TRUE(empty.Allocate(0));
    EXPECT_TRUE(model.InsertItems(empty, nullptr, FamilyTreeModel::WithSiblings));
    EXPECT_EQ(model.NodeCount(), 0);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FamilyTreeModel, InsertNodeKeepsRowsInStep) {
    FamilyTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TreeNode* first = model.InsertNode("1", nullptr);
    TreeNode* third = model.InsertNode("3", nullptr, TVI_LAST);
    // Goes in between the two existing nodes and moves `third` from row 1 to row 2. The stored row
    // numbers have to follow, because indexes are made from them, as the round trip below checks.
    TreeNode* second = model.InsertNode("2", nullptr, first);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->row, 0);
    EXPECT_EQ(second->row, 1);
    EXPECT_EQ(third->row, 2);
    EXPECT_EQ(first->parent, model.Root());
    EXPECT_EQ(first->personId, 0);
    for (TreeNode* node : {first, second, third})
        EXPECT_EQ(model.NodeFromIndex(model.IndexFromNode(node)), node);
    TreeNode* child = model.InsertNode("c", second);
    EXPECT_EQ(model.parent(model.IndexFromNode(child)), model.IndexFromNode(second));
    // The refused call returns null and adds nothing: the count stays at the three top-level nodes
    // plus the one child.
    EXPECT_EQ(model.InsertNode("x", first, third), nullptr); // `after` is no child of `first`
    EXPECT_EQ(model.NodeCount(), 4);
}

TEST(FamilyTreeModel, DeleteNodeRemovesTheSubtree) {
    SmallTree tree;
    QAbstractItemModelTester tester(&tree.model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(tree.model.DeleteNode(tree.b));
    // C moves up from row 1 to row 0 when its sibling goes.
    EXPECT_EQ(tree.c->row, 0);
    // Takes C along with A, which leaves one node of the original four. From here on `tree.d` is
    // the only one of the four pointers that may still be used.
    EXPECT_TRUE(tree.model.DeleteNode(tree.a));
    EXPECT_EQ(tree.model.NodeCount(), 1);
    EXPECT_EQ(tree.d->row, 0);
    EXPECT_EQ(Describe(tree.model), (std::vector<std::string>{"1 [1世]D #4"}));

    FamilyTreeModel other;
    TreeNode* foreign = other.InsertNode("x", nullptr);
    // A node is accepted only if it belongs to this model; one from another model is refused, as
    // are null and the root. None of the three calls may change the count.
    EXPECT_FALSE(tree.model.DeleteNode(foreign));
    EXPECT_FALSE(tree.model.DeleteNode(nullptr));
    EXPECT_FALSE(tree.model.DeleteNode(tree.model.Root()));
    EXPECT_EQ(tree.model.NodeCount(), 1);
    tree.model.DeleteAll();
    EXPECT_EQ(tree.model.NodeCount(), 0);
    EXPECT_EQ(tree.model.rowCount(), 0);
}

TEST(FamilyTreeModel, LevelsAndAncestry) {
    SmallTree tree;
    EXPECT_EQ(FamilyTreeModel::GetLevel(nullptr), 0);
    EXPECT_EQ(FamilyTreeModel::GetLevel(tree.model.Root()), 0);
    EXPECT_EQ(FamilyTreeModel::GetLevel(tree.d), 1);
    EXPECT_EQ(FamilyTreeModel::GetLevel(tree.c), 2);
    // A node lies within itself, and every node of the tree lies within the root. Null on either
    // side gives false: here a null ancestor does not stand for the root, unlike a null start in
    // RelabelBelow or a null parent in InsertNode.
    struct Case {
        const TreeNode* node;
        const TreeNode* ancestor;
        bool within;
    } cases[] = {
        {tree.b, tree.b, true},
        {tree.b, tree.a, true},
        {tree.a, tree.b, false},
        {tree.b, tree.d, false},
        {tree.b, nullptr, false},
        {nullptr, tree.a, false},
        {tree.c, tree.model.Root(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyTreeModel::IsWithin(c.node, c.ancestor), c.within);
}

TEST(FamilyTreeModel, ModelIndexesAndRoles) {
    SmallTree tree;
    QAbstractItemModelTester tester(&tree.model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tree.model.rowCount(), 2);
    EXPECT_EQ(tree.model.rowCount(tree.model.IndexFromNode(tree.a)), 2);
    EXPECT_EQ(tree.model.columnCount(), 1);
    // The valid positions are rows 0 and 1 in column 0; one step beyond either limit gives an
    // invalid index.
    EXPECT_FALSE(tree.model.index(2, 0).isValid());
    EXPECT_FALSE(tree.model.index(0, 1).isValid());
    EXPECT_FALSE(tree.model.data(tree.model.index(0, 0), Qt::DecorationRole).isValid());
    // One value serves every node. Before it is set, the decoration role returns an invalid
    // variant.
    tree.model.SetDecoration(QStringLiteral("icon"));
    EXPECT_EQ(tree.model.data(tree.model.IndexFromNode(tree.c), Qt::DecorationRole).toString(),
              QStringLiteral("icon"));
    EXPECT_FALSE(tree.model.data(tree.model.index(0, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(tree.c->daughter);
    QSignalSpy changes(&tree.model, &QAbstractItemModel::dataChanged);
    tree.model.MarkDaughter(tree.c, true);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), tree.model.IndexFromNode(tree.c));
    tree.model.MarkDaughter(tree.c, true); // no change, no announcement
    EXPECT_EQ(changes.size(), 1);
    // Without a daughter's decoration a daughter shows every node's.
    EXPECT_EQ(tree.model.data(tree.model.IndexFromNode(tree.c), Qt::DecorationRole).toString(),
              QStringLiteral("icon"));
    tree.model.SetDaughterDecoration(QStringLiteral("daughter"));
    EXPECT_EQ(tree.model.data(tree.model.IndexFromNode(tree.c), Qt::DecorationRole).toString(),
              QStringLiteral("daughter"));
    EXPECT_EQ(tree.model.data(tree.model.IndexFromNode(tree.b), Qt::DecorationRole).toString(),
              QStringLiteral("icon"));
    // Clearing the mark brings the general decoration back although the daughter's one is still
    // set.
    tree.model.MarkDaughter(tree.c, false);
    EXPECT_EQ(tree.model.data(tree.model.IndexFromNode(tree.c), Qt::DecorationRole).toString(),
              QStringLiteral("icon"));
    EXPECT_EQ(tree.model.NodeFromIndex(QModelIndex()), nullptr);
    // The root has no index, and the invalid index leads to null rather than to the root, so the
    // two conversions are inverses only for nodes below the root.
    EXPECT_FALSE(tree.model.IndexFromNode(tree.model.Root()).isValid());
    // Edits under the tester's eye keep the model consistent.
    tree.model.InsertNode("E", tree.c);
    tree.model.RelabelBelow(nullptr);
    tree.model.DeleteNode(tree.a);
    tree.model.DeleteAll();
}

// A legal file can be one line of 65,534 generations.
TEST(FamilyTreeModel, DeepChainNeedsNoRecursion) {
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(kMaxTreeNodes));
    list.entries[0].childCount = 1;
    for (int i = 1; i <= kMaxTreeNodes; ++i) {
        TreeItemEntry& entry = list.entries[static_cast<size_t>(i)];
        // Each entry but the last has exactly one child, so an entry's number is also its
        // generation: entry 65534 lies at level 65534.
        entry.childCount = i < kMaxTreeNodes ? 1 : 0;
        entry.text = "n";
        entry.personId = i;
    }
    list.count = kMaxTreeNodes;
    // Held by pointer so that the destructor can be run inside the test body, by the reset at the
    // end.
    auto model = std::make_unique<FamilyTreeModel>();
    ASSERT_TRUE(model->InsertItems(list, nullptr, FamilyTreeModel::WithSiblings));
    TreeNode* deepest = list.entries[kMaxTreeNodes].item;
    EXPECT_EQ(FamilyTreeModel::GetLevel(deepest), kMaxTreeNodes);
    model->RelabelBelow(nullptr);
    EXPECT_EQ(deepest->Label(), QByteArray("[65534") + Gb("世") + "]n");

    TreeItemList collected;
    ASSERT_TRUE(collected.Allocate(model->NodeCount()));
    ASSERT_TRUE(
        model->CollectItems(collected, model->FirstChild(nullptr), FamilyTreeModel::WithSiblings));
    ASSERT_EQ(collected.count, kMaxTreeNodes);
    EXPECT_EQ(collected.entries[kMaxTreeNodes].personId, kMaxTreeNodes);
    EXPECT_EQ(collected.entries[kMaxTreeNodes].text, "n");

    // Hangs a second chain below the end of the first, which doubles both the depth and the node
    // count. The limit of kMaxTreeNodes applies to a list, not to the model. The entries now point
    // to the new nodes.
    ASSERT_TRUE(model->InsertItems(collected, deepest, FamilyTreeModel::SubtreeOnly));
    EXPECT_EQ(model->NodeCount(), 2 * kMaxTreeNodes);
    // Entry 1 is the head of the second chain, so deleting it removes 65534 nodes in one call and
    // leaves the first chain whole.
    EXPECT_TRUE(model->DeleteNode(collected.entries[1].item));
    EXPECT_EQ(model->NodeCount(), kMaxTreeNodes);
    model.reset(); // the destructor frees the remaining chain
}

} // namespace
