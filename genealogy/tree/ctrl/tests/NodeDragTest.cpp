/*
 * Tests the drag logic on its own, with a model but without a view: hits, keys and points are
 * passed in by hand. A drag runs from Press through TakeDragStart to Begin; then each hit yields a
 * feedback of cursor and highlight, which the caller shows and hands back through ChangeCursor and
 * MovedTo. PlanDrop finally turns the cursor and the remembered target into a plan. Stop, Forget
 * and ClearCursor undo separate parts of that state, so a caller needs all three for a full reset.
 */
#include "NodeDrag.h"

#include "FamilyTreeModel.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// 甲 (乙 (丙)), 丁; the drag of 乙's subtree, begun by a press on 乙.
struct NodeDragTest : testing::Test {
    // The model comes first and each parent before its child, because these initialisers run in
    // the order of declaration.
    FamilyTreeModel model;
    TreeNode* jia = model.InsertNode("jia", nullptr);
    TreeNode* yi = model.InsertNode("yi", jia);
    TreeNode* bing = model.InsertNode("bing", yi);
    TreeNode* ding = model.InsertNode("ding", nullptr);
    NodeDrag drag;

    void BeginOnYi(bool control = false) {
        drag.Press(yi, QPoint(10, 10));
        // The pointer has moved 10 pixels from the press, well past the distance of 4.
        TreeNode* source = drag.TakeDragStart(QPoint(10, 20), 4);
        ASSERT_EQ(source, yi);
        drag.SetControlDown(control);
        drag.Begin(source);
    }

    // The pointer over `hit` with the cursor it chooses shown.
    void Over(TreeHitInfo hit) {
        const NodeDrag::Feedback feedback = drag.FeedbackFor(hit);
        std::ignore = drag.ChangeCursor(feedback.cursor); // shown already or not, it is now
        drag.MovedTo(QPoint(0, 0), feedback.highlight);
    }
};

// The distance is the sum of both axes: (11,12) is 1 + 2 = 3 from the press and too near, (12,12)
// is 2 + 2 = 4 and enough. Taking the start uses up the press, and a release or a press on no node
// leaves nothing to start.
TEST_F(NodeDragTest, APressStartsADragOnlyOnceFarEnoughAndOnlyOnce) {
    drag.Press(yi, QPoint(10, 10));
    EXPECT_EQ(drag.TakeDragStart(QPoint(11, 12), 4), nullptr);
    EXPECT_EQ(drag.TakeDragStart(QPoint(12, 12), 4), yi);
    EXPECT_EQ(drag.TakeDragStart(QPoint(40, 40), 4), nullptr);
    drag.Press(yi, QPoint(10, 10));
    drag.Release();
    EXPECT_EQ(drag.TakeDragStart(QPoint(40, 40), 4), nullptr);
    drag.Press(nullptr, QPoint(10, 10));
    EXPECT_EQ(drag.TakeDragStart(QPoint(40, 40), 4), nullptr);
    EXPECT_FALSE(drag.IsActive());
}

TEST_F(NodeDragTest, BeginningStartsAtThePressWithNoTarget) {
    BeginOnYi();
    EXPECT_TRUE(drag.IsActive());
    EXPECT_EQ(drag.Source(), yi);
    EXPECT_EQ(drag.DropTarget(), nullptr);
    // The drag is anchored at the press, not at (10, 20) where it was recognised.
    EXPECT_EQ(drag.LastPoint(), QPoint(10, 10));
    const NodeDrag::Feedback start = drag.FeedbackFor(std::nullopt);
    EXPECT_EQ(start.cursor, IDC_DRAG_MOVE_CHILD);
    EXPECT_EQ(start.highlight, nullptr);
}

