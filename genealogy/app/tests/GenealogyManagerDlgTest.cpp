/*
 * Drives the genealogy manager dialog through its widgets and checks four things after each step:
 * the dialog, the document, the files in data/ and config, and the messages shown. A test first
 * puts tree files in place, then builds the dialog on the document, queues the answers the prompt
 * will give, and only then clicks. Several expectations rest on opening a genealogy making a
 * backup first, so the number of opens decides the number of backups.
 */
#include "GenealogyManagerDlg.h"

#include "AppWorkspace.h"
#include "GenealogyBackups.h"
#include "GenealogyDatabase.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "SysConfig.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// Adds short ways to fill the workspace and to work the dialog as a user would, on top of the
// document, view and window of DocumentWorkspace.
class ManagerTest : public DocumentWorkspace {
protected:
    // A genealogy in data/ that the document lists.
    void AddGenealogy(const QString& name, const std::vector<const char*>& persons) {
        // The file must be there before the document lists the folder. The dialog shows the
        // document's list, so tests call this before they build the dialog.
        WriteFile(DataPath(name + QStringLiteral(".tre")), TreBytes(persons));
        doc->ListTreeFiles();
    }
    static QStringList Names(const CGenealogyManagerDlg& dialog) {
        QStringList names;
        for (int row = 0; row < dialog.m_listGenealogies->count(); ++row)
            names.append(dialog.m_listGenealogies->item(row)->text());
        return names;
    }
    static void Select(CGenealogyManagerDlg& dialog, const QString& name) {
        const QList<QListWidgetItem*> found =
            dialog.m_listGenealogies->findItems(name, Qt::MatchExactly);
        // Guards found[0]. A failure ends only this helper, not the test that called it.
        ASSERT_EQ(found.size(), 1);
        dialog.m_listGenealogies->setCurrentItem(found[0]);
    }
    // Types and clicks instead of calling a handler, so the button's connection is tested too.
    void Create(CGenealogyManagerDlg& dialog, const QString& name) {
        dialog.NameEdit()->setText(name);
        QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
    }
    static QStringList Backups(const CGenealogyManagerDlg& dialog) {
        QStringList rows;
        for (int row = 0; row < dialog.m_listBackups->count(); ++row)
            rows.append(dialog.m_listBackups->item(row)->text());
        return rows;
    }
    // Chooses the backup of `row`, clicks the restore button and answers
    // its question with `answer`.
    void Restore(CGenealogyManagerDlg& dialog, int row, PromptAnswer answer) {
        dialog.m_listBackups->setCurrentRow(row);
        // Clears earlier messages, so afterwards prompt.texts() holds just what this restore
        // showed.
        prompt.Reset();
        prompt.Answer(answer);
        QTest::mouseClick(dialog.RestoreButton(), Qt::LeftButton);
    }
    static QString RestoreQuestion(const QString& name) {
        return QStringLiteral("恢复备份将替换族谱“%1”的当前数据（当前数据会先备份）。确定恢复？")
            .arg(name);
    }
    // Backups belong to a tree file, so they are found by its path and not by the dialog's
    // selection.
    GenealogyBackups BackupsOf(const QString& name) const {
        return GenealogyBackups(DataPath(name + QStringLiteral(".tre")));
    }
    // The person database of genealogy `name`, empty.
    void MakeDatabase(const QString& name) const {
        // Expects Created, so the genealogy must not have a database yet.
        CGenealogyDatabase db;
        ASSERT_EQ(OpenPersonDatabase(db, DataPath(name + QStringLiteral(".mdb")), "plume").file,
                  PersonDatabaseFile::Created);
    }
    // Tells two copies of a database apart by the largest person id stored in them.
    static qint32 LargestPersonIdIn(const QString& databasePath) {
        CGenealogyDatabase db;
        EXPECT_TRUE(db.Open(databasePath, "plume"));
        return CPersonStore::LargestId(db.m_connection);
    }
};

