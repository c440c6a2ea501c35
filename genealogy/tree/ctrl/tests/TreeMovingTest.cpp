/*
 * Checks how branches move and multiply in the family tree control: copy, cut and paste, dragging,
 * undo and redo, and the tree as clipboard text. Synthetic keys and mouse events go to the
 * control, and the resulting tree is compared line by line with its generations and person ids. A
 * drag has a fixed order: allow moves, press on the source and move past the start distance, move
 * to the target, release. Pastes and copying drags repeat the person ids, so two nodes may stand
 * for one person, and the tests check that cutting or dropping a branch deletes no records.
 */
#include "ShownTree.h"

#include "DbConnection.h"
#include "GenealogyHistory.h"
#include "NodeMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

struct MovingTest : ShownTree {
    // A clan of three generations with a second top-level node.
    void BuildClan() {
        // Seven nodes whose ids follow their order in the tree. The counts and trees expected
        // below rest on this shape, above all on 庚 being a childless second top-level node.
        Build({"甲 1", "  乙 2", "    丙 3", "    丁 4", "  戊 5", "    己 6", "庚 7"});
    }

    // As Qt defines it, `button` is the one that caused the event and `held` are those down after
    // it: a press has the left button in both, a move only in `held`, a release only in `button`.
    void SendMouse(QEvent::Type type, const QPoint& point, Qt::MouseButton button,
                   Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, point, ctrl.viewport()->mapToGlobal(point), button, held,
                          modifiers);
        QApplication::sendEvent(ctrl.viewport(), &event);
    }
    // Presses on `source` and moves far enough to begin dragging it.
    void BeginDrag(const TreeNode* source, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint start = PointOn(source, TVHT_ONITEMLABEL);
        SendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, modifiers);
        // One pixel beyond Qt's start distance, so that the move counts as a drag and not as a
        // shaky click.
        MoveTo(start + QPoint(0, QApplication::startDragDistance() + 1), modifiers);
    }
    void MoveTo(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
        SendMouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void Release(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
        SendMouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // `flag` picks the spot on the target row: on the label means a sibling above it, right of the
    // label a last child. The modifiers go with all the events, because Ctrl has to be held up to
    // the release to make a copy.
    void DragAndDrop(const char* source, const TreeNode* target, unsigned flag,
                     Qt::KeyboardModifiers modifiers = {}) {
        BeginDrag(Node(source), modifiers);
        const QPoint point = PointOn(target, flag);
        MoveTo(point, modifiers);
        Release(point, modifiers);
    }
};

TEST_F(MovingTest, CopyThenPasteTwiceGivesTwoCopiesOfTheSamePersons) {
    BuildClan();
    Select("乙");
    Key(Qt::Key_C, Qt::ControlModifier);
    Select("庚");
    Key(Qt::Key_V, Qt::ControlModifier);
    // The root of the pasted copy becomes the selection.
    EXPECT_EQ(ctrl.GetSelectedItem(), Node("庚")->children.front());
    // Selects 庚 again, because the paste left its copy selected and the second one would otherwise
    // land inside the first.
    Select("庚");
    Key(Qt::Key_V, Qt::ControlModifier);
    // Both copies keep the ids 2, 3 and 4 of the original, so each of these persons now stands in
    // the tree three times.
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4", "[2世]戊 #5",
                             "[3世]己 #6", "[1世]庚 #7", "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4",
                             "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4"}));
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_TRUE(persons.Deleted().empty());
}

TEST_F(MovingTest, CtrlShiftVPastesAtTheTopAndCtrlAJustAboveTheSelection) {
    BuildClan();
    Select("丁");
    Key(Qt::Key_C, Qt::ControlModifier);
    // Pastes behind the last top-level node whatever is selected; 丁 goes from the third generation
    // to the first.
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Select("戊");
    Key(Qt::Key_A, Qt::ControlModifier);
    // 甲 now has 乙, 丁 and 戊 in this order, so the copy pasted above 戊 is child 1.
    EXPECT_EQ(ctrl.GetSelectedItem(), Node("甲")->children[1]);
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4", "[2世]丁 #4",
                             "[2世]戊 #5", "[3世]己 #6", "[1世]庚 #7", "[1世]丁 #4"}));
}

