/*
 * Takes an exclusive lock on a file and holds it for as long as the object keeps the descriptor
 * open. Both ways of construction only settle the path; nothing is opened until Acquire.
 */
#include "SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString RuntimeFolder() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : SingleInstanceLock(FullPath{}, QDir(RuntimeFolder()).filePath(name)) {}

SingleInstanceLock::SingleInstanceLock(FullPath /*tag*/, const QString& path) : m_path(path) {}

SingleInstanceLock SingleInstanceLock::AtPath(const QString& path) {
    return SingleInstanceLock(FullPath{}, path);
}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock; the file stays for the next start
}

SingleInstanceLock::Outcome SingleInstanceLock::Acquire() {
    // A second open would make a new file description, whose flock conflicts with this object's
    // own lock and would report HeldElsewhere.
    if (m_fd >= 0)
        return Outcome::Acquired;
    const QByteArray path = QFile::encodeName(m_path);
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor and holding
    // the lock on.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Outcome::NoLockFile;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::NoLockFile;
    }
    m_fd = fd;
    return Outcome::Acquired;
}
