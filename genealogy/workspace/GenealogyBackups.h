#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What stopped an operation on backups: the file or folder it could not
// read, write, make or remove, and why, in plain Chinese words where the
// user can act on the cause (FileFailureCause), in the system's otherwise.
struct BackupFailure {
    QString path;
    QString error;

    // "path: error", for a message.
    [[nodiscard]] QString Describe() const;
};

// One backup: a tree file and a person database sharing the stem
// NAME-yyyyMMdd-HHmmss, or NAME-yyyyMMdd-HHmmss-K (K = 2, 3, ...) for a
// later backup of the same second.  Either file may be missing when the
// genealogy had none when it was backed up: such a backup keeps the bytes
// it has, but is incomplete and never restored.
struct GenealogyBackup {
    QString stem;
    QDateTime taken;      // local time, to the second
    int sequence = 1;     // 1 for the first backup of its second, K after that
    QString treePath;     // empty when the backup has no tree file
    QString databasePath; // empty when the backup has no person database

    // Both files are there: a restore puts back a tree with its details.
    [[nodiscard]] bool IsComplete() const { return !treePath.isEmpty() && !databasePath.isEmpty(); }
};

enum class BackupMade {
    Made,
    Unchanged,       // the newest backup holds the current files already: nothing was written
    NothingToBackUp, // neither the tree file nor the person database exists
    Failed,
};

struct BackupMaking {
    BackupMade outcome = BackupMade::Made;
    QString stem;          // Made: the new backup's stem
    BackupFailure failure; // Failed only
};

enum class BackupRestored {
    Restored,
    PriorBackupFailed, // the current state could not be backed up: nothing was replaced
    ReplaceFailed,     // a file of the genealogy could not be replaced or removed
    Incomplete,        // the backup lacks the tree file or the database: nothing was touched
};

struct BackupRestoring {
    BackupRestored outcome = BackupRestored::Restored;
    BackupFailure failure; // unless Restored
};

// The backups of one genealogy, kept in data/backup/NAME/ beside the
// genealogy's tree file data/NAME.tre and person database data/NAME.mdb.
// The database is copied byte for byte, encrypted as it is, and never
// opened.  The backup folders are made for their owner alone (0700) and
// every file written is its owner's alone (0600), as the genealogy's own.
// Nothing throws: every failure is a result carrying the system's text.
// Only one program may work on a genealogy's backups at a time (the
// single-instance lock sees to that).
class GenealogyBackups {
public:
    // The backups of the genealogy whose tree file is `treePath`; its
    // database is DatabasePathOf(treePath).  Nothing is touched.
    explicit GenealogyBackups(const QString& treePath);

    // Whether `treePath` is a genealogy of the workspace: a file of its
    // data/ folder whose name ends with "tre", as the genealogy list
    // takes them.  Files opened from elsewhere get no backups.
    [[nodiscard]] static bool IsWorkspaceGenealogy(const QString& workspace,
                                                   const QString& treePath);

    // data/backup/NAME
    [[nodiscard]] const QString& Folder() const { return m_folder; }

    // Copies the tree file and the database, those of the two that exist,
    // into a new backup stamped `now`; a later backup of the same second
    // gets the sequence number after that second's last, so no backup is
    // ever overwritten and the names keep the order of making.  Skipped
    // when the newest backup has the same files with the same bytes.  A
    // failure leaves no part of the new backup behind.
    [[nodiscard]] BackupMaking Make(const QDateTime& now = QDateTime::currentDateTime()) const;

    // The backups in Folder(), newest first; files of other names are no
    // backups and are left alone.  Empty when the folder is missing.
    [[nodiscard]] QList<GenealogyBackup> List() const;

    // The newest complete backup whose tree file reads as a tree; none
    // when no backup is such.
    [[nodiscard]] std::optional<GenealogyBackup> NewestReadable() const;

    // Removes the files of all but the newest `keep` backups (at least one
    // is kept).  Goes on past a file it cannot remove and returns the
    // first such failure.
    [[nodiscard]] std::optional<BackupFailure> Rotate(int keep) const;

    // Backs up the current state (Make, stamped `now`), then replaces the
    // genealogy's files by the backup's: each is written to a temporary
    // file beside it and renamed over it, the database first.  An
    // incomplete backup is refused before anything is done: restoring a
    // tree without its database wiped every detail.  The database must not
    // be open while this runs.
    [[nodiscard]] BackupRestoring
    Restore(const GenealogyBackup& backup,
            const QDateTime& now = QDateTime::currentDateTime()) const;

private:
    [[nodiscard]] std::optional<BackupFailure> MakeFolders() const;
    // The stem of a new backup stamped `now`, `backups` being List().
    [[nodiscard]] QString NextStem(const QDateTime& now,
                                   const QList<GenealogyBackup>& backups) const;
    [[nodiscard]] QString PathOf(const QString& stem, const QString& extension) const;

    QString m_treePath;
    QString m_databasePath;
    QString m_name; // NAME, the file title of the tree file
    QString m_folder;
};

// How many backups of each genealogy are kept: the program's setting
// Backup/Keep (in the settings the application keeps its recent files in),
// 10 when it is missing or no number.
[[nodiscard]] int BackupKeepSetting();
