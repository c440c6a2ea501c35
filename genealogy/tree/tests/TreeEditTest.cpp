/*
 * Checks that a TreeEdit attached to a model as its recorder can take the noted changes back and
 * apply them again. A test attaches the edit, changes the model through its ordinary methods, then
 * calls Undo and Redo and compares the tree as text lines. Nodes are addressed by paths of row
 * numbers from the root, because replaying removes and rebuilds nodes. A last test covers the
 * range check of CollectChildren, which the move and copy cases depend on.
 */
#include "TreeEdit.h"

#include "FamilyTreeModel.h"
#include "GbText.h"
#include "TreeDescription.h"
#include "TreeItemList.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Describe(const FamilyTreeModel& model) {
    return DescribeTree(model.Root(), WithLevels::Yes);
}

TreeNode* Add(FamilyTreeModel& model, const char* name, qint32 personId, TreeNode* parent) {
    TreeNode* node = model.InsertNode(Gb(name), parent);
    // Written straight into the node after InsertNode has returned. In the "insert" case a Redo
    // must therefore also restore an id that was set after the insertion was noted.
    node->personId = personId;
    return node;
}

// 张一 (张二 (张四), 张三), 李一: relabelled, ids 1..5.
struct Clan {
    FamilyTreeModel model;
    // Declared after the model, so it is built after the model and destroyed before it. It checks
    // every edit, undo and redo made on a Clan.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    Clan() {
        // Paths after construction, by id: {0} is 1, {0, 0} is 2, {0, 0, 0} is 4, {0, 1} is 3 and
        // {1} is 5.
        TreeNode* zhang1 = Add(model, "张一", 1, nullptr);
        TreeNode* zhang2 = Add(model, "张二", 2, zhang1);
        Add(model, "张四", 4, zhang2);
        Add(model, "张三", 3, zhang1);
        Add(model, "李一", 5, nullptr);
        model.RelabelBelow(nullptr);
    }
    TreeNode* At(const TreeEdit::NodePath& path) { return TreeEdit::NodeAt(model, path); }
};

// The change runs with the recorder attached, so all its steps end up in a single TreeEdit and are
// undone together.
struct EditCase {
    const char* what;
    std::function<void(Clan&)> change;
};

// Every kind of change, alone and mixed, comes back exactly by Undo and
// goes forward exactly by Redo, again and again.
TEST(TreeEdit, UndoAndRedoRestoreEveryKindOfChange) {
    const EditCase cases[] = {
        {"insert",
         [](Clan& c) {
             Add(c.model, "新人", 9, c.At({0, 1}));
         }},
        {"remove a branch",
         [](Clan& c) {
             c.model.DeleteNode(c.At({0, 0}));
         }},
        {"remove everything", [](Clan& c) { c.model.DeleteAll(); }},
        {"rename",
         [](Clan& c) {
             c.model.SetNodeLabel(c.At({0, 1}), Gb("[2世]张叁"));
         }},
        {"reorder",
         [](Clan& c) {
             TreeNode* top = c.At({0});
             // The second argument lists the same children in their new order.
             c.model.ReorderChildren(top, {top->children[1], top->children[0]});
         }},
        {"move a branch",
         [](Clan& c) {
             TreeItemList moved;
             // Collects one child from row 0 with all below it, so the nodes with ids 2 and 4. The
             // list carries their contents, which lets the branch be rebuilt after the originals
             // are deleted.
             ASSERT_TRUE(c.model.CollectChildren(moved, c.At({0}), 0, 1));
             c.model.DeleteNode(c.At({0, 0}));
             // Path {1} still names the same node, since the deletion took place below {0} and
             // left the top-level rows alone.
             ASSERT_TRUE(c.model.InsertSubtrees(moved, c.At({1}), 0));
             c.model.RelabelBelow(c.At({1}));
         }},
        {"insert items, then rename one",
         [](Clan& c) {
             TreeItemList copy;
             ASSERT_TRUE(c.model.CollectChildren(copy, c.At({0}), 0, 1));
             ASSERT_TRUE(c.model.InsertItems(copy, c.At({1}), FamilyTreeModel::SubtreeOnly));
             c.model.RelabelBelow(nullptr);
             // The renamed node was created by this same edit, so the order of replay matters:
             // path {1, 0, 0} names nothing until the insertion has been made.
             c.model.SetNodeLabel(c.At({1, 0, 0}), Gb("[3世]张五"));
         }},
    };
    for (const EditCase& editCase : cases) {
        SCOPED_TRACE(editCase.what);
        Clan clan;
        const std::vector<std::string> before = Describe(clan.model);
        TreeEdit edit;
        clan.model.SetEditRecorder(&edit);
        editCase.change(clan);
        clan.model.SetEditRecorder(nullptr);
        const std::vector<std::string> after = Describe(clan.model);
        // Without this check a change that did nothing would pass every comparison below.
        ASSERT_NE(after, before);
        ASSERT_FALSE(edit.IsEmpty());
        // The second round undoes what Redo built, not what the original calls built.
        for (int round = 0; round < 2; ++round) {
            edit.Undo(clan.model);
            EXPECT_EQ(Describe(clan.model), before);
            EXPECT_EQ(clan.model.NodeCount(), static_cast<int>(before.size()));
            edit.Redo(clan.model);
            EXPECT_EQ(Describe(clan.model), after);
        }
    }
}