TEST_F(NodeDragTest, TheCursorFollowsTheHitCtrlAndF3) {
    BeginOnYi();
    // The part of the row chooses the place: label and indent mean beside the node, the space to
    // the right means under it. A node within the dragged subtree gives the no-drop cursor and no
    // highlight.
    const NodeDrag::Feedback onLabel = drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMLABEL});
    EXPECT_EQ(onLabel.cursor, IDC_DRAG_MOVE_SIBLING);
    EXPECT_EQ(onLabel.highlight, ding);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMRIGHT}).cursor, IDC_DRAG_MOVE_CHILD);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMINDENT}).cursor, IDC_DRAG_MOVE_SIBLING);
    const NodeDrag::Feedback inside = drag.FeedbackFor(TreeHitInfo{bing, TVHT_ONITEMLABEL});
    EXPECT_EQ(inside.cursor, IDC_DRAG_NONE);
    EXPECT_EQ(inside.highlight, nullptr);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{nullptr, TVHT_NOWHERE}).cursor, IDC_DRAG_NONE);

    drag.NoteKey(Qt::Key_Control, true, false, true);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMLABEL}).cursor, IDC_DRAG_COPY_SIBLING);
    // For the Ctrl key itself the down argument decides: the release counts although the last
    // argument still reports Ctrl as held.
    drag.NoteKey(Qt::Key_Control, false, false, true);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMLABEL}).cursor, IDC_DRAG_MOVE_SIBLING);

    // F3 asks for a drop at the top level, which is possible even over a node of the dragged
    // subtree, so that node is highlighted.
    drag.NoteKey(Qt::Key_F3, true, false, false);
    const NodeDrag::Feedback top = drag.FeedbackFor(TreeHitInfo{bing, TVHT_ONITEMLABEL});
    EXPECT_EQ(top.cursor, IDC_DRAG_MOVE_ROOT);
    EXPECT_EQ(top.highlight, bing);
    EXPECT_EQ(drag.FeedbackFor(std::nullopt).cursor, IDC_DRAG_MOVE_CHILD); // not before a move
    drag.NoteKey(Qt::Key_F3, false, true, false); // a repeat changes nothing
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{bing, TVHT_ONITEMLABEL}).cursor, IDC_DRAG_MOVE_ROOT);
    // Releasing F3 also takes over the Ctrl state from the last argument, so the next cursor is a
    // copy.
    drag.NoteKey(Qt::Key_F3, false, false, true);
    EXPECT_EQ(drag.FeedbackFor(TreeHitInfo{ding, TVHT_ONITEMRIGHT}).cursor, IDC_DRAG_COPY_CHILD);
}

TEST_F(NodeDragTest, ScrollingChangesOnlyWithTheFlags) {
    BeginOnYi();
    EXPECT_EQ(drag.NoteHitFlags(TVHT_ABOVE | TVHT_TOLEFT), NodeDrag::Scroll::Up);
    EXPECT_EQ(drag.NoteHitFlags(TVHT_ABOVE | TVHT_TOLEFT), NodeDrag::Scroll::Unchanged);
    EXPECT_EQ(drag.NoteHitFlags(TVHT_BELOW), NodeDrag::Scroll::Down);
    EXPECT_EQ(drag.NoteHitFlags(TVHT_ONITEMLABEL), NodeDrag::Scroll::Stop);
    // Neither this part nor the label scrolls, but the flags differ from the last ones, so the
    // answer is Stop and not Unchanged.
    EXPECT_EQ(drag.NoteHitFlags(TVHT_ONITEMRIGHT), NodeDrag::Scroll::Stop);
    BeginOnYi(); // a new drag forgets the last flags
    EXPECT_EQ(drag.NoteHitFlags(TVHT_ONITEMRIGHT), NodeDrag::Scroll::Stop);
}

TEST_F(NodeDragTest, TheLastPlaceToDropStaysWhereNoneIsFound) {
    BeginOnYi();
    Over({ding, TVHT_ONITEMLABEL});
    // Over its own subtree the feedback has no highlight, and the earlier target is kept. The plan
    // is still Nothing, because the no-drop cursor decides before the target does.
    Over({bing, TVHT_ONITEMLABEL});
    EXPECT_EQ(drag.Cursor(), IDC_DRAG_NONE);
    EXPECT_EQ(drag.DropTarget(), ding);
    const NodeDrag::DropPlan plan = drag.PlanDrop(jia);
    EXPECT_EQ(plan.kind, NodeDrag::DropKind::Nothing);
}

