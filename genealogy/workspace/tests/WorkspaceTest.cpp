/*
 * Checks how the workspace folder is chosen and how paths inside it are formed. The choice depends
 * on environment variables, so ScopedVariable sets them for one scope and restores them
 * afterwards. The other tests cover making folders, replacing extensions, listing tree files, and
 * finding the program folder from a tool. Those that need real files work below a temporary
 * folder.
 */
#include "Workspace.h"

#include "CodePage.h"
#include "TreeFileList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Sets an environment variable, or unsets it for no value, and puts back
// what was there when it goes.
class ScopedVariable {
public:
    // The old state is read in the initialiser list, before the body changes the variable.
    ScopedVariable(const char* name, const std::optional<QString>& value)
        : m_name(name), m_bWasSet(qEnvironmentVariableIsSet(name)),
          m_previous(qEnvironmentVariable(name)) {
        Set(value);
    }
    // The flag is kept beside the text because a variable set to nothing and one not set both read
    // back as an empty string.
    ~ScopedVariable() { Set(m_bWasSet ? std::optional(m_previous) : std::nullopt); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<QString>& value) {
        if (value)
            qputenv(m_name, value->toUtf8());
        else
            qunsetenv(m_name);
    }

    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    bool m_bWasSet;
    QString m_previous;
};

// KELDO_HOME wins over everything. Next comes the program folder if it holds data/, then
// XDG_DATA_HOME with keldo/ added, and last the folder below HOME. An empty variable counts as
// unset, and a relative XDG_DATA_HOME is passed over.
TEST(Workspace, KeldoHomeThenAProgramFolderWithDataThenTheUsersDataFolder) {
    QTemporaryDir root;
    const QString r = root.path() + QLatin1Char('/');
    // Only built gets a data folder; that is the one difference between the two program folders.
    ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("built/data")));
    ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("installed")));
    ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("home")));
    // Fixes HOME for the whole test, so the fallback paths do not depend on who runs it.
    const ScopedVariable home("HOME", r + QStringLiteral("home"));
    const QString built = r + QStringLiteral("built/");
    const QString installed = r + QStringLiteral("installed/");
    const QString usersOwn = r + QStringLiteral("home/.local/share/keldo/");
    const std::optional<QString> unset;
    const QString empty;
    struct Case {
        std::optional<QString> keldoHome;
        std::optional<QString> xdgDataHome;
        QString program;
        QString workspace;
    } cases[] = {
        {r + QStringLiteral("KH"), r + QStringLiteral("XDG"), built, r + QStringLiteral("KH/")},
        {r + QStringLiteral("KH/"), unset, installed, r + QStringLiteral("KH/")},
        {empty, r + QStringLiteral("XDG"), built, built},
        {unset, unset, built, built},
        {unset, r + QStringLiteral("XDG"), installed, r + QStringLiteral("XDG/keldo/")},
        {empty, empty, installed, usersOwn},
        {unset, unset, installed, usersOwn},
        {unset, QStringLiteral("relative/share"), installed, usersOwn},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before.
        const ScopedVariable keldoHome("KELDO_HOME", c.keldoHome);
        const ScopedVariable dataHome("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(WorkspaceFor(c.program), c.workspace)
            << c.keldoHome.value_or(QStringLiteral("(unset)")).toStdString() << " "
            << c.xdgDataHome.value_or(QStringLiteral("(unset)")).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("home/.local"))); // only named, not made
}