// Passed to Make in place of the current time, so the rows of the backup list can be compared as
// fixed text.
const QDateTime kTime(QDate(2026, 12, 21), QTime(15, 45, 0));

TEST_F(ManagerTest, InitialisationListsSortedNamesAndTheDefault) {
    AddGenealogy(QStringLiteral("王氏"), {"王一"});
    AddGenealogy(QStringLiteral("abctre"), {});
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    AddGenealogy(QStringLiteral("陈氏"), {});
    // Set before the dialog is built, which reads both the name and the choice into its check box.
    doc->m_strDefaultName = Gb("李氏");
    doc->m_bAutoLoad = 0;
    CGenealogyManagerDlg dialog(doc.get());
    // By pinyin, as a Chinese reader looks them up; not 李 王 陈 by code point.
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("陈氏"), QStringLiteral("李氏"),
                                          QStringLiteral("王氏"), QStringLiteral("abctre")}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("族谱管理"));
    EXPECT_EQ(dialog.AutoLoadBox()->text(), QStringLiteral("启动时默认加载文件:李氏"));
    EXPECT_FALSE(dialog.AutoLoadBox()->isChecked());
    EXPECT_EQ(dialog.NewButton()->text(), QStringLiteral("新建族谱"));
    EXPECT_EQ(dialog.OpenButton()->text(), QStringLiteral("打开族谱"));
    EXPECT_EQ(dialog.DefaultButton()->text(), QStringLiteral("设为默认启动"));
}

// The order is kept as entries arrive: from 李 and 张, 王 goes between them and 陈 to the front.
TEST_F(ManagerTest, ANewGenealogyTakesItsPlaceInChineseOrder) {
    AddGenealogy(QStringLiteral("李氏"), {});
    AddGenealogy(QStringLiteral("张氏"), {});
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("王氏"));
    Create(dialog, QStringLiteral("陈氏"));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("陈氏"), QStringLiteral("李氏"),
                                          QStringLiteral("王氏"), QStringLiteral("张氏")}));
}

// A genealogy made in the manager was not opened, and the next start
// opened the old default one again.
TEST_F(ManagerTest, CreatesAnEmptyTreeFileListsItOpensItAndStartsWithIt) {
    // Expected again in the configuration bytes below, which shows that making a genealogy keeps
    // the choice and changes only the name.
    doc->m_bAutoLoad = 1;
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("张氏"));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("张氏")});
    ASSERT_TRUE(QFile::exists(DataPath(QStringLiteral("张氏.tre"))));
    // An empty genealogy is a file of no bytes, not the 14 bytes TreBytes gives for an empty list.
    EXPECT_EQ(QFile(DataPath(QStringLiteral("张氏.tre"))).size(), 0);
    EXPECT_EQ(doc->m_treeFiles, QStringList{DataPath(QStringLiteral("张氏.tre"))});
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("张氏.tre")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - 张氏"));
    EXPECT_EQ(doc->m_strDefaultName, Gb("张氏"));
    EXPECT_EQ(dialog.AutoLoadBox()->text(), QStringLiteral("启动时默认加载文件:张氏"));
    // The configuration is written by the creation itself; no other button was clicked.
    EXPECT_EQ(FileBytes(ConfigPath()), EncodeSysConfig({1, Gb("张氏")}));
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
}

// Changes of the open genealogy the user does not let go keep it open.
TEST_F(ManagerTest, ANewGenealogyWaitsForTheOpenOnesUnsavedChanges) {
    // A node in a document without a path gives changes that cannot be saved unasked.
    view->TreeCtrl().GetGenealogy().InsertNode(Gb("无名"), nullptr); // untitled and modified
    CGenealogyManagerDlg dialog(doc.get());
    prompt.Answer(PromptAnswer::Cancel);
    Create(dialog, QStringLiteral("张氏"));
    EXPECT_EQ(prompt.shown().size(), 1u);
    // Cancel stops the opening, not the creation: the new genealogy is listed, but the document
    // keeps its one node and the default name stays unset.
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("张氏")});
    EXPECT_TRUE(doc->TreePath().isEmpty());
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_TRUE(doc->m_strDefaultName.isEmpty());
}

