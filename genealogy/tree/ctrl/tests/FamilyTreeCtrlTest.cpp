/*
 * Checks the control as a view of a Genealogy: its setup, inserting, relabelling, deleting,
 * selecting, its pictures and the hiding of daughters. The genealogy and the control share one
 * model, so edits made through the first are read back through the second. The modified flag is
 * cleared before a step to see whether that step sets it, and a scripted prompt supplies the
 * answers and records what was asked. The last tests fill the tree to its limit, once in breadth
 * and once in depth.
 */
#include "FamilyTreeCtrl.h"

#include "GbText.h"

#include "CodePage.h"
#include "Genealogy.h"
#include "ScratchPersons.h"
#include "ScriptedPrompt.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kDeleteAllQuestion = QStringLiteral("确定要删除所有结点?");

// The control and the persons both work on `genealogy`, so it is declared before them and outlives
// them; it in turn uses `prompt`.
struct ControlFixture : testing::Test {
    ScriptedPrompt prompt;
    Genealogy genealogy{prompt};
    CFamilyTreeCtrl ctrl{genealogy};
    ScratchPersons persons{genealogy};

    // A (B (C)), D with person ids 1..4, labelled, document unmodified.
    void BuildSmallTree() {
        TreeNode* a = genealogy.InsertNode("A", nullptr);
        TreeNode* b = genealogy.InsertNode("B", a);
        TreeNode* c = genealogy.InsertNode("C", b);
        TreeNode* d = genealogy.InsertNode("D", nullptr);
        a->personId = 1;
        b->personId = 2;
        c->personId = 3;
        d->personId = 4;
        ctrl.RelabelBelow(ctrl.Root());
        persons.StoreEveryNode();
        // Comes last because the inserts above set the flag.
        genealogy.SetModified(false);
    }

    // A row that does not exist throws from at() and fails the test instead of reading past the
    // end.
    TreeNode* TopLevel(int row) const { return ctrl.Root()->children.at(static_cast<size_t>(row)); }
};

// Records the text of every row the view paints.
class PaintRecorder : public QStyledItemDelegate {
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painted.push_back(index.data().toString());
        // The row is still drawn as usual; recording adds nothing to the picture.
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Mutable because Qt declares paint() const.
    mutable QStringList painted;
};

