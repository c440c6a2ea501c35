/*
 * Makes, lists, rotates and restores backups of one genealogy with real files in a temporary
 * workspace. The fixture provides the data folder; the tests add the tree file and the person
 * database through CreateTree and StorePerson, then change them with Write or further persons.
 * Times are passed in and never read from the clock, so the stems can be compared literally. Files
 * are compared as raw bytes, and the database is opened with its key only to store a person or to
 * ask for one.
 */
#include "GenealogyBackups.h"

#include "GbText.h"

#include "GenealogyCreation.h"
#include "GenealogyDatabase.h"
#include "IndentFormat.h"
#include "PersonDatabase.h"
#include "PersonStore.h"
#include "TreeFileList.h"
#include "TreeItemList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace {

// StorePerson and HasPerson share this key; with different ones HasPerson could not open what
// StorePerson made.
const QByteArray kKey = "plume";
// Gives the stem ending 20261221-154500. Seconds added to it show up there: addSecs(60) ends in
// 154600.
const QDateTime kTime(QDate(2026, 12, 21), QTime(15, 45, 0));

class GenealogyBackupsTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // data folder.
    void SetUp() override {
        ASSERT_TRUE(m_workspace.isValid());
        ASSERT_TRUE(QDir(m_workspace.path()).mkpath(QStringLiteral("data")));
    }
    QString DataPath(const QString& name) const {
        return m_workspace.path() + QStringLiteral("/data/") + name;
    }
    // Backups lie in data/backup/, in a folder named after the tree file's title.
    QString BackupPath(const QString& name) const {
        return DataPath(QStringLiteral("backup/林氏/") + name);
    }
    QString TreePath() const { return DataPath(QStringLiteral("林氏.tre")); }
    QString DatabasePath() const { return DataPath(QStringLiteral("林氏.mdb")); }

    // 林氏 as the manager makes it, with a tree of one person.
    void CreateTree() {
        TreeItemList tree;
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(ParseIndentBytes(Gb("1.\t林甲\n"), tree).ok());
        // CreateGenealogy refuses a name whose file exists, so a test can call this only once.
        ASSERT_TRUE(CreateGenealogy(m_workspace.path(), Gb("林氏"), tree).ok());
    }
    // Opens (making it when missing) the encrypted database of 林氏 and
    // gives person `id` a row named `name`.
    void StorePerson(qint32 id, const char* name) const {
        CGenealogyDatabase db;
        ASSERT_NE(OpenPersonDatabase(db, DatabasePath(), kKey).file,
                  PersonDatabaseFile::ConnectFailed);
        // The baseline stays empty, as for a person without a row. Inserted is the outcome asked
        // for, so each id can be stored once per database.
        PersonFields baseline;
        PersonFields shown;
        shown.personName = Gb(name);
        ASSERT_EQ(CPersonStore::Save(db.m_connection, id, baseline, shown),
                  CPersonStore::SaveOutcome::Inserted);
    }
    bool HasPerson(qint32 id) const {
        CGenealogyDatabase db;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in
        // functions returning void.
        EXPECT_TRUE(db.Open(DatabasePath(), kKey));
        PersonFields fields;
        return CPersonStore::Load(db.m_connection, id, fields) == CPersonStore::LoadOutcome::Found;
    }
    // An unreadable file gives a marker instead of no bytes, so that it is not mistaken for an
    // empty file.
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        // The file is closed when this object goes at the end of the function, so the bytes are
        // out before the test reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static unsigned ModeOf(const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file
        // type that st_mode also holds.
        return info.st_mode & 07777;
    }
    // Keeps the order of the list, so comparing stems checks the sorting as well.
    static QStringList Stems(const QList<GenealogyBackup>& backups) {
        QStringList stems;
        for (const GenealogyBackup& backup : backups)
            stems.append(backup.stem);
        return stems;
    }

    QTemporaryDir m_workspace;
};

