/*
 * Holds an flock on a file for as long as the descriptor in m_fd stays open.
 */
#include "SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : m_path(QDir(RuntimeFolder()).filePath(name)) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock; the file stays for the next start
}

bool SingleInstanceLock::TryAcquire() {
    // A second open would be refused by this object's own lock.
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    // O_CLOEXEC keeps started programs from inheriting the descriptor and holding the lock after
    // this one ends.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB fails at once instead of waiting for the holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}