TEST(Workspace, TheProgramsOwnWorkspaceAndConvertBelowTheProgramFolder) {
    const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    EXPECT_EQ(GetProgramDir(), programDir);
    QTemporaryDir dir;
    const ScopedVariable keldoHome("KELDO_HOME", dir.path());
    // dir.path() has no slash at its end; the workspace path must gain one.
    EXPECT_EQ(GetAppDir(), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(GetProgramDir(), programDir);
    EXPECT_EQ(ConvertProgramPath(QStringLiteral("/usr/lib/keldo/")),
              QStringLiteral("/usr/lib/keldo/Convert/Convert"));
}

TEST(Workspace, MissingFoldersOfAWorkspaceAreMade) {
    QTemporaryDir root;
    const QString fresh = root.filePath(QStringLiteral("new/keldo"));
    ASSERT_TRUE(MakeWorkspaceFolders(fresh));
    EXPECT_TRUE(QFileInfo(DataFolder(fresh)).isDir());
    EXPECT_TRUE(QFileInfo(ConfigFolder(fresh)).isDir());
    // A second time finds them there and keeps what they hold.
    QFile kept(DataFolder(fresh) + QStringLiteral("/a.tre"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    EXPECT_TRUE(MakeWorkspaceFolders(fresh));
    EXPECT_TRUE(kept.exists());
    // A file where config/ belongs cannot become a folder.
    const QString blocked = root.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // Opening this for writing creates an ordinary file named config.
    QFile file(ConfigFolder(blocked));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(MakeWorkspaceFolders(blocked));
    // The call failed, yet the data folder was made: a failure does not undo the folders already
    // created.
    EXPECT_TRUE(QFileInfo(DataFolder(blocked)).isDir());
}

// Only the last dot of the file name counts. In /w/a.tre/abctre the dot belongs to the folder, so
// the title is the whole name and .mdb is added at the end; x.b.idt loses only .idt.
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

TEST(Workspace, PathsInsideAWorkspaceWithOrWithoutItsSlash) {
    // Both spellings must give the same paths, with neither a doubled nor a missing slash.
    for (const QString& workspace : {QStringLiteral("/w"), QStringLiteral("/w/")}) {
        EXPECT_EQ(DataFolder(workspace), QStringLiteral("/w/data"));
        EXPECT_EQ(ConfigFolder(workspace), QStringLiteral("/w/config"));
        EXPECT_EQ(ConfigFilePath(workspace), QStringLiteral("/w/config/sys.cfg"));
        // The name goes in as code-page bytes and comes out as Unicode text in the path.
        EXPECT_EQ(TreeFilePathOf(workspace, codepage::FromUtf8("张氏")),
                  QStringLiteral("/w/data/张氏.tre"));
    }
    EXPECT_EQ(DataFolder(QStringLiteral("home")), QStringLiteral("home/data"));
    EXPECT_EQ(DatabasePathOf(QStringLiteral("/w/data/张氏.tre")),
              QStringLiteral("/w/data/张氏.mdb"));
    EXPECT_EQ(DatabasePathOf(QStringLiteral("/w/a.tre/abctre")),
              QStringLiteral("/w/a.tre/abctre.mdb"));
}

TEST(Workspace, TreeFilesEndWithTreCaseSensitively) {
    QTemporaryDir dir;
    // .keldo-Abctre is what a save cut off by a crash may leave.
    for (const char* name :
         {"abctre", "X.TRE", "张氏.tre", "b.tre.bak", "c.mdb", ".keldo-Abctre"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tre")));
    QStringList found = ListTreeFiles(dir.path());
    // Sorted here so that the test does not depend on the order in which the files are listed.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QStringList{dir.filePath(QStringLiteral("abctre")),
                                  dir.filePath(QStringLiteral("张氏.tre"))}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(ListTreeFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(Workspace, AToolFindsTheProgramFolderBesideItOrWhereThePackagePutsIt) {
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("program/"));
    ASSERT_TRUE(QDir().mkpath(built + QStringLiteral("Convert")));
    // The Convert folder marks a program folder, so a tool beside it uses its own folder.
    EXPECT_EQ(ToolProgramDirFor(built), built);
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // Without Convert, usr/bin leads to usr/lib/keldo/ next to it. That folder was never made
    // here, so the path is worked out without checking that it exists.
    EXPECT_EQ(ToolProgramDirFor(bin), dir.filePath(QStringLiteral("usr/lib/keldo/")));
}

} // namespace
