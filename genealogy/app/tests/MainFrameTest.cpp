/*
 * Runs the main window as its user does, by clicks, keys and menu entries, and checks what reaches
 * the tree, the detail panel, the tree file and the person database. The fixture's frame works
 * over a document of its own. Prompt answers are queued and modal dialogs are awaited before the
 * command that brings them up, because that command returns after they are over. Much turns on
 * timing: the periodic save, the panel's saving when the selection moves and the label editor's
 * text each have to fall in the right order. Where a test waits, the event loop and its timers run
 * on.
 */
#include "MainFrame.h"

#include "AppWorkspace.h"
#include "BiSplitterWnd.h"
#include "BookOptionsBar.h"
#include "BookPreviewDialog.h"
#include "CodePage.h"
#include "ExportNotice.h"
#include "FindPersonDlg.h"
#include "GenealogyManagerDlg.h"
#include "GuideDlg.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "MainStatusBar.h"
#include "NodeMenu.h"
#include "PellumView.h"
#include "PermissionBits.h"
#include "PersonDatabase.h"
#include "TreeFiles.h"
#include "TreeWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

using B = CBasicInfoPage;
const QString kNoGenealogyTitle =
    QStringLiteral("Morva族谱 - 未加载文件，请点击工具栏'M'按钮加载！");

// A frame over a document of its own.
class MainFrameTest : public FrameWorkspace {
protected:
    // Found through the frame at each call, so it follows a frame that a test has replaced, and
    // must not be used once `frame` has been reset.
    CFamilyTreeCtrl& Tree() { return frame->FindTreeView()->TreeCtrl(); }
    CPellumView& Panel() { return *frame->FindInfoView(); }
    // Rows count from 0 below the root. Tests ask again after a delete, an undo or a reload, when
    // a node pointer kept from before might be stale.
    TreeNode* TopLevel(int row) { return Tree().Root()->children.at(row); }
    // Opens data/g.tre holding top-level persons `names`.
    QString OpenGenealogy(const std::vector<const char*>& names) {
        // Ids follow the order of the names, on which many tests rely: with 甲 and 乙, 甲 is person 1
        // and 乙 person 2. A second call overwrites the same g.tre. The frame is not touched, so
        // this works without one too.
        QString path = DataPath(QStringLiteral("g.tre"));
        WriteFile(path, TreBytes(names));
        doc->SetTreePath(path);
        doc->OpenGenealogy();
        return path;
    }
    void Show() {
        frame->show();
        // A failure here returns from this helper and not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    QToolButton* Button(int command) {
        return qobject_cast<QToolButton*>(
            frame->ToolBar()->widgetForAction(frame->CommandAction(command)));
    }
    // A field of the panel's basic page, holding the focus.
    QLineEdit* FocusedField() {
        // Text typed in this field is stored in the column deathaddr, which StoredBurial() reads
        // back for person 1.
        auto* field = qobject_cast<QLineEdit*>(Panel().m_pageBasic.GetDlgItem(B::IDC_BURIAL));
        field->setFocus();
        return field;
    }
    // The persons of a tree file, -1 when it does not read.
    static int CountInFile(const QString& path) {
        TreeItemList list;
        quint32 largest = 0;
        return ReadTreeFile(path, list, largest).ok() ? list.count : -1;
    }
    // The names of a tree file's persons in pre-order; empty when it does not read.
    static std::vector<QByteArray> NamesInFile(const QString& path) {
        TreeItemList list;
        quint32 largest = 0;
        std::vector<QByteArray> names;
        if (ReadTreeFile(path, list, largest).ok()) {
            // The entries of the list that are persons run from 1 to `count`, so index 0 is passed
            // over.
            for (int i = 1; i <= list.count; ++i)
                names.push_back(list.entries[size_t(i)].text);
        }
        return names;
    }
    // A genealogy of one person shown, changed, whose tree file cannot be
    // written, and a periodic save that runs at every turn of the event loop.
    void ChangeUnwritableTree() {
        OpenGenealogy({"甲"});
        // The path is moved to a folder that does not exist after the opening, so the genealogy is
        // loaded and its database open, and only the writing of the tree fails. The file name is
        // still g.tre, which keeps "g" in the title.
        doc->SetTreePath(Home() + QStringLiteral("/missing/g.tre"));
        Show();
        Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
        // Comes last because Show() already runs events: with the short interval set earlier,
        // ticks could fall before there is a change to save.
        frame->SaveTimer().setInterval(1);
    }
    // Persons 甲 and 乙 with their rows, 甲 selected, and an engine that
    // refuses every update.
    void RefuseUpdatesOfTwoPersons() {
        OpenGenealogy({"甲", "乙"});
        Tree().SelectAndShow(TopLevel(1));
        Tree().SelectAndShow(TopLevel(0)); // 乙's row is made as the panel leaves him
        // The trigger below refuses updates and lets inserts pass, so both rows have to exist
        // before it is created. Otherwise the first save of a person would succeed as an insert.
        Panel().SavePerson(1);
        // In SQLite raise(abort, ...) fails the statement with the given text, so the word
        // "refused" is what the panel's message later quotes.
        ASSERT_NE(doc->Database().m_connection.Execute("create trigger refuse before update on "
                                                       "PersonInfo begin select raise(abort, "
                                                       "'refused'); end"),
                  nullptr);
    }
    // The stored burial of person 1.
    std::string StoredBurial() {
        DbResultSetPtr rows =
            doc->Database().m_connection.Execute("select deathaddr from PersonInfo where idd=1");
        // "(none)" for a missing row is kept apart from "", a row whose burial is empty. Tests use
        // the difference to tell whether a row was made at all.
        DbVariant burial;
        if (!rows || rows->IsEof() || !rows->Collect("deathaddr", burial))
            return "(none)";
        return burial.text();
    }
    // Gives up after 10 seconds and returns false. Events are handled while it waits, so timers
    // fire and posted commands run inside it.
    static bool WaitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 10000);
    }
    // The tree's label editor once it holds the focus; null when none does.
    QLineEdit* FocusedLabelEditor() {
        QLineEdit* editor = nullptr;
        // The outcome of the wait is not used; the same condition is tested again at the end. The
        // focus may sit in a line edit of the panel, which is why the editor must also lie within
        // the tree.
        WaitFor([&] {
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && Tree().isAncestorOf(editor);
        });
        return editor && Tree().isAncestorOf(editor) ? editor : nullptr;
    }
    bool LabelEditorShown() {
        // Asks for a visible editor and not for an existing one, since a closed editor can remain
        // a hidden child of the tree until the event loop deletes it.
        const QList<QLineEdit*> editors = Tree().findChildren<QLineEdit*>();
        return std::any_of(editors.begin(), editors.end(),
                           [](const QLineEdit* editor) { return editor->isVisible(); });
    }
    // In the window shown, Enter on the first person adds his child; `name`
    // (UTF-8) is typed over the "???" of the label editor and left there, not
    // yet taken.  Only the command under test saves: the periodic save is
    // stopped.
    QLineEdit* TypeNewChildName(const char* name) {
        frame->SaveTimer().stop();
        Show();
        Tree().SelectAndShow(TopLevel(0));
        Tree().setFocus();
        // Enter adds the child and opens the editor, but the focus may arrive a little later,
        // hence the search that waits.
        QTest::keyClick(&Tree(), Qt::Key_Return);
        QLineEdit* editor = FocusedLabelEditor();
        if (editor)
            editor->insert(QString::fromUtf8(name));
        return editor;
    }
    // The name column of the person's row (UTF-8); empty without a row.
    std::string StoredName(qint32 personId) {
        // An empty answer covers a missing row as well as an empty name, so callers compare with
        // the name they expect.
        DbResultSetPtr rows = doc->Database().m_connection.Execute(
            "select name from PersonInfo where idd=" + QByteArray::number(personId));
        DbVariant name;
        if (rows && !rows->IsEof() && rows->Collect("name", name))
            return name.text();
        return {};
    }

    // Expect() takes what to do with the next dialog and has to come before the click or key.
    // Values needed afterwards are copied out within the handler, while the dialog still exists.
    ModalDialogWatch modal;
};

TEST_F(MainFrameTest, TheToolbarInItsOrder) {
    EXPECT_EQ(frame->toolBarArea(frame->ToolBar()), Qt::TopToolBarArea);
    const struct {
        int command; // 0 for a separator
        const char* statusText;
        const char* toolTip;
    } expected[] = {
        {CMainFrame::ID_GENEALOGY_MANAGER, "族谱管理", "族谱管理"},
        {0, {}, {}},
        {CMainFrame::ID_TOOLS_YEAR_CONVERTER, "Tellyr", "Tellyr"},
        {0, {}, {}},
        {CMainFrame::ID_EDIT_ALLOW_MOVE, "允许拖动结点", "允许拖动结点"},
        {0, {}, {}},
        {CMainFrame::ID_EDIT_UNDO, "撤销上一步修改", "撤销 (Ctrl+Z)"},
        {CMainFrame::ID_EDIT_REDO, "恢复撤销的修改", "重做 (Ctrl+Y)"},
        {0, {}, {}},
        {CMainFrame::ID_TOOLS_FIND, "查找", "查找"},
        {CMainFrame::ID_APP_ABOUT, "显示程序信息、版本号和版权", "关于"},
    };
    const QList<QAction*> actions = frame->ToolBar()->actions();
    // The count is asserted first, because the loop indexes `actions` by the positions of the
    // expected table.
    ASSERT_EQ(actions.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& [command, statusText, toolTip] = expected[i];
        QAction* action = actions[qsizetype(i)];
        if (command == 0) {
            EXPECT_TRUE(action->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(action, frame->CommandAction(command)) << i;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(toolTip)) << i;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(statusText)) << i;
        // An icon never reports more than the size asked for, so equality means that a picture is
        // present and fills 16 by 15; an absent icon would give an empty size.
        EXPECT_EQ(action->icon().actualSize(QSize(16, 15)), QSize(16, 15)) << i;
        // Of the buttons only the one that allows moving is a toggle.
        EXPECT_EQ(action->isCheckable(), command == CMainFrame::ID_EDIT_ALLOW_MOVE) << i;
    }
}

// The key a menu entry shows: the action's own, or the tree control's
// after the tab of its text.
QString ShownKey(const QAction* action) {
    // Keys are shown in two ways. A real shortcut belongs to the action, while a key handled by
    // the tree is merely written after a tab in the entry's text. Ctrl+N stands at two entries,
    // and two equal shortcuts in one window would be ambiguous to Qt. Without shortcut and tab the
    // result is empty.
    if (!action->shortcut().isEmpty())
        return action->shortcut().toString(QKeySequence::PortableText);
    return action->text().section(QLatin1Char('\t'), 1);
}