TEST_F(ManagerTest, ATreeFileThatCannotBeMadeIsToldAndNotListed) {
    // Without data/ the tree file has no folder to go in, so the creation fails at the disk and
    // not at the name check.
    ASSERT_TRUE(QDir(Home() + QStringLiteral("/data")).removeRecursively());
    CGenealogyManagerDlg dialog(doc.get());
    Create(dialog, QStringLiteral("张氏"));
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法创建文件%1！（文件夹不存在）")
                                       .arg(DataPath(QStringLiteral("张氏.tre")))});
    EXPECT_TRUE(Names(dialog).isEmpty());
    EXPECT_TRUE(doc->m_treeFiles.isEmpty());
}

TEST_F(ManagerTest, RefusedNamesCreateNothing) {
    AddGenealogy(QStringLiteral("李氏"), {});
    // Shows that the check for an existing name looks at the disk as well as at the list.
    WriteFile(DataPath(QStringLiteral("onlyfile.tre")), ""); // on disk but not listed
    CGenealogyManagerDlg dialog(doc.get());
    const QString illegal = QStringLiteral("文件名包括非法字符，请核对!");
    const QString exists = QStringLiteral("文件已经存在，请重新命名!");
    struct Case {
        QString name;
        QString message;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral("请先在上面文本框输入文件名!")},
        {QStringLiteral("a/b"), illegal},
        {QStringLiteral("a?b"), illegal},
        {QStringLiteral("50%"), illegal},
        {QStringLiteral("#1"), illegal},
        {QStringLiteral("a@b"), illegal},
        {QStringLiteral("a&b"), illegal},
        {QStringLiteral("a\\b"), illegal},
        {QStringLiteral("a|b"), illegal},
        {QStringLiteral(".."), illegal},
        {QStringLiteral("."), illegal},
        {QStringLiteral("李氏"), exists},
        {QStringLiteral("onlyfile"), exists},
        {QString(244, QLatin1Char('x')), QStringLiteral("文件名太长，请缩短后重试!")},
    };
    // Compared with the folder after all cases, so a file made under any other name would be
    // noticed too.
    const QStringList before =
        QDir(Home() + QStringLiteral("/data")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    for (const Case& c : cases) {
        // Messages pile up in the prompt, so each case starts with none. In the table, 244 letters
        // and .tre make 248 bytes: the limit refuses names that would still fit the 255 bytes
        // Linux file systems commonly allow.
        prompt.Reset();
        Create(dialog, c.name);
        EXPECT_EQ(prompt.texts(), std::vector<QString>{c.message}) << c.name.toStdString();
    }
    EXPECT_EQ(
        QDir(Home() + QStringLiteral("/data")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        before);
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("李氏")});
    EXPECT_FALSE(QFile::exists(Home() + QStringLiteral("/a.tre")));
}

// The document has a path here, so its changes are saved without asking;
// OpenAsksAboutChangesWithoutATreePath covers the other case.
TEST_F(ManagerTest, OpenSavesTheCurrentGenealogyOpensTheChosenAndWritesTheConfig) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    doc->SetTreePath(DataPath(QStringLiteral("李氏.tre")));
    doc->OpenGenealogy();
    view->TreeCtrl().GetGenealogy().InsertNode(Gb("李二"), nullptr);
    CGenealogyManagerDlg dialog(doc.get());
    // Making 张氏 opens it as well, so 李氏 with its unsaved 李二 has to be saved on the way.
    Create(dialog, QStringLiteral("张氏"));
    Select(dialog, QStringLiteral("张氏"));
    dialog.AutoLoadBox()->setChecked(false);
    QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
    EXPECT_TRUE(prompt.shown().empty()); // saved without a question
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // TreBytes numbers the persons 1 and 2, while a node just inserted has id 0. The last four
    // bytes are the id of the last person, so they are replaced by zeros.
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("李氏.tre"))),
              TreBytes({"李一", "李二"})
                  .replace(
                      // the new node has id 0
                      TreBytes({"李一", "李二"}).size() - 4, 4, QByteArray(4, '\0')));
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("张氏.tre")));
    EXPECT_EQ(view->TreeCtrl().GetCount(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - 张氏"));
    // Opening a genealogy also makes its person database beside the tree file.
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("张氏.mdb"))));
    // The unchecked box reaches both the document and the file when Open is clicked.
    EXPECT_EQ(doc->m_bAutoLoad, 0);
    EXPECT_EQ(FileBytes(ConfigPath()), EncodeSysConfig({0, Gb("张氏")}));
}