TEST_F(GenealogyBackupsTest, CopiesBothFilesByteForByteForTheOwnerOnly) {
    CreateTree();
    StorePerson(1, "林甲");
    const GenealogyBackups backups(TreePath());
    const BackupMaking making = backups.Make(kTime);
    ASSERT_EQ(making.outcome, BackupMade::Made) << making.failure.Describe().toStdString();
    // The stem is the tree file's title, the date and the time, joined by hyphens; both files of a
    // backup share it.
    EXPECT_EQ(making.stem, QStringLiteral("林氏-20261221-154500"));
    EXPECT_EQ(backups.Folder(), DataPath(QStringLiteral("backup/林氏")));
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-20261221-154500.tre"))), Bytes(TreePath()));
    // Still encrypted: the copy is the file, not its contents.
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-20261221-154500.mdb"))), Bytes(DatabasePath()));
    // An unencrypted SQLite file begins with these words, so this shows that the database compared
    // above really is encrypted.
    EXPECT_FALSE(Bytes(DatabasePath()).startsWith("SQLite format 3"));
    EXPECT_EQ(ModeOf(BackupPath(QStringLiteral("林氏-20261221-154500.mdb"))), 0600u);
    EXPECT_EQ(ModeOf(BackupPath(QStringLiteral("林氏-20261221-154500.tre"))), 0600u);
    // Both levels, backup/ and the genealogy's own folder in it, must be closed to others.
    EXPECT_EQ(ModeOf(DataPath(QStringLiteral("backup"))), 0700u);
    EXPECT_EQ(ModeOf(backups.Folder()), 0700u);

    const QList<GenealogyBackup> listed = backups.List();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].taken, kTime);
    EXPECT_EQ(listed[0].treePath, BackupPath(QStringLiteral("林氏-20261221-154500.tre")));
    EXPECT_EQ(listed[0].databasePath, BackupPath(QStringLiteral("林氏-20261221-154500.mdb")));
    // The backups are no genealogies.
    EXPECT_EQ(ListTreeFiles(DataPath({})), QStringList{TreePath()});
}

TEST_F(GenealogyBackupsTest, UnchangedFilesAreSkippedAndChangesOfOneSecondNeverOverwrite) {
    CreateTree();
    StorePerson(1, "林甲");
    const GenealogyBackups backups(TreePath());
    ASSERT_EQ(backups.Make(kTime).outcome, BackupMade::Made);
    const QByteArray firstDatabase = Bytes(DatabasePath());
    // The time is a minute later but the bytes are the same: the contents decide, not the clock.
    EXPECT_EQ(backups.Make(kTime.addSecs(60)).outcome, BackupMade::Unchanged);

    StorePerson(2, "林乙"); // only the database changes
    // The time of the first backup again, so its stem is taken and the new one gets "-2".
    const BackupMaking second = backups.Make(kTime);
    EXPECT_EQ(second.outcome, BackupMade::Made);
    EXPECT_EQ(second.stem, QStringLiteral("林氏-20261221-154500-2"));
    // This time only the tree file changes; a change in either file is enough for a new backup.
    Write(TreePath(), "changed");
    EXPECT_EQ(backups.Make(kTime).stem, QStringLiteral("林氏-20261221-154500-3"));

    // Newest first. Within one second the number decides: 3 before 2, and the stem without a
    // number, the first made, comes last.
    EXPECT_EQ(Stems(backups.List()), QStringList({QStringLiteral("林氏-20261221-154500-3"),
                                                  QStringLiteral("林氏-20261221-154500-2"),
                                                  QStringLiteral("林氏-20261221-154500")}));
    // The first backup must still hold the database from before person 2 was stored.
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-20261221-154500.mdb"))), firstDatabase);
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-20261221-154500-2.mdb"))),
              Bytes(DatabasePath()));
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-20261221-154500-3.tre"))), "changed");
}