TEST_F(MainFrameTest, TheMenuBarHoldsEveryCommandWithItsKey) {
    using F = CMainFrame;
    // The order counts: entry i of the menu bar, read menu by menu from the left with separators
    // left out, is compared with row i.
    const struct {
        const char* menu;
        const char* text;
        const char* key;
    } expected[] = {
        {"文件(&F)", "族谱管理(&M)…", ""},
        {"文件(&F)", "载入默认族谱(&N)", "Ctrl+N"},
        {"文件(&F)", "打开(&O)…", "Ctrl+O"},
        {"文件(&F)", "保存(&S)", "Ctrl+S"},
        {"文件(&F)", "另存为（导出 .tre/.idt/.csv）(&A)…", "Ctrl+Shift+S"},
        {"文件(&F)", "打印(&P)…", "Ctrl+P"},
        {"文件(&F)", "导出 PDF(&E)…", ""},
        {"文件(&F)", "导出 GEDCOM(&G)…", ""},
        {"文件(&F)", "导出表格 .xlsx/.csv(&B)…", ""},
        {"文件(&F)", "导入 GEDCOM(&I)…", ""},
        {"文件(&F)", "退出(&X)", "Ctrl+Q"},
        {"编辑(&E)", "撤销(&U)", "Ctrl+Z"},
        {"编辑(&E)", "重做(&R)", "Ctrl+Y"},
        {"编辑(&E)", "剪切(&T)", "Ctrl+X"},
        {"编辑(&E)", "复制(&C)", "Ctrl+C"},
        {"编辑(&E)", "粘贴(&P)", "Ctrl+V"},
        {"编辑(&E)", "粘贴为兄弟结点", "Ctrl+A"},
        {"编辑(&E)", "粘贴为顶层结点", "Ctrl+Shift+V"},
        {"编辑(&E)", "复制整个族谱为文本", "Ctrl+Insert"},
        {"编辑(&E)", "从剪贴板文本载入族谱", "Shift+Insert"},
        {"编辑(&E)", "添加子女结点", "Enter"},
        {"编辑(&E)", "添加兄弟结点", "Space"},
        {"编辑(&E)", "&重命名结点", "F2"},
        {"编辑(&E)", "删除结点", "Delete"},
        {"编辑(&E)", "删除所有结点", ""},
        {"编辑(&E)", "子女按姓名排序", "Ctrl+T"},
        {"编辑(&E)", "子女按名前数字排序", "Ctrl+Shift+T"},
        {"编辑(&E)", "子女按出生日期排序", ""},
        {"编辑(&E)", "允许拖动结点(&D)", ""},
        {"查看(&V)", "&展开当前结点", ""},
        {"查看(&V)", "&收缩当前结点", ""},
        {"查看(&V)", "全部展开/收缩", "F4"},
        {"查看(&V)", "显示女儿(&D)", ""},
        {"工具(&T)", "查找(&F)…", "F3"},
        {"工具(&T)", "检查数据(&D)…", ""},
        {"工具(&T)", "纪念日(&A)…", ""},
        {"工具(&T)", "族谱设置(&G)…", ""},
        {"工具(&T)", "统计子孙人数", "Ctrl+N"},
        {"工具(&T)", "统计全族人数", "Ctrl+Shift+N"},
        {"工具(&T)", "所在世代", "Ctrl+L"},
        {"工具(&T)", "寻祖追踪之链", ""},
        {"工具(&T)", "年号换算 Tellyr(&Y)", ""},
        {"帮助(&H)", "使用说明(&H)", "F1"},
        {"帮助(&H)", "关于 Morva族谱(&A)", ""},
    };
    ASSERT_NE(frame->findChild<QMenuBar*>(), nullptr);
    std::vector<std::array<QString, 3>> shown;
    QList<QAction*> entries;
    for (QAction* menuAction : frame->menuBar()->actions()) {
        for (QAction* entry : menuAction->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            entries.append(entry);
            shown.push_back({menuAction->text(), entry->text().section(QLatin1Char('\t'), 0, 0),
                             ShownKey(entry)});
        }
    }
    // A missing or additional entry stops the test here; the comparison by index below would
    // otherwise run past one of the lists.
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i][0], QString::fromUtf8(expected[i].menu)) << i;
        EXPECT_EQ(shown[i][1], QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(shown[i][2], QString::fromUtf8(expected[i].key)) << i;
    }
    // The toolbar's buttons are the menu's entries, so they are enabled,
    // checked and run alike.
    for (QAction* button : frame->ToolBar()->actions())
        EXPECT_TRUE(button->isSeparator() || entries.contains(button))
            << button->toolTip().toStdString();
    for (int id : {F::ID_EDIT_UNDO, F::ID_EDIT_ALLOW_MOVE, F::ID_TOOLS_FIND})
        EXPECT_TRUE(entries.contains(frame->CommandAction(id))) << id;
    EXPECT_TRUE(entries.contains(frame->TreeCommandAction(ID_NODE_ADD_CHILD)));
}

TEST_F(MainFrameTest, MenuEntriesAreEnabledAsTheTreeAllows) {
    const int treeCommands[] = {ID_NODE_ADD_CHILD, ID_NODE_RENAME, ID_TREE_COUNT_ALL,
                                ID_NODE_COUNT_DESCENDANTS, ID_TREE_EXPAND_ALL_TOGGLE};
    QAction* copy = frame->CommandAction(CMainFrame::ID_EDIT_COPY);
    QAction* undo = frame->CommandAction(CMainFrame::ID_EDIT_UNDO);
    Show();
    // Without a genealogy the tree's keys do nothing, and so do its entries.
    for (int id : treeCommands)
        EXPECT_FALSE(frame->TreeCommandAction(id)->isEnabled()) << id;
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(frame->CommandAction(CMainFrame::ID_FILE_SAVE_AS)->isEnabled());
    QAction* print = frame->CommandAction(CMainFrame::ID_FILE_PRINT);
    EXPECT_FALSE(print->isEnabled());

    OpenGenealogy({"甲", "乙"});
    EXPECT_TRUE(print->isEnabled());
    // A loaded tree with nothing selected is a state of its own. Commands on the whole tree and
    // adding a child remain enabled, while renaming, counting descendants and copying need a
    // selected node.
    Tree().selectionModel()->clear();
    const std::map<int, bool> withoutSelection = {
        {ID_NODE_ADD_CHILD, true},         {ID_NODE_RENAME, false},
        {ID_TREE_COUNT_ALL, true},         {ID_NODE_COUNT_DESCENDANTS, false},
        {ID_TREE_EXPAND_ALL_TOGGLE, true},
    };
    for (const auto& [id, enabled] : withoutSelection)
        EXPECT_EQ(frame->TreeCommandAction(id)->isEnabled(), enabled) << id;
    EXPECT_FALSE(copy->isEnabled());

    Tree().SelectAndShow(TopLevel(0));
    for (int id : treeCommands)
        EXPECT_TRUE(frame->TreeCommandAction(id)->isEnabled()) << id;
    EXPECT_TRUE(copy->isEnabled());
    // The delete asks for confirmation first, so its answer has to be waiting before the entry is
    // triggered.
    prompt.Answer(PromptAnswer::Ok);
    frame->TreeCommandAction(ID_NODE_DELETE)->trigger();
    EXPECT_EQ(Tree().GetCount(), 1);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(Button(CMainFrame::ID_EDIT_UNDO)->isEnabled());
}

TEST_F(MainFrameTest, AMenuEntryDoesWhatItsKeyDoes) {
    const QString path = DataPath(QStringLiteral("g.idt"));
    // 甲 has the children 乙 and 丙, and 丁 stands beside him. 丙 is a leaf, so the commands that run
    // on him change or count as little as possible.
    const QByteArray outline = Gb("1.\t甲\n1.1\t乙\n1.2\t丙\n2.\t丁\n");
    const struct {
        int command;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onFounder; // else on his second child, 丙
    } cases[] = {
        {ID_NODE_ADD_CHILD, Qt::Key_Return, Qt::NoModifier, false},
        {ID_NODE_ADD_SIBLING, Qt::Key_Space, Qt::NoModifier, false},
        {ID_NODE_DELETE, Qt::Key_Delete, Qt::NoModifier, false},
        {ID_NODE_SORT_TEXT, Qt::Key_T, Qt::ControlModifier, true},
        {ID_NODE_COUNT_DESCENDANTS, Qt::Key_N, Qt::ControlModifier, true},
        {ID_TREE_COUNT_ALL, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, false},
        {ID_TREE_EXPAND_ALL_TOGGLE, Qt::Key_F4, Qt::NoModifier, true}, // collapses
    };
    Show();
    // The labels in pre-order, "+" after an expanded node, then what the
    // user was told.
    const auto outcome = [&](size_t toldBefore) {
        // Takes the number of messages told before, so only the later ones join the list. Freshly
        // opened with 甲 unfolded it yields the four labels, the first followed by "+"; after a
        // counting command the message comes as a fifth item.
        QStringList seen;
        for (const TreeNode* node = NextInPreOrder(Tree().Root(), Tree().Root()); node;
             node = NextInPreOrder(node, Tree().Root()))
            seen << codepage::Decode(node->Label()) +
                        (Tree().isExpanded(Tree().Model()->IndexFromNode(node))
                             ? QStringLiteral("+")
                             : QString());
        const std::vector<QString> told = prompt.texts();
        for (size_t i = toldBefore; i < told.size(); ++i)
            seen << told[i];
        return seen;
    };
    for (const auto& [command, key, modifiers, onFounder] : cases) {
        QStringList results[2];
        for (bool byKey : {false, true}) {
            // File and tree are built anew for both ways of running the command, so the two
            // outcomes start from the same state and can be compared.
            WriteFile(path, outline); // a delete writes the file at once
            doc->SetTreePath(path);
            doc->OpenGenealogy();
            TreeNode* founder = TopLevel(0);
            // Selecting 丙 unfolds 甲, and this is done for the founder's cases too. The F4 case
            // needs it: a folded tree would be expanded, not collapsed.
            Tree().SelectAndShow(founder->children.at(1));
            if (onFounder)
                Tree().SelectAndShow(founder);
            Tree().setFocus();
            if (command == ID_NODE_DELETE)
                prompt.Answer(PromptAnswer::Ok); // the warning
            const size_t told = prompt.texts().size();
            const QStringList before = outcome(told);
            if (byKey)
                QTest::keyClick(&Tree(), key, modifiers);
            else
                frame->TreeCommandAction(command)->trigger();
            QCoreApplication::processEvents();
            results[byKey] = outcome(told);
            // Guards against a hollow match: a command that did nothing by menu and nothing by key
            // would give equal results as well.
            EXPECT_NE(results[byKey], before) << command << " by key " << byKey;
            // Adding a child or sibling leaves a label editor open, which is closed before the
            // file is rewritten in the next turn.
            Tree().CommitLabelEdit();
            // An answer left over would mean that the delete warning was not asked, and it would
            // then be given to some later question.
            ASSERT_EQ(prompt.unused(), 0u) << command;
        }
        EXPECT_EQ(results[0], results[1]) << command;
    }
}