TEST_F(NodeDragTest, ADropGoesAsTheCursorShows) {
    BeginOnYi();
    Over({ding, TVHT_ONITEMLABEL});
    // The argument is the first top-level node, which the plan needs in order to refuse it as a
    // target.
    NodeDrag::DropPlan plan = drag.PlanDrop(jia);
    EXPECT_EQ(plan.kind, NodeDrag::DropKind::BesideTarget);
    EXPECT_EQ(plan.target, ding);
    EXPECT_TRUE(plan.move);

    drag.NoteKey(Qt::Key_Control, true, false, true);
    Over({ding, TVHT_ONITEMRIGHT});
    plan = drag.PlanDrop(jia);
    EXPECT_EQ(plan.kind, NodeDrag::DropKind::UnderTarget);
    EXPECT_EQ(plan.target, ding);
    EXPECT_FALSE(plan.move);
}

TEST_F(NodeDragTest, TheSourceItsSubtreeAndTheFirstTopNodeAreRefused) {
    for (TreeNode* target : {yi, jia}) {
        BeginOnYi();
        // Ordinary feedback would not highlight the dragged node, so F3 is used to make it the
        // target; the cursor is then set by hand to one that drops under the target.
        drag.NoteKey(Qt::Key_F3, true, false, false); // highlights any node, even its own
        Over({target, TVHT_ONITEMRIGHT});
        drag.NoteKey(Qt::Key_F3, false, false, false);
        ASSERT_TRUE(drag.ChangeCursor(IDC_DRAG_MOVE_CHILD));
        EXPECT_EQ(drag.PlanDrop(jia).kind, NodeDrag::DropKind::Refused);
        drag.Stop();
        drag.Forget();
        drag.ClearCursor();
    }
}

// 丙 lies in the dragged subtree, so a move would take it along and the plan drops it as target.
TEST_F(NodeDragTest, ATopLevelMoveForgetsATargetThatMovesWithIt) {
    BeginOnYi();
    drag.NoteKey(Qt::Key_F3, true, false, false);
    Over({bing, TVHT_ONITEMLABEL});
    NodeDrag::DropPlan plan = drag.PlanDrop(jia);
    EXPECT_EQ(plan.kind, NodeDrag::DropKind::TopLevel);
    EXPECT_EQ(plan.target, nullptr);
    EXPECT_TRUE(plan.move);

    drag.NoteKey(Qt::Key_Control, true, false, true);
    Over({bing, TVHT_ONITEMLABEL});
    plan = drag.PlanDrop(jia);
    EXPECT_EQ(plan.kind, NodeDrag::DropKind::TopLevel);
    EXPECT_EQ(plan.target, bing); // a copy leaves it where it is
    EXPECT_FALSE(plan.move);
}

// Source and target remain readable after the drag has ended, until Forget clears them. The cursor
// is separate state and goes with ClearCursor.
TEST_F(NodeDragTest, StoppingKeepsSourceAndTargetUntilForgotten) {
    BeginOnYi();
    Over({ding, TVHT_ONITEMLABEL});
    EXPECT_FALSE(drag.ChangeCursor(IDC_DRAG_MOVE_SIBLING)); // shown already
    drag.Stop();
    EXPECT_FALSE(drag.IsActive());
    EXPECT_EQ(drag.Source(), yi);
    EXPECT_EQ(drag.DropTarget(), ding);
    drag.Forget();
    EXPECT_EQ(drag.Source(), nullptr);
    EXPECT_EQ(drag.DropTarget(), nullptr);
    drag.ClearCursor();
    EXPECT_FALSE(drag.Cursor());
}

} // namespace
