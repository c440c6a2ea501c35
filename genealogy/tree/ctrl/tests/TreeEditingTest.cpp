/*
 * Drives the family tree control with keys, mouse events and menu commands, then compares the
 * tree, the label editor, the selection, the modified flag and the prompts with what is expected.
 * Trees are built from indented lines of a name and a person id, and read back as lines such as
 * "[2世]乙 #2", where the bracket holds the generation, counted from 1 at the top. An edit has a
 * fixed order: select a node, open the editor with a key, type, then end it. Answers to prompts
 * are queued before the key that raises the prompt. Where the modified flag is checked after nodes
 * were inserted by hand, it is cleared first.
 */
#include "ShownTree.h"

#include "CodePage.h"
#include "NodeMenu.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Lines = std::vector<std::string>;

// The whole text the delete prompt has to show, \r\n breaks included. It promises undo only until
// the program closes or another genealogy is opened; after that only a backup helps.
const QString kDeleteWarning =
    QStringLiteral("删除结点请慎重！删除后可以用“撤销”（Ctrl+"
                   "Z）恢复；\r\n关闭程序或打开其他族谱以后，只能从备份恢复。\r\n\r\n"
                   "确定要删除该结点及其子结点?");

// Adds nothing to ShownTree but a suite name of its own. GoogleTest builds a new fixture for each
// test, so nothing carries over between tests, only between the rounds of a loop inside one.
struct EditingTest : ShownTree {};

TEST_F(EditingTest, EnterOrSpaceInAnEmptyTreeMakesPersonOne) {
    // Both keys run in one fixture, so each round empties the tree first and closes the editor
    // with Escape at its end.
    for (int key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        ctrl.Model()->DeleteAll();
        genealogy.SetLastPersonId(7); // an empty tree starts counting again
        Key(key);
        ASSERT_EQ(ctrl.GetCount(), 1);
        const TreeNode* node = ctrl.Root()->children.front();
        // While the editor is still open the label is bare; "[1世]" is put before it only when the
        // edit is committed.
        EXPECT_EQ(node->Label(), "???");
        EXPECT_EQ(node->personId, 1);
        EXPECT_EQ(ctrl.GetSelectedItem(), node);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->text(), QStringLiteral("???"));
        // The insertion alone sets the flag, before the name is settled.
        EXPECT_TRUE(genealogy.IsModified());
        Key(Qt::Key_Escape);
    }
}

TEST_F(EditingTest, ANewNodeTakenUnchangedGetsItsGenerationAndEscKeepsTheBareLabel) {
    Key(Qt::Key_Return);
    Commit();
    EXPECT_EQ(Tree(), (Lines{"[1世]??? #1"}));
    Key(Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Tree(), (Lines{"[1世]??? #1", "??? #2"}));
}

TEST_F(EditingTest, SpaceAddsASiblingLastUnderTheParentOnlyBelowTheTop) {
    Build({"甲 1", "  乙 2", "  丙 3"});
    // 甲 is a top-level node, so Space adds nothing and opens no editor: the count stays at 3.
    Select("甲");
    Key(Qt::Key_Space);
    EXPECT_EQ(ctrl.GetCount(), 3);
    EXPECT_EQ(Editor(), nullptr);
    // The new sibling goes behind 丙 and not directly behind the selected 乙, which is why person 4
    // is the last line.
    Select("乙"); // not the last child
    Key(Qt::Key_Space);
    Commit();
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[2世]丙 #3", "[2世]??? #4"}));
}

TEST_F(EditingTest, RenameKeepsTheGenerationAndTellsTheView) {
    Build({"甲 1", "  乙 2", "    张三 3"});
    // The signal count tells a real rename from an edit that changed nothing: 0 after the first
    // commit, 1 after the second.
    QSignalSpy renamed(&ctrl, &CFamilyTreeCtrl::NodeLabelChanged);
    Select("张三");
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    // The editor holds the name without the "[3世]" that Label() carries, so the user can't edit
    // the generation; the commit puts it back.
    EXPECT_EQ(Editor()->text(), QStringLiteral("张三"));
    Commit(); // unchanged: nothing happens
    EXPECT_EQ(Node("张三")->Label(), Gb("[3世]张三"));
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_EQ(renamed.count(), 0);

    Key(Qt::Key_F2);
    Editor()->clear();
    Type(QStringLiteral("李四"));
    Commit();
    EXPECT_EQ(Node("李四")->Label(), Gb("[3世]李四"));
    EXPECT_TRUE(genealogy.IsModified());
    EXPECT_EQ(renamed.count(), 1);
}