// Shift+Delete cuts as Ctrl+X does, as the window's Edit menu says.
TEST_F(MovingTest, ACutIsAMoveThatKeepsThePersonsRecords) {
    for (const QKeyCombination cut : {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}) {
        SCOPED_TRACE(QKeySequence(cut).toString().toStdString());
        // Both key combinations share one fixture, so the tree is rebuilt and the flag cleared
        // before each.
        ctrl.Model()->DeleteAll();
        BuildClan();
        genealogy.SetModified(false);
        Select("乙");
        prompt.Answer(PromptAnswer::Cancel);
        Key(cut.key(), cut.keyboardModifiers());
        EXPECT_EQ(ctrl.GetCount(), 7);
        EXPECT_FALSE(genealogy.IsModified());
        Select("庚");
        // 乙 and its two children make 7 nodes into 10, although the cut itself was cancelled.
        Key(Qt::Key_V, Qt::ControlModifier); // the buffer kept the copy
        EXPECT_EQ(ctrl.GetCount(), 10);

        Select("戊");
        prompt.Answer(PromptAnswer::Ok);
        Key(cut.key(), cut.keyboardModifiers());
        // 戊 goes with its child 己, so 10 nodes become 8.
        EXPECT_EQ(ctrl.GetCount(), 8);
        Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        // The persons left the tree for a while, yet no record was deleted; the pasted nodes carry
        // the same ids 5 and 6 and still need them.
        EXPECT_TRUE(persons.Deleted().empty());
        EXPECT_EQ(Tree().back(), "[2世]己 #6");
        EXPECT_EQ(Tree()[Tree().size() - 2], "[1世]戊 #5");
    }
}

TEST_F(MovingTest, PastingAnEmptyBufferDoesNothing) {
    BuildClan();
    Select("乙");
    // Nothing was copied before, so neither Ctrl+V nor Ctrl+A changes the tree or sets the flag.
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ctrl.GetCount(), 7);
    EXPECT_FALSE(genealogy.IsModified());
}