TEST_F(ControlFixture, WindowStyle) {
    EXPECT_TRUE(ctrl.isHeaderHidden());
    EXPECT_TRUE(ctrl.rootIsDecorated());
    EXPECT_TRUE(ctrl.itemsExpandable());
    EXPECT_TRUE(ctrl.uniformRowHeights());
    EXPECT_EQ(ctrl.selectionMode(), QAbstractItemView::SingleSelection);
    // With equal brushes the selected node keeps its colour when the focus is in another window.
    EXPECT_EQ(ctrl.palette().brush(QPalette::Inactive, QPalette::Highlight),
              ctrl.palette().brush(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(ctrl.model(), ctrl.Model());
    EXPECT_EQ(genealogy.LastPersonId(), 0);
    // The pictures are absent until CreateImageList is called.
    EXPECT_EQ(ctrl.ImageList(), nullptr);
}

TEST_F(ControlFixture, InsertNodeMarksTheDocument) {
    TreeNode* node = genealogy.InsertNode("???", nullptr, TVI_LAST);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_EQ(node->personId, 0);
    EXPECT_EQ(node->Label(), "???");
    EXPECT_EQ(ctrl.GetCount(), 1);
    genealogy.SetModified(false);
    // The third argument is the node to insert after. TopLevel(0) is `node` itself, not one of its
    // children, so the insert is refused and leaves the flag as it was.
    EXPECT_EQ(genealogy.InsertNode("x", node, TopLevel(0)), nullptr); // not a child of `node`
    EXPECT_FALSE(genealogy.IsModified());
}

TEST_F(ControlFixture, RelabelNodeAtTheFourthGeneration) {
    TreeNode* node = nullptr;
    // Each node goes under the one before, the first under null and so at the top level.
    for (int level = 1; level <= 4; ++level)
        node = genealogy.InsertNode("???", node);
    // The nodes above still have bare labels, so the 4 comes from the depth and not from their
    // texts.
    ctrl.Model()->RelabelNode(node);
    EXPECT_EQ(node->Label(), QByteArray("[4") + Gb("世") + "]???");
    EXPECT_EQ(ctrl.GetLevel(node), 4);
    EXPECT_EQ(ctrl.GetLevel(nullptr), 0);
}

TEST_F(ControlFixture, DeleteNodeMarksTheDocumentOnlyOnSuccess) {
    BuildSmallTree();
    EXPECT_FALSE(genealogy.DeleteNode(nullptr));
    EXPECT_FALSE(genealogy.IsModified());
    // Deleting A takes B and C along, which leaves D: 4 becomes 1. The persons' records stay, and
    // no question is asked at this level.
    EXPECT_TRUE(genealogy.DeleteNode(TopLevel(0)));
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_EQ(ctrl.GetCount(), 1);
    EXPECT_TRUE(persons.Deleted().empty());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(ControlFixture, DeleteAllNodesAsksFirst) {
    BuildSmallTree();
    // The answer has to be given before the call, since the control asks while DeleteAllNodes
    // runs.
    prompt.Answer(PromptAnswer::Cancel);
    ctrl.DeleteAllNodes();
    EXPECT_EQ(ctrl.GetCount(), 4);
    EXPECT_FALSE(genealogy.IsModified());

    prompt.Answer(PromptAnswer::Ok);
    ctrl.DeleteAllNodes();
    EXPECT_EQ(ctrl.GetCount(), 0);
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_TRUE(persons.Deleted().empty());

    genealogy.SetModified(false);
    prompt.Answer(PromptAnswer::Ok);
    ctrl.DeleteAllNodes(); // nothing to delete: the document stays unmodified
    EXPECT_FALSE(genealogy.IsModified());

    // Three calls, three questions: the one on the empty tree asks as well.
    ASSERT_EQ(prompt.shown().size(), 3u);
    for (const ScriptedPrompt::Shown& shown : prompt.shown()) {
        EXPECT_EQ(shown.text, kDeleteAllQuestion);
        EXPECT_EQ(shown.buttons, PromptButtons::OkCancel);
    }
}

TEST_F(ControlFixture, SelectionAndPersonId) {
    BuildSmallTree();
    // 0 stands for no selected person, both before a selection and after it is cleared.
    EXPECT_EQ(ctrl.GetSelectedPersonId(), 0);
    EXPECT_EQ(ctrl.GetSelectedItem(), nullptr);
    TreeNode* c = TopLevel(0)->children[0]->children[0];
    ctrl.SelectAndShow(c);
    EXPECT_EQ(ctrl.GetSelectedItem(), c);
    EXPECT_EQ(ctrl.GetSelectedPersonId(), 3);
    // Showing a node opens its ancestors.
    EXPECT_TRUE(ctrl.isExpanded(ctrl.Model()->IndexFromNode(TopLevel(0))));
    EXPECT_TRUE(ctrl.isExpanded(ctrl.Model()->IndexFromNode(c->parent)));
    ctrl.clearSelection();
    EXPECT_EQ(ctrl.GetSelectedPersonId(), 0);
}

TEST_F(ControlFixture, InsertItemsRebuildsAndMarksTheDocument) {
    BuildSmallTree();
    TreeItemList list;
    // The list needs its room before items are collected. The count of the whole tree, 4, is
    // enough for any branch of it.
    ASSERT_TRUE(list.Allocate(ctrl.GetCount()));
    // SubtreeOnly takes A, B and C and leaves out A's sibling D.
    ASSERT_TRUE(ctrl.Model()->CollectItems(list, TopLevel(0), CFamilyTreeCtrl::SubtreeOnly));
    ASSERT_EQ(list.count, 3);
    ASSERT_TRUE(genealogy.InsertItems(list, TopLevel(1), CFamilyTreeCtrl::SubtreeOnly));
    EXPECT_TRUE(genealogy.IsModified());
    // Drawing is off during an insert and must be back on once it returns.
    EXPECT_TRUE(ctrl.updatesEnabled());
    ctrl.RelabelBelow(ctrl.Root());
    // D is of generation 1, so the copy of A is of generation 2 and C, two below it, of generation
    // 4.
    const TreeNode* copy = TopLevel(1)->children.at(0);
    EXPECT_EQ(copy->Label(), QByteArray("[2") + Gb("世") + "]A");
    EXPECT_EQ(copy->children.at(0)->children.at(0)->Label(), QByteArray("[4") + Gb("世") + "]C");
    // A copy is another node of the same person, so it keeps the person id. The count goes from 4
    // to 7.
    EXPECT_EQ(copy->children.at(0)->children.at(0)->personId, 3);
    EXPECT_EQ(ctrl.GetCount(), 7);
}

TEST_F(ControlFixture, FailedInsertKeepsItsNodesAndDrawsAgain) {
    // A claims two children, only B follows.
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(2));
    // Entry 0 stands for the parent and holds just the number of nodes at the top of the list. The
    // nodes follow from entry 1 in pre-order, each with its own number of children, and `count`
    // leaves entry 0 out.
    list.entries[0].childCount = 1;
    list.entries[1] = {2, nullptr, 0, "A", 1};
    list.entries[2] = {0, nullptr, 0, "B", 2};
    list.count = 2;
    // Gets one value for each rowsInserted signal: whether the control was drawing at that moment.
    std::vector<bool> drawingDuringInsert;
    QObject::connect(ctrl.Model(), &QAbstractItemModel::rowsInserted,
                     [&] { drawingDuringInsert.push_back(ctrl.updatesEnabled()); });
    EXPECT_FALSE(genealogy.InsertItems(list, ctrl.Root(), CFamilyTreeCtrl::WithSiblings));
    EXPECT_EQ(list.count, 2);
    // Both nodes read before the list ran short stay in the tree, which is why the document counts
    // as modified although the call failed.
    EXPECT_EQ(ctrl.GetCount(), 2);
    EXPECT_TRUE(genealogy.IsModified());
    // A single signal announces both nodes, and it comes while drawing is off.
    EXPECT_EQ(drawingDuringInsert, std::vector<bool>{false});
    EXPECT_TRUE(ctrl.updatesEnabled());
    // Qt passes the switch on to child widgets, so the viewport is checked apart from the control.
    EXPECT_TRUE(ctrl.viewport()->updatesEnabled());
}

TEST_F(ControlFixture, RelabelRepaintsEveryShownDescendant) {
    // A (B (C), B2 (C2)): Qt repaints only the announced rows' span, which
    // ends above C2.
    TreeNode* a = genealogy.InsertNode("A", nullptr);
    genealogy.InsertNode("C", genealogy.InsertNode("B", a));
    TreeNode* c2 = genealogy.InsertNode("C2", genealogy.InsertNode("B2", a));
    PaintRecorder recorder;
    // The view does not own its delegate. The recorder is a local that goes before the control
    // does, so it is taken off again at the end.
    ctrl.setItemDelegate(&recorder);
    ctrl.resize(300, 300);
    ctrl.show();
    // Rows inside closed branches are not painted, so all are opened first.
    ctrl.expandAll();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    // Lets the first paints run out before the record is cleared, so that what is recorded
    // afterwards stems from the relabelling.
    QTest::qWait(20);
    recorder.painted.clear();
    ctrl.RelabelBelow(a);
    // Repaints are delivered by the event loop, which has to run before the record is read.
    QTest::qWait(20);
    EXPECT_TRUE(recorder.painted.contains(codepage::Decode(c2->Label())));
    EXPECT_TRUE(recorder.painted.contains(QStringLiteral("[3世]C")));
    EXPECT_TRUE(recorder.painted.contains(QStringLiteral("[2世]B2")));
    ctrl.setItemDelegate(nullptr);
}

TEST_F(ControlFixture, ImageListHoldsTheTwoPersonImages) {
    ASSERT_TRUE(ctrl.CreateImageList());
    const PersonImageList* images = ctrl.ImageList();
    ASSERT_NE(images, nullptr);
    const QImage normal = images->Image(0).toImage();
    const QImage selected = images->Image(1).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    ASSERT_EQ(selected.size(), QSize(16, 16));
    // The corner lies outside the figure and shows the white ground.
    EXPECT_EQ(normal.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(0, 0), QColor(Qt::white));
    // A point inside the trunk of the figure: x 8 is the middle of the 16 pixels, y 12 is below
    // the head.
    const QColor body = normal.pixelColor(8, 12);
    EXPECT_EQ(body.red(), body.green()); // grey
    EXPECT_EQ(body.green(), body.blue());
    const QColor green = selected.pixelColor(8, 12);
    EXPECT_GT(green.green(), green.red()); // dark green
    EXPECT_LT(green.green(), 160);

    TreeNode* node = genealogy.InsertNode("A", nullptr);
    const QIcon icon =
        ctrl.Model()->data(ctrl.Model()->IndexFromNode(node), Qt::DecorationRole).value<QIcon>();
    // The icon holds image 0 for the normal mode and image 1 for the selected one, so the view
    // changes pictures without help from the model.
    EXPECT_EQ(icon.pixmap(16, QIcon::Normal).toImage(), normal);
    EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), selected);

    ASSERT_TRUE(ctrl.CreateImageList()); // replaces the old list
    // Just the address is compared, as the list that `images` pointed to has been replaced.
    EXPECT_NE(ctrl.ImageList(), images);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(ControlFixture, DaughterImageIsASkirtedRoseFigure) {
    ASSERT_TRUE(ctrl.CreateImageList());
    const PersonImageList* images = ctrl.ImageList();
    ASSERT_NE(images, nullptr);
    const QImage son = images->Image(0).toImage();
    const QImage daughter = images->Image(2).toImage();
    const QImage selectedDaughter = images->Image(3).toImage();
    ASSERT_EQ(daughter.size(), QSize(16, 16));
    EXPECT_EQ(daughter.pixelColor(0, 0), QColor(Qt::white));
    const QColor rose = daughter.pixelColor(8, 12);
    EXPECT_GT(rose.red(), rose.green());
    const QColor green = selectedDaughter.pixelColor(8, 12);
    EXPECT_GT(green.green(), green.red());
    // The skirt leaves the son's shoulder corner white and reaches past
    // his trunk at the hem.
    EXPECT_NE(son.pixelColor(2, 12), QColor(Qt::white));
    // Her left edge runs from x 5 at y 10 to x 1 at y 16. At y 13, the bottom of this pixel, it is
    // at x 3, so the pixel from 2 to 3 stays white, while the son's edge is straight at x 2.
    EXPECT_EQ(daughter.pixelColor(2, 12), QColor(Qt::white));
    EXPECT_EQ(son.pixelColor(14, 15), QColor(Qt::white));
    // The son's trunk ends at x 14, where this pixel begins. Hers reaches x 15 at the hem and so
    // covers part of it.
    EXPECT_NE(daughter.pixelColor(14, 15), QColor(Qt::white));
}

TEST_F(ControlFixture, DaughtersShowTheirImageAndHideWithTheirBranches) {
    ASSERT_TRUE(ctrl.CreateImageList());
    BuildSmallTree();                            // A (B (C)), D
    TreeNode* b = TopLevel(0)->children.front(); // B, a daughter with her son C
    TreeNode* c = b->children.front();
    PersonRecord woman;
    woman.sex = PersonSex::Female;
    ASSERT_TRUE(genealogy.SavePersonRecord(b->personId, woman));
    // Sets each node's daughter flag from the saved records; picture and hiding both follow that
    // flag.
    ctrl.MarkDaughters();
    // The picture as the model hands it to the view, turned into an image because pixmaps cannot
    // be compared by content.
    const auto image = [this](const TreeNode* node) {
        return ctrl.Model()
            ->data(ctrl.Model()->IndexFromNode(node), Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(16, QIcon::Normal)
            .toImage();
    };
    EXPECT_EQ(image(b), ctrl.ImageList()->Image(2).toImage());
    // The flag belongs to the node alone: a daughter's son keeps the man's figure.
    EXPECT_EQ(image(c), ctrl.ImageList()->Image(0).toImage());
    EXPECT_EQ(image(TopLevel(1)), ctrl.ImageList()->Image(0).toImage());

    const QModelIndex a = ctrl.Model()->IndexFromNode(TopLevel(0));
    EXPECT_TRUE(ctrl.DaughtersShown());
    ctrl.ShowDaughters(false);
    // Row 0 under A is B. The top-level rows checked next, A and D, stay visible.
    EXPECT_TRUE(ctrl.isRowHidden(0, a));
    EXPECT_FALSE(ctrl.isRowHidden(0, {}));
    EXPECT_FALSE(ctrl.isRowHidden(1, {}));
    EXPECT_EQ(genealogy.Count(), 4); // hidden, not gone
    // Hiding changes no depth, so C keeps generation 3 below a hidden parent.
    EXPECT_EQ(codepage::Decode(c->Label()), QStringLiteral("[3世]C"));
    ctrl.expandAll();
    // Even with everything expanded C has no place in the view, because a row under a hidden one
    // is not laid out.
    EXPECT_FALSE(ctrl.visualRect(ctrl.Model()->IndexFromNode(c)).isValid());

    // A daughter pasted while daughters are hidden comes hidden.
    ASSERT_TRUE(genealogy.CopyBranch(b));
    TreeNode* pasted = genealogy.PasteUnder(TopLevel(1));
    ASSERT_NE(pasted, nullptr);
    // The copy is of the same person and gets the flag with the paste, without another call to
    // MarkDaughters.
    EXPECT_TRUE(pasted->daughter);
    EXPECT_TRUE(ctrl.isRowHidden(pasted->row, ctrl.Model()->IndexFromNode(TopLevel(1))));

    // Shows both hidden rows again: the one hidden by the switch and the one that arrived hidden.
    ctrl.ShowDaughters(true);
    EXPECT_FALSE(ctrl.isRowHidden(0, a));
    EXPECT_FALSE(ctrl.isRowHidden(pasted->row, ctrl.Model()->IndexFromNode(TopLevel(1))));

    // A daughter's record turned back to a son's shows him as a son.
    ASSERT_TRUE(genealogy.SavePersonRecord(b->personId, PersonRecord{}));
    // A default record does not say female, so marking again has to clear a flag as well as set
    // one.
    ctrl.MarkDaughters();
    EXPECT_FALSE(b->daughter);
    EXPECT_EQ(image(b), ctrl.ImageList()->Image(0).toImage());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(ControlFixture, LabelLimit) {
    // 0 means no limit: the label editor gets its length check only when the limit is above 0.
    EXPECT_EQ(ctrl.LabelLimit(), 0);
    ctrl.SetLabelLimit(100);
    EXPECT_EQ(ctrl.LabelLimit(), 100);
}

TEST_F(ControlFixture, AFullTreeRefusesAPasteInTheUsersLanguage) {
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(kMaxTreeNodes));
    // All the nodes are put at the top level, as children of entry 0. The 65534 still fits the
    // 16-bit child count.
    list.entries[0].childCount = kMaxTreeNodes;
    // Entries run from 1 to kMaxTreeNodes inclusive, as entry 0 comes on top of the number
    // allocated.
    for (int i = 1; i <= kMaxTreeNodes; ++i)
        list.entries[static_cast<size_t>(i)] = {0, nullptr, 0, "n", i};
    list.count = kMaxTreeNodes;
    ASSERT_TRUE(genealogy.InsertItems(list, ctrl.Root(), CFamilyTreeCtrl::WithSiblings));
    ctrl.SelectAndShow(TopLevel(0));
    ctrl.CopySubtree();
    // The copied branch is a single leaf, so the paste would add just one node, number 65535. It
    // is refused with one message and the count stays.
    ctrl.PasteUnder(TopLevel(0));
    EXPECT_EQ(ctrl.GetCount(), kMaxTreeNodes);
    EXPECT_EQ(prompt.texts(),
              (std::vector<QString>{QStringLiteral("一部族谱最多只能容纳65534人！")}));
}

TEST_F(ControlFixture, ShownDeepChainNeedsNoRecursion) {
    TreeItemList list;
    ASSERT_TRUE(list.Allocate(kMaxTreeNodes));
    // Entry 0 and each node but the last have one child, which makes one line of 65534
    // generations. A walk that called itself once for each generation would go as deep and could
    // exhaust the stack.
    list.entries[0].childCount = 1;
    for (int i = 1; i <= kMaxTreeNodes; ++i)
        list.entries[static_cast<size_t>(i)] = {static_cast<quint16>(i < kMaxTreeNodes ? 1 : 0),
                                                nullptr, 0, "n", i};
    list.count = kMaxTreeNodes;
    ctrl.resize(200, 200);
    // Shown before the insert, so that the view too has to cope with the deep tree.
    ctrl.show();
    ASSERT_TRUE(genealogy.InsertItems(list, ctrl.Root(), CFamilyTreeCtrl::WithSiblings));
    ctrl.RelabelBelow(ctrl.Root());
    QTest::qWait(10);
    // The insert writes the node it made into each entry, which gives the deepest one without a
    // walk down.
    const TreeNode* deepest = list.entries[kMaxTreeNodes].item;
    EXPECT_EQ(ctrl.GetLevel(deepest), kMaxTreeNodes);
    EXPECT_EQ(deepest->Label(), QByteArray("[65534") + Gb("世") + "]n");

    // Collected before the delete, as the list is what the tree is filled from again below.
    TreeItemList collected;
    ASSERT_TRUE(collected.Allocate(ctrl.GetCount()));
    ASSERT_TRUE(ctrl.Model()->CollectItems(collected, TopLevel(0), CFamilyTreeCtrl::WithSiblings));
    EXPECT_EQ(collected.count, kMaxTreeNodes);
    // Frees the whole line through its topmost node.
    EXPECT_TRUE(genealogy.DeleteNode(TopLevel(0)));
    EXPECT_EQ(ctrl.GetCount(), 0);
    // A null parent means the top level. The deep line is put back so that deleting all nodes is
    // tried on it too.
    ASSERT_TRUE(genealogy.InsertItems(collected, nullptr, CFamilyTreeCtrl::WithSiblings));
    prompt.Answer(PromptAnswer::Ok);
    ctrl.DeleteAllNodes();
    EXPECT_EQ(ctrl.GetCount(), 0);
}

} // namespace