TEST_F(MainFrameTest, SaveAsFromTheMenuExportsTheOpenGenealogy) {
    const QString path = OpenGenealogy({"甲", "乙"});
    Show();
    Tree().GetGenealogy().InsertNode(Gb("丙"), nullptr);
    const QString exported = Home() + QStringLiteral("/export.idt");
    prompt.AnswerFile({exported});
    frame->CommandAction(CMainFrame::ID_FILE_SAVE_AS)->trigger();
    const QByteArray outline = Gb("1.\t甲\n2.\t乙\n3.\t丙\n");
    // The export holds 丙, who is not in g.tre yet: it is written from the tree in memory and not
    // copied from the file.
    EXPECT_EQ(FileBytes(exported), outline);
    EXPECT_EQ(doc->TreePath(), path);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - g"));
    // The change is still the genealogy's to save, where it is.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CountInFile(path), 2);
    Tree().GetGenealogy().InsertNode(Gb("丁"), nullptr);
    // The timer's work is called directly. It writes 甲, 乙, 丙 and 丁 to g.tre and leaves the export
    // with its three lines, so later saves do not follow the exported file.
    frame->OnTimer();
    EXPECT_EQ(CountInFile(path), 4);
    EXPECT_EQ(FileBytes(exported), outline);
}

TEST_F(MainFrameTest, F1AndTheHelpMenuShowTheGuide) {
    OpenGenealogy({"甲"});
    Show();
    for (bool byKey : {false, true}) {
        QString text;
        modal.Expect([&](QDialog& dialog) {
            auto* guide = qobject_cast<CGuideDlg*>(&dialog);
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->windowTitle(), QStringLiteral("使用说明"));
            text = guide->Browser()->toPlainText();
        });
        // The dialog of the first round took the activation away, and Qt matches the window's
        // shortcuts for the active window, so the frame is activated again before F1 is pressed.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        if (byKey)
            QTest::keyClick(&Tree(), Qt::Key_F1);
        else
            frame->CommandAction(CMainFrame::ID_HELP_INDEX)->trigger();
        EXPECT_TRUE(text.contains(QStringLiteral("全部按键"))) << byKey;
    }
    EXPECT_EQ(modal.DialogsSeen(), 2);
}

// Ctrl+P took the key and did nothing.
TEST_F(MainFrameTest, CtrlPShowsTheBookOfTheSelectedBranch) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().SelectAndShow(TopLevel(1));
    // Form and page count are copied out in the handler, since the preview is over by the time
    // they are checked.
    BookChoice choice;
    int pages = 0;
    modal.Expect([&](QDialog& dialog) {
        auto* preview = qobject_cast<BookPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        choice = preview->Options()->Choice();
        pages = preview->Preview()->pageCount();
    });
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(&Tree(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(modal.DialogsSeen(), 1);
    EXPECT_EQ(choice.form, BookForm::Chart);
    EXPECT_GE(pages, 2); // the title page and a chart
    EXPECT_TRUE(prompt.shown().empty());
}

// After an export nothing said where the file went, and each dialog
// started in the home folder without a name.
TEST_F(MainFrameTest, ExportsStartWithTheGenealogysNameInTheLastFolderAndSayWhereTheFileWent) {
    OpenGenealogy({"甲", "乙"});
    Show();
    // A platform may name no documents folder; the home folder is then expected as the starting
    // place.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString elsewhere = Home() + QStringLiteral("/exports");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The rows depend on one another, because a dialog starts where the export before it went. The
    // first has no predecessor and starts in the documents folder, the second in /exports, the
    // third in Home(), where 人员.csv was put. The last folder is thus shared between GEDCOM and
    // tables.
    const struct {
        int command;
        QString folder;  // where the dialog starts
        QString name;    // the name it offers
        QString written; // where the user puts it
    } cases[] = {
        {CMainFrame::ID_FILE_EXPORT_GEDCOM, documents, QStringLiteral("g.ged"),
         elsewhere + QStringLiteral("/g.ged")},
        {CMainFrame::ID_FILE_EXPORT_TABLE, elsewhere, QStringLiteral("g.xlsx"),
         Home() + QStringLiteral("/人员.csv")},
        {CMainFrame::ID_FILE_EXPORT_GEDCOM, Home(), QStringLiteral("g.ged"),
         Home() + QStringLiteral("/g.ged")},
    };
    ExportNotice* notice = frame->ExportNoticeBar();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        prompt.AnswerFile({c.written});
        frame->CommandAction(c.command)->trigger();
        ASSERT_FALSE(prompt.filesShown().empty());
        EXPECT_EQ(prompt.filesShown().back().initialFolder, c.folder);
        // The offered name comes from the genealogy and not from the previous export: after 人员.csv
        // the next dialog offers g.ged again.
        EXPECT_EQ(prompt.filesShown().back().suggestedName, c.name);
        EXPECT_TRUE(QFile::exists(c.written));
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->Text(), QStringLiteral("已导出到 %1").arg(c.written));
        EXPECT_EQ(notice->Folder(), QFileInfo(c.written).absolutePath());
        EXPECT_EQ(notice->OpenButton()->text(), QStringLiteral("打开所在文件夹"));
    }
    EXPECT_TRUE(prompt.shown().empty());
}

// The genealogy leaves by GEDCOM and comes back through the menu as a new
// genealogy, which the window then shows.
TEST_F(MainFrameTest, AGenealogyExportedAsGedcomComesBackAsANewOne) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().GetGenealogy().InsertNode(Gb("丙"), TopLevel(0)); // unsaved until the export
    const QString exported = Home() + QStringLiteral("/g.ged");
    prompt.AnswerFile({exported});
    frame->CommandAction(CMainFrame::ID_FILE_EXPORT_GEDCOM)->trigger();
    // The file starts with the UTF-8 byte order mark. The literal is split in two because a hex
    // escape takes all hex digits that follow it, and the 0 of "0 HEAD" would be read as part of
    // \xBF.
    ASSERT_TRUE(FileBytes(exported).startsWith("\xEF\xBB\xBF"
                                               "0 HEAD\r\n"));
    // The export has saved the pending node to the tree file on the way, so nothing remains to be
    // saved.
    EXPECT_FALSE(doc->IsModified());

    // The import asks three things of different kinds: which file to read, what to call the new
    // genealogy, and to confirm the report. The name 乙氏 becomes 乙氏.tre in the data folder.
    prompt.AnswerFile({exported});
    prompt.AnswerText(QStringLiteral("乙氏"));
    prompt.Answer(PromptAnswer::Ok); // the import's report
    frame->CommandAction(CMainFrame::ID_FILE_IMPORT_GEDCOM)->trigger();
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("乙氏.tre")));
    EXPECT_EQ(Tree().GetCount(), 3);
    EXPECT_EQ(TopLevel(0)->children.size(), 1u); // 丙 under 甲
    EXPECT_EQ(CountInFile(doc->TreePath()), 3);
}

// The rows of the guide's key tables: the keys of each row ("Ctrl+X、
// Shift+Delete", "空格键（Space）" naming Space) and what the row says they do.
struct GuideKeyRow {
    QStringList keys;
    QString does;
};

std::vector<GuideKeyRow> GuideKeyRows(const QString& guide) {
    std::vector<GuideKeyRow> rows;
    const QString keysHeading = QStringLiteral("## 全部按键");
    // The section runs from the heading of the keys to the next heading of the same level. The
    // search for that one starts a character later, so that it cannot find the first again.
    const qsizetype start = guide.indexOf(keysHeading);
    const QString section =
        guide.mid(start, guide.indexOf(QStringLiteral("\n## "), start + 1) - start);
    for (const QString& line : section.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        // A table line "| a | b |" splits into four parts, the outer two empty. The column titles
        // and the line of dashes under them have four parts as well and are sorted out by their
        // text.
        if (cells.size() != 4 || cells[1].trimmed() == QStringLiteral("按键") ||
            cells[1].startsWith(QStringLiteral("---")))
            continue;
        GuideKeyRow row{{}, cells[2].trimmed()};
        for (QString key : cells[1].trimmed().split(QStringLiteral("、"))) {
            // Where the key stands in brackets, just the bracket's content counts: for 空格键（Space）
            // the text after the opening bracket is "Space）", and cutting the last character
            // leaves "Space".
            const qsizetype open = key.indexOf(QStringLiteral("（"));
            if (open >= 0)
                key = key.mid(open + 1).chopped(1);
            row.keys << key;
        }
        rows.push_back(row);
    }
    return rows;
}

// A menu entry's name as a row of the guide names its command: without its
// access key, the dots of a dialog, the note in brackets and the key.
QString EntryName(const QAction* entry) {
    QString name = entry->text().section(QLatin1Char('\t'), 0, 0);
    // For "另存为（导出 .tre/.idt/.csv）(&A)…" the pattern takes out "(&A)" and the dots, and the cut at
    // the wide bracket leaves 另存为. The longer alternative stands first, or the bare & would match
    // and leave "(A)" behind.
    name.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|…")));
    return name.section(QStringLiteral("（"), 0, 0).trimmed();
}

// Each key of the menus, as the guide writes it, with the names of the
// entries it runs (Ctrl+N: one in the tree, one elsewhere).
std::map<QString, QStringList> MenuKeys(QMenuBar* bar) {
    std::map<QString, QStringList> keys;
    for (QAction* menuAction : bar->actions()) {
        for (QAction* entry : menuAction->menu()->actions()) {
            QStringList entryKeys;
            // Qt's portable text writes Ins and Del, while the guide writes Insert and Delete. The
            // replacement brings the action's keys to the spelling of the guide, so that they can
            // serve as map keys.
            for (const QKeySequence& sequence : entry->shortcuts())
                entryKeys << sequence.toString(QKeySequence::PortableText)
                                 .replace(QStringLiteral("Ins"), QStringLiteral("Insert"))
                                 .replace(QStringLiteral("Del"), QStringLiteral("Delete"));
            const QString treeKey = entry->text().section(QLatin1Char('\t'), 1);
            if (!treeKey.isEmpty())
                entryKeys << treeKey;
            // Names are collected in a list, since one key may run different entries: Ctrl+N
            // stands for 载入默认族谱 and for 统计子孙人数.
            for (const QString& key : entryKeys)
                keys[key] << EntryName(entry);
        }
    }
    return keys;
}

