#include "WorkspaceLock.h"

#include "AtomicFileWriter.h"
#include "GenealogyStaging.h"
#include "Workspace.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <tuple>

namespace {

// A person database is made under its name plus ".XXXXXX" (mkstemp's six
// letters or digits) and renamed when whole; one cut off leaves that file,
// and perhaps its journal, behind.  No genealogy's own file has such a name:
// those end with .tre, .mdb or .mdb-journal.
bool IsDatabaseTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.mdb\\.[A-Za-z0-9]{6}(-journal)?$"));
    return pattern.match(fileName).hasMatch();
}

void RemoveDatabaseTemporaries(const QString& dataFolder) {
    QDirIterator entries(dataFolder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isFile() && !entry.isSymLink() && IsDatabaseTemporaryName(entry.fileName()))
            QFile::remove(entry.filePath());
    }
}

} // namespace

WorkspaceLock::WorkspaceLock(const QString& workspace)
    : m_workspace(workspace), m_lock(SingleInstanceLock::AtPath(PathIn(workspace))) {}

SingleInstanceLock::Outcome WorkspaceLock::Acquire() {
    const bool heldBefore = m_lock.IsHeld();
    // Where they cannot be made, the lock file cannot either, and says so.
    std::ignore = MakeWorkspaceFolders(m_workspace);
    const SingleInstanceLock::Outcome outcome = m_lock.Acquire();
    if (outcome != SingleInstanceLock::Outcome::Acquired || heldBefore)
        return outcome;
    const QString data = DataFolder(m_workspace);
    for (const QString& folder : {data, ConfigFolder(m_workspace)})
        AtomicFileWriter::RemoveLeftovers(folder);
    GenealogyStaging::RemoveLeftovers(data);
    RemoveDatabaseTemporaries(data);
    return outcome;
}

QString WorkspaceLock::PathIn(const QString& workspace) {
    return ConfigFolder(workspace) + QStringLiteral("/keldo.lock");
}