// An emptied editor used to leave a node with no name at all.
TEST_F(EditingTest, AnEmptyNameIsRefusedLikeAnUnchangedOne) {
    Build({"甲 1", "  张三 2"});
    QSignalSpy renamed(&ctrl, &CFamilyTreeCtrl::NodeLabelChanged);
    Select("张三");
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    Editor()->clear();
    // Committing empty text ends the edit but leaves the label, the modified flag and the signal
    // count as they were.
    Commit();
    EXPECT_EQ(Node("张三")->Label(), Gb("[2世]张三"));
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_EQ(renamed.count(), 0);
}

TEST_F(EditingTest, InsertTakesTheNameAndContinuesWithASibling) {
    Build({"甲 1", "  乙 2", "  丙 3"});
    Select("乙");
    Key(Qt::Key_Space);
    Editor()->clear();
    Type(QStringLiteral("丁"));
    // Insert commits 丁 as person 4 and goes on with an editor on a further sibling, which becomes
    // person 5.
    Key(Qt::Key_Insert);
    // Runs the pending events first, so that a node and editor made through the event queue are
    // there to be checked.
    QCoreApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    Editor()->clear();
    Type(QStringLiteral("戊"));
    // A click on another node ends the edit; no further node follows.
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, PointOn(Node("甲"), TVHT_ONITEMLABEL));
    // A further node that was still queued would appear here; five lines in the tree show that the
    // click started none.
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Tree(),
              (Lines{"[1世]甲 #1", "[2世]乙 #2", "[2世]丙 #3", "[2世]丁 #4", "[2世]戊 #5"}));
}

// The limit counts bytes of the code page and not characters: at two bytes each, 50 Chinese
// characters already fill it.
TEST_F(EditingTest, TheEditorTakesNoMoreThanTheLabelLimitInCodePageBytes) {
    Key(Qt::Key_Return);
    Editor()->clear();
    Type(QString(50, QChar(0x5F20))); // 张: 100 bytes
    Type(QStringLiteral("三"));       // 102 bytes: refused
    // One byte more would make 101. It is refused too, which puts the limit at exactly 100 bytes.
    Type(QStringLiteral("a"));
    EXPECT_EQ(Editor()->text(), QString(50, QChar(0x5F20)));
}

// What the frame calls before a save or a switch of genealogy.
TEST_F(EditingTest, CommitLabelEditEndsTheEditorAsEnterDoes) {
    Build({"甲 1"});
    QSignalSpy renamed(&ctrl, &CFamilyTreeCtrl::NodeLabelChanged);
    ctrl.CommitLabelEdit(); // no editor: nothing
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_FALSE(genealogy.IsModified());

    Select("甲");
    // Enter adds a child below 甲 and opens the editor on it, so the text typed next names person 2
    // and leaves 甲 alone.
    Key(Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    Editor()->clear();
    Type(QStringLiteral("乙"));
    ctrl.CommitLabelEdit();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2"}));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_TRUE(genealogy.IsModified());
    ctrl.CommitLabelEdit(); // the closed editor is not taken twice
    // Work left in the event queue by the closing editor runs here; a late second commit would
    // raise the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(renamed.count(), 1);

    Key(Qt::Key_Space); // a new node taken unchanged gets its generation
    ASSERT_NE(Editor(), nullptr);
    ctrl.CommitLabelEdit();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[2世]??? #3"}));
}

// A name loaded from a file may be longer than the limit: Enter refused it
// however it was shortened, yet it could grow.
TEST_F(EditingTest, ANameLongerThanTheLimitMayShrinkButNeverGrow) {
    Build({"甲 1"});
    const QString longName(60, QChar(0x5F20)); // 张: 120 bytes
    // Inserting through the genealogy goes past the editor and so past its limit, as a name read
    // from a file does. The name is encoded first, because labels are kept in code page bytes.
    TreeNode* node = genealogy.InsertNode(codepage::Encode(longName), Node("甲"));
    // InsertNode leaves the label bare. This gives the node its "[2世]", and clearing the flag
    // afterwards makes the later check speak for the edit alone.
    ctrl.RelabelBelow(ctrl.Root());
    genealogy.SetModified(false);
    ctrl.SelectAndShow(node);
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_End);
    // 120 bytes would become 121, so the text has to stay as it was.
    Type(QStringLiteral("a"));
    EXPECT_EQ(Editor()->text(), longName);
    // Backspace takes the last character and Delete the first, so 60 characters become 58:
    // shortening works from both ends though the text is still too long.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    const QString shorter(58, QChar(0x5F20)); // 116 bytes, still past the limit
    EXPECT_EQ(Editor()->text(), shorter);
    // 117 bytes would be less than the 120 the name came with, yet it is refused: past the limit,
    // the bound is the present length and not the original one.
    Type(QStringLiteral("a")); // no regrowth to the length it came with
    EXPECT_EQ(Editor()->text(), shorter);
    Commit();
    EXPECT_EQ(node->Label(), Gb("[2世]") + codepage::Encode(shorter));
    EXPECT_TRUE(genealogy.IsModified());

    // Once within the limit, it grows up to the limit again.
    Key(Qt::Key_F2);
    // 49 characters are 98 bytes. The first letter makes 99, 三 would make 101 and is refused, and
    // the second letter reaches exactly 100.
    Editor()->setText(QString(49, QChar(0x5F20)));
    Key(Qt::Key_End);
    Type(QStringLiteral("a"));
    Type(QStringLiteral("三")); // 101 bytes: refused
    Type(QStringLiteral("b"));
    EXPECT_EQ(Editor()->text(), QString(49, QChar(0x5F20)) + QStringLiteral("ab"));
    Key(Qt::Key_Escape);
}

