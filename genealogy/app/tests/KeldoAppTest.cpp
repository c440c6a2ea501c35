/*
 * Runs the whole application object against a workspace on disk, with a scripted prompt standing
 * in for message boxes. The usual course is to lay out tree and configuration files, call
 * InitInstance, look at the window, document and tree, and call ExitInstance, which writes the
 * configuration. Files must be in place before the step that reads them, and what is stored is
 * checked after the exit. Prompt texts are compared exactly, so an unexpected message fails a test
 * as surely as a lacking one.
 */
#include "KeldoApp.h"

#include "AboutDlg.h"
#include "AppWorkspace.h"
#include "CodePage.h"
#include "GenealogyCreation.h"
#include "KeldoDoc.h"
#include "KeldoView.h"
#include "MainFrame.h"
#include "PellumView.h"
#include "PersonStore.h"
#include "ProgramIcon.h"
#include "SysConfig.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <csignal>

namespace {

// Title while no genealogy is loaded; tests compare with it to show that nothing was opened.
const QString kNoGenealogyTitle =
    QStringLiteral("Morva族谱 - 未加载文件，请点击工具栏'M'按钮加载！");

class KeldoAppTest : public AppWorkspace {};

TEST_F(KeldoAppTest, SecondCopyIsRefusedAndTheFirstGoesOn) {
    CKeldoApp first(&prompt);
    ASSERT_TRUE(first.InitInstance({}));
    // The second copy gets its own prompt, so that its refusal can be told apart from anything the
    // first copy says.
    ScriptedPrompt secondPrompt;
    CKeldoApp second(&secondPrompt);
    EXPECT_FALSE(second.InitInstance({}));
    EXPECT_EQ(secondPrompt.texts(), std::vector<QString>{QStringLiteral("程序已经运行!")});
    EXPECT_EQ(second.MainWindow(), nullptr);
    EXPECT_TRUE(first.MainWindow()->isVisible());
    EXPECT_TRUE(prompt.shown().empty());
}

// A copy of another session, or with another runtime folder, passed the
// per-session lock and saved into the same genealogies as the first.
TEST_F(KeldoAppTest, ACopyOfAnotherSessionOnTheWorkspaceIsRefused) {
    // A temporary file of an unfinished save. It serves as a probe here: a start that holds the
    // workspace deletes it, a refused one must not.
    const QString leftover = DataPath(QStringLiteral(".keldo-Ab3tre"));
    QTemporaryDir otherRuntime;
    {
        CKeldoApp first(&prompt);
        ASSERT_TRUE(first.InitInstance({}));
        EXPECT_TRUE(QFile::exists(Home() + QStringLiteral("/config/keldo.lock")));
        WriteFile(leftover, TreBytes({"张三"})); // as the first copy's save under way
        // With another runtime folder the second copy no longer meets the per-session lock, so the
        // lock file in the workspace has to stop it. The different message below shows which of
        // the two did.
        qputenv("XDG_RUNTIME_DIR", otherRuntime.path().toUtf8());
        ScriptedPrompt secondPrompt;
        CKeldoApp second(&secondPrompt);
        EXPECT_FALSE(second.InitInstance({}));
        EXPECT_EQ(secondPrompt.texts(),
                  std::vector<QString>{QStringLiteral("另一个Morva族谱正在使用这个工作区（%1），"
                                                      "不能同时打开。")
                                           .arg(QDir::toNativeSeparators(Home()))});
        EXPECT_EQ(second.MainWindow(), nullptr);
        EXPECT_TRUE(QFile::exists(leftover)); // the first copy's file is not touched
        EXPECT_TRUE(first.MainWindow()->isVisible());
        first.ExitInstance();
    }
    // Starts in the same workspace once the first copy is gone. Now the lock can be taken, so the
    // leftover belongs to no running copy and is removed.
    CKeldoApp third(&prompt); // the first has ended
    ASSERT_TRUE(third.InitInstance({}));
    EXPECT_FALSE(QFile::exists(leftover));
    third.ExitInstance();
    EXPECT_TRUE(prompt.shown().empty());
}

// The program folder is the workspace without KELDO_HOME, and often takes
// no file: the program is still shown, but leaves what saves left alone.
TEST_F(KeldoAppTest, AWorkspaceWithoutALockFileStillOpens) {
    const QString leftover = DataPath(QStringLiteral(".keldo-Ab3tre"));
    WriteFile(leftover, TreBytes({"张三"}));
    // A plain file under the folder's name makes it impossible to create anything inside, neither
    // the lock file nor the configuration.
    WriteFile(Home() + QStringLiteral("/config"), "not a folder");
    {
        CKeldoApp app(&prompt);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_TRUE(app.MainWindow()->isVisible());
        EXPECT_TRUE(QFile::exists(leftover)); // another copy may be saving it
        EXPECT_TRUE(prompt.shown().empty());
        app.ExitInstance();
    }
    // The start stays silent about the folder; the one message comes from the exit, when the
    // configuration is to be written.
    EXPECT_EQ(prompt.texts(),
              std::vector<QString>{QStringLiteral("无法保存配置文件%1！").arg(ConfigPath())});
}

TEST_F(KeldoAppTest, FirstStartOpensNothingAndWritesTheDefaultsAtExit) {
    {
        CKeldoApp app(&prompt);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.MainWindow()->windowTitle(), kNoGenealogyTitle);
        EXPECT_TRUE(app.GetDocument()->TreePath().isEmpty());
        // Starting without a configuration works from defaults in memory; the file appears only at
        // the exit.
        EXPECT_FALSE(QFile::exists(ConfigPath()));
        app.ExitInstance();
    }
    // Four bytes hold the automatic loading flag, lowest byte first, here 1; the fifth is the
    // length of the default name, here 0, so no name follows.
    EXPECT_EQ(FileBytes(ConfigPath()), QByteArray::fromHex("0100000000"));
    EXPECT_TRUE(prompt.shown().empty());
}