TEST_F(ManagerTest, OpenAsksAboutChangesWithoutATreePath) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    view->TreeCtrl().GetGenealogy().InsertNode(Gb("无名"), nullptr); // untitled and modified
    CGenealogyManagerDlg dialog(doc.get());
    Select(dialog, QStringLiteral("李氏"));
    prompt.Answer(PromptAnswer::Cancel);
    // Cancel has to leave everything as it was: no path, the unnamed node still there, the dialog
    // not accepted.
    dialog.OnOpenGenealogy();
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("族谱“无标题”已经修改。\n要保存修改吗？")});
    EXPECT_TRUE(doc->TreePath().isEmpty());
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // The same dialog is used again, so the first question is cleared before No is queued.
    prompt.Reset();
    prompt.Answer(PromptAnswer::No);
    dialog.OnOpenGenealogy();
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("李氏.tre")));
    // One node before and after, but a different one: 无名 is dropped and 李一 loaded. The path above
    // is what proves the change.
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Open with nothing selected is no error: the dialog is accepted and the configuration written
// with the new choice, and no genealogy is loaded.
TEST_F(ManagerTest, OpenWithoutASelectionKeepsOnlyTheAutoLoadChoice) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    CGenealogyManagerDlg dialog(doc.get());
    dialog.AutoLoadBox()->setChecked(false);
    dialog.OnOpenGenealogy();
    EXPECT_TRUE(doc->TreePath().isEmpty());
    EXPECT_EQ(FileBytes(ConfigPath()), EncodeSysConfig({0, {}}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ManagerTest, DoubleClickOpens) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    CGenealogyManagerDlg dialog(doc.get());
    // A real double click needs the list laid out on screen to find the entry's place.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidgetItem* item = dialog.m_listGenealogies->item(0);
    dialog.m_listGenealogies->setCurrentItem(item);
    // In the coordinates of the viewport, which is why the clicks go to the viewport and not to
    // the list.
    const QPoint centre = dialog.m_listGenealogies->visualItemRect(item).center();
    // The view takes a double click on the entry its press chose.
    QTest::mouseClick(dialog.m_listGenealogies->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dialog.m_listGenealogies->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("李氏.tre")));
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
}

TEST_F(ManagerTest, SetDefaultChangesTheNameButWritesNothing) {
    AddGenealogy(QStringLiteral("李氏"), {});
    CGenealogyManagerDlg dialog(doc.get());
    // Without a selection the button must neither change the name nor fail.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton); // no selection: nothing
    EXPECT_TRUE(doc->m_strDefaultName.isEmpty());
    Select(dialog, QStringLiteral("李氏"));
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_EQ(doc->m_strDefaultName, Gb("李氏"));
    EXPECT_EQ(dialog.AutoLoadBox()->text(), QStringLiteral("启动时默认加载文件:李氏"));
    // The new default lives only in the document so far; writing it is left to another step, such
    // as Open.
    EXPECT_FALSE(QFile::exists(ConfigPath()));
}