TEST(TreeEdit, ReplayIsNotNotedAndShowsWhereTheChangeIs) {
    Clan clan;
    TreeEdit edit;
    clan.model.SetEditRecorder(&edit);
    clan.model.DeleteNode(clan.At({0, 0}));
    // The recorder is still attached on purpose, since the replay must not add its own deletions
    // and insertions to the edit. Undo returns the node it has put back.
    const TreeNode* putBack = edit.Undo(clan.model);
    EXPECT_EQ(putBack, clan.At({0, 0}));
    EXPECT_EQ(clan.model.EditRecorder(), &edit); // recording goes on afterwards
    const TreeNode* parent = edit.Redo(clan.model);
    EXPECT_EQ(parent, clan.At({0})); // the parent of what went
    clan.model.SetEditRecorder(nullptr);
    // Had the replay been noted, undoing now would not restore the branch.
    edit.Undo(clan.model);
    EXPECT_EQ(Describe(clan.model).size(), 5u);
}

TEST(TreeEdit, PathsNameNodesByRowsFromTheRoot) {
    Clan clan;
    EXPECT_EQ(TreeEdit::PathOf(clan.At({0, 0, 0})), (TreeEdit::NodePath{0, 0, 0}));
    EXPECT_EQ(TreeEdit::PathOf(clan.model.Root()), TreeEdit::NodePath{});
    EXPECT_EQ(clan.At({}), clan.model.Root());
    // The node at {0} has rows 0 and 1 only. A row outside the range, on either side, gives null.
    EXPECT_EQ(clan.At({0, 5}), nullptr);
    EXPECT_EQ(clan.At({-1}), nullptr);
}

} // namespace

namespace {

// A count that reached past INT_MAX with the row used to wrap to a small
// number and pass the check.
TEST(TreeEdit, ChildrenOutsideTheParentAreNotCollected) {
    Clan c;
    TreeItemList list;
    const int kMax = std::numeric_limits<int>::max();
    // A null parent means the top level, which has two rows here. The pairs cover a count far too
    // large, a row far too large, the first row past the end, a negative row and a negative count.
    for (auto [row, count] : {std::pair{1, kMax}, std::pair{kMax, 1}, std::pair{2, 1},
                              std::pair{-1, 1}, std::pair{0, -1}})
        EXPECT_FALSE(c.model.CollectChildren(list, nullptr, row, count)) << row << " " << count;
    // Row 1 with count 1 ends exactly at the last child and is the largest range allowed from
    // there.
    EXPECT_TRUE(c.model.CollectChildren(list, nullptr, 1, 1));
    EXPECT_EQ(list.count, 1);
}

} // namespace
