/*
 * Keeps timestamped copies of a genealogy's tree and database files and puts them back on request.
 * The folder is the only record of what exists: List turns its file names into backups, and Make,
 * NewestReadable and Rotate each start from that list. Every copy, whether into a backup or back
 * out of it, goes through CopyFile. Restore runs Make before it replaces anything, so the current
 * state can be had again. The object holds nothing but paths fixed at construction, so each call
 * sees the disk as it is at that moment.
 */
#include "GenealogyBackups.h"

#include "AtomicFileWriter.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeItemList.h"
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <tuple>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// 1 MiB, the most that is read from a file at a time when comparing or copying.
constexpr qint64 kChunkBytes = qint64(1) << 20;
constexpr int kDefaultKeep = 10;
// NextStem writes with this format and List reads with it. The pattern in List expects its exact
// shape, eight digits, a hyphen and six digits, so the two must change together.
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kTreeExtension = QStringLiteral("tre");
// Must stay as long as kTreeExtension: List cuts the length of that one off the names of both
// kinds of file.
const QString kDatabaseExtension = QStringLiteral("mdb");

// In the words a failed save of the tree uses: a full disk, no permission.
BackupFailure FailureOf(const QString& path, int sysError) {
    return {path, FileFailureCause(TreeFileStatus::Failure(TTE_WRITE, sysError))};
}

// Makes `folder` for its owner alone unless a folder is there already; 0,
// or the errno of the failure.
int MakeFolder(const QString& folder) {
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
        return 0;
    // EEXIST says only that something has this name. A folder is fine, but a plain file there
    // would make every later copy fail, so it is reported as ENOTDIR.
    if (errno != EEXIST)
        return errno;
    return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
}

// A file that is already gone counts as removed.
std::optional<BackupFailure> RemoveIfPresent(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return FailureOf(path, errno);
    return std::nullopt;
}

// False also when either file cannot be read: the copy will tell why.
bool SameBytes(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    // Files of different sizes differ without a byte being read.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(kChunkBytes);
        // An empty chunk before the end means that reading failed, which counts as a difference
        // and so leads to a new backup rather than a skipped one.
        if (chunk.isEmpty() || chunk != b.read(kChunkBytes))
            return false;
    }
    return true;
}

// Whether the backup's copy `copy` (empty when the backup has none) stands
// for the current file `current`.
bool Holds(const QString& copy, const QString& current) {
    // A missing file is matched only by a missing copy, so deleting the database counts as a
    // change from a backup that has one.
    if (!QFile::exists(current))
        return copy.isEmpty();
    return !copy.isEmpty() && SameBytes(current, copy);
}

// Replaces `to` by the bytes of `from` through AtomicFileWriter, reading
// in chunks so that a large database is never held whole.
std::optional<BackupFailure> CopyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return BackupFailure{from, source.errorString()};
    AtomicFileWriter writer(to);
    TreeFileStatus status = writer.Open();
    // An empty source skips the loop and still reaches Commit, which gives an empty copy.
    while (status.ok() && !source.atEnd()) {
        const QByteArray chunk = source.read(kChunkBytes);
        // The source was not at its end, so nothing read means a read error. It is reported with
        // the path of the source, while errors of the writer below carry the path of the target.
        if (chunk.isEmpty())
            return BackupFailure{from, source.errorString()};
        status = writer.Write(chunk);
    }
    if (status.ok())
        status = writer.Commit();
    if (!status.ok())
        return BackupFailure{to, FileFailureCause(status)};
    return std::nullopt;
}

} // namespace

QString BackupFailure::Describe() const {
    return path + QStringLiteral(": ") + error;
}

// m_folder is built from m_name, so m_name must stay declared before it in the class. For
// data/Li.tre the folder is data/backup/Li.
GenealogyBackups::GenealogyBackups(const QString& treePath)
    : m_treePath(treePath), m_databasePath(DatabasePathOf(treePath)), m_name(FileTitleOf(treePath)),
      m_folder(QFileInfo(treePath).path() + QStringLiteral("/backup/") + m_name) {}