// Qt's own texts stayed English in the Chinese window: the buttons of
// every message box, the file dialogs and the menus of text fields.
TEST_F(KeldoAppTest, QtsOwnTextsAreChineseAfterTheStart) {
    const QLocale previous;
    // With a neutral default locale the Chinese texts can't come from the system's language; the
    // program has to choose them itself. The earlier default is put back right after the start, so
    // later tests are not affected.
    QLocale::setDefault(QLocale::c()); // a locale that names no language
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    QLocale::setDefault(previous);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Morva族谱"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    app.ExitInstance();
}

// A workspace named for the first time holds nothing: the start lays it
// out, and a new genealogy can be made there at once.
TEST_F(KeldoAppTest, ANewWorkspaceGetsItsFoldersAndTakesAGenealogy) {
    // An empty name gives the data folder itself, so this removes the whole folder and the start
    // has to make it anew.
    ASSERT_TRUE(QDir(DataPath(QString())).removeRecursively());
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(QFileInfo(DataPath(QString())).isDir());
    EXPECT_TRUE(QFileInfo(Home() + QStringLiteral("/config")).isDir());
    EXPECT_TRUE(CreateGenealogy(GetAppDir(), codepage::FromUtf8("张氏"), TreeItemList()).ok());
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("张氏.tre"))));
    app.ExitInstance();
    EXPECT_TRUE(prompt.shown().empty());
}

// Each save cut off by a kill left its temporary file, every name of the
// clan in clear, beside the tree for ever.
TEST_F(KeldoAppTest, TheStartRemovesWhatCutOffSavesLeft) {
    const QString leftover = DataPath(QStringLiteral(".keldo-Ab3tre"));
    // Dropping the last path section turns ".../config/sys.cfg" into ".../config", because
    // leftovers of configuration saves lie beside that file.
    const QString configLeftover =
        ConfigPath().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/.keldo-x9Y2zQ");
    WriteFile(leftover, TreBytes({"张三"}));
    WriteFile(configLeftover, "x");
    WriteFile(DataPath(QStringLiteral(".keldo-notmine1")), "kept"); // not a name the writer gives
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三"}));
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(QFile::exists(configLeftover));
    EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral(".keldo-notmine1"))));
    // Only the real tree is listed: neither the deleted leftover nor the file that was kept counts
    // as a genealogy.
    EXPECT_EQ(app.GetDocument()->m_treeFiles, QStringList{DataPath(QStringLiteral("张氏.tre"))});
    app.ExitInstance();
}