TEST_F(MainFrameTest, TheGuideNamesEveryKeyOfTheMenusWithItsCommand) {
    const QString guide = CGuideDlg::GuideText();
    ASSERT_FALSE(guide.isEmpty());
    for (const QString& heading : {QStringLiteral("## 第一步"), QStringLiteral("## 全部按键"),
                                   QStringLiteral("## 文件在哪里"), QStringLiteral("## 备份")})
        EXPECT_TRUE(guide.contains(heading)) << heading.toStdString();
    const std::vector<GuideKeyRow> rows = GuideKeyRows(guide);
    // The checks below run over what was parsed. Without a least number of rows, and a known key
    // in the map, a parser that found nothing would let the loops pass unnoticed.
    ASSERT_GT(rows.size(), 20u);
    const std::map<QString, QStringList> menuKeys = MenuKeys(frame->menuBar());
    ASSERT_TRUE(menuKeys.contains(QStringLiteral("Shift+Insert")));
    const auto namesOneOf = [](const QString& does, const QStringList& names) {
        return std::any_of(names.begin(), names.end(),
                           [&](const QString& name) { return does.contains(name); });
    };
    // Every key of a menu has a row, and every row with a key of the menus
    // says the command of that key, not another's.
    for (const auto& menuKey : menuKeys) {
        const QString& key = menuKey.first;
        const QStringList& names = menuKey.second;
        SCOPED_TRACE(key.toStdString());
        // The two directions differ: here the key needs some row in the guide, while the loop
        // after it looks at every row with that key and wants one of the key's commands named in
        // it.
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const GuideKeyRow& row) { return row.keys.contains(key); }));
        for (const GuideKeyRow& row : rows) {
            if (row.keys.contains(key)) {
                EXPECT_TRUE(namesOneOf(row.does, names))
                    << row.does.toStdString() << " / " << names.join(u'、').toStdString();
            }
        }
    }
}

TEST_F(MainFrameTest, StatusBarIsIdleBetweenTheButtonsHelpTexts) {
    Show();
    CMainStatusBar* bar = frame->StatusBar();
    ASSERT_EQ(frame->statusBar(), bar);
    EXPECT_EQ(bar->IdleLabel().text(), QStringLiteral("就绪"));
    EXPECT_TRUE(bar->IdleLabel().isVisible());
    QAction* find = frame->CommandAction(CMainFrame::ID_TOOLS_FIND);
    // Stands in for the pointer: Qt sends the action's status tip to the window, which shows it as
    // a temporary message. The idle label has to give way to it and return once the message is
    // cleared.
    find->showStatusText(Button(CMainFrame::ID_TOOLS_FIND)); // the pointer over the button
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("查找"));
    EXPECT_FALSE(bar->IdleLabel().isVisible());
    bar->clearMessage(); // the pointer left
    EXPECT_TRUE(bar->IdleLabel().isVisible());
    // The offscreen platform cannot tell the lock keys: no indicators.
    EXPECT_EQ(bar->ShowsLockKeys(), ReadLockKeys().has_value());
    // The indicators follow a single flag and are shown or hidden together.
    for (const QLabel& indicator : bar->Indicators())
        EXPECT_EQ(indicator.isVisible(), bar->ShowsLockKeys());
}

TEST_F(MainFrameTest, LockIndicatorsNameTheKeysThatAreOn) {
    const struct {
        LockKeyState state;
        std::array<const char*, 3> texts;
    } cases[] = {
        {{false, false, false}, {"", "", ""}},
        {{true, false, false}, {"大写", "", ""}},
        {{false, true, true}, {"", "数字", "滚动"}},
        {{true, true, true}, {"大写", "数字", "滚动"}},
    };
    for (const auto& c : cases) {
        // The state is handed in directly, so the test does not depend on the keyboard of the
        // machine. A key that is off leaves its indicator without text.
        frame->StatusBar()->ShowLockKeys(c.state);
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(frame->StatusBar()->Indicators()[i].text(), QString::fromUtf8(c.texts[i]))
                << i;
    }
}

TEST_F(MainFrameTest, TitleTellsHowToLoadUntilAGenealogyOpens) {
    EXPECT_EQ(frame->windowTitle(), kNoGenealogyTitle);
    OpenGenealogy({"甲"});
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - g"));
}

TEST_F(MainFrameTest, AFrameThatWentHearsNoMoreTitles) {
    // The document outlives its frame here. A title listener left behind would call into the
    // destroyed window at the next opening.
    frame.reset();
    OpenGenealogy({"甲"}); // would title the frame gone
    EXPECT_TRUE(doc->Database().m_connection.IsOpen());
    QString heard;
    // A new listener takes the place of the frame's, which shows that the document still announces
    // titles after the frame is gone.
    doc->SetTitleListener([&heard](const QString& title) { heard = title; });
    OpenGenealogy({"乙"});
    EXPECT_EQ(heard, QStringLiteral("Morva族谱 - g"));
}

TEST_F(MainFrameTest, SaveTimerWritesAChangedTreeOnly) {
    QTimer& timer = frame->SaveTimer();
    EXPECT_EQ(timer.property("timerId").toInt(), CMainFrame::TIMER_SAVE_TREE);
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_TRUE(timer.isActive());
    const QString path = OpenGenealogy({"甲"});
    timer.setInterval(1);
    // The file is removed while the tree is unchanged, so its reappearance would betray a tick
    // that wrote without need.
    ASSERT_TRUE(QFile::remove(path));
    QTest::qWait(30); // ticks over an unchanged tree write nothing
    EXPECT_FALSE(QFile::exists(path));
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    ASSERT_TRUE(doc->IsModified());
    // The changed tree is written in full, both persons, although the file no longer existed.
    EXPECT_TRUE(WaitFor([&] { return CountInFile(path) == 2; }));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, ClosingSavesTheTreeAndTheSelectedPersonsDetails) {
    const QString path = OpenGenealogy({"甲"});
    Tree().SelectAndShow(TopLevel(0));
    Panel().SavePerson(1); // the person's row, with placeholders
    Panel().LoadPerson(1);
    // The burial is in the field alone and 乙 in the tree in memory alone. No save is called in
    // between, so the close has to write both.
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BURIAL, Gb("山上"));
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    Show();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(CountInFile(path), 2);
    DbResultSetPtr rows =
        doc->Database().m_connection.Execute("select deathaddr from PersonInfo where idd=1");
    ASSERT_NE(rows, nullptr);
    ASSERT_FALSE(rows->IsEof());
    DbVariant burial;
    ASSERT_TRUE(rows->Collect("deathaddr", burial));
    // The panel exchanges code page bytes, hence Gb() when the field is set, while the database
    // gives its text back as UTF-8, hence the plain literal here.
    EXPECT_EQ(burial.text(), "山上");
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, ClosingAnUntitledChangeAsksAndCancelKeepsTheWindow) {
    Tree().GetGenealogy().InsertNode(Gb("甲"), nullptr); // no tree path: the timer cannot save it
    Show();
    // The same close is tried twice: Cancel keeps the window and the change, No lets the window go
    // without writing. The timer is checked last, since a tick after the close would still try to
    // save.
    prompt.Answer(PromptAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("族谱“无标题”已经修改。\n要保存修改吗？")});
    prompt.Answer(PromptAnswer::No);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->SaveTimer().isActive());
}

// A message box runs the event loop, and the periodic save with it: it
// used to try the same save again and show its failure a second time.
TEST_F(MainFrameTest, AFailedCtrlSIsToldOnceWhileItsMessageIsUp) {
    ChangeUnwritableTree();
    // The message stays up for 50 ms with the event loop running. At an interval of 1 ms that
    // leaves room for many ticks, of which none may add a second message.
    prompt.RunEventsWhileShown(50);
    frame->CommandAction(CMainFrame::ID_FILE_SAVE)->trigger();
    EXPECT_EQ(prompt.texts().size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    QTest::qWait(20); // the failure is not told again by the periodic save
    EXPECT_EQ(prompt.texts().size(), 1u);
}

TEST_F(MainFrameTest, AFailedSaveOfTheCloseQuestionIsToldOnce) {
    ChangeUnwritableTree();
    prompt.RunEventsWhileShown(50);
    // The first answer belongs to the failure message of the closing's own save, the second to the
    // question. Swapped, the question would receive Ok and the test would follow another path.
    prompt.Answer(PromptAnswer::Ok); // the closing's own save fails
    prompt.Answer(PromptAnswer::Yes);
    EXPECT_FALSE(frame->close());
    const std::vector<QString> texts = prompt.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], QStringLiteral("族谱“无标题”已经修改。\n要保存修改吗？"));
    EXPECT_EQ(texts[2], texts[0]); // the closing's own save, then the one Yes asked for
    EXPECT_TRUE(frame->isVisible());
}

