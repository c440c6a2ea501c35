#include "ShownTree.h"

#include "NodeLabelDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

namespace {

constexpr int kGenerations = 40;

// A line of `kGenerations` persons, each the only child of the one before,
// under a first top-level person, and a second top-level person after it.
struct WideTree : ShownTree {
    WideTree() {
        TreeNode* parent = nullptr;
        for (int generation = 1; generation <= kGenerations; ++generation) {
            TreeNode* node = genealogy.InsertNode(Gb("林绍基之后"), parent);
            node->personId = generation;
            parent = node;
        }
        deepest = parent;
        last = genealogy.InsertNode(Gb("林末"), nullptr);
        last->personId = kGenerations + 1;
        ctrl.RelabelBelow(ctrl.Root());
        ctrl.ForEachFrom(true);
        QCoreApplication::processEvents();
    }

    // The label of `node` (its text and margins), in viewport coordinates.
    QRect Label(const TreeNode* node) const {
        const QModelIndex index = ctrl.Model()->IndexFromNode(node);
        const auto* delegate = static_cast<NodeLabelDelegate*>(ctrl.itemDelegate());
        return delegate->TextRect(ctrl.visualRect(index), index);
    }
    bool LabelInSight(const TreeNode* node) const {
        const QRect label = Label(node);
        return label.left() >= 0 && label.right() < ctrl.viewport()->width();
    }
    int Sideways() const { return ctrl.horizontalScrollBar()->value(); }

    TreeNode* deepest = nullptr;
    TreeNode* last = nullptr;
};

TEST_F(WideTree, TheColumnReachesTheEndOfTheDeepestLabelInSight) {
    Select("林末");
    ctrl.scrollTo(ctrl.Model()->IndexFromNode(deepest));
    QCoreApplication::processEvents();
    const int labelEnd = Label(deepest).right() + 1 + Sideways();
    EXPECT_GT(labelEnd, ctrl.viewport()->width()) << "the tree is not deep enough to test";
    EXPECT_GE(ctrl.header()->sectionSize(0), labelEnd);
    EXPECT_GE(ctrl.horizontalScrollBar()->maximum(), labelEnd - ctrl.viewport()->width());
}

TEST_F(WideTree, SelectingADeepPersonScrollsItsLabelIntoSightAndBack) {
    ctrl.SelectAndShow(deepest);
    QCoreApplication::processEvents();
    EXPECT_GT(Sideways(), 0);
    EXPECT_TRUE(LabelInSight(deepest));

    // Up the line one generation at a time the view stays where it is
    // while the label is in sight.
    const int before = Sideways();
    Key(Qt::Key_Up);
    EXPECT_EQ(ctrl.GetSelectedItem(), deepest->parent);
    EXPECT_TRUE(LabelInSight(deepest->parent));
    EXPECT_LE(Sideways(), before);
    EXPECT_GT(Sideways(), 0);

    Key(Qt::Key_End); // the last top-level person, at the left edge
    EXPECT_EQ(ctrl.GetSelectedItem(), last);
    EXPECT_EQ(Sideways(), 0);
    EXPECT_TRUE(LabelInSight(last));
}

TEST_F(WideTree, CollapsedTheColumnFitsTheViewportAgain) {
    ctrl.SelectAndShow(deepest);
    QCoreApplication::processEvents();
    ASSERT_GT(ctrl.horizontalScrollBar()->maximum(), 0);
    ctrl.SelectAndShow(last);
    ctrl.collapseAll();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ctrl.header()->sectionSize(0), ctrl.viewport()->width());
    EXPECT_EQ(ctrl.horizontalScrollBar()->maximum(), 0);
}

} // namespace