// Escape and Enter drop the unchecked box and leave the value 1, the close box stores 0. None of
// the three writes the configuration.
TEST_F(ManagerTest, EscapeAndEnterKeepTheAutoLoadCloseBoxTakesIt) {
    struct Case {
        const char* how;
        qint32 autoLoadAfter;
    } cases[] = {{"escape", 1}, {"enter", 1}, {"close box", 0}};
    for (const Case& c : cases) {
        // Set for each case, since the document is shared and the close box changes it.
        doc->m_bAutoLoad = 1;
        CGenealogyManagerDlg dialog(doc.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.AutoLoadBox()->setChecked(false);
        if (std::string(c.how) == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (std::string(c.how) == "enter")
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible()) << c.how;
        EXPECT_EQ(doc->m_bAutoLoad, c.autoLoadAfter) << c.how;
    }
    EXPECT_FALSE(QFile::exists(ConfigPath()));
    EXPECT_TRUE(prompt.shown().empty());
}

// Enter in the name field closed the dialog and the name typed was lost.
TEST_F(ManagerTest, EnterInTheNameFieldMakesTheGenealogyAndEscapeStillCloses) {
    AddGenealogy(QStringLiteral("李氏"), {});
    CGenealogyManagerDlg dialog(doc.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Both Enter keys make a genealogy. The last two cases are refused with a message, and the
    // dialog has to stay open for these as well.
    struct Case {
        QString name;
        Qt::Key key;
        std::vector<QString> told;
    } cases[] = {
        {QStringLiteral("张氏"), Qt::Key_Return, {}},
        {QStringLiteral("王氏"), Qt::Key_Enter, {}},
        {QStringLiteral("李氏"), Qt::Key_Return, {QStringLiteral("文件已经存在，请重新命名!")}},
        {QStringLiteral(""), Qt::Key_Return, {QStringLiteral("请先在上面文本框输入文件名!")}},
    };
    for (const Case& c : cases) {
        prompt.Reset();
        dialog.NameEdit()->setText(c.name);
        QTest::keyClick(dialog.NameEdit(), c.key);
        EXPECT_TRUE(dialog.isVisible()) << c.name.toStdString();
        EXPECT_EQ(prompt.texts(), c.told) << c.name.toStdString();
    }
    QStringList names = Names(dialog);
    // Sorted on both sides, because the order of the list is the matter of other tests.
    names.sort();
    QStringList expected{QStringLiteral("李氏"), QStringLiteral("张氏"), QStringLiteral("王氏")};
    expected.sort();
    EXPECT_EQ(names, expected);
    for (const QString& name : {QStringLiteral("张氏"), QStringLiteral("王氏")})
        EXPECT_TRUE(QFile::exists(DataPath(name + QStringLiteral(".tre")))) << name.toStdString();
    // Each creation opens its genealogy; the two refused names after 王氏 leave it open.
    EXPECT_EQ(doc->TreePath(), DataPath(QStringLiteral("王氏.tre"))); // the last one made
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ManagerTest, TheSelectedGenealogysBackupsAreListedAndOneIsRestoredAfterTheQuestion) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    AddGenealogy(QStringLiteral("王氏"), {"王一"});
    // A backup can be restored only if it holds a database, so one is made before the first
    // backup.
    MakeDatabase(QStringLiteral("李氏"));
    ASSERT_EQ(BackupsOf(QStringLiteral("李氏")).Make(kTime).outcome, BackupMade::Made);
    // Three states to tell apart: 李一 in the first backup, 李一 and 李二 in the second, 李三 in the file
    // now.
    WriteFile(DataPath(QStringLiteral("李氏.tre")), TreBytes({"李一", "李二"}));
    ASSERT_EQ(BackupsOf(QStringLiteral("李氏")).Make(kTime).outcome, BackupMade::Made);
    WriteFile(DataPath(QStringLiteral("李氏.tre")), TreBytes({"李三"}));

    CGenealogyManagerDlg dialog(doc.get());
    EXPECT_EQ(dialog.RestoreButton()->text(), QStringLiteral("恢复备份"));
    EXPECT_TRUE(Backups(dialog).isEmpty());
    // The newest backup comes first. Both were made with the same time, so the second is told
    // apart by (2) and row 1 is the older one.
    Select(dialog, QStringLiteral("李氏"));
    EXPECT_EQ(Backups(dialog), QStringList({QStringLiteral("2026-12-21 15:45:00 (2)"),
                                            QStringLiteral("2026-12-21 15:45:00")}));
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled()); // no backup chosen yet
    Select(dialog, QStringLiteral("王氏"));
    EXPECT_TRUE(Backups(dialog).isEmpty());
    Select(dialog, QStringLiteral("李氏"));
    dialog.m_listBackups->setCurrentRow(0);
    EXPECT_TRUE(dialog.RestoreButton()->isEnabled());

    // Answering No leaves the file and both backups untouched.
    Restore(dialog, 1, PromptAnswer::No);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{RestoreQuestion(QStringLiteral("李氏"))});
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("李氏.tre"))), TreBytes({"李三"}));
    EXPECT_EQ(dialog.m_listBackups->count(), 2);

    Restore(dialog, 1, PromptAnswer::Yes);
    EXPECT_EQ(prompt.texts(), std::vector<QString>{RestoreQuestion(QStringLiteral("李氏"))});
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("李氏.tre"))), TreBytes({"李一"}));
    // Two backups became three, because the restore saves the state it is about to replace.
    const QList<GenealogyBackup> backups = BackupsOf(QStringLiteral("李氏")).List();
    ASSERT_EQ(backups.size(), 3);
    EXPECT_EQ(FileBytes(backups.front().treePath), TreBytes({"李三"})); // what was replaced
    EXPECT_EQ(dialog.m_listBackups->count(), 3);
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled()); // the list was shown again
    EXPECT_TRUE(doc->TreePath().isEmpty());            // restored, not opened
}

