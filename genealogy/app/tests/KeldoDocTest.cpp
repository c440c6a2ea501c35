/*
 * Drives the document through real files: trees are opened and paired with a person database,
 * nodes get person ids, and changes are saved, exported or asked about. Dialogs are scripted, so a
 * test queues its answers on `prompt` before the call that asks and afterwards reads what was
 * shown from `prompt`. The usual path is to write bytes, set the tree path, open, change the tree
 * through the genealogy and save. The result is then judged by reading the file back, not by the
 * modified flag alone. Tests about failing saves remove or omit the target folder and follow the
 * messages, the title and the save listener.
 */
#include "KeldoDoc.h"

#include "AppWorkspace.h"
#include "KeldoView.h"
#include "MainFrame.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "TreeFiles.h"
#include "TreeWalk.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

#include <memory>

namespace {

using Choice = DelimiterPanelModel::Choice;
// The name in this text is 无标题 even when a tree path is set: UnsavedChangesAnswers opens g.tre and
// still expects exactly this string.
const QString kUntitledQuestion = QStringLiteral("族谱“无标题”已经修改。\n要保存修改吗？");

// Works on the `doc`, `view`, `window` and `prompt` of the base fixture. Two tests need a whole
// main window: they reset `view` first, and from then on reach the tree through the shell's
// FindTreeView() instead of Tree(), which would dereference the empty pointer.
class KeldoDocTest : public DocumentWorkspace {
protected:
    CFamilyTreeCtrl& Tree() { return view->TreeCtrl(); }
    void Open(const QString& path) {
        // OpenGenealogy() takes no argument and opens what the tree path names, so the path has to
        // be set before it.
        doc->SetTreePath(path);
        doc->OpenGenealogy();
    }
    // The number of nodes read back from `path`, -1 when it does not read.
    static int CountInFile(const QString& path) {
        TreeItemList list;
        quint32 largest = 0;
        // An unreadable file gives -1, so it cannot be mistaken for a readable tree of 0 nodes.
        // `largest` is there because ReadTreeFile demands it; the count does not use it.
        return ReadTreeFile(path, list, largest).ok() ? list.count : -1;
    }
    // The person ids of the tree shown, in pre-order.
    std::vector<qint32> TreeIds() {
        std::vector<qint32> ids;
        const TreeNode* root = Tree().Root();
        // The walk begins at the successor of the root, which leaves the root itself out of the
        // ids. Passing the root again as the second argument bounds the walk, which ends with
        // null.
        for (const TreeNode* node = NextInPreOrder(root, root); node;
             node = NextInPreOrder(node, root))
            ids.push_back(node->personId);
        return ids;
    }
    // Makes the encrypted person database `path` holding empty rows `ids`.
    void MakeDatabase(const QString& path, std::initializer_list<int> ids) {
        CGenealogyDatabase db;
        // The document's own password is used, because the document opens this same file later.
        // Asserting Created shows that no earlier database lay at the path, whose rows would shift
        // the ids the tests expect.
        const PersonDatabaseOutcome outcome =
            OpenPersonDatabase(db, path, doc->m_strDatabasePassword);
        ASSERT_EQ(outcome.file, PersonDatabaseFile::Created);
        for (int id : ids)
            InsertRow(db, id);
    }
    // A fatal assertion returns from this helper alone, so the calling test runs on after a
    // failure here. Execute signals a refused statement by null.
    static void InsertRow(CGenealogyDatabase& db, int id) {
        ASSERT_NE(db.m_connection.Execute(
                      QStringLiteral("INSERT INTO PersonInfo (idd) VALUES (%1)").arg(id).toUtf8()),
                  nullptr);
    }
    // An outline of `lines` written as a binary tree file, whose nodes then
    // carry no person id (as a converted outline does).
    static void WriteTreeWithoutIds(const QString& path, const CodePageText& outline) {
        // The outline takes a detour through a side file: for 丙氏.tre it is 丙氏.tre.idt, read as an
        // outline and written back in the binary format. It is removed at the end so that the tree
        // file is the one thing left behind.
        const QString source = path + QStringLiteral(".idt");
        WriteFile(source, outline);
        TreeItemList list;
        ASSERT_TRUE(ReadIndentFile(source, list).ok());
        ASSERT_TRUE(WriteTreeFile(path, list).ok());
        ASSERT_TRUE(QFile::remove(source));
    }
};

// Only the last extension may change. The third case has .tre in the folder's name too:
// a.tre/a.tre must give a.tre/a.mdb, which a replacement of the first match would miss. The second
// case puts TreBytes() content under .txt and must still open with two persons.
TEST_F(KeldoDocTest, OpeningPairsTheDatabaseByReplacingOnlyTheExtension) {
    struct Case {
        QString tree;
        QByteArray bytes;
        QString title;
        QString database;
    } cases[] = {
        {Home() + QStringLiteral("/X.idt"), Gb("1.\t甲\r\n1.1\t乙\r\n"), QStringLiteral("X"),
         Home() + QStringLiteral("/X.mdb")},
        {Home() + QStringLiteral("/family.txt"), TreBytes({"甲", "乙"}), QStringLiteral("family"),
         Home() + QStringLiteral("/family.mdb")},
        {Home() + QStringLiteral("/a.tre/a.tre"), TreBytes({"甲", "乙"}), QStringLiteral("a"),
         Home() + QStringLiteral("/a.tre/a.mdb")},
    };
    // One document serves the three cases, so from the second on each opening also replaces a
    // genealogy and a database that are still open. Nothing was modified, hence no question at the
    // end.
    for (const Case& c : cases) {
        WriteFile(c.tree, c.bytes);
        Open(c.tree);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - ") + c.title);
        EXPECT_EQ(Tree().GetCount(), 2) << c.tree.toStdString();
        EXPECT_EQ(doc->m_strDatabasePath, c.database);
        EXPECT_TRUE(QFile::exists(c.database));
        EXPECT_TRUE(doc->Database().m_connection.IsOpen());
        EXPECT_FALSE(doc->IsModified());
    }
    EXPECT_TRUE(prompt.shown().empty());
}

// Rows 7, 8, 40 and 41 are stored, then 7 is deleted directly and 41 through the undo history. Id
// 5 has no row and is passed over without a message. Rows 8 and 40 remain, so 40 is the largest
// stored id.
TEST_F(KeldoDocTest, PersonRecordsAreDeletedAndNewIdsStayAboveThem) {
    const QString path = DataPath(QStringLiteral("g.tre"));
    WriteFile(path, TreBytes({"甲"}));
    Open(path);
    for (int id : {7, 8, 40, 41})
        ASSERT_NE(doc->Database().m_connection.Execute(
                      QStringLiteral("INSERT INTO PersonInfo (idd) VALUES (%1)").arg(id).toUtf8()),
                  nullptr);
    const auto storedIds = [this] {
        std::vector<qint32> ids;
        DbResultSetPtr rows = doc->Database().m_connection.Execute("SELECT idd FROM PersonInfo");
        // A failed query leaves `rows` null, and the loop then gives an empty list, which the
        // comparison reports.
        for (; rows && !rows->IsEof(); rows->MoveNext()) {
            DbVariant value;
            if (rows->Collect("idd", value))
                ids.push_back(static_cast<qint32>(value.integer()));
        }
        return ids;
    };
    CPersonStore::Delete(doc->Database().m_connection, 7);
    std::ignore = doc->UndoHistory().DeletePersonRecords({41, 5});
    EXPECT_EQ(storedIds(), (std::vector<qint32>{8, 40}));
    EXPECT_EQ(doc->GetGenealogy().LargestStoredPersonId(), 40);

    // The tree's only node has id 1; a child must not take a stored id.
    Tree().SelectAndShow(Tree().Root()->children.front());
    Tree().AddChildNode();
    // The next id lies one above the larger of the tree's highest id, 1, and the highest stored
    // id, 40. That gives 41, free again since its row was deleted.
    EXPECT_EQ(Tree().GetSelectedPersonId(), 41);

    doc->Database().Close();
    CPersonStore::Delete(doc->Database().m_connection,
                         8); // without a connection: nothing, no message
    std::ignore = doc->UndoHistory().DeletePersonRecords({8, 40});
    // With the connection closed the answer is 0, not the 40 read a moment ago, so the value
    // follows the database and is not remembered.
    EXPECT_EQ(doc->GetGenealogy().LargestStoredPersonId(), 0);
    EXPECT_TRUE(prompt.shown().empty());
}

// The tree loads while the previous genealogy's database is still open:
// the ids an outline is given must be free in its own database, which opens
// after it.
TEST_F(KeldoDocTest, AnOutlineGetsIdsFreeInItsOwnDatabase) {
    const QString first = DataPath(QStringLiteral("甲氏.tre"));
    WriteFile(first, TreBytes({"甲"}));
    Open(first);
    InsertRow(doc->Database(), 7);
    const QString outline = Home() + QStringLiteral("/乙氏.idt");
    WriteFile(outline, Gb("1.\t乙一\r\n1.1\t乙二\r\n"));
    // The two databases differ on purpose of the count: the first holds row 7, the outline's own
    // holds 3 and 50. Numbering from the database still open would give 8 and 9, numbering from
    // its own gives 51 and 52.
    MakeDatabase(Home() + QStringLiteral("/乙氏.mdb"), {3, 50});
    Open(outline);
    EXPECT_EQ(TreeIds(), (std::vector<qint32>{51, 52}));
    // An id without a row is what matters to the user: were there one, the new node would show the
    // details of some other stored person.
    for (qint32 id : TreeIds()) {
        PersonFields fields;
        EXPECT_EQ(CPersonStore::Load(doc->Database().m_connection, id, fields),
                  CPersonStore::LoadOutcome::NoRow);
    }
    EXPECT_EQ(doc->GetGenealogy().LargestStoredPersonId(),
              50);                   // the database opened after the tree
    EXPECT_FALSE(doc->IsModified()); // an outline cannot keep them
    EXPECT_TRUE(prompt.shown().empty());
}

// A genealogy's own tree file is binary: the ids its nodes lacked are
// saved, and come back as they were.
TEST_F(KeldoDocTest, IdsGivenToABinaryTreeAreSavedAndKept) {
    const QString path = DataPath(QStringLiteral("丙氏.tre"));
    WriteTreeWithoutIds(path, Gb("1.\t丙一\r\n1.1\t丙二\r\n"));
    MakeDatabase(DataPath(QStringLiteral("丙氏.mdb")), {30});
    Open(path);
    // The highest stored row is 30, so the two nodes without ids get 31 and 32.
    EXPECT_EQ(TreeIds(), (std::vector<qint32>{31, 32}));
    // Giving ids counts as a change here because the binary format can hold them; the outline in
    // the previous test stays unmodified for the opposite reason.
    EXPECT_TRUE(doc->IsModified());
    doc->SaveTreeFile();
    EXPECT_FALSE(doc->IsModified());
    // The second opening reads 31 and 32 from the file. Nothing has to be given out, and so the
    // tree is unmodified this time.
    Open(path);
    EXPECT_EQ(TreeIds(), (std::vector<qint32>{31, 32}));
    EXPECT_FALSE(doc->IsModified());

    // Shift+Insert in the open genealogy: above its rows.
    InsertRow(doc->Database(), 40);
    // The clipboard text is an outline by indentation: one leading tab makes 丁二 a child of 丁一.
    // With row 40 now stored, the two get 41 and 42, not 33 and 34.
    QGuiApplication::clipboard()->setText(QStringLiteral("丁一\r\n\t丁二"));
    prompt.Answer(PromptAnswer::Ok); // the tree with nodes goes
    Tree().LoadClipboardTree();
    EXPECT_EQ(TreeIds(), (std::vector<qint32>{41, 42}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(prompt.shown().size(), 1u);
}

// Save As works as an export here. The copy is written, while the tree path, the database path and
// the title stay with g.tre.
TEST_F(KeldoDocTest, SaveAsExportsAnUnmodifiedGenealogyAndKeepsItsPathTitleAndDatabase) {
    const QString path = DataPath(QStringLiteral("g.tre"));
    WriteFile(path, TreBytes({"甲", "乙"}));
    Open(path);
    ASSERT_FALSE(doc->IsModified());
    const QString copy = Home() + QStringLiteral("/copy.tre");
    prompt.AnswerFile({copy});
    doc->OnFileSaveAs();
    EXPECT_EQ(CountInFile(copy), 2);
    EXPECT_EQ(doc->TreePath(), path);
    EXPECT_EQ(doc->m_strDatabasePath, DataPath(QStringLiteral("g.mdb")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - g"));
    // A fatal assertion is needed before the index below, which would read past the end of an
    // empty list.
    ASSERT_EQ(prompt.filesShown().size(), 1u);
    const ScriptedPrompt::FileShown& shown = prompt.filesShown()[0];
    EXPECT_EQ(shown.kind, FileDialogKind::SaveAs);
    EXPECT_EQ(shown.title, QStringLiteral("另存为"));
    EXPECT_EQ(shown.initialFolder, Home() + QStringLiteral("/data"));
    EXPECT_EQ(shown.defaultSuffix, QStringLiteral("tre"));
    EXPECT_EQ(shown.filters.size(), 4);
    EXPECT_TRUE(shown.hasPanel);
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(KeldoDocTest, SaveAsCsvWithTabWritesTabsAndKeepsTheDelimiter) {
    Tree().GetGenealogy().InsertNode(Gb("甲"), nullptr);
    // The first child of the root is 甲, inserted just before, so 乙 goes one generation below him.
    Tree().GetGenealogy().InsertNode(Gb("乙"), Tree().Model()->FirstChild(Tree().Root()));
    const QString csv = Home() + QStringLiteral("/g.csv");
    prompt.AnswerFile({csv, 2, {Choice::Tab}});
    doc->OnFileSaveAs();
    // A generation is a column. 甲 fills the first cell and leaves the second empty, 乙 the reverse,
    // so both lines carry exactly one delimiter.
    EXPECT_EQ(FileBytes(csv), Gb("甲\t\n\t乙\n"));
    EXPECT_EQ(doc->Delimiter(), "\t");
    // No genealogy was opened here, and the export clears the flag. With one open the change stays
    // pending, as SaveAsFromTheMenuExportsTheOpenGenealogy in the main window's tests shows.
    EXPECT_FALSE(doc->IsModified());
    // Confirming with the panel untouched sets the comma again.
    prompt.AnswerFile({Home() + QStringLiteral("/h.csv")});
    doc->OnFileSaveAs();
    EXPECT_EQ(doc->Delimiter(), ",");
}

TEST_F(KeldoDocTest, SaveAsThatWritesNothingKeepsPathAndChanges) {
    const QString path = DataPath(QStringLiteral("g.tre"));
    WriteFile(path, TreBytes({"甲"}));
    Open(path);
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    // The folders of this path do not exist, so the writing fails after the dialog has been
    // confirmed.
    prompt.AnswerFile({Home() + QStringLiteral("/missing/folder/copy.tre")});
    doc->OnFileSaveAs();
    EXPECT_EQ(prompt.texts().size(), 1u); // the tree save's own message
    EXPECT_EQ(doc->TreePath(), path);
    EXPECT_TRUE(doc->IsModified());
    doc->SaveTreeFile(); // still the old path, which works
    // One node from the file and one inserted make 2: the failed export neither lost the change
    // nor turned the document to the new path.
    EXPECT_EQ(CountInFile(path), 2);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(KeldoDocTest, CtrlSWithoutAGenealogyShowsSaveAsAndCtrlOOpens) {
    view.reset(); // the window's own view works for the document now
    CMainFrame shell(doc.get());
    ASSERT_TRUE(shell.LoadFrame());
    shell.InitialUpdateFrame();
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    // An empty answer stands for a cancelled dialog. It still counts in filesShown(), which is why
    // the Open dialog later has index 1.
    prompt.AnswerFile({}); // cancelled
    QTest::keyClick(&shell, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(prompt.filesShown().size(), 1u);
    EXPECT_EQ(prompt.filesShown()[0].title, QStringLiteral("另存为"));

    const QString path = Home() + QStringLiteral("/X.idt");
    WriteFile(path, Gb("1.\t甲\r\n"));
    prompt.AnswerFile({path});
    QTest::keyClick(&shell, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompt.filesShown().size(), 2u);
    EXPECT_EQ(prompt.filesShown()[1].kind, FileDialogKind::Open);
    EXPECT_EQ(prompt.filesShown()[1].title, QStringLiteral("打开"));
    EXPECT_EQ(shell.FindTreeView()->TreeCtrl().GetCount(), 1);
    EXPECT_EQ(shell.windowTitle(), QStringLiteral("Morva族谱 - X"));
}

// Not an Examples folder of the current directory, which the dialogs
// offered as the name of the file to write when it was missing.
TEST_F(KeldoDocTest, OpenAndSaveAsStartInTheWorkspacesDataFolder) {
    QTemporaryDir elsewhere;
    // The current directory is moved to an empty folder, so a dialog that started from a relative
    // path would show up by its initialFolder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    prompt.AnswerFile({}); // cancelled
    prompt.AnswerFile({});
    doc->OnFileOpen();
    doc->OnFileSaveAs();
    ASSERT_EQ(prompt.filesShown().size(), 2u);
    for (const ScriptedPrompt::FileShown& shown : prompt.filesShown())
        EXPECT_EQ(shown.initialFolder, Home() + QStringLiteral("/data"));
    EXPECT_TRUE(prompt.texts().empty());
}

// The three answers differ in what survives. Cancel returns false and keeps the change, No returns
// true and drops the flag without writing, Yes returns true and writes. The file starts with 1
// person and the tree with 2, so the count in the file tells whether a save took place.
TEST_F(KeldoDocTest, UnsavedChangesAnswers) {
    const QString path = DataPath(QStringLiteral("g.tre"));
    WriteFile(path, TreBytes({"甲"}));
    Open(path);
    const QByteArray before = FileBytes(path);
    struct Case {
        PromptAnswer answer;
        bool result;
        bool modifiedAfter;
        int countInFile;
    } cases[] = {
        {PromptAnswer::Cancel, false, true, 1},
        {PromptAnswer::No, true, false, 1},
        {PromptAnswer::Yes, true, false, 2},
    };
    for (const Case& c : cases) {
        // The file, the prompt and the tree are put back at each turn, so no case depends on what
        // the one before it wrote or asked.
        WriteFile(path, before);
        prompt.Reset();
        Tree().Model()->DeleteAll();
        Tree().GetGenealogy().InsertNode(Gb("甲"), nullptr);
        Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
        prompt.Answer(c.answer);
        EXPECT_EQ(doc->SaveModified(), c.result);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{kUntitledQuestion});
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter);
        EXPECT_EQ(CountInFile(path), c.countInFile);
        // The tree shown keeps its two nodes whatever the answer; even No gives up the flag and
        // not the nodes.
        EXPECT_EQ(Tree().GetCount(), 2);
    }
    prompt.Reset();
    EXPECT_TRUE(doc->SaveModified()); // unmodified: no question
    EXPECT_TRUE(prompt.shown().empty());
}

// Without a tree path, Yes leads to Save As. Cancelling that dialog has to count as a refusal of
// the whole step, or the caller would go on and lose the changes.
TEST_F(KeldoDocTest, YesWhoseSaveAsIsCancelledKeepsTheChanges) {
    Tree().GetGenealogy().InsertNode(Gb("甲"), nullptr);
    prompt.Answer(PromptAnswer::Yes);
    prompt.AnswerFile({});
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(KeldoDocTest, FailedSaveIsToldOnceAndStillAskedAtClose) {
    // The binary tree and the outline are tried in turn, so the telling once holds for either
    // format.
    for (const char* name : {"g.tre", "g.idt"}) {
        prompt.Reset();
        const QString folder = Home() + QStringLiteral("/gone");
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
        WriteFile(path, TreBytes({"甲"}));
        view.reset();
        CMainFrame shell(doc.get());
        ASSERT_TRUE(shell.LoadFrame());
        shell.InitialUpdateFrame();
        doc->SetTreePath(path);
        shell.FindTreeView()->TreeCtrl().GetGenealogy().InsertNode(Gb("乙"), nullptr);
        // The folder goes after the node was inserted, so there is a change to save and no place
        // to write it.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        doc->SaveTreeFile();
        doc->SaveTreeFile(); // the periodic save does not tell it again
        EXPECT_EQ(prompt.texts().size(), 1u) << name;
        EXPECT_TRUE(doc->IsModified()) << name;
        prompt.Answer(PromptAnswer::Cancel);
        // The close is refused by the Cancel. The second text is the question, so the failure
        // itself was not told another time.
        EXPECT_FALSE(shell.close()) << name;
        EXPECT_EQ(prompt.texts().size(), 2u) << name;
        EXPECT_EQ(prompt.texts().back(), QStringLiteral("族谱“无标题”已经修改。\n要保存修改吗？"));
        // `doc` outlives this turn's shell, and the flag is cleared so that the next turn starts
        // without a pending change.
        doc->SetModifiedFlag(false);
    }
}

// After one failure the periodic save used to stop for good without a word.
TEST_F(KeldoDocTest, AFailedSaveIsTriedAgainUntilTheFolderIsBack) {
    const QString folder = Home() + QStringLiteral("/gone");
    const QString path = folder + QStringLiteral("/g.tre");
    WriteFile(path, TreBytes({"甲"}));
    QString title;
    std::vector<QString> causes;
    // Both listeners are set before the opening, so the title of the opened genealogy is heard as
    // well.
    doc->SetTitleListener([&title](const QString& heard) { title = heard; });
    doc->SetSaveListener([&causes](const QString& cause) { causes.push_back(cause); });
    Open(path);
    Tree().GetGenealogy().InsertNode(Gb("乙"), nullptr);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    for (int tick = 0; tick < 3; ++tick)
        doc->SaveTreeFile();
    EXPECT_TRUE(doc->SaveFails());
    EXPECT_EQ(title, QStringLiteral("Morva族谱 - g（未保存）"));
    // Three failures with the same cause are reported to the listener once.
    EXPECT_EQ(causes, std::vector<QString>{QStringLiteral("文件夹不存在")});
    ASSERT_EQ(prompt.texts().size(), 1u); // the first failure only
    EXPECT_TRUE(prompt.texts().front().contains(QStringLiteral("文件夹不存在")));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The retry needs no new change: the pending one is enough as long as the document is
    // modified.
    doc->SaveTreeFile(); // without a change since
    EXPECT_EQ(CountInFile(path), 2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->SaveFails());
    EXPECT_EQ(title, QStringLiteral("Morva族谱 - g"));
    // Recovery reaches the listener as an empty cause, so it hears two calls in all: the cause,
    // then the empty string.
    EXPECT_EQ(causes, (std::vector<QString>{QStringLiteral("文件夹不存在"), QString()}));
    EXPECT_EQ(prompt.texts().size(), 1u);
}

// Each failure names what the user can do something about.
TEST_F(KeldoDocTest, ASaveFailureNamesItsCause) {
    struct Case {
        QString path;
        const char* cause;
    };
    const Case cases[] = {
        {Home() + QStringLiteral("/folder.tre"), "这是一个文件夹"},
        {Home() + QStringLiteral("/none/g.tre"), "文件夹不存在"},
        {Home() + QStringLiteral("/plain/g.tre"), "路径中有一项不是文件夹"},
    };
    // A plain file takes the place of a folder for the third case, and a folder bears the name of
    // the tree file for the first. The second case needs no preparation, since its folder is
    // simply absent.
    WriteFile(Home() + QStringLiteral("/plain"), "not a folder");
    ASSERT_TRUE(QDir(Home()).mkdir(QStringLiteral("folder.tre")));
    for (const Case& c : cases) {
        prompt.Reset();
        QString heard;
        doc->SetSaveListener([&heard](const QString& cause) { heard = cause; });
        doc->SetTreePath(c.path);
        Tree().GetGenealogy().InsertNode(Gb("甲"), nullptr);
        // OnFileSave stands for the user's own request and tells a failure on each call, whereas
        // repeated SaveTreeFile calls tell it once.
        doc->OnFileSave();
        EXPECT_EQ(heard, QString::fromUtf8(c.cause)) << c.path.toStdString();
        ASSERT_EQ(prompt.texts().size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(prompt.texts().front().contains(QString::fromUtf8(c.cause)))
            << c.path.toStdString();
        doc->OnFileSave(); // asked again: told again
        EXPECT_EQ(prompt.texts().size(), 2u) << c.path.toStdString();
        doc->SetModifiedFlag(false); // the changes given up: nothing is failing any more
        EXPECT_EQ(heard, QString()) << c.path.toStdString();
    }
}

} // namespace
