/*
 * Pins down the rules for paths in a workspace: which folder it is, how names, extensions and
 * database paths are derived, which file type an extension selects and which files count as trees.
 * Most tests only compare strings; the ones for the workspace folder and the tree files use the
 * environment and a temporary folder.
 */
#include "Workspace.h"

#include "CodePage.h"
#include "DocumentFileTypes.h"
#include "TreeFileList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// GetAppDir follows the variable at each call, while GetProgramDir gives the same folder in both
// states.
TEST(Workspace, AppDirIsKeldoHomeOrTheProgramFolderWhichKeepsThePrograms) {
    const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QTemporaryDir dir;
    qputenv("KELDO_HOME", dir.path().toUtf8());
    EXPECT_EQ(GetAppDir(), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(GetProgramDir(), programDir);
    // Also leaves the variable unset for the tests that run after this one in the same process.
    qunsetenv("KELDO_HOME");
    EXPECT_EQ(GetAppDir(), programDir);
    EXPECT_EQ(GetProgramDir(), programDir);
}

// Only the last dot of the file name counts. In /w/a.tre/abctre the one dot belongs to the folder,
// so the title is the whole name and .mdb is appended; x.b.idt loses just .idt.
TEST(Workspace, FileTitleAndExtensionReplacement) {
    struct Case {
        const char* path;
        const char* title;
        const char* database;
    } cases[] = {
        {"/w/data/张氏.tre", "张氏", "/w/data/张氏.mdb"},
        {"/w/a.tre/a.tre", "a", "/w/a.tre/a.mdb"},
        {"/w/a.tre/abctre", "abctre", "/w/a.tre/abctre.mdb"},
        {"family.txt", "family", "family.mdb"},
        {"/w/x.b.idt", "x.b", "/w/x.b.mdb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTitleOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.title));
        EXPECT_EQ(ReplaceExtension(QString::fromUtf8(c.path), QStringLiteral("mdb")),
                  QString::fromUtf8(c.database));
    }
}

// A workspace given with its slash must not yield /w//data, so both spellings are held to the same
// results.
TEST(Workspace, PathsInsideAWorkspaceWithOrWithoutItsSlash) {
    for (const QString& workspace : {QStringLiteral("/w"), QStringLiteral("/w/")}) {
        EXPECT_EQ(DataFolder(workspace), QStringLiteral("/w/data"));
        EXPECT_EQ(ConfigFolder(workspace), QStringLiteral("/w/config"));
        EXPECT_EQ(ConfigFilePath(workspace), QStringLiteral("/w/config/sys.cfg"));
        EXPECT_EQ(TreeFilePathOf(workspace, codepage::FromUtf8("张氏")),
                  QStringLiteral("/w/data/张氏.tre"));
    }
    // A relative workspace stays relative.
    EXPECT_EQ(DataFolder(QStringLiteral("home")), QStringLiteral("home/data"));
    EXPECT_EQ(DatabasePathOf(QStringLiteral("/w/data/张氏.tre")),
              QStringLiteral("/w/data/张氏.mdb"));
    EXPECT_EQ(DatabasePathOf(QStringLiteral("/w/a.tre/abctre")),
              QStringLiteral("/w/a.tre/abctre.mdb"));
}

// Anything but an exact tre, idt or csv is handled as a tree file: a.CSV by its case, x.csv/abc
// because its dot is in the folder name.
TEST(Workspace, FileTypesFollowTheExactExtension) {
    struct Case {
        const char* path;
        DocumentHint load;
        DocumentHint save;
    } cases[] = {
        {"a.tre", HINT_LOAD_TRE, HINT_SAVE_TRE},      {"a.idt", HINT_LOAD_IDT, HINT_SAVE_IDT},
        {"a.csv", HINT_LOAD_CSV, HINT_SAVE_CSV},      {"a.CSV", HINT_LOAD_TRE, HINT_SAVE_TRE},
        {"family.txt", HINT_LOAD_TRE, HINT_SAVE_TRE}, {"x.csv/abc", HINT_LOAD_TRE, HINT_SAVE_TRE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTypeOf(QString::fromUtf8(c.path)).loadHint, c.load) << c.path;
        EXPECT_EQ(FileTypeOf(QString::fromUtf8(c.path)).saveHint, c.save) << c.path;
    }
    EXPECT_EQ(BuildFilter(), (QStringList{QStringLiteral("Tree Files (*.tre)"),
                                          QStringLiteral("Indent Files (*.idt)"),
                                          QStringLiteral("Comma Delimited Files (*.csv)"),
                                          QStringLiteral("All Files (*.*)")}));
}

TEST(Workspace, TreeFilesEndWithTreCaseSensitively) {
    QTemporaryDir dir;
    // .keldo-Abctre is what a save cut off by a crash may leave.
    for (const char* name :
         {"abctre", "X.TRE", "张氏.tre", "b.tre.bak", "c.mdb", ".keldo-Abctre"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder is no tree file, whatever its name ends with.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tre")));
    QStringList found = ListTreeFiles(dir.path());
    // The listing comes in directory order, so it is sorted before it is compared; abctre sorts
    // ahead of 张氏.tre by code unit.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QStringList{dir.filePath(QStringLiteral("abctre")),
                                  dir.filePath(QStringLiteral("张氏.tre"))}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(ListTreeFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

} // namespace