TEST_F(MovingTest, DragsDropAsTheirCursorShows) {
    struct Case {
        const char* name;
        const char* target;
        unsigned flag;
        Qt::KeyboardModifiers modifiers;
        Lines tree;
    };
    // All the cases drag 丙, person 3 of the third generation. Above 戊 it joins the children of 甲,
    // right of 庚 it becomes a child there, so it ends up in the second generation each time.
    const Case cases[] = {
        {"onto a label: directly above it, moved",
         "戊",
         TVHT_ONITEMLABEL,
         {},
         {"[1世]甲 #1", "[2世]乙 #2", "[3世]丁 #4", "[2世]丙 #3", "[2世]戊 #5", "[3世]己 #6",
          "[1世]庚 #7"}},
        {"with Ctrl: a copy above it",
         "戊",
         TVHT_ONITEMLABEL,
         Qt::ControlModifier,
         {"[1世]甲 #1", "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4", "[2世]丙 #3", "[2世]戊 #5",
          "[3世]己 #6", "[1世]庚 #7"}},
        {"right of a label: its last child",
         "庚",
         TVHT_ONITEMRIGHT,
         {},
         {"[1世]甲 #1", "[2世]乙 #2", "[3世]丁 #4", "[2世]戊 #5", "[3世]己 #6", "[1世]庚 #7",
          "[2世]丙 #3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctrl.Model()->DeleteAll();
        BuildClan();
        ctrl.SetAllowMove(true);
        DragAndDrop("丙", Node(c.target), c.flag, c.modifiers);
        EXPECT_EQ(Tree(), c.tree);
        // A finished drop leaves nothing of the drag behind: no cursor and no highlighted row.
        EXPECT_FALSE(ctrl.IsDragging());
        EXPECT_FALSE(ctrl.DragCursor());
        EXPECT_EQ(ctrl.Model()->DropHighlight(), nullptr);
        // Compares the name and not the node, since after the copy two nodes are called 丙.
        EXPECT_EQ(ctrl.GetSelectedItem()->BareLabel(), Gb("丙"));
        EXPECT_TRUE(persons.Deleted().empty());
    }
}

// Dropped on a name, a person became a sibling where the user expected a
// child: the drag says what its drop does, in words and on the rows.
TEST_F(MovingTest, TheDragShowsWhatItsDropDoes) {
    BuildClan();
    ctrl.SetAllowMove(true);
    QSignalSpy hints(&ctrl, &CFamilyTreeCtrl::DropHintChanged);
    // The expected marks have the palette's text colour, so the pixels are compared with it.
    const QColor mark = ctrl.palette().color(QPalette::Text);
    const struct {
        const char* target;
        unsigned flag;
        Qt::KeyboardModifiers modifiers;
        const char* hint;
        bool markAbove; // a line above the target, or a frame's top
        bool markBelow; // a frame's bottom
    } cases[] = {
        {"戊", TVHT_ONITEMLABEL, {}, "放开：作为戊的兄弟（放在他前面）", true, false},
        {"戊", TVHT_ONITEMLABEL, Qt::ControlModifier, "放开：复制为戊的兄弟（放在他前面）", true,
         false},
        {"庚", TVHT_ONITEMRIGHT, {}, "放开：作为庚的子女", true, true},
        {"丁", TVHT_ONITEMLABEL, {}, "这里不能放下（按 Esc 取消拖动）", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        // 乙 is dragged in each case. 丁 is its own child and therefore no place to drop, which
        // gives the refusing hint and no mark.
        BeginDrag(Node("乙"), c.modifiers);
        const TreeNode* target = Node(c.target);
        MoveTo(PointOn(target, c.flag), c.modifiers);
        EXPECT_EQ(ctrl.DropHint(), QString::fromUtf8(c.hint));
        // Guards the last() below, which must not be called on an empty list.
        ASSERT_FALSE(hints.isEmpty());
        EXPECT_EQ(hints.last().at(0).toString(), QString::fromUtf8(c.hint));
        const QImage shown = ctrl.viewport()->grab().toImage();
        const QRect row = ctrl.visualRect(ctrl.Model()->IndexFromNode(target));
        const QPoint onLabel = PointOn(target, TVHT_ONITEMLABEL);
        // Reads one pixel inside the row, at a point over the label. A line for a sibling colours
        // only the top, a frame for a child colours top and bottom.
        EXPECT_EQ(shown.pixelColor(onLabel.x(), row.top() + 1) == mark, c.markAbove);
        EXPECT_EQ(shown.pixelColor(onLabel.x(), row.bottom() - 1) == mark, c.markBelow);
        // Ends the drag without a drop, so that all the cases work on the same tree; the hint is
        // then announced once more as empty text.
        Key(Qt::Key_Escape);
        EXPECT_EQ(hints.last().at(0).toString(), QString());
        EXPECT_TRUE(ctrl.DropHint().isEmpty());
    }
    EXPECT_EQ(ctrl.GetCount(), 7); // every drag cancelled
}

TEST_F(MovingTest, TheCursorFollowsThePointerCtrlAndF3) {
    BuildClan();
    ctrl.SetAllowMove(true);
    BeginDrag(Node("乙"));
    ASSERT_TRUE(ctrl.IsDragging());
    MoveTo(PointOn(Node("戊"), TVHT_ONITEMLABEL));
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_MOVE_SIBLING);
    EXPECT_EQ(ctrl.DropTarget(), Node("戊"));
    EXPECT_EQ(ctrl.Model()->DropHighlight(), Node("戊"));
    // The pointer rests here, so the key alone has to switch the cursor between move and copy.
    QTest::keyPress(&ctrl, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_COPY_SIBLING);
    QTest::keyRelease(&ctrl, Qt::Key_Control);
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_MOVE_SIBLING);
    MoveTo(PointOn(Node("戊"), TVHT_ONITEMRIGHT));
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_MOVE_CHILD);
    MoveTo(PointOn(Node("丙"), TVHT_ONITEMLABEL)); // its own descendant
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_NONE);
    EXPECT_EQ(ctrl.DropTarget(), Node("戊")); // the last place to drop stays
    // F3 turns the drag into a move to the top, which is allowed even over 丙, where a normal drop
    // was refused.
    QTest::keyPress(&ctrl, Qt::Key_F3);
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_MOVE_ROOT);
    EXPECT_EQ(ctrl.DropTarget(), Node("丙")); // highlighted, though the drop ignores it
    // Released over a descendant of 乙, yet 乙 becomes the last top-level node with both children,
    // each one generation higher.
    Release(PointOn(Node("丙"), TVHT_ONITEMLABEL));
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]戊 #5", "[3世]己 #6", "[1世]庚 #7", "[1世]乙 #2",
                             "[2世]丙 #3", "[2世]丁 #4"}));
}

TEST_F(MovingTest, F3WithCtrlCopiesToTheTop) {
    BuildClan();
    ctrl.SetAllowMove(true);
    BeginDrag(Node("戊"), Qt::ControlModifier);
    EXPECT_EQ(ctrl.DragCursor(), IDC_DRAG_COPY_CHILD); // before the pointer moves
    QTest::keyPress(&ctrl, Qt::Key_F3, Qt::ControlModifier);
    // The node under the pointer doesn't matter after F3. 戊 and 己 stay where they are, and copies
    // with the same ids 5 and 6 end the tree.
    Release(PointOn(Node("乙"), TVHT_ONITEMLABEL), Qt::ControlModifier);
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[3世]丙 #3", "[3世]丁 #4", "[2世]戊 #5",
                             "[3世]己 #6", "[1世]庚 #7", "[1世]戊 #5", "[2世]己 #6"}));
}

