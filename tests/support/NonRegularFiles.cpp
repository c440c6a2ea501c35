/*
 * Makes special files for tests, and reads back the kind and mode of a path. The makers return
 * false when the system refuses, as it does for device nodes without the needed privilege.
 */
#include "NonRegularFiles.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

bool MakeCharacterDevice(const QString& path, unsigned major, unsigned minor) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

bool MakeBlockDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFBLK | 0600, makedev(7, 0)) == 0;
}

bool MakeSocket(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    // The terminating zero needs room too, so a path as long as sun_path is refused.
    if (encoded.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Closing the descriptor leaves the socket's file in place.
    return bound;
}

char FileKind(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a link is reported as 'l' whatever it leads to.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    if (S_ISREG(info.st_mode))
        return 'f';
    if (S_ISDIR(info.st_mode))
        return 'd';
    if (S_ISCHR(info.st_mode))
        return 'c';
    if (S_ISBLK(info.st_mode))
        return 'b';
    if (S_ISFIFO(info.st_mode))
        return 'p';
    if (S_ISSOCK(info.st_mode))
        return 's';
    return S_ISLNK(info.st_mode) ? 'l' : '?';
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    // Unlike FileKind(), this follows links.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    return info.st_mode & 07777;
}

// The umask belongs to the whole process, so other threads are affected as well.
ScopedUmask::ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}

ScopedUmask::~ScopedUmask() {
    ::umask(m_old);
}

FifoReader::FifoReader(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkfifo(encoded.constData(), 0600) != 0)
        return;
    // Non-blocking, the read end opens without a writer; the write end then
    // opens at once, and reads block again until every writer closed.
    m_read = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_read < 0)
        return;
    // Held open so that the thread does not meet the end of the data before the first writer
    // comes.
    m_keepOpen = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
    ::fcntl(m_read, F_SETFL, ::fcntl(m_read, F_GETFL) & ~O_NONBLOCK);
    m_thread = std::thread([this] {
        char buffer[65536];
        ssize_t got = 0;
        while ((got = ::read(m_read, buffer, sizeof buffer)) > 0)
            m_bytes.append(buffer, static_cast<qsizetype>(got));
    });
}

FifoReader::~FifoReader() {
    (void)Finish();
    if (m_read >= 0)
        ::close(m_read);
}

QByteArray FifoReader::Finish() {
    // Closing our own write end lets read() return 0 once the other writers are gone. Only after
    // the join is m_bytes free of the thread; a second call just returns it again.
    if (m_keepOpen >= 0)
        ::close(m_keepOpen);
    m_keepOpen = -1;
    if (m_thread.joinable())
        m_thread.join();
    return m_bytes;
}