// An import killed before its files were placed leaves its staging folder,
// with the whole tree in it; the start removes it, and the name is free.
TEST_F(KeldoAppTest, TheStartRemovesWhatACutOffImportLeft) {
    // Unlike the leftovers of single saves this is a folder with files in it, so it has to be
    // removed with its contents.
    const QString staging = DataPath(QStringLiteral(".keldo-new-Qw3rTy"));
    WriteFile(staging + QStringLiteral("/王氏.tre"), TreBytes({"王一"}));
    WriteFile(staging + QStringLiteral("/database.mdb"), "half a database");
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(QFileInfo::exists(staging));
    // The staged tree must not turn up as a genealogy, although it has the right file ending.
    EXPECT_TRUE(app.GetDocument()->m_treeFiles.isEmpty());
    EXPECT_TRUE(CreateGenealogy(GetAppDir(), Gb("王氏"), TreeItemList()).ok());
    app.ExitInstance();
}

// SIGTERM and SIGHUP used to end the program at once, losing the tree's
// changes and up to 30 seconds of typing in the panel.
TEST_F(KeldoAppTest, ALogoutSavesAndClosesAsTheWindowWould) {
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三"}));
    WriteFile(ConfigPath(), EncodeSysConfig({1, Gb("张氏")}));
    // Persons in the tree file, carried across both rounds: 1 at first, 2 after the SIGTERM round
    // and 3 after SIGHUP, since each round opens what the one before saved.
    int persons = 1;
    for (int signal : {SIGTERM, SIGHUP}) {
        CKeldoApp app(&prompt);
        ASSERT_TRUE(app.InitInstance({}));
        CFamilyTreeCtrl& tree = app.MainWindow()->FindTreeView()->TreeCtrl();
        // The panel shows the selected person, so the selection has to come before the typing for
        // the text to be stored under this person, read back below as number 1.
        tree.SelectAndShow(tree.Root()->children.front());
        ASSERT_NE(tree.GetGenealogy().InsertNode(Gb("张四"), nullptr), nullptr);
        CPellumView& panel = *app.MainWindow()->FindInfoView();
        // The signal's own number serves as the text. It differs between the rounds, so a value
        // left from the first can't satisfy the second.
        panel.m_pageBasic.SetDlgItemText(CBasicInfoPage::IDC_BIRTH, QByteArray::number(signal));
        ASSERT_EQ(::raise(signal), 0); // the process lives on: the signal is the program's
        // The window closes from the event loop rather than inside raise, so the check has to keep
        // events running until it is hidden.
        QTRY_VERIFY(!app.MainWindow()->isVisible());
        TreeItemList saved;
        quint32 largest = 0;
        ASSERT_TRUE(ReadTreeFile(DataPath(QStringLiteral("张氏.tre")), saved, largest).ok());
        EXPECT_EQ(saved.count, ++persons);
        PersonFields stored;
        ASSERT_EQ(CPersonStore::Load(app.GetDocument()->Database().m_connection, 1, stored),
                  CPersonStore::LoadOutcome::Found);
        EXPECT_EQ(stored.birth, QByteArray::number(signal));
        app.ExitInstance();
    }
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoAppTest, DefaultGenealogyOpensOnlyWithAutoLoad) {
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三", "张四"}));
    WriteFile(DataPath(QStringLiteral("李氏.tre")), TreBytes({"李一"}));
    // The round without automatic loading must come first: opening creates the database file,
    // which would still be there for the check that it is absent.
    for (qint32 autoLoad : {0, 1}) {
        const QByteArray config = EncodeSysConfig({autoLoad, Gb("张氏")});
        WriteFile(ConfigPath(), config);
        CKeldoApp app(&prompt);
        ASSERT_TRUE(app.InitInstance({}));
        CFamilyTreeCtrl& tree = app.MainWindow()->FindTreeView()->TreeCtrl();
        EXPECT_EQ(tree.GetCount(), autoLoad ? 2 : 0);
        EXPECT_EQ(app.MainWindow()->windowTitle(),
                  autoLoad ? QStringLiteral("Morva族谱 - 张氏") : kNoGenealogyTitle);
        EXPECT_EQ(QFile::exists(DataPath(QStringLiteral("张氏.mdb"))), autoLoad != 0);
        // The data folder is listed in both rounds, whether or not a genealogy is opened.
        EXPECT_EQ(app.GetDocument()->m_treeFiles.size(), 2);
        app.ExitInstance();
        EXPECT_EQ(FileBytes(ConfigPath()), config);
    }
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(KeldoAppTest, FileArgumentKeepsTheStoredDefault) {
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三"}));
    // Lies outside the data folder, so it can be opened by path but must not appear among the
    // listed trees.
    const QString other = Home() + QStringLiteral("/elsewhere/family.tre");
    WriteFile(other, TreBytes({"甲", "乙", "丙"}));
    const QByteArray config = EncodeSysConfig({0, Gb("张氏")});
    WriteFile(ConfigPath(), config);
    {
        CKeldoApp app(&prompt);
        // Automatic loading is off in the stored configuration, so the three persons can only come
        // from the argument.
        ASSERT_TRUE(app.InitInstance({other}));
        EXPECT_EQ(app.MainWindow()->FindTreeView()->TreeCtrl().GetCount(), 3);
        EXPECT_EQ(app.MainWindow()->windowTitle(), QStringLiteral("Morva族谱 - family"));
        EXPECT_EQ(app.GetDocument()->GetTitle(), QStringLiteral("family.tre"));
        EXPECT_EQ(app.GetDocument()->m_treeFiles,
                  QStringList{DataPath(QStringLiteral("张氏.tre"))});
        EXPECT_EQ(app.RecentFiles(), QStringList{other});
        app.ExitInstance();
    }
    // Opening another file must not make it the default: the configuration comes out of the exit
    // byte for byte as it went in.
    EXPECT_EQ(FileBytes(ConfigPath()), config);
    const QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                             QStringLiteral("Keldo"));
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), other);
}

