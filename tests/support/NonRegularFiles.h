#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <thread>

// What stands at a path that is no regular file, made in a test's folder.
// The makers return false where the user may not make it (devices need
// root); a test then skips that case.

// A character device of the numbers given: 1, 3 is /dev/null, 1, 7 /dev/full.
[[nodiscard]] bool MakeCharacterDevice(const QString& path, unsigned major, unsigned minor);
// A block device, the first loop device's numbers; never opened by the tests.
[[nodiscard]] bool MakeBlockDevice(const QString& path);
// A bound Unix socket, its descriptor closed: the socket file stays.
[[nodiscard]] bool MakeSocket(const QString& path);

// The kind of what is at `path`, a symbolic link not followed: 'f' a
// regular file, 'd' a folder, 'c' and 'b' devices, 'p' a FIFO, 's' a
// socket, 'l' a link; 0 when there is nothing.
[[nodiscard]] char FileKind(const QString& path);

// The permission bits of what `path` names, a link followed; 07777 when
// there is nothing.
[[nodiscard]] mode_t ModeOf(const QString& path);

// Sets the umask for one test and restores it.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

// A FIFO at `path` and everything others write into it.  Both ends are
// held open from the start, so writers never wait and Finish never hangs,
// even when nobody wrote.
class FifoReader {
public:
    explicit FifoReader(const QString& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_read >= 0 && m_keepOpen >= 0; }
    // Closes this reader's own write end and gives what the others wrote,
    // once they closed theirs.
    [[nodiscard]] QByteArray Finish();

private:
    int m_read = -1;
    int m_keepOpen = -1;
    QByteArray m_bytes;
    std::thread m_thread;
};