TEST_F(GenealogyBackupsTest, RotationKeepsTheNewestAndLeavesOtherFilesAlone) {
    CreateTree();
    const GenealogyBackups backups(TreePath());
    // Five backups, from 15:45 to 15:49. The tree file gets a different digit each time, since
    // Make would answer Unchanged for the same bytes.
    for (int minute = 0; minute < 5; ++minute) {
        Write(TreePath(), QByteArray::number(minute));
        ASSERT_EQ(backups.Make(kTime.addSecs(qint64{60} * minute)).outcome, BackupMade::Made);
    }
    Write(BackupPath(QStringLiteral("notes.txt")), "mine");
    // Begins like a backup's name but lacks the full date and time, so rotation must not count or
    // remove it.
    Write(BackupPath(QStringLiteral("林氏-2026.tre")), "mine too");

    // No value means that nothing failed. Of the five backups 15:49, 15:48 and 15:47 stay.
    EXPECT_EQ(backups.Rotate(3), std::nullopt);
    EXPECT_EQ(Stems(backups.List()), QStringList({QStringLiteral("林氏-20261221-154900"),
                                                  QStringLiteral("林氏-20261221-154800"),
                                                  QStringLiteral("林氏-20261221-154700")}));
    EXPECT_FALSE(QFile::exists(BackupPath(QStringLiteral("林氏-20261221-154600.tre"))));
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("notes.txt"))), "mine");
    EXPECT_EQ(Bytes(BackupPath(QStringLiteral("林氏-2026.tre"))), "mine too");

    EXPECT_EQ(backups.Rotate(0), std::nullopt); // the newest always stays
    EXPECT_EQ(Stems(backups.List()), QStringList{QStringLiteral("林氏-20261221-154900")});

    // Within one second too: the stem rotation frees is not taken again,
    // so a new backup never sorts below the ones it follows.
    for (const char* tree : {"a", "b"}) {
        Write(TreePath(), tree);
        // 240 seconds after kTime is 15:49:00, the time of the one backup left. "a" becomes -2 and
        // rotation removes the stem without a number; "b" must then become -3, although that stem
        // is free again.
        ASSERT_EQ(backups.Make(kTime.addSecs(240)).outcome, BackupMade::Made);
        ASSERT_EQ(backups.Rotate(1), std::nullopt);
    }
    EXPECT_EQ(Stems(backups.List()), QStringList{QStringLiteral("林氏-20261221-154900-3")});
    EXPECT_EQ(Bytes(backups.List().front().treePath), "b");
}

TEST_F(GenealogyBackupsTest, RestoreBacksUpTheCurrentStateThenPutsTheBackupBack) {
    CreateTree();
    StorePerson(1, "林甲");
    const GenealogyBackups backups(TreePath());
    ASSERT_EQ(backups.Make(kTime).outcome, BackupMade::Made);
    const QByteArray oldTree = Bytes(TreePath());
    // Both files move on after the backup, so the restore has to put both back.
    Write(TreePath(), "later tree");
    StorePerson(2, "林乙");
    const QByteArray laterDatabase = Bytes(DatabasePath());

    // The time is for the backup that Restore makes of the current state before it replaces
    // anything, hence the stem ending 154600 below.
    const BackupRestoring restoring = backups.Restore(backups.List().front(), kTime.addSecs(60));
    ASSERT_EQ(restoring.outcome, BackupRestored::Restored)
        << restoring.failure.Describe().toStdString();
    EXPECT_EQ(Bytes(TreePath()), oldTree);
    // Person 1 was stored before the backup and person 2 after it, so finding just the first shows
    // that the older database is back and still opens with the key.
    EXPECT_TRUE(HasPerson(1));
    EXPECT_FALSE(HasPerson(2));
    EXPECT_EQ(ModeOf(DatabasePath()), 0600u);

    const QList<GenealogyBackup> listed = backups.List();
    ASSERT_EQ(Stems(listed), QStringList({QStringLiteral("林氏-20261221-154600"),
                                          QStringLiteral("林氏-20261221-154500")}));
    // The state replaced by the restore is kept whole in the newer backup, so a restore can itself
    // be undone.
    EXPECT_EQ(Bytes(listed[0].treePath), "later tree");
    EXPECT_EQ(Bytes(listed[0].databasePath), laterDatabase);
    // DataPath({}) is the data folder itself. The filter leaves out folders, so backup/ does not
    // show, and any file left over from the restore would.
    EXPECT_EQ(QDir(DataPath({})).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("林氏.mdb"), QStringLiteral("林氏.tre")}));
}