bool GenealogyBackups::IsWorkspaceGenealogy(const QString& workspace, const QString& treePath) {
    const QFileInfo file(treePath);
    // Both folders are made absolute and cleaned before they are compared as text, so a relative
    // path or a ".." makes no difference. A file in a folder below data/, such as a backup, does
    // not match.
    return file.fileName().endsWith(kTreeExtension, Qt::CaseSensitive) &&
           QDir::cleanPath(file.absolutePath()) ==
               QDir::cleanPath(QFileInfo(DataFolder(workspace)).absoluteFilePath());
}

BackupMaking GenealogyBackups::Make(const QDateTime& now) const {
    BackupMaking making;
    if (!QFile::exists(m_treePath) && !QFile::exists(m_databasePath)) {
        making.outcome = BackupMade::NothingToBackUp;
        return making;
    }
    const QList<GenealogyBackup> backups = List();
    // Only the newest backup is compared. Going back to the state of an older one is a change and
    // gets a backup of its own.
    if (!backups.isEmpty() && Holds(backups.front().treePath, m_treePath) &&
        Holds(backups.front().databasePath, m_databasePath)) {
        making.outcome = BackupMade::Unchanged;
        return making;
    }
    if (std::optional<BackupFailure> failure = MakeFolders()) {
        making.outcome = BackupMade::Failed;
        making.failure = *failure;
        return making;
    }
    // Nothing else writes here: a temporary file is what a cut-off copy left.
    AtomicFileWriter::RemoveLeftovers(m_folder);
    making.stem = NextStem(now, backups);
    const std::pair<const QString&, const QString&> parts[] = {
        {m_treePath, kTreeExtension}, {m_databasePath, kDatabaseExtension}};
    for (const auto& [current, extension] : parts) {
        if (!QFile::exists(current))
            continue;
        if (std::optional<BackupFailure> failure =
                CopyFile(current, PathOf(making.stem, extension))) {
            // The stem was free: whatever carries it now is this attempt's.
            for (const auto& part : parts)
                QFile::remove(PathOf(making.stem, part.second));
            making.outcome = BackupMade::Failed;
            making.failure = *failure;
            return making;
        }
    }
    return making;
}

// Groups the files by stem, so that a tree and a database of the same stem become one backup,
// whichever is met first. A sequence of 0 or 1 or one with a leading zero does not match, since
// NextStem never gives these.
QList<GenealogyBackup> GenealogyBackups::List() const {
    // The names Make gives, after "NAME-": a stamp, a sequence from 2, the extension.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}-\\d{6})(?:-([2-9]|[1-9]\\d+))?\\.(tre|mdb)$"));
    const QString prefix = m_name + QLatin1Char('-');
    QMap<QString, GenealogyBackup> byStem;
    for (const QFileInfo& entry : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString fileName = entry.fileName();
        if (!fileName.startsWith(prefix))
            continue;
        // The name is compared as plain text above and only the rest goes to the pattern, so
        // characters special to expressions need no escaping in a genealogy's name.
        const QRegularExpressionMatch match =
            pattern.match(QStringView(fileName).mid(prefix.size()));
        if (!match.hasMatch())
            continue;
        // Digits in the right places may still be no date: 20240231-120000 passes the pattern and
        // is dropped here.
        const QDateTime taken = QDateTime::fromString(match.captured(1), kStampFormat);
        if (!taken.isValid())
            continue;
        // Cuts off the dot and the extension, four characters: Li-20240501-101500-2.tre has the
        // stem Li-20240501-101500-2.
        GenealogyBackup& backup = byStem[fileName.chopped(kTreeExtension.size() + 1)];
        backup.stem = fileName.chopped(kTreeExtension.size() + 1);
        backup.taken = taken;
        backup.sequence = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
        (match.captured(3) == kTreeExtension ? backup.treePath : backup.databasePath) =
            entry.filePath();
    }
    QList<GenealogyBackup> backups = byStem.values();
    // The sequence is compared as a number, because as text "-10" would come before "-2". The
    // callers count on the newest being first.
    std::sort(backups.begin(), backups.end(),
              [](const GenealogyBackup& a, const GenealogyBackup& b) {
                  return std::tie(a.taken, a.sequence) > std::tie(b.taken, b.sequence);
              });
    return backups;
}