TEST_F(ManagerTest, RestoringTheOpenGenealogyShowsTheRestoredTreeAndDatabase) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    doc->SetTreePath(DataPath(QStringLiteral("李氏.tre")));
    // The two opens leave one backup without a database and a newer, complete one; row 0 below is
    // the complete one.
    doc->OpenGenealogy(); // backs up the tree; the database is made after
    doc->OpenGenealogy(); // backs up both
    PersonFields baseline;
    PersonFields shown;
    shown.personName = Gb("李二");
    // Goes straight into the open database, after the backup was made. The restored database must
    // therefore lack person 2, and the backup of the replaced state must hold it.
    ASSERT_EQ(CPersonStore::Save(doc->Database().m_connection, 2, baseline, shown),
              CPersonStore::SaveOutcome::Inserted);
    view->TreeCtrl().GetGenealogy().InsertNode(Gb("李二"), nullptr); // not saved yet

    CGenealogyManagerDlg dialog(doc.get());
    Select(dialog, QStringLiteral("李氏"));
    ASSERT_EQ(dialog.m_listBackups->count(), 2);
    Restore(dialog, 0, PromptAnswer::Yes);
    // The change was saved, not asked about, and went into the backup first.
    EXPECT_EQ(prompt.texts(), std::vector<QString>{RestoreQuestion(QStringLiteral("李氏"))});
    // Only 李一 is left: the view shows the restored file, not the tree with 李二.
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - 李氏"));
    // The restore replaces the database file, and the document must have the database open again
    // afterwards.
    ASSERT_TRUE(doc->Database().m_connection.IsOpen());
    EXPECT_EQ(doc->GetGenealogy().LargestStoredPersonId(), 0);
    EXPECT_EQ(FileBytes(DataPath(QStringLiteral("李氏.tre"))), TreBytes({"李一"}));

    // Newest first: the reopening's backup of the restored state, then the
    // state the restore replaced.
    const QList<GenealogyBackup> backups = BackupsOf(QStringLiteral("李氏")).List();
    // The two from the opens, one of the replaced state and one from the reopening make four.
    ASSERT_EQ(backups.size(), 4);
    EXPECT_EQ(FileBytes(backups[0].treePath), TreBytes({"李一"}));
    EXPECT_EQ(LargestPersonIdIn(backups[1].databasePath), 2);
    EXPECT_EQ(dialog.m_listBackups->count(), 4);
}