// The editor shows such bytes as replacement characters; taking them back
// unchanged renamed the person to the replacement characters' bytes.
TEST_F(EditingTest, AnEditLeftAsItWasKeepsBytesThatAreNoValidText) {
    Build({"甲 1"});
    // Puts stray bytes behind each of two proper characters. The assert below makes sure that the
    // text really is invalid, or the test would prove nothing.
    const CodePageText odd = Gb("张") + "\xFF" + Gb("三") + "\x81";
    ASSERT_FALSE(codepage::IsValid(odd));
    TreeNode* node = genealogy.InsertNode(odd, Node("甲"));
    ctrl.RelabelBelow(ctrl.Root());
    genealogy.SetModified(false);
    QSignalSpy renamed(&ctrl, &CFamilyTreeCtrl::NodeLabelChanged);
    ctrl.SelectAndShow(node);
    // Enter and Insert both commit, and both have to leave the bytes alone. Insert would go on
    // with a sibling after a changed name, but not after an edit that changed nothing.
    for (int key : {Qt::Key_Return, Qt::Key_Insert}) {
        SCOPED_TRACE(key);
        Key(Qt::Key_F2);
        ASSERT_NE(Editor(), nullptr);
        // The text shown can't be turned back into the stored bytes, so whether the user changed
        // anything can't be judged by encoding it again and comparing it with the label.
        EXPECT_TRUE(Editor()->text().contains(QChar::ReplacementCharacter));
        Key(key);
        QCoreApplication::processEvents();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(node->Label(), Gb("[2世]") + odd);
    }
    EXPECT_FALSE(genealogy.IsModified());
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(ctrl.GetCount(), 2); // nothing followed the Insert
}

TEST_F(EditingTest, DeleteRemovesTheRecordsNodeFirstThenTheNodes) {
    Build({"甲 1", "  乙 2", "    丙 3", "  丁 4", "    戊 5"});
    Select("丁");
    // The answer is queued before the key, since the prompt asks for it while the key is being
    // handled. After Cancel, the nodes, the records and the flag are all untouched.
    prompt.Answer(PromptAnswer::Cancel);
    Key(Qt::Key_Delete);
    EXPECT_EQ(ctrl.GetCount(), 5);
    EXPECT_TRUE(persons.Deleted().empty());
    EXPECT_FALSE(genealogy.IsModified());

    Select("乙");
    prompt.Answer(PromptAnswer::Ok);
    Key(Qt::Key_Delete);
    // Deleting 乙 takes its child 丙 along, so records 2 and 3 go while 丁 and 戊 keep theirs.
    EXPECT_EQ(persons.Deleted(), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]丁 #4", "[3世]戊 #5"}));
    EXPECT_FALSE(genealogy.IsModified());          // the tree file went with the rows
    EXPECT_EQ(ctrl.GetSelectedItem(), Node("丁")); // off the deleted subtree first
    // The cancelled prompt was recorded as well, so the one for 乙 stands at index 1.
    ASSERT_EQ(prompt.shown().size(), 2u);
    EXPECT_EQ(prompt.shown()[1].text, kDeleteWarning);
    EXPECT_EQ(prompt.shown()[1].buttons, PromptButtons::OkCancel);
}