TEST_F(MovingTest, DropsOnTheSourceItsSubtreeOrTheFirstTopNodeAreRefused) {
    // The three refusals: a node onto itself, a node onto its own child, and the second top-level
    // node onto the first.
    const std::pair<const char*, const char*> refused[] = {
        {"乙", "乙"}, {"乙", "丁"}, {"庚", "甲"}};
    for (const auto& [source, target] : refused) {
        SCOPED_TRACE(std::string(source) + " onto " + target);
        ctrl.Model()->DeleteAll();
        BuildClan();
        const Lines before = Tree();
        ctrl.SetAllowMove(true);
        // Selects a third node first, so that finding the source selected afterwards is a result
        // of the drag.
        Select("己");
        DragAndDrop(source, Node(target), TVHT_ONITEMRIGHT);
        EXPECT_EQ(Tree(), before);
        EXPECT_EQ(ctrl.GetSelectedItem(), Node(source)); // selected again
        EXPECT_FALSE(genealogy.IsModified());
    }
}

TEST_F(MovingTest, WithoutTheMoveToggleADragChangesNothing) {
    BuildClan();
    Select("庚");
    const Lines before = Tree();
    // The same drag moves 丙 once SetAllowMove(true) was called. Without that call it shows no
    // cursor and leaves the tree alone.
    DragAndDrop("丙", Node("戊"), TVHT_ONITEMLABEL);
    EXPECT_FALSE(ctrl.DragCursor());
    EXPECT_EQ(Tree(), before);
    EXPECT_FALSE(genealogy.IsModified());
}

TEST_F(MovingTest, ADragEmptiesTheCopyBuffer) {
    BuildClan();
    Select("己");
    Key(Qt::Key_C, Qt::ControlModifier);
    ctrl.SetAllowMove(true);
    DragAndDrop("丙", Node("戊"), TVHT_ONITEMRIGHT);
    // Taken after the drop, so the comparison covers the paste alone: 己 was copied before the
    // drag, and nothing of it may come back.
    const int count = ctrl.GetCount();
    Select("庚");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ctrl.GetCount(), count);
}

TEST_F(MovingTest, ThePointerAboveScrollsUntilEscCancels) {
    // Sixty top-level rows are meant to overfill the viewport and give the scroll bar a range; the
    // ids are set by hand because the nodes don't come from Build.
    for (int i = 1; i <= 60; ++i)
        genealogy.InsertNode(QByteArray::number(i), nullptr)->personId = i;
    ctrl.RelabelBelow(ctrl.Root());
    genealogy.SetModified(false);
    // Lays the rows out now, since the maximum of the scroll bar is right only after a layout.
    ctrl.doItemsLayout();
    QScrollBar* bar = ctrl.verticalScrollBar();
    // Starts at the bottom, so that there is room to scroll up.
    bar->setValue(bar->maximum());
    const int bottom = bar->value();
    ASSERT_GT(bottom, 5);
    ctrl.SetAllowMove(true);
    BeginDrag(ctrl.Model()->NodeFromIndex(ctrl.indexAt(QPoint(40, 40))));
    ASSERT_TRUE(ctrl.IsDragging());
    // Twenty pixels above the viewport. The pointer then stays still, so any further scrolling
    // comes from a timer and not from mouse moves.
    MoveTo(QPoint(40, -20));
    QTest::qWait(350);
    const int scrolled = bar->value();
    EXPECT_LE(scrolled, bottom - 2);
    QTest::keyClick(&ctrl, Qt::Key_Escape);
    EXPECT_FALSE(ctrl.IsDragging());
    EXPECT_FALSE(ctrl.DragCursor());
    // A timer that was still running would scroll on during this wait; after Escape the bar must
    // not move.
    QTest::qWait(250);
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_FALSE(genealogy.IsModified());
}