// The periodic save goes on trying, and the window shows that the tree is
// not saved until a try succeeds.
TEST_F(MainFrameTest, StatusBarAndTitleShowAFailingSaveUntilTheFolderIsBack) {
    ChangeUnwritableTree();
    const QLabel& pane = frame->StatusBar()->SaveFailureLabel();
    // The failure comes from a tick of the timer and not from a call in the test, so the pane has
    // to be waited for.
    ASSERT_TRUE(WaitFor([&] { return pane.isVisible(); }));
    EXPECT_EQ(pane.text(), QStringLiteral("族谱没有保存：文件夹不存在，正在定时重试"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - g（未保存）"));
    QTest::qWait(20);
    EXPECT_EQ(prompt.texts().size(), 1u); // the later tries are quiet
    // Bringing the folder back is all that happens here; the next tick writes the two persons and
    // takes back both the pane and the mark in the title.
    ASSERT_TRUE(QDir().mkpath(Home() + QStringLiteral("/missing")));
    EXPECT_TRUE(WaitFor([&] { return CountInFile(doc->TreePath()) == 2; }));
    EXPECT_TRUE(WaitFor([&] { return !pane.isVisible(); }));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - g"));
    EXPECT_EQ(prompt.texts().size(), 1u);
}

// A SIGTERM used to hang on the unsaved-changes question when the tree did
// not save; the panel's typing is saved all the same.
TEST_F(MainFrameTest, ASessionEndSavesWhatItCanAndClosesWithoutAQuestion) {
    OpenGenealogy({"甲"});
    Tree().SelectAndShow(TopLevel(0));
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BURIAL, Gb("山上"));
    // Set after the opening, so the database stays open and writable while the tree has nowhere to
    // go. That separates what can be saved at the session's end from what cannot.
    doc->SetTreePath(Home() + QStringLiteral("/missing/g.tre"));
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    Show();
    QDialog waiting(frame.get()); // a message nobody will answer
    waiting.setModal(true);
    waiting.show();
    // The open modal dialog must go too, or its event loop would hold up the end of the program.
    // Neither the failed tree save nor the pending change may bring up a prompt, as nobody is
    // there to answer.
    frame->OnSessionEnding();
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(StoredBurial(), "山上");
    EXPECT_FALSE(frame->SaveTimer().isActive());
}

// What was typed while the database was write-protected used to be
// refused for the rest of the session, even after chmod 600; and nothing
// said at the opening that it would be.
TEST_F(MainFrameTest, DetailsTypedWhileTheDatabaseWasReadOnlyAreWrittenOnceItIsWritable) {
    // A root user writes in spite of the permission bits, and the database would then not be
    // read-only at all. The hold sets this override aside for the test, which is skipped where
    // that does not work.
    const PermissionBitsHold bits;
    if (!bits.Held())
        GTEST_SKIP() << "root's override of the permission bits cannot be set aside here";
    frame->SaveTimer().stop();
    OpenGenealogy({"甲", "乙"});
    const QByteArray database = QFile::encodeName(DataPath(QStringLiteral("g.mdb")));
    ASSERT_EQ(::chmod(database.constData(), 0400), 0);
    // Opened again after the mode went to 0400, owner may read, so that the connection itself is
    // made on a file that cannot be written. The opening already warns with 只读.
    doc->OpenGenealogy();
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("只读")))
        << prompt.texts().front().toStdString();
    Tree().SelectAndShow(TopLevel(0));
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BURIAL, Gb("山上"));
    Tree().SelectAndShow(TopLevel(1)); // 甲's refused edit is kept
    // Now both persons hold an edit that cannot be stored: 甲's was kept when the selection moved
    // on, 乙's is still in the fields.
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BIRTH, Gb("1899"));
    Panel().OnTimer();
    EXPECT_EQ(StoredBurial(), "(none)");
    // Two texts in all: the warning at the opening and one refusal. The second person's refused
    // edit adds no message of its own.
    ASSERT_EQ(prompt.texts().size(), 2u);
    EXPECT_EQ(prompt.texts().back(), QString::fromUtf8(CPellumView::kUpdateFailedText)
                                         .arg(QStringLiteral("人员数据库是只读的")));
    ASSERT_EQ(::chmod(database.constData(), 0600), 0);
    // The same timer call that was refused before now writes 甲's kept burial and 乙's birth,
    // without the genealogy being opened again.
    Panel().OnTimer();
    EXPECT_EQ(StoredBurial(), "山上");
    PersonFields stored;
    ASSERT_EQ(CPersonStore::Load(doc->Database().m_connection, 2, stored),
              CPersonStore::LoadOutcome::Found);
    EXPECT_EQ(stored.birth, Gb("1899"));
}

// The first failure's message waits for the user, who may be away: the
// periodic save goes on behind it and writes once the folder is back.
TEST_F(MainFrameTest, ThePeriodicSaveGoesOnBehindTheMessageOfAFailure) {
    ChangeUnwritableTree(); // the timer's first tick fails, and its message is up for 500 ms
    prompt.RunEventsWhileShown(500);
    const QString folder = Home() + QStringLiteral("/missing");
    // The value -1 means that the count has not been taken yet. CountInFile gives -1 for an
    // unreadable file as well, in which case the wait runs out and the assertion fails.
    int writtenWhileShown = -1;
    QTimer::singleShot(100, [&folder] { ASSERT_TRUE(QDir().mkpath(folder)); });
    // The times are set against the 500 ms of the message: the folder is back at 100 ms and the
    // file is read at 400 ms, while the message is still up. Finding 2 persons then proves that a
    // tick wrote behind it.
    QTimer::singleShot(400, [&] { writtenWhileShown = CountInFile(doc->TreePath()); });
    ASSERT_TRUE(WaitFor([&] { return writtenWhileShown != -1; }));
    EXPECT_EQ(writtenWhileShown, 2);
    EXPECT_TRUE(WaitFor([&] { return !doc->SaveFails(); }));
    EXPECT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - g"));
}

// A logout while the unsaved-changes question is up saves the changes the
// question is about.
TEST_F(MainFrameTest, ASessionEndBehindTheUnsavedChangesQuestionSavesTheTree) {
    const QString path = OpenGenealogy({"甲"});
    // With the periodic save stopped, the session's end is the one thing left that can write the
    // file.
    frame->SaveTimer().stop();
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    Show();
    prompt.RunEventsWhileShown(20);
    // Queued now, the call runs when the question handles events, so the session ends while the
    // question is open.
    QTimer::singleShot(0, frame.get(), &CMainFrame::OnSessionEnding);
    // Even the Cancel, which returns false to the caller, comes too late to matter: the tree was
    // written with 2 persons behind the question.
    prompt.Answer(PromptAnswer::Cancel);
    EXPECT_FALSE(doc->SaveModified()); // as Ctrl+O asks it
    EXPECT_EQ(CountInFile(path), 2);
    EXPECT_FALSE(frame->isVisible());
}

// The refusal had been told once already; closing tells it again, as a
// question, and gives the edit up only when the user says so.
TEST_F(MainFrameTest, ClosingAsksBeforeItGivesUpPersonDetailsThatDoNotSave) {
    RefuseUpdatesOfTwoPersons();
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BIRTH, Gb("1899"));
    // Leaving 甲 tries to store his birth, which is refused and told. Coming back shows the edit
    // kept for him, and the death is then added to the same person.
    Tree().SelectAndShow(TopLevel(1));
    Tree().SelectAndShow(TopLevel(0));
    Panel().m_pageBasic.SetDlgItemText(B::IDC_DEATH, Gb("1950"));
    Panel().OnTimer(); // refused again: not told again
    const std::vector<QString> refused{
        QString::fromUtf8(CPellumView::kUpdateFailedText).arg(QStringLiteral("refused"))};
    ASSERT_EQ(prompt.texts(), refused);
    Show();
    // The question names the persons concerned. 乙 was visited too but has no unsaved edit, so 甲
    // stands alone in it.
    const QString question =
        QStringLiteral("有人员信息未能保存（甲）。\n仍然关闭并放弃这些修改吗？");
    prompt.Answer(PromptAnswer::No);
    // No keeps the window and the typed value, which is read from the field below. The engine
    // still refuses, so closing again asks the same question, and Yes then gives the edit up.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompt.texts(), (std::vector<QString>{refused[0], question}));
    EXPECT_EQ(prompt.shown().back().buttons, PromptButtons::YesNo);
    EXPECT_EQ(Panel().m_pageBasic.GetDlgItemText(B::IDC_BIRTH), Gb("1899")); // still there
    prompt.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompt.texts(), (std::vector<QString>{refused[0], question, question}));
    EXPECT_EQ(prompt.unused(), 0u);
}

TEST_F(MainFrameTest, ClosingSavesADetailKeptFromARefusedSave) {
    RefuseUpdatesOfTwoPersons();
    Panel().m_pageBasic.SetDlgItemText(B::IDC_BURIAL, Gb("山上"));
    Tree().SelectAndShow(TopLevel(1));
    // With the trigger gone the engine takes updates again. The edit is no longer in the fields,
    // as 乙 is selected, so the close has to write what the panel kept for 甲.
    ASSERT_NE(doc->Database().m_connection.Execute("drop trigger refuse"), nullptr);
    Show();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(StoredBurial(), "山上");
    EXPECT_EQ(
        prompt.texts(),
        std::vector<QString>{
            QString::fromUtf8(CPellumView::kUpdateFailedText).arg(QStringLiteral("refused"))});
}

// The status bar tells what a drop does while the button is down, and
// nothing once the drag is over.
TEST_F(MainFrameTest, TheStatusBarTellsWhatTheDropDoes) {
    OpenGenealogy({"甲", "乙", "丙"});
    Show();
    QTest::mouseClick(Button(CMainFrame::ID_EDIT_ALLOW_MOVE), Qt::LeftButton);
    CFamilyTreeCtrl& tree = Tree();
    // Scans the row from left to right for the first place that the tree's hit test reports with
    // the wanted flag, so the test does not depend on fonts or indentation. If there is none, the
    // failure is recorded and an empty point returned.
    const auto pointOn = [&tree](const TreeNode* node, unsigned flag) {
        const QRect row = tree.visualRect(tree.Model()->IndexFromNode(node));
        for (int x = 0; x < tree.viewport()->width(); ++x) {
            if (tree.HitTest({x, row.center().y()}).flags & flag)
                return QPoint(x, row.center().y());
        }
        ADD_FAILURE() << "no point with hit flag " << flag;
        return QPoint();
    };
    const auto send = [&tree](QEvent::Type type, const QPoint& point, Qt::MouseButtons held) {
        QMouseEvent event(type, point, tree.viewport()->mapToGlobal(point), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    };
    const QPoint start = pointOn(TopLevel(2), TVHT_ONITEMLABEL);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A move has to exceed Qt's start distance to count as a drag and not as an unsteady click,
    // hence one pixel more.
    send(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 1),
         Qt::LeftButton);
    // To the right of the label means "as a child of this person", which is what the message says
    // and the release carries out.
    const QPoint target = pointOn(TopLevel(1), TVHT_ONITEMRIGHT);
    send(QEvent::MouseMove, target, Qt::LeftButton);
    ASSERT_TRUE(tree.IsDragging());
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("放开：作为乙的子女"));
    // On release the button is no longer among those held, so the last argument differs from the
    // moves before.
    send(QEvent::MouseButtonRelease, target, Qt::NoButton);
    EXPECT_FALSE(tree.IsDragging());
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(TopLevel(1)->children.size(), 1u); // 丙 under 乙
}

TEST_F(MainFrameTest, MoveTogglePressedTwiceSwitchesDraggingOffAgain) {
    Show();
    QToolButton* button = Button(CMainFrame::ID_EDIT_ALLOW_MOVE);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isChecked());
    // The frame's flag, the tree's permission and the button's look are three states that have to
    // change together, on the first click as on the second.
    for (bool on : {true, false}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(frame->m_bMoveNodes, on);
        EXPECT_EQ(Tree().AllowMove(), on);
        EXPECT_EQ(button->isChecked(), on);
    }
}