TEST_F(KeldoAppTest, CtrlNRepeatsTheAutomaticOpeningAfterTheQuestion) {
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({})); // nothing to open yet
    CMainFrame* frame = app.MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    CFamilyTreeCtrl& tree = frame->FindTreeView()->TreeCtrl();
    // The shortcut is pressed from inside a text field, where the user's focus usually is; it must
    // reach the window's command all the same.
    QWidget* field = frame->FindInfoView()->m_pageBasic.GetDlgItem(CBasicInfoPage::IDC_BURIAL);
    auto pressCtrlN = [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    };
    // This unsaved person marks the document as changed, which is what brings up the question on
    // Ctrl+N.
    tree.GetGenealogy().InsertNode(Gb("甲"), nullptr);
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三", "张四"}));
    WriteFile(ConfigPath(), EncodeSysConfig({1, Gb("张氏")}));
    // Cancel must stop the command before anything is read: the one person stays, and the tree
    // file written just above is not even listed.
    prompt.Answer(PromptAnswer::Cancel);
    pressCtrlN();
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_TRUE(app.GetDocument()->m_treeFiles.isEmpty());
    EXPECT_EQ(frame->windowTitle(), kNoGenealogyTitle);

    app.GetDocument()->SetTitle(QStringLiteral("family.tre"));
    // Answering No drops the inserted person and goes on, so the configuration is read and its
    // default genealogy opens with two persons.
    prompt.Answer(PromptAnswer::No);
    pressCtrlN();
    EXPECT_EQ(prompt.texts().back(), QStringLiteral("族谱“family.tre”已经修改。\n要保存修改吗？"));
    EXPECT_EQ(app.GetDocument()->GetTitle(), QStringLiteral("无标题")); // a new document again
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - 张氏"));

    WriteFile(ConfigPath(), EncodeSysConfig({0, Gb("张氏")}));
    pressCtrlN(); // opens nothing: the genealogy shown stays
    // The flag is 0 now, so the configuration was read again even though nothing was opened.
    EXPECT_EQ(app.GetDocument()->m_bAutoLoad, 0);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Morva族谱 - 张氏"));
    // The third press asked nothing, because the genealogy just opened has no changes.
    EXPECT_EQ(prompt.texts().size(), 2u);
    EXPECT_EQ(prompt.unused(), 0u);
    app.ExitInstance();
}