// Restoring a backup that held only the tree file used to remove the
// database, wiping every detail.
TEST_F(GenealogyBackupsTest, ABackupWithoutTheDatabaseKeepsItsBytesButIsNeverRestored) {
    const GenealogyBackups backups(TreePath());
    // With neither a tree file nor a database, Make does nothing and does not even create the
    // backup folder.
    EXPECT_EQ(backups.Make(kTime).outcome, BackupMade::NothingToBackUp);
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("backup"))));

    CreateTree(); // no database yet
    ASSERT_EQ(backups.Make(kTime).outcome, BackupMade::Made);
    StorePerson(1, "林甲");
    ASSERT_EQ(backups.Make(kTime.addSecs(1)).outcome, BackupMade::Made); // the database is new
    // The newest comes first, so listed[1] is the backup made before there was a database.
    const QList<GenealogyBackup> listed = backups.List();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[1].databasePath.isEmpty());
    EXPECT_FALSE(listed[1].treePath.isEmpty());
    EXPECT_FALSE(listed[1].IsComplete());
    EXPECT_TRUE(listed[0].IsComplete());

    const QByteArray database = Bytes(DatabasePath());
    // The refusal comes before any change: the database keeps its bytes and person 1 stays.
    EXPECT_EQ(backups.Restore(listed[1], kTime.addSecs(2)).outcome, BackupRestored::Incomplete);
    EXPECT_EQ(Bytes(DatabasePath()), database);
    EXPECT_TRUE(HasPerson(1));
    EXPECT_EQ(backups.List().size(), 2); // not even the backup before a restore was made
    EXPECT_EQ(backups.NewestReadable()->stem, listed[0].stem);
    // After this each of the two backups has a tree file but no database, so there is none left
    // for NewestReadable to give.
    ASSERT_TRUE(QFile::remove(listed[0].databasePath));
    EXPECT_FALSE(backups.NewestReadable()); // no backup has both files now
}

TEST_F(GenealogyBackupsTest, AFolderThatCannotBeMadeFailsWithTheSystemsText) {
    CreateTree();
    StorePerson(1, "林甲"); // a complete backup, which a restore takes
    const GenealogyBackups backups(TreePath());
    ASSERT_EQ(backups.Make(kTime).outcome, BackupMade::Made);
    // Taken while the folder still exists, because List finds nothing once it is gone.
    const GenealogyBackup backup = backups.List().front();
    ASSERT_TRUE(QDir(DataPath(QStringLiteral("backup"))).removeRecursively());
    // A plain file named backup makes it impossible to create the genealogy's folder below it.
    Write(DataPath(QStringLiteral("backup")), "a file where the folder goes");
    Write(TreePath(), "current");

    const BackupMaking making = backups.Make(kTime);
    EXPECT_EQ(making.outcome, BackupMade::Failed);
    // The failure names the entry that is in the way, not the folder that was to be made below it.
    EXPECT_EQ(making.failure.path, DataPath(QStringLiteral("backup")));
    EXPECT_EQ(making.failure.error, QStringLiteral("路径中有一项不是文件夹"));
    EXPECT_EQ(making.failure.Describe(),
              DataPath(QStringLiteral("backup")) + QStringLiteral(": ") + making.failure.error);
    EXPECT_TRUE(backups.List().isEmpty());

    // Restore has to stop when it cannot back up the current state first, with the same cause as
    // Make, and leave the tree file as it is.
    const BackupRestoring restoring = backups.Restore(backup, kTime);
    EXPECT_EQ(restoring.outcome, BackupRestored::PriorBackupFailed);
    EXPECT_EQ(restoring.failure.error, making.failure.error);
    EXPECT_EQ(Bytes(TreePath()), "current");
}

// None of the files named here is made, so the answers rest on the paths alone.
TEST_F(GenealogyBackupsTest, OnlyTreeFilesOfTheDataFolderAreWorkspaceGenealogies) {
    const QString workspace = m_workspace.path();
    EXPECT_TRUE(GenealogyBackups::IsWorkspaceGenealogy(workspace, TreePath()));
    // The workspace may end with a slash, and a name ending in "tre" without a dot counts, as in
    // ListTreeFiles.
    EXPECT_TRUE(GenealogyBackups::IsWorkspaceGenealogy(workspace + QStringLiteral("/"),
                                                       DataPath(QStringLiteral("abctre"))));
    // The ".." is resolved before the folders are compared; this path leads to data/ although it
    // is spelled through config/.
    EXPECT_TRUE(GenealogyBackups::IsWorkspaceGenealogy(
        workspace, workspace + QStringLiteral("/config/../data/林氏.tre")));
    EXPECT_FALSE(
        GenealogyBackups::IsWorkspaceGenealogy(workspace, DataPath(QStringLiteral("a.idt"))));
    // A tree file deeper down does not count, so a backup is never taken for a genealogy of the
    // workspace.
    EXPECT_FALSE(
        GenealogyBackups::IsWorkspaceGenealogy(workspace, BackupPath(QStringLiteral("x.tre"))));
    EXPECT_FALSE(
        GenealogyBackups::IsWorkspaceGenealogy(workspace, workspace + QStringLiteral("/a.tre")));
}

} // namespace