TEST_F(MainFrameTest, ShowDaughtersHidesAndShowsTheRowsOfDaughters) {
    OpenGenealogy({"甲", "乙"});
    PersonRecord woman;
    woman.sex = PersonSex::Female;
    // The record goes straight into the genealogy, past the panel, and MarkDaughters() then brings
    // the tree's marks in line with it.
    ASSERT_TRUE(doc->GetGenealogy().SavePersonRecord(TopLevel(1)->personId, woman));
    Tree().MarkDaughters();
    Show();
    QAction* toggle = nullptr;
    for (QAction* menuAction : frame->menuBar()->actions()) {
        for (QAction* entry : menuAction->menu()->actions()) {
            if (entry->text() == QStringLiteral("显示女儿(&D)"))
                toggle = entry;
        }
    }
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    // The toggle starts checked, so the first trigger hides and the second shows again.
    for (bool shown : {false, true}) {
        toggle->trigger();
        EXPECT_EQ(toggle->isChecked(), shown);
        EXPECT_EQ(Tree().DaughtersShown(), shown);
        EXPECT_EQ(Tree().isRowHidden(1, {}), !shown);
        EXPECT_FALSE(Tree().isRowHidden(0, {}));
        // Hiding concerns the rows on screen; the genealogy still counts both persons, so nothing
        // hidden gets lost from the data.
        EXPECT_EQ(doc->GetGenealogy().Count(), 2);
    }
}

// Taken by the tree, Ctrl+C, Ctrl+V in a field pasted a whole branch into
// the tree, and Ctrl+X asked to delete one.
TEST_F(MainFrameTest, EditKeysInAFieldEditTheFieldNotTheTree) {
    const struct {
        QKeyCombination copy;
        QKeyCombination cut;
        QKeyCombination paste;
    } cases[] = {
        {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V},
        {Qt::CTRL | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Delete, Qt::SHIFT | Qt::Key_Insert},
    };
    OpenGenealogy({"甲", "乙"});
    Show();
    for (const auto& c : cases) {
        // A node is selected before the field takes the focus, so that copy, cut and paste would
        // have a branch to act on if the keys went to the tree.
        Tree().SelectAndShow(TopLevel(0));
        QLineEdit* field = FocusedField();
        field->setText(QStringLiteral("field"));
        field->selectAll();
        QTest::keyClick(field, c.copy.key(), c.copy.keyboardModifiers());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("field"));
        QTest::keyClick(field, c.cut.key(), c.cut.keyboardModifiers());
        EXPECT_EQ(field->text(), QString());
        // Pasting twice into the emptied field gives "fieldfield", which shows that both pastes
        // came from the clipboard and landed here, while the tree keeps its two nodes without
        // children.
        QTest::keyClick(field, c.paste.key(), c.paste.keyboardModifiers());
        QTest::keyClick(field, c.paste.key(), c.paste.keyboardModifiers());
        EXPECT_EQ(field->text(), QStringLiteral("fieldfield"));
        EXPECT_EQ(Tree().GetCount(), 2);
        EXPECT_TRUE(TopLevel(0)->children.empty());
        EXPECT_TRUE(TopLevel(1)->children.empty());
    }
    EXPECT_TRUE(prompt.shown().empty()); // no delete question
}

TEST_F(MainFrameTest, TheTreeAndItsLabelEditorKeepTheirOwnKeys) {
    OpenGenealogy({"甲"});
    Tree().SelectAndShow(TopLevel(0));
    Show();
    // The marker fills the clipboard first, so a key that copied nothing cannot pass on what an
    // earlier copy left there.
    QApplication::clipboard()->setText(QStringLiteral("marker"));
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_Insert, Qt::ControlModifier); // the whole tree as text
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("甲")));

    QApplication::clipboard()->setText(QStringLiteral("marker"));
    Tree().EditSelectedLabel();
    auto* editor = Tree().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitFor([&] { return editor->hasFocus(); }));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    // In the editor Ctrl+C means the selected text, not the branch; in the tree the same key
    // copies the node.
    EXPECT_EQ(QApplication::clipboard()->text(), editor->text());
    EXPECT_EQ(Tree().GetCount(), 1);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, RenamingWithF2ShowsAndStoresTheNewName) {
    OpenGenealogy({"甲"});
    Tree().SelectAndShow(TopLevel(0));
    Show();
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_F2);
    QLineEdit* editor = FocusedLabelEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("乙丙"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The focus returns to the tree when the editor closes, which is the sign that the name has
    // been taken.
    ASSERT_TRUE(WaitFor([&] { return Tree().hasFocus(); })); // the editor closed
    // The typed name is 乙丙, while the label adds the generation in front. Panel and database get
    // the name without that addition.
    EXPECT_EQ(TopLevel(0)->Label(), Gb("[1世]乙丙"));
    EXPECT_EQ(Panel().m_pageBasic.GetDlgItemText(B::IDC_PERSON_NAME), Gb("乙丙"));
    EXPECT_EQ(StoredName(1), "乙丙"); // the row was made for the renamed person
    EXPECT_TRUE(prompt.shown().empty());
}

// The label editor took Ctrl+S for itself, and a later save wrote "???"
// while the database held the name.
TEST_F(MainFrameTest, CtrlSInTheLabelEditorTakesTheNameThenSaves) {
    const QString path = OpenGenealogy({"甲"});
    QLineEdit* editor = TypeNewChildName("乙");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(LabelEditorShown());
    EXPECT_EQ(NamesInFile(path), (std::vector<QByteArray>{Gb("甲"), Gb("乙")}));
    EXPECT_EQ(StoredName(2), "乙");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(prompt.shown().empty());
}