// What the user does to the tree comes back with undo and goes again with
// redo, in as many steps as he took.
TEST_F(MovingTest, EveryChangeOfTheTreeIsUndoneAndRedone) {
    struct Case {
        const char* what;
        std::function<void(MovingTest&)> change;
        // How many undo steps the change makes; a row that does two things counts two.
        int steps;
    };
    const auto confirm = [](MovingTest& t) { t.prompt.Answer(PromptAnswer::Ok); };
    const Case cases[] = {
        {"add, then name",
         [](MovingTest& t) {
             // Adding the node and naming it are separate steps, so one undo takes back the name
             // and a second one the node.
             t.Select("乙");
             t.Key(Qt::Key_Return);
             t.Type(QStringLiteral("新"));
             t.Commit();
         },
         2},
        {"rename",
         [](MovingTest& t) {
             t.Select("乙");
             t.Key(Qt::Key_F2);
             t.Type(QStringLiteral("乙乙"));
             t.Commit();
         },
         1},
        {"delete a branch",
         [&](MovingTest& t) {
             t.Select("乙");
             confirm(t);
             t.Key(Qt::Key_Delete);
         },
         1},
        {"cut",
         [&](MovingTest& t) {
             t.Select("乙");
             confirm(t);
             t.Key(Qt::Key_X, Qt::ControlModifier);
         },
         1},
        {"paste and paste above",
         [](MovingTest& t) {
             t.Select("乙");
             t.Key(Qt::Key_C, Qt::ControlModifier);
             t.Select("庚");
             t.Key(Qt::Key_V, Qt::ControlModifier);
             // The first copy is selected after Ctrl+V, so Ctrl+A puts the second directly above
             // it. Each paste is a step of its own.
             t.Key(Qt::Key_A, Qt::ControlModifier);
         },
         2},
        {"drop",
         [](MovingTest& t) {
             t.ctrl.SetAllowMove(true);
             t.DragAndDrop("丙", t.Node("庚"), TVHT_ONITEMRIGHT);
         },
         1},
        {"sort",
         [](MovingTest& t) {
             t.Select("甲");
             // The sort has to change the order of 乙 and 戊, or the check that the tree differs
             // would stop the test.
             t.Key(Qt::Key_T, Qt::ControlModifier);
         },
         1},
        {"delete everything",
         [&](MovingTest& t) {
             confirm(t);
             t.ctrl.OnCommand(ID_NODE_DELETE_ALL);
         },
         1},
        {"a tree from the clipboard",
         [](MovingTest& t) {
             // The tab makes 孙 a child of 子. Two nodes replace seven, and that still is a single
             // undo step.
             QApplication::clipboard()->setText(QStringLiteral("子\r\n\t孙\r\n"));
             t.prompt.Answer(PromptAnswer::Ok); // the tree with nodes goes
             t.Key(Qt::Key_Insert, Qt::ShiftModifier);
         },
         1},
    };
    GenealogyHistory& history = genealogy.History();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctrl.Model()->DeleteAll();
        BuildClan();
        // Forgets the building of the clan, so that the stack counts only the steps of this case.
        history.Clear();
        const Lines before = Tree();
        c.change(*this);
        const Lines after = Tree();
        // A change that did nothing would make undo and redo succeed without proof, so the test
        // stops here.
        ASSERT_NE(after, before);
        EXPECT_EQ(history.Stack().count(), c.steps);
        // The second round shows that what was redone can be undone again.
        for (int round = 0; round < 2; ++round) {
            for (int step = 0; step < c.steps; ++step)
                EXPECT_TRUE(history.Undo().treeChanged);
            EXPECT_EQ(Tree(), before);
            for (int step = 0; step < c.steps; ++step)
                history.Redo();
            EXPECT_EQ(Tree(), after);
        }
    }
    // No answer is left over, so each change that was given one did ask before it went ahead.
    EXPECT_EQ(prompt.unused(), 0u);
}

// The text keeps no ids: the rebuilt persons get fresh ones, above the rows
// the replaced persons left in the database.
TEST_F(MovingTest, CtrlInsertThenShiftInsertRebuildsTheTreeWithFreshIds) {
    BuildClan();
    // Makes 7 the largest stored id, so the rebuilt persons are numbered from 8 to 14 in the order
    // of the tree.
    persons.Store(7);
    // Writes the tree to the clipboard as text. That only reads it, so the flag stays clear.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    prompt.Answer(PromptAnswer::Ok); // the tree with nodes goes
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #8", "[2世]乙 #9", "[3世]丙 #10", "[3世]丁 #11",
                             "[2世]戊 #12", "[3世]己 #13", "[1世]庚 #14"}));
    EXPECT_TRUE(genealogy.IsModified()); // the .tre file keeps them at the next save
}

} // namespace