// The tree is read only to see whether it can be, and is then thrown away. The database need only
// exist; its content is not looked at.
std::optional<GenealogyBackup> GenealogyBackups::NewestReadable() const {
    for (const GenealogyBackup& backup : List()) {
        TreeItemList tree;
        quint32 largestPersonId = 0;
        if (backup.IsComplete() && ReadTreeFile(backup.treePath, tree, largestPersonId).ok())
            return backup;
    }
    return std::nullopt;
}

std::optional<BackupFailure> GenealogyBackups::Rotate(int keep) const {
    const QList<GenealogyBackup> backups = List();
    std::optional<BackupFailure> first;
    // With 12 backups and a keep of 10, those at 10 and 11 go, the two oldest. Zero or a negative
    // keep still spares the one at 0. Incomplete backups count like the others.
    for (qsizetype i = std::max(keep, 1); i < backups.size(); ++i) {
        for (const QString& path : {backups[i].treePath, backups[i].databasePath}) {
            if (path.isEmpty())
                continue;
            std::optional<BackupFailure> failure = RemoveIfPresent(path);
            if (failure && !first)
                first = failure;
        }
    }
    return first;
}

BackupRestoring GenealogyBackups::Restore(const GenealogyBackup& backup,
                                          const QDateTime& now) const {
    BackupRestoring restoring;
    if (!backup.IsComplete()) {
        restoring.outcome = BackupRestored::Incomplete;
        return restoring;
    }
    // Only a failure stops the restore. Unchanged means the current state is already kept, and
    // NothingToBackUp means there is nothing to lose, so a genealogy whose files are gone can be
    // restored. Make removes no finished backup, so the files of the one being restored stay in
    // place.
    if (const BackupMaking prior = Make(now); prior.outcome == BackupMade::Failed) {
        restoring.outcome = BackupRestored::PriorBackupFailed;
        restoring.failure = prior.failure;
        return restoring;
    }
    // The database first: the larger file is the likelier to fail, and the
    // tree then still goes with the database it was saved with.
    const std::pair<const QString&, const QString&> parts[] = {
        {backup.databasePath, m_databasePath}, {backup.treePath, m_treePath}};
    for (const auto& [copy, current] : parts) {
        // A database that cannot be replaced ends the loop before the tree is touched.
        if (std::optional<BackupFailure> failure = CopyFile(copy, current)) {
            restoring.outcome = BackupRestored::ReplaceFailed;
            restoring.failure = *failure;
            return restoring;
        }
    }
    return restoring;
}

std::optional<BackupFailure> GenealogyBackups::MakeFolders() const {
    // The outer folder comes first because mkdir makes one level only. The folder of the tree file
    // itself is not made here and must exist.
    for (const QString& folder : {QFileInfo(m_folder).path(), m_folder}) {
        if (const int sysError = MakeFolder(folder))
            return FailureOf(folder, sysError);
    }
    return std::nullopt;
}

QString GenealogyBackups::NextStem(const QDateTime& now,
                                   const QList<GenealogyBackup>& backups) const {
    const QString stamped = m_name + QLatin1Char('-') + now.toString(kStampFormat);
    // After the last backup of the same second, even when rotation has
    // removed the first ones, so that the names keep the order of making.
    int last = 0;
    // A plain stamp has sequence 1, so the next backup of that second ends in -2. If only -3 is
    // left of a second, the next is -4. When nothing carries the stamp, last stays 0 and the plain
    // stamp is used.
    for (const GenealogyBackup& backup : backups) {
        if (backup.stem == stamped || backup.stem.startsWith(stamped + QLatin1Char('-')))
            last = std::max(last, backup.sequence);
    }
    return last == 0 ? stamped : stamped + QLatin1Char('-') + QString::number(last + 1);
}

QString GenealogyBackups::PathOf(const QString& stem, const QString& extension) const {
    return m_folder + QLatin1Char('/') + stem + QLatin1Char('.') + extension;
}

int BackupKeepSetting() {
    const QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"),
                             QStringLiteral("Keldo"));
    bool isNumber = false;
    // A missing value is no number either and gives the default. Zero and negative numbers are
    // returned as they are; Rotate raises them to 1.
    const int keep = settings.value(QStringLiteral("Backup/Keep")).toInt(&isNumber);
    return isNumber ? keep : kDefaultKeep;
}