// A pasted copy carries its original's ids: deleting the copy used to
// delete the records of the persons still standing in the original.
TEST_F(EditingTest, ARecordGoesOnlyWithTheLastNodeThatCarriesItsId) {
    // Ids 2 and 3 occur twice: 乙 and 丁 share 2, 丙 and 戊 share 3. Only 甲 and 己 have an id to
    // themselves.
    Build({"甲 1", "  乙 2", "    丙 3", "  丁 2", "戊 3", "  己 5"});
    Select("乙");
    prompt.Answer(PromptAnswer::Ok);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(persons.Deleted().empty()); // 丁 still carries 2, 戊 carries 3

    Select("戊");
    prompt.Answer(PromptAnswer::Ok);
    Key(Qt::Key_Delete);
    // 丙 is gone by now, so 戊 was the last to carry 3, and 己 the only one to carry 5.
    EXPECT_EQ(persons.Deleted(), (std::vector<qint32>{3, 5}));

    Select("甲");
    prompt.Answer(PromptAnswer::Ok);
    Key(Qt::Key_Delete);
    // The list covers all the deletions so far. 丁 was the last to carry 2, so 1 and 2 join 3 and
    // 5; the ids come in ascending order here and not in the order of the deletions.
    EXPECT_EQ(persons.Deleted(), (std::vector<qint32>{1, 2, 3, 5}));
    EXPECT_EQ(ctrl.GetCount(), 0);
}

TEST_F(EditingTest, DeletingAChainDeletesEveryRecordInPreOrder) {
    Build({"甲 1", "  乙 2", "    丙 3", "  丁 4"});
    Select("甲");
    prompt.Answer(PromptAnswer::Ok);
    // Goes through the menu command instead of the Delete key; it asks the same way and needs a
    // queued answer too.
    ctrl.OnCommand(ID_NODE_DELETE);
    EXPECT_EQ(persons.Deleted(), (std::vector<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(ctrl.GetCount(), 0);
    EXPECT_EQ(ctrl.GetSelectedItem(), nullptr);
}

TEST_F(EditingTest, WithoutAGenealogyTheKeysGoToTheTreeView) {
    // An empty path means that no genealogy is open. Enter then adds nothing, although in an open
    // but empty genealogy it would create person 1.
    genealogy.SetTreePath({});
    Key(Qt::Key_Return);
    Key(Qt::Key_Insert);
    EXPECT_EQ(ctrl.GetCount(), 0);
}

TEST_F(EditingTest, LettersOfTheTableWithoutCtrlDoNothingOthersSearch) {
    Build({"甲 1", "乙 2"});
    TreeNode* bob = genealogy.InsertNode("Bob", nullptr); // a bare label the search can match
    TreeNode* carl = genealogy.InsertNode("Carl", nullptr);
    Select("甲");
    // C belongs to a Ctrl command, so without Ctrl it is swallowed: the selection stays on 甲
    // although "Carl" would match.
    Key(Qt::Key_C);
    EXPECT_EQ(ctrl.GetSelectedItem(), Node("甲"));
    // B has no command in the tree's key table, so it reaches the view's search by first letters
    // and finds "Bob".
    Key(Qt::Key_B);
    EXPECT_EQ(ctrl.GetSelectedItem(), bob);
    genealogy.SetTreePath({});
    // Qt joins letters typed within the input interval into one search text. Without the wait the
    // view could look for "BC" and miss "Carl".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    Key(Qt::Key_C);
    EXPECT_EQ(ctrl.GetSelectedItem(), carl);
}

TEST_F(EditingTest, TheTreesKeysComeBeforeTheWindowsShortcuts) {
    Build({"甲 1", "  乙 2"});
    // A shortcut on the same key. Qt lets shortcuts take a key before the focused widget sees it,
    // unless that widget claims it first, so a count of 0 shows that the tree claimed Delete.
    QShortcut windowDelete(QKeySequence(Qt::Key_Delete), &ctrl);
    QSignalSpy stolen(&windowDelete, &QShortcut::activated);
    Select("乙");
    prompt.Answer(PromptAnswer::Cancel);
    Key(Qt::Key_Delete);
    EXPECT_EQ(stolen.count(), 0);
    EXPECT_EQ(prompt.shown().size(), 1u);

    Key(Qt::Key_F2); // the editor takes every key, Delete too
    Key(Qt::Key_Delete);
    EXPECT_EQ(stolen.count(), 0);
    Key(Qt::Key_Escape);
}

// One click on the selected person, the click that brought the focus,
// opened the editor and the next key replaced the name.
TEST_F(EditingTest, OnlyASlowSecondClickOnTheSelectedPersonRenamesIt) {
    const int interval = QApplication::doubleClickInterval();
    const struct {
        const char* what;
        bool focusComesByTheClick;
        int gapMs; // between the two clicks
        bool renames;
    } cases[] = {
        {"a slow second click", false, interval + 100, true},
        {"the click that brings the focus", true, interval + 100, false},
        {"a second click within the double-click time", false, interval / 2, false},
    };
    Build({"甲 1", "  乙 2"});
    // The clicks carry invented timestamps, so the gap between them doesn't depend on how fast the
    // test runs. With a double-click time of 400 ms the three gaps are 500, 500 and 200 ms.
    ulong time = 1000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Select("乙");
        const QPoint point = PointOn(Node("乙"), TVHT_ONITEMLABEL);
        const auto click = [&](ulong at) {
            // The events are made by hand because they have to carry the time of the case.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, point, ctrl.viewport()->mapToGlobal(point), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                event.setTimestamp(at);
                QApplication::sendEvent(ctrl.viewport(), &event);
            }
        };
        // Jumps ten double-click times ahead, so that the first click of this case can't pass for
        // the second click of the case before.
        time += 10UL * static_cast<ulong>(interval);
        click(time);
        if (c.focusComesByTheClick) {
            // Takes the focus away and gives it back for a mouse reason just before the second
            // click, which makes that click the one that brings the focus.
            ctrl.clearFocus();
            ctrl.setFocus(Qt::MouseFocusReason);
        }
        time += c.gapMs;
        click(time);
        EXPECT_EQ(Editor(), nullptr); // not before the double-click time is over
        if (c.renames) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr; }, 5000));
            Key(Qt::Key_Escape);
        } else {
            // Waits longer than the double-click time, so that a rename which was merely delayed
            // would have opened its editor by now.
            QTest::qWait(interval + 200);
            EXPECT_EQ(Editor(), nullptr);
        }
    }
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2"}));
}