TEST_F(KeldoAppTest, AboutButtonShowsKeldosAboutBox) {
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // The expectation must be set before the click, since a modal dialog keeps control until it is
    // closed.
    ModalDialogWatch watch;
    QString title;
    watch.Expect([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CAboutDlg*>(&dialog), nullptr);
        EXPECT_EQ(dialog.parentWidget(), frame);
        title = dialog.windowTitle();
    });
    QTest::mouseClick(
        frame->ToolBar()->widgetForAction(frame->CommandAction(CMainFrame::ID_APP_ABOUT)),
        Qt::LeftButton);
    EXPECT_EQ(watch.DialogsSeen(), 1);
    EXPECT_EQ(title, QStringLiteral("关于 Morva族谱 -  Keldo"));
    app.ExitInstance();
}

TEST_F(KeldoAppTest, TheAboutBoxAndTheWindowShowTheProgramIcon) {
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainWindow();
    const QImage programIcon = ProgramIcon().pixmap(32, 32).toImage();
    // Guards the comparisons below: two null images are equal, so without it a missing icon would
    // pass. The next check converts both pictures to one pixel format, because images of different
    // formats don't compare as equal.
    ASSERT_FALSE(programIcon.isNull());
    // The picture the desktop shows for the program, as the build renders it.
    EXPECT_EQ(
        ProgramIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(QStringLiteral(KELDO_DESKTOP_ICON_48))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(frame->windowIcon().pixmap(32, 32).toImage(), programIcon);
    ModalDialogWatch watch;
    int iconsShown = 0;
    watch.Expect([&](QDialog& dialog) {
        // Finds the icon by its pixels, not by a label's name, and counts the matches so that
        // exactly one label shows it.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull() && label->pixmap().toImage() == programIcon)
                ++iconsShown;
        }
    });
    app.OnAppAbout();
    EXPECT_EQ(watch.DialogsSeen(), 1);
    EXPECT_EQ(iconsShown, 1);
    app.ExitInstance();
}

TEST_F(KeldoAppTest, RecentFileListKeepsFourWithoutRepeats) {
    CKeldoApp app(&prompt);
    // After four names the list is d, c, b, a. Adding b again moves it to the front, giving b, d,
    // c, a; e then pushes out the oldest, a.
    for (const char* path : {"a", "b", "c", "d", "b", "e"})
        app.AddToRecentFileList(QString::fromUtf8(path));
    EXPECT_EQ(app.RecentFiles(), (QStringList{QStringLiteral("e"), QStringLiteral("b"),
                                              QStringLiteral("d"), QStringLiteral("c")}));
}

TEST_F(KeldoAppTest, MalformedConfigCountsAsMissing) {
    WriteFile(DataPath(QStringLiteral("张氏.tre")), TreBytes({"张三"}));
    // The name takes 4 bytes in this encoding, two for each character, so a claimed length of 9
    // runs past the end of the file. The whole file is then dropped, the readable name included.
    WriteFile(ConfigPath(), QByteArray::fromHex("0100000009") + Gb("张氏")); // 9 bytes claimed
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.GetDocument()->m_bAutoLoad, 1);
    EXPECT_TRUE(app.GetDocument()->m_strDefaultName.isEmpty());
    EXPECT_TRUE(app.GetDocument()->TreePath().isEmpty());
    app.ExitInstance();
    // The exit replaces the malformed file with the defaults, the same five bytes as after a first
    // start.
    EXPECT_EQ(FileBytes(ConfigPath()), QByteArray::fromHex("0100000000"));
}

TEST_F(KeldoAppTest, UnwritableConfigurationIsToldOnceAtExit) {
    WriteFile(Home() + QStringLiteral("/config"), "a file where the folder belongs");
    CKeldoApp app(&prompt);
    ASSERT_TRUE(app.InitInstance({}));
    // The failure shows up here, as this is where the configuration is written; the exact list
    // below allows one message and no more.
    app.ExitInstance();
    EXPECT_EQ(
        prompt.texts(),
        std::vector<QString>{QStringLiteral("无法保存配置文件%1/config/sys.cfg！").arg(Home())});
}

} // namespace