// A backup holding only the tree file was listed like any other, and
// restoring it wiped every detail.
TEST_F(ManagerTest, ABackupWithoutItsDatabaseIsListedAsIncompleteAndCannotBeChosen) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    // No database was made before this, so the backup holds the tree file alone.
    ASSERT_EQ(BackupsOf(QStringLiteral("李氏")).Make(kTime).outcome, BackupMade::Made);
    CGenealogyManagerDlg dialog(doc.get());
    Select(dialog, QStringLiteral("李氏"));
    ASSERT_EQ(Backups(dialog), QStringList{QStringLiteral(
                                   "2026-12-21 15:45:00（不完整：没有人员数据库，不能恢复）")});
    // The queued Yes must stay unused: the row cannot be chosen, the button stays disabled and the
    // click asks nothing.
    Restore(dialog, 0, PromptAnswer::Yes);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
    EXPECT_EQ(BackupsOf(QStringLiteral("李氏")).List().size(), 1); // nothing was restored
}

TEST_F(ManagerTest, ABackupThatCannotBeMadeIsToldOnceAndTheGenealogyOpensAnyway) {
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    // A plain file takes the name of the backup folder, so every attempt to make a backup fails.
    WriteFile(DataPath(QStringLiteral("backup")), "a file where the folder goes");
    for (int open = 0; open < 2; ++open) {
        // A new dialog each time, since opening closes it. The prompt is not reset between the
        // rounds, so the single message below stands for both opens.
        CGenealogyManagerDlg dialog(doc.get());
        Select(dialog, QStringLiteral("李氏"));
        QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{
                  QStringLiteral("无法备份族谱“李氏”：%1: %2\n工作不受影响，但本次没有备份。")
                      .arg(DataPath(QStringLiteral("backup")),
                           QStringLiteral("路径中有一项不是文件夹"))});
    // The failed backup does not hold up the work: the tree, the title and the database are all
    // there.
    EXPECT_EQ(view->TreeCtrl().GetCount(), 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morva族谱 - 李氏"));
    EXPECT_TRUE(doc->Database().m_connection.IsOpen());
}

TEST_F(ManagerTest, OpeningKeepsAsManyBackupsAsTheSettingSays) {
    // Goes into the temporary settings folder set by AppWorkspace::SetUp, not into the user's own
    // settings.
    QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Keldo"))
        .setValue(QStringLiteral("Backup/Keep"), 2);
    AddGenealogy(QStringLiteral("李氏"), {"李一"});
    doc->SetTreePath(DataPath(QStringLiteral("李氏.tre")));
    const std::vector<std::vector<const char*>> trees = {
        {"李一", "李二"}, {"李一", "李三"}, {"李一", "李四"}};
    for (const std::vector<const char*>& tree : trees) {
        // Each open backs up the file as the round before left it, then the next tree is written
        // over it.
        doc->OpenGenealogy();
        WriteFile(DataPath(QStringLiteral("李氏.tre")), TreBytes(tree));
    }
    // The fourth open backs up the tree with 李四. Four backups were made and two are kept, the ones
    // with 李四 and 李三.
    doc->OpenGenealogy();
    const QList<GenealogyBackup> backups = BackupsOf(QStringLiteral("李氏")).List();
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(FileBytes(backups[0].treePath), TreBytes({"李一", "李四"}));
    EXPECT_EQ(FileBytes(backups[1].treePath), TreBytes({"李一", "李三"}));
    EXPECT_TRUE(prompt.shown().empty());
}

} // namespace