// Alt+T went into the editor instead of opening the Tools menu.
TEST_F(EditingTest, AWindowKeyEndsTheRenameAndRunsItsCommandEscKeepsTheName) {
    Build({"甲 1", "  乙 2"});
    // Both shortcuts stand for commands of the window; the spies count how often each one ran.
    QShortcut toolsMenu(QKeySequence(Qt::ALT | Qt::Key_T), &ctrl);
    QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &ctrl);
    QSignalSpy toolsOpened(&toolsMenu, &QShortcut::activated);
    QSignalSpy saved(&save, &QShortcut::activated);
    const struct {
        QKeyCombination key;
        const QSignalSpy* command;
        const char* name;
    } cases[] = {
        {Qt::ALT | Qt::Key_T, &toolsOpened, "丙"},
        {Qt::CTRL | Qt::Key_S, &saved, "丁"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select("乙");
        Key(Qt::Key_F2);
        // Typing replaces the name shown instead of adding to it, so no clear() is needed: the
        // commit below gives 丙 and not 乙丙.
        Type(QString::fromUtf8(c.name));
        Key(Qt::Key_Escape); // the name stays as it was
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Node("乙")->Label(), Gb("[2世]乙"));

        Key(Qt::Key_F2);
        Type(QString::fromUtf8(c.name));
        // The spies live through both rounds, so each check compares with the count just before
        // the key.
        const qsizetype before = c.command->count();
        Key(c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(c.command->count(), before + 1);
        EXPECT_EQ(Editor(), nullptr);
        // The node is reached through the selection, since by now it no longer has the name 乙.
        EXPECT_EQ(ctrl.GetSelectedItem()->Label(), Gb("[2世]") + Gb(c.name));
        // Puts the old name back for the next round, which looks for 乙 again; relabelling restores
        // the "[2世]" that SetLabel dropped.
        ctrl.GetSelectedItem()->SetLabel(Gb("乙"));
        ctrl.RelabelBelow(ctrl.Root());
    }
}

