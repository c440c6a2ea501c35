#include "GenealogyStaging.h"

#include "Workspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".keldo-new-"; // and mkdtemp's XXXXXX
constexpr char kDatabaseName[] = "/database.mdb";

// Gives `from` the name `to` unless something has that name already.  File
// systems that cannot rename without replacing (EINVAL) get a hard link
// and the old name removed, which cannot replace either.
int MoveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL)
        return errno;
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

// Makes the names just given survive a power cut, not only the bytes.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// The staging's tree file when it holds that alone and its database stands
// in the data folder with no tree beside it: the placing was cut between
// its two moves.  Empty otherwise.
QString TreeLeftUnplaced(const QString& staging, const QString& dataFolder) {
    const QStringList entries = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot);
    if (entries.size() != 1 || !entries.front().endsWith(QLatin1String(".tre")))
        return {};
    QString treePath = dataFolder + QLatin1Char('/') + entries.front();
    const QFileInfo database(DatabasePathOf(treePath));
    if (!database.isFile() || database.isSymLink() || QFileInfo::exists(treePath))
        return {};
    return treePath;
}

} // namespace

GenealogyStaging::GenealogyStaging(const QString& dataFolder) : m_dataFolder(dataFolder) {}

GenealogyStaging::~GenealogyStaging() {
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

int GenealogyStaging::Open() {
    QByteArray pattern =
        QFile::encodeName(m_dataFolder + QLatin1Char('/') + QLatin1String(kPrefix)) + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) // 0700
        return errno;
    m_folder = QFile::decodeName(pattern);
    return 0;
}

QString GenealogyStaging::TreePath(const QString& treePath) const {
    return m_folder + QLatin1Char('/') + FileNameOf(treePath);
}

QString GenealogyStaging::DatabasePath() const {
    return m_folder + QLatin1String(kDatabaseName);
}

int GenealogyStaging::Place(const QString& treePath) {
    const QString databasePath = DatabasePathOf(treePath);
    const bool withDatabase = QFileInfo::exists(DatabasePath());
    if (withDatabase)
        if (const int error = MoveWithoutReplacing(DatabasePath(), databasePath))
            return error;
    if (const int error = MoveWithoutReplacing(TreePath(treePath), treePath)) {
        if (withDatabase)
            QFile::remove(databasePath);
        return error;
    }
    SyncFolder(m_dataFolder);
    QDir(m_folder).removeRecursively();
    m_folder.clear();
    return 0;
}

bool GenealogyStaging::IsStagingName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\.keldo-new-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

int GenealogyStaging::RemoveLeftovers(const QString& dataFolder) {
    int cleared = 0;
    QDirIterator entries(dataFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink() || !IsStagingName(entry.fileName()))
            continue;
        if (const QString treePath = TreeLeftUnplaced(entry.filePath(), dataFolder);
            !treePath.isEmpty())
            std::ignore = MoveWithoutReplacing(
                entry.filePath() + QLatin1Char('/') + FileNameOf(treePath), treePath);
        if (QDir(entry.filePath()).removeRecursively())
            ++cleared;
    }
    if (cleared > 0)
        SyncFolder(dataFolder);
    return cleared;
}