// Closing saved the tree with "???", then the closing editor stored the
// name in the database.
TEST_F(MainFrameTest, ClosingWithTheLabelEditorOpenSavesTheNameInTreeAndDatabase) {
    const QString path = OpenGenealogy({"甲"});
    ASSERT_NE(TypeNewChildName("乙"), nullptr);
    // The close has to take the open editor's text before it saves the tree, so that the file and
    // the database agree on the name.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(NamesInFile(path), (std::vector<QByteArray>{Gb("甲"), Gb("乙")}));
    EXPECT_EQ(StoredName(2), "乙");
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, CtrlOInTheLabelEditorTakesTheNameBeforeTheOtherGenealogyOpens) {
    const QString path = OpenGenealogy({"甲"});
    const QString other = DataPath(QStringLiteral("h.tre"));
    WriteFile(other, TreBytes({"丙", "丁"}));
    QLineEdit* editor = TypeNewChildName("乙");
    ASSERT_NE(editor, nullptr);
    // The new child makes the document modified, so opening another genealogy asks first. By then
    // the name must have been taken, since the save that Yes asks for writes g.tre.
    prompt.Answer(PromptAnswer::Yes); // save the changes
    prompt.AnswerFile({other});
    QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(prompt.unused(), 0u);
    // Read from the old path after the other genealogy has opened: the name reached the file it
    // belongs to and not h.tre.
    EXPECT_EQ(NamesInFile(path), (std::vector<QByteArray>{Gb("甲"), Gb("乙")}));
    EXPECT_EQ(doc->TreePath(), other);
    EXPECT_EQ(Tree().GetCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - h"));
}

TEST_F(MainFrameTest, TheManagerOpeningAnotherGenealogyTakesTheNameFirst) {
    const QString path = OpenGenealogy({"甲"});
    WriteFile(DataPath(QStringLiteral("h.tre")), TreBytes({"丙"}));
    // h.tre was written after the frame was set up, and the list is read again so that the manager
    // can offer it.
    doc->ListTreeFiles();
    ASSERT_NE(TypeNewChildName("乙"), nullptr);
    modal.Expect([&](QDialog& dialog) {
        auto* manager = qobject_cast<CGenealogyManagerDlg*>(&dialog);
        ASSERT_NE(manager, nullptr);
        const QList<QListWidgetItem*> found =
            manager->m_listGenealogies->findItems(QStringLiteral("h"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        manager->m_listGenealogies->setCurrentItem(found[0]);
        // Opening from within the dialog saves the pending change without a question, unlike
        // Ctrl+O, which asks. The name typed in the tree's editor has to be in that save.
        manager->OnOpenGenealogy();
    });
    QTest::mouseClick(Button(CMainFrame::ID_GENEALOGY_MANAGER), Qt::LeftButton);
    EXPECT_EQ(modal.DialogsSeen(), 1);
    EXPECT_EQ(NamesInFile(path), (std::vector<QByteArray>{Gb("甲"), Gb("乙")}));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - h"));
    EXPECT_TRUE(prompt.shown().empty());
}

// Taking the text at a periodic save would close the editor every five
// seconds, in the middle of a name; the name is saved once it is taken.
TEST_F(MainFrameTest, ThePeriodicSaveLeavesTheLabelEditorOpen) {
    const QString path = OpenGenealogy({"甲"});
    QLineEdit* editor = TypeNewChildName("乙");
    ASSERT_NE(editor, nullptr);
    // TypeNewChildName() stopped the timer, so it is started again here, with an interval that
    // puts many ticks into the 30 ms that follow.
    frame->SaveTimer().setInterval(1);
    frame->SaveTimer().start();
    QTest::qWait(30);
    EXPECT_TRUE(LabelEditorShown());
    EXPECT_EQ(editor->text(), QStringLiteral("乙"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Once Enter has taken the name, the running timer writes it on its own; the test calls no
    // save.
    EXPECT_TRUE(WaitFor([&] {
        return NamesInFile(path) == std::vector<QByteArray>{Gb("甲"), Gb("乙")};
    }));
    EXPECT_EQ(StoredName(2), "乙");
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, KeysWithoutACommandDoNothing) {
    OpenGenealogy({"甲"});
    Tree().SelectAndShow(TopLevel(0));
    Show();
    const QKeyCombination keys[] = {QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6};
    QLineEdit* field = FocusedField();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("abc"));
    for (const QKeyCombination& key : keys) {
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
        // Neither key may leave a character in the field, move the focus, change the tree or open
        // a dialog.
        EXPECT_EQ(field->text(), QStringLiteral("abc")) << key.toCombined();
        EXPECT_EQ(QApplication::focusWidget(), field) << key.toCombined();
    }
    EXPECT_EQ(Tree().GetCount(), 1);
    EXPECT_EQ(modal.DialogsSeen(), 0);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, UndoKeysUndoTheTreeThereAndTheTypingInAField) {
    OpenGenealogy({"甲", "乙"});
    Show();
    QToolButton* undo = Button(CMainFrame::ID_EDIT_UNDO);
    QToolButton* redo = Button(CMainFrame::ID_EDIT_REDO);
    EXPECT_FALSE(undo->isEnabled());
    Tree().SelectAndShow(TopLevel(1));
    Tree().setFocus();
    prompt.Answer(PromptAnswer::Ok);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    ASSERT_EQ(Tree().GetCount(), 1);
    EXPECT_TRUE(undo->isEnabled());

    QLineEdit* field = FocusedField();
    field->clear();
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // The letters were typed in one go, and the field's undo takes them back together. The deleted
    // node stays deleted, so the key did not reach the tree's history.
    EXPECT_EQ(field->text(), QString()); // the field's own undo
    EXPECT_EQ(Tree().GetCount(), 1);

    Tree().setFocus();
    // The same key now acts on the tree, as the focus is there. From here the count swings between
    // 2 and 1: undo by key, redo by Ctrl+Y, undo by button, redo by Ctrl+Shift+Z.
    QTest::keyClick(&Tree(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Tree().GetCount(), 2);
    EXPECT_EQ(TopLevel(1)->Label(), Gb("[1世]乙"));
    EXPECT_EQ(Tree().GetSelectedItem(), TopLevel(1)); // where the change is
    EXPECT_TRUE(doc->IsModified());                   // the next save writes it
    EXPECT_TRUE(redo->isEnabled());
    QTest::keyClick(&Tree(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Tree().GetCount(), 1);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Tree().GetCount(), 2);
    QTest::keyClick(&Tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tree().GetCount(), 1);
    EXPECT_EQ(prompt.texts().size(), 1u); // the delete warning only
}

TEST_F(MainFrameTest, ASavedChangeOfDetailsIsUndoneAndRedone) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().SelectAndShow(TopLevel(0));
    // Two saves follow, both caused by moving the selection: the first makes the row with 山上, the
    // second changes it to 山下. They are the two steps that the undo below goes through.
    FocusedField()->insert(QStringLiteral("山上"));
    Tree().SelectAndShow(TopLevel(1)); // 甲's row is made with his burial
    Tree().SelectAndShow(TopLevel(0));
    FocusedField()->setText(QStringLiteral("山下"));
    Tree().SelectAndShow(TopLevel(1));
    ASSERT_EQ(StoredBurial(), "山下");

    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StoredBurial(), "山上");
    // Undoing also moves the selection back to the person concerned, so the user sees what changed
    // and the panel shows the old value.
    EXPECT_EQ(Tree().GetSelectedItem(), TopLevel(0)); // the person whose details went back
    EXPECT_EQ(Panel().m_pageBasic.GetDlgItemText(B::IDC_BURIAL), Gb("山上"));
    QTest::keyClick(&Tree(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(StoredBurial(), "(none)"); // the row the first save made is gone
    // Two redos mirror the two undos: one makes the row again, the other brings its later burial
    // back.
    QTest::keyClick(&Tree(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&Tree(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(StoredBurial(), "山下");
    EXPECT_EQ(Panel().m_pageBasic.GetDlgItemText(B::IDC_BURIAL), Gb("山下"));
    EXPECT_TRUE(prompt.shown().empty());
}

// A full disk or another program's lock: the records stay, and so must the
// branch, or its persons' details could never be reached again.
TEST_F(MainFrameTest, ABranchWhoseRecordsCannotBeDeletedStays) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().SelectAndShow(TopLevel(1));
    Panel().SavePerson(2);
    CGenealogyDatabase holder;
    std::ignore = OpenPersonDatabase(holder, doc->m_strDatabasePath, doc->m_strDatabasePassword);
    // A second connection takes SQLite's exclusive lock on the same file, so the document's own
    // connection cannot delete the records until the COMMIT below.
    ASSERT_TRUE(holder.m_connection.Execute("BEGIN EXCLUSIVE"));
    Tree().setFocus();
    prompt.Answer(PromptAnswer::Ok);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    ASSERT_TRUE(holder.m_connection.Execute("COMMIT"));
    EXPECT_EQ(Tree().GetCount(), 2);
    EXPECT_EQ(Tree().GetSelectedItem(), TopLevel(1));
    // The panel, moving on and back while the lock holds, tells that it
    // cannot read the persons; the refusal is told as well.
    const std::vector<QString> told = prompt.texts();
    // Only this text is counted, as the panel may add messages of its own about persons it cannot
    // read while the lock holds.
    EXPECT_EQ(std::count(told.begin(), told.end(),
                         QStringLiteral(
                             "无法删除这一支人员的信息（人员数据库拒绝了修改），这一支没有删除。")),
              1);
    // A refused delete leaves no step in the history; an undo of it would bring back a branch that
    // never went.
    EXPECT_FALSE(doc->UndoHistory().Stack().canUndo());
}

// Type details into new persons, copy and paste a branch, delete the copy,
// press Ctrl+C and Ctrl+V in the life story, delete a branch and undo it,
// close and open again: everything is there.
// A quick user clicks a person, the 基本信息 tab and a field, then types,
// faster than a busy machine handles the events: each event is posted to
// the window, found its widget only when it is handled, and nothing is
// handled in between.  What is typed must land on the person clicked.
TEST_F(MainFrameTest, InputAfterAClickGoesToThePersonClicked) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().SelectAndShow(TopLevel(0));
    Panel().ShowPage(&Panel().m_pageDescription); // the life story in front
    // Settles what the set-up has queued, so that the events posted from here on are the only ones
    // waiting.
    QCoreApplication::processEvents();
    QWindow* window = frame->windowHandle();
    const auto post = [&](QEvent* event) { QCoreApplication::postEvent(window, event); };
    const auto click = [&](QWidget* widget, QPoint at) {
        // The point is worked out when the event is posted, before the clicks ahead of it are
        // handled. The field therefore has to lie where it will be once its page is in front.
        const QPointF point = widget->mapTo(frame.get(), at);
        const QPointF global = widget->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Ownership goes to Qt's queue, which deletes a posted event after it is handled, so
            // there is no delete here. The left button counts as held on the press and not on the
            // release.
            post(new QMouseEvent(type, point, point, global, Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                 Qt::NoModifier));
        }
    };
    const auto key = [&](int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        post(new QKeyEvent(QEvent::KeyPress, code, modifiers, text));
        post(new QKeyEvent(QEvent::KeyRelease, code, modifiers, text));
    };
    const QModelIndex second = Tree().Model()->IndexFromNode(TopLevel(1));
    click(Tree().viewport(), Tree().visualRect(second).center());
    click(&Panel().m_tabPages, Panel().m_tabPages.tabRect(0).center());
    QWidget* burial = Panel().m_pageBasic.GetDlgItem(B::IDC_BURIAL);
    click(burial, burial->rect().center());
    // Select, delete and type: whatever the field shows for 乙 by then is replaced by "x".
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace, Qt::NoModifier);
    key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::processEvents();
    // The click on 乙 came first in the queue, so the selection, the page and the focus must have
    // followed before the keys are handled.
    EXPECT_EQ(Tree().GetSelectedPersonId(), 2);
    EXPECT_EQ(QApplication::focusWidget(), burial);
    Panel().SavePerson(2);
    DbResultSetPtr rows =
        doc->Database().m_connection.Execute("select deathaddr from PersonInfo where idd=2");
    DbVariant stored;
    ASSERT_TRUE(rows && !rows->IsEof() && rows->Collect("deathaddr", stored));
    EXPECT_EQ(stored.text(), "x");
    // An empty string and not "(none)": 甲 has a row, made when the selection left him, and the "x"
    // did not get into it.
    EXPECT_EQ(StoredBurial(), ""); // 甲 kept what he had: nothing
}

TEST_F(MainFrameTest, ANewUsersSessionLosesNothing) {
    const QString path = OpenGenealogy({"甲"});
    Show();
    // The assertions in this lambda end the lambda and not the test, so a failed step shows up
    // again in the checks that follow.
    auto addChildNamed = [&](TreeNode* parent, const QString& name) {
        Tree().SelectAndShow(parent);
        Tree().setFocus();
        QTest::keyClick(&Tree(), Qt::Key_Return);
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && Tree().isAncestorOf(editor);
        }));
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return Tree().hasFocus(); }));
    };
    addChildNamed(TopLevel(0), QStringLiteral("乙"));
    FocusedField()->insert(QStringLiteral("山上"));   // as an input method types it
    addChildNamed(TopLevel(0), QStringLiteral("丙")); // the move saves 乙's burial
    auto* story = qobject_cast<QPlainTextEdit*>(
        Panel().m_pageDescription.GetDlgItem(CDescriptionPage::IDC_DESCRIPTION));
    ASSERT_NE(story, nullptr);
    story->setFocus();
    story->insertPlainText(QStringLiteral("生于山上"));
    story->selectAll();
    QTest::keyClick(story, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+End drops the selection and goes to the end of the text. The paste is therefore
    // appended and the text doubles, where with the selection in place it would have replaced
    // itself.
    QTest::keyClick(story, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(story, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(story->toPlainText(), QStringLiteral("生于山上生于山上"));
    // 甲, 乙 and 丙: copy and paste in the life story did not paste a branch into the tree.
    EXPECT_EQ(Tree().GetCount(), 3);

    // A copy of the branch as a second top-level node, then deleted.
    Tree().SelectAndShow(TopLevel(0));
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&Tree(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The branch of 3 persons copied beside itself makes 6, and deleting the copy leads back to 3.
    ASSERT_EQ(Tree().GetCount(), 6);
    Tree().SelectAndShow(TopLevel(1));
    prompt.Answer(PromptAnswer::Ok);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    ASSERT_EQ(Tree().GetCount(), 3);

    // The whole clan deleted, and taken back.
    Tree().SelectAndShow(TopLevel(0));
    prompt.Answer(PromptAnswer::Ok);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    ASSERT_EQ(Tree().GetCount(), 0);
    // One undo returns the whole branch. The details checked after the reopening show that the
    // persons' records came back with the nodes.
    QTest::keyClick(&Tree(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Tree().GetCount(), 3);

    EXPECT_TRUE(frame->close());
    // The frame goes before the document it works on is replaced, and the new document is there
    // before the new frame is built over it. What is found afterwards can come from the files
    // alone.
    frame.reset();
    doc = std::make_unique<CKeldoDoc>(prompt);
    frame = std::make_unique<CMainFrame>(doc.get());
    ASSERT_TRUE(frame->LoadFrame());
    frame->InitialUpdateFrame();
    doc->SetTreePath(path);
    doc->OpenGenealogy();
    ASSERT_EQ(Tree().GetCount(), 3);
    EXPECT_EQ(TopLevel(0)->children.at(0)->Label(), Gb("[2世]乙"));
    EXPECT_EQ(TopLevel(0)->children.at(1)->Label(), Gb("[2世]丙"));
    Tree().SelectAndShow(TopLevel(0)->children.at(0));
    EXPECT_EQ(Panel().m_pageBasic.GetDlgItemText(B::IDC_BURIAL), Gb("山上"));
    Tree().SelectAndShow(TopLevel(0)->children.at(1));
    EXPECT_EQ(Panel().m_pageDescription.GetDlgItemText(CDescriptionPage::IDC_DESCRIPTION),
              Gb("生于山上生于山上"));
    EXPECT_EQ(prompt.texts().size(), 2u); // the two delete warnings, nothing else
}

TEST_F(MainFrameTest, ConverterButtonStartsConvertBesideTheProgramWithoutArguments) {
    // Beside the program even when the workspace is elsewhere.
    EXPECT_EQ(frame->ConverterPath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Convert/Convert"));
    // A script stands in for the converter. It writes the number of its arguments to a marker
    // file, the one trace that a separate process leaves for the test.
    const QString program = Home() + QStringLiteral("/Convert/Convert");
    frame->SetConverterPath(program);
    const QString marker = Home() + QStringLiteral("/started");
    WriteFile(program, "#!/bin/sh\necho \"$#\" > \"" + marker.toUtf8() + "\"\n");
    // Without the right to execute, the script could not be started and the marker would not
    // appear.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    Show();
    QTest::mouseClick(Button(CMainFrame::ID_TOOLS_YEAR_CONVERTER), Qt::LeftButton);
    // The process runs on its own, so its output is waited for; "0" says that it was started
    // without arguments.
    EXPECT_TRUE(WaitFor([&] { return FileBytes(marker) == "0\n"; }));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, MissingConverterIsNotTold) {
    frame->SetConverterPath(Home() + QStringLiteral("/Convert/Convert"));
    Show();
    // Nothing exists at the converter's path here. The click has to pass without a message and
    // leave the window up.
    QTest::mouseClick(Button(CMainFrame::ID_TOOLS_YEAR_CONVERTER), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameTest, FindButtonAndF3RunTheFindDialogOverTheTree) {
    OpenGenealogy({"甲", "乙"});
    Show();
    for (bool byKey : {false, true}) {
        QByteArray result;
        modal.Expect([&](QDialog& dialog) {
            auto* find = qobject_cast<CFindPersonDlg*>(&dialog);
            ASSERT_NE(find, nullptr);
            EXPECT_EQ(find->parentWidget(), frame.get());
            find->NameEdit()->setText(QStringLiteral("乙"));
            find->OnSearch();
            result = codepage::Encode(find->Results().index(0, 0).data().toString());
        });
        // The key's way is tested from the tree's signal on, and the dialog opens later from the
        // event loop, hence the wait. With the button the dialog is already over when the click
        // returns.
        if (byKey)
            emit Tree().FindCommandPosted(); // posted: the dialog opens from the event loop
        else
            QTest::mouseClick(Button(CMainFrame::ID_TOOLS_FIND), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return !result.isEmpty(); })) << byKey;
        EXPECT_TRUE(result.contains(Gb("乙"))) << byKey;
    }
    EXPECT_EQ(modal.DialogsSeen(), 2);
}

// What the panel shows but has not saved yet is searched as well.
TEST_F(MainFrameTest, FindSearchesTheRecordsAsThePanelShowsThem) {
    OpenGenealogy({"甲", "乙"});
    Show();
    Tree().SelectAndShow(TopLevel(1));
    // The text sits in the field and has not been saved by the test. The search finds it all the
    // same, and under simplified characters, 龙岗, though it was typed as 龍崗.
    FocusedField()->insert(QStringLiteral("龍崗"));
    QString found;
    modal.Expect([&](QDialog& dialog) {
        auto* find = qobject_cast<CFindPersonDlg*>(&dialog);
        ASSERT_NE(find, nullptr);
        find->AllFieldsBox()->setChecked(true);
        find->NameEdit()->setText(QStringLiteral("龙岗"));
        find->OnSearch();
        for (int column = 0; column < find->Results().columnCount(); ++column)
            found += find->Results().index(0, column).data().toString() + u'|';
    });
    QTest::mouseClick(Button(CMainFrame::ID_TOOLS_FIND), Qt::LeftButton);
    // The columns of the first result joined by bars: the person, the field with the text that
    // matched, and the person again.
    EXPECT_EQ(found, QStringLiteral("[1世]乙|卒葬：龍崗|[1世]乙|"));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(MainFrameTest, ManagerButtonOpensTheGenealogyManager) {
    Show();
    modal.Expect([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CGenealogyManagerDlg*>(&dialog), nullptr);
        EXPECT_EQ(dialog.parentWidget(), frame.get());
    });
    QTest::mouseClick(Button(CMainFrame::ID_GENEALOGY_MANAGER), Qt::LeftButton);
    EXPECT_EQ(modal.DialogsSeen(), 1);
}

TEST_F(MainFrameTest, SplitterPanesAsBuiltAndTheRightPaneKeeps400Pixels) {
    CBiSplitterWnd* splitter = frame->Splitter();
    const BiSplitterLayout& layout = splitter->Layout();
    EXPECT_EQ(splitter->GetSplitterStyle(), 0x25u);
    EXPECT_EQ(CBiSplitterWnd::ControlId(splitter), 0xE900);
    const struct {
        QWidget* view;
        int id;
        quint32 style;
        QString title;
    } panes[] = {
        {frame->FindTreeView(), 2, 0x115, QStringLiteral("世系图")},
        {frame->FindInfoView(), 3, 0x515, QStringLiteral("基本信息")},
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(splitter->PaneWindow(i), panes[i].view) << i;
        EXPECT_EQ(CBiSplitterWnd::ControlId(panes[i].view), panes[i].id) << i;
        EXPECT_EQ(splitter->GetPaneStyle(i), panes[i].style) << i;
        EXPECT_EQ(layout.m_panes[i].title, panes[i].title) << i;
    }
    EXPECT_EQ(layout.m_nBarWidth, 10);
    EXPECT_EQ(layout.m_nSplitPos, 685); // until the window first takes a size
    Show();
    // The right pane keeps 400 pixels, so the bar stands 400 from the right edge. At a width of
    // 1200 that gives 1200 - 400 = 800.
    EXPECT_EQ(layout.m_nSplitPos, frame->width() - 400);
    frame->resize(1200, 700);
    EXPECT_TRUE(WaitFor([&] { return layout.m_nSplitPos == 800; }));
    // Two pixels into the bar hits its plain part, which resizes; over a button on the bar the
    // cursor has to change to a hand.
    QTest::mouseMove(splitter, layout.m_rcBar.topLeft() + QPoint(2, 2));
    EXPECT_EQ(splitter->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(splitter, layout.m_barButtons[1].rect.center());
    EXPECT_EQ(splitter->cursor().shape(), Qt::PointingHandCursor);
}

// At 300×200 the panel kept its 400 pixels and the tree's pane vanished.
TEST_F(MainFrameTest, ASmallWindowKeepsBothPanesInSight) {
    OpenGenealogy({"甲"});
    Show();
    const BiSplitterLayout& layout = frame->Splitter()->Layout();
    // The request is below the window's least size and is held at 480 by 360 or more.
    frame->resize(300, 200);
    EXPECT_GE(frame->width(), 480);
    EXPECT_GE(frame->height(), 360);
    // A panel of 400 would leave the tree a mere 80 of 480 pixels. The bar stands at 200 instead,
    // and both panes keep at least 180.
    EXPECT_TRUE(WaitFor([&] { return layout.m_nSplitPos == 200; })) << layout.m_nSplitPos;
    EXPECT_GE(frame->FindTreeView()->width(), 180);
    EXPECT_GE(frame->FindInfoView()->width(), 180);
    // Wide enough again for the full panel: 700 - 400 = 300 for the tree.
    frame->resize(700, 500); // between: the tree gets what the panel leaves
    EXPECT_TRUE(WaitFor([&] { return layout.m_nSplitPos == 300; })) << layout.m_nSplitPos;
}

TEST_F(MainFrameTest, TheTreeHasTheFocusWhenTheWindowOpens) {
    OpenGenealogy({"甲"});
    Show();
    frame->activateWindow();
    EXPECT_TRUE(WaitFor([&] { return Tree().hasFocus(); }));
}

TEST_F(MainFrameTest, FindsItsViewsInTheSplitter) {
    CKeldoView* treeView = frame->FindTreeView();
    CPellumView* infoView = frame->FindInfoView();
    ASSERT_NE(treeView, nullptr);
    ASSERT_NE(infoView, nullptr);
    EXPECT_EQ(treeView->GetDocument(), doc.get());
    // The tree's view holds a link to the panel beside it, which the frame has to have set up by
    // now.
    EXPECT_EQ(treeView->InfoView(), infoView);
    EXPECT_EQ(frame->centralWidget(), frame->Splitter());
    EXPECT_TRUE(frame->Splitter()->isAncestorOf(treeView));
    EXPECT_TRUE(frame->Splitter()->isAncestorOf(infoView));
}

} // namespace

namespace {

// The books ask before they open whether to withhold the private; the
// answer goes with the preview, and cancelling opens none.
TEST_F(MainFrameTest, TheBooksAskWhetherToWithholdThePrivate) {
    OpenGenealogy({"甲", "乙"});
    PersonRecord hidden;
    hidden.privacy = PersonPrivacy::Private;
    // Person 2 is 乙. He is the one private person, which is the 1 that the question reports as
    // left out.
    ASSERT_TRUE(doc->GetGenealogy().SavePersonRecord(2, hidden));
    for (const int command : {CMainFrame::ID_FILE_PRINT, CMainFrame::ID_FILE_EXPORT_PDF}) {
        // Both commands start with a fresh prompt, so exactly one text belongs to each. After
        // Cancel no preview may have opened.
        prompt.Reset();
        prompt.Answer(PromptAnswer::Cancel);
        frame->CommandAction(command)->trigger();
        EXPECT_EQ(modal.DialogsSeen(), 0) << command;
        ASSERT_EQ(prompt.texts().size(), 1U) << command;
        EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("略去私密者 1 人")));
    }
    prompt.Reset();
    prompt.Answer(PromptAnswer::Yes);
    // With Yes the preview does open, and its title tells that it is the one for printing.
    modal.Expect([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().contains(QStringLiteral("打印")), true)
            << dialog.windowTitle().toStdString();
    });
    frame->CommandAction(CMainFrame::ID_FILE_PRINT)->trigger();
    EXPECT_EQ(modal.DialogsSeen(), 1);
}

} // namespace