TEST_F(EditingTest, F3PostsTheFindCommand) {
    QSignalSpy find(&ctrl, &CFamilyTreeCtrl::FindCommandPosted);
    Key(Qt::Key_F3);
    // Nothing has arrived right after the key: the command is queued and is delivered only when
    // events are processed.
    EXPECT_EQ(find.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(find.count(), 1);
}

TEST_F(EditingTest, F4ExpandsThenCollapsesFromTheSelectionOn) {
    Build({"甲 1", "  乙 2", "    丙 3", "丁 4", "  戊 5", "    辛 8", "己 6", "  庚 7"});
    ctrl.collapseAll();
    Select("丁");
    // Returns the states in the order of the names, so that one comparison covers them all. The
    // names used below are those of the nodes that have children.
    const auto expanded = [this](std::initializer_list<const char*> names) {
        std::vector<bool> states;
        for (const char* name : names)
            states.push_back(ctrl.isExpanded(ctrl.Model()->IndexFromNode(Node(name))));
        return states;
    };
    // Starts at 丁 and works towards the end of the tree: 丁, 戊 and 己 open with all below them,
    // while 甲, which stands before the selection, stays closed.
    Key(Qt::Key_F4);
    EXPECT_EQ(expanded({"甲", "乙", "丁", "戊", "己"}),
              (std::vector<bool>{false, false, true, true, true}));
    EXPECT_TRUE(ctrl.IsAllExpandedFrom());
    // With all open, F4 collapses, again only from 丁 on: 甲 and 乙 stay expanded.
    ctrl.expandAll();
    Key(Qt::Key_F4);
    EXPECT_EQ(expanded({"甲", "乙", "丁", "戊", "己"}),
              (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(ctrl.IsAllExpandedFrom());
}

// F4 used to flip a toggle of its own: after a hand collapsed what F4 had
// expanded, the next F4 collapsed again and nothing changed.
TEST_F(EditingTest, F4FollowsWhatTheHandExpandedOrCollapsed) {
    // The direction is read from the tree at each press. One collapsed branch from the selection
    // on is enough for F4 to expand, and only when none is left does it collapse.
    Build({"甲 1", "  乙 2", "    丙 3", "丁 4", "  戊 5"});
    ctrl.collapseAll();
    Select("甲");
    const auto expanded = [this](const char* name) {
        return ctrl.isExpanded(ctrl.Model()->IndexFromNode(Node(name)));
    };
    Key(Qt::Key_F4);
    ASSERT_TRUE(expanded("甲") && expanded("乙") && expanded("丁"));
    ctrl.collapse(ctrl.Model()->IndexFromNode(Node("乙"))); // by hand
    Key(Qt::Key_F4);                                        // expands again what the hand collapsed
    EXPECT_TRUE(expanded("甲") && expanded("乙") && expanded("丁"));
    Key(Qt::Key_F4);
    EXPECT_FALSE(expanded("甲") || expanded("乙") || expanded("丁"));
    ctrl.expand(ctrl.Model()->IndexFromNode(Node("甲"))); // by hand: still some collapsed
    Key(Qt::Key_F4);
    EXPECT_TRUE(expanded("甲") && expanded("乙") && expanded("丁"));
}

TEST_F(EditingTest, RightClickOnEmptySpaceClearsTheSelectionAndOpensTheMenu) {
    Build({"甲 1", "  乙 2"});
    Select("乙");
    QStringList texts;
    // Queued before the click, because a menu that runs its own event loop would keep mouseClick
    // from returning. For the same reason the callback has to close the menu.
    QTimer::singleShot(0, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    // A point far below the two rows, so the click hits no node.
    QTest::mouseClick(ctrl.viewport(), Qt::RightButton, {}, QPoint(200, 300));
    EXPECT_EQ(ctrl.GetSelectedItem(), nullptr);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&展开当前结点"), QStringLiteral("&收缩当前结点"),
                                  QStringLiteral("-"), QStringLiteral("添加子女结点\tEnter"),
                                  QStringLiteral("添加兄弟结点\tSpace"), QStringLiteral("-"),
                                  QStringLiteral("&重命名结点\tF2"), QStringLiteral("-"),
                                  QStringLiteral("删除结点\tDelete"), QStringLiteral("-"),
                                  QStringLiteral("子女按出生日期排序"), QStringLiteral("-"),
                                  QStringLiteral("统计子孙人数"), QStringLiteral("-"),
                                  QStringLiteral("寻祖追踪之链")}));
}

TEST_F(EditingTest, RightClickOnANodeSelectsItAndTheMenusCommandsReachTheControl) {
    Build({"甲 1", "  乙 2"});
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Finds the entry by the command id in its data, so the test doesn't depend on the
            // wording of the menu.
            if (action->data().toInt() == ID_NODE_ADD_SIBLING)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    });
    // The right click first selects 乙, so the sibling command applies to it and the new person
    // ends up under 甲.
    QTest::mouseClick(ctrl.viewport(), Qt::RightButton, {}, PointOn(Node("乙"), TVHT_ONITEMLABEL));
    QCoreApplication::processEvents();
    ASSERT_NE(Editor(), nullptr); // 32776 adds a sibling here, never the converter
    Commit();
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "[2世]乙 #2", "[2世]??? #3"}));
}

TEST_F(EditingTest, SortingIsStableByLabelOrByLeadingNumber) {
    Build({"甲 1", "  30 2", "  4b 3", "  4a 4", "  -7 5", "  x 6"});
    for (TreeNode* child : Node("甲")->children)
        child->SetLabel(child->BareLabel()); // bare, so the numbers lead
    Select("甲");
    Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ctrl.LastSortMode(), CFamilyTreeCtrl::SortMode::ByLeadingNumber);
    // "x" has no leading number and sorts as 0, between -7 and 4. "4b" and "4a" both count as 4
    // and keep the order they had, because the sort is stable.
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "-7 #5", "x #6", "4b #3", "4a #4", "30 #2"}));
    EXPECT_TRUE(genealogy.IsModified());
    Key(Qt::Key_T, Qt::ControlModifier);
    // By label the text decides: "-7" comes before "30" because "-" sorts before the digits, and
    // "4a" now comes before "4b".
    EXPECT_EQ(Tree(), (Lines{"[1世]甲 #1", "-7 #5", "30 #2", "4a #4", "4b #3", "x #6"}));
}

TEST_F(EditingTest, NewIdsNeverMeetAnIdOfTheTreeOrTheDatabase) {
    Build({"甲 9"}); // ids read from a file; the counter knows nothing of them
    // A counter at 0 would hand out 1 next. The largest id in the tree is 9, so the new person
    // gets 10.
    genealogy.SetLastPersonId(0);
    Select("甲");
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Node("甲")->children.front()->personId, 10);

    // After delete-all the rows of the removed persons are still stored.
    ctrl.Model()->DeleteAll();
    // The tree is empty but a row with id 40 is still stored, so counting goes on at 41 instead of
    // starting again at 1.
    persons.Store(40);
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_EQ(ctrl.Root()->children.front()->personId, 41);

    // Nothing selected in a tree that is not empty: a new top-level node.
    ctrl.selectionModel()->clear();
    Key(Qt::Key_Space);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Tree(), (Lines{"??? #41", "??? #42"}));
}

// The next id after the largest used to wrap onto another person's.
TEST_F(EditingTest, NoNewPersonPastTheLargestId) {
    // 2147483647 is the largest 32-bit signed number, so there is no next id. Enter then adds no
    // node, opens no editor and shows one message.
    Build({"甲 2147483647"});
    Select("甲");
    Key(Qt::Key_Return);
    EXPECT_EQ(ctrl.GetCount(), 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(prompt.texts(),
              (std::vector<QString>{QStringLiteral("人员编号已经用尽，无法再添加新的人员！")}));
}

TEST_F(EditingTest, NoGenerationPastTheLastAFileCanHold) {
    TreeNode* node = nullptr;
    // Builds a single line of descent, each node the child of the one before; the null parent of
    // the first puts it at the top. The deepest node then stands at the limit, and a child would
    // pass it.
    for (int level = 1; level <= kMaxGenerations; ++level)
        node = genealogy.InsertNode("x", node);
    ctrl.SelectAndShow(node);
    Key(Qt::Key_Return);
    EXPECT_EQ(ctrl.GetCount(), kMaxGenerations);
    // The expected message spells the limit out as 1000, so a change of kMaxGenerations has to be
    // matched here.
    EXPECT_EQ(prompt.texts(),
              (std::vector<QString>{QStringLiteral("一部族谱最多只能容纳1000代！")}));
}

} // namespace
