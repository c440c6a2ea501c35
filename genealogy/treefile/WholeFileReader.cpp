#include "WholeFileReader.h"

#include "FileDescriptor.h"
#include "MemoryGuard.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunkBytes = qsizetype{64} * 1024;

// Appends everything that is left to read from the regular file `fd`.
TreeFileStatus ReadToEnd(int fd, QByteArray& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return TreeFileStatus::Failure(TTE_READ, errno);
    if (S_ISDIR(info.st_mode))
        return TreeFileStatus::Failure(TTE_READ, EISDIR);
    // A named pipe or a device would block the program or never end.
    if (!S_ISREG(info.st_mode))
        return TreeFileStatus::Failure(TTE_OPEN, EINVAL);
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    for (;;) {
        const qsizetype used = bytes.size();
        bytes.resize(used + kChunkBytes);
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<size_t>(kChunkBytes));
        bytes.resize(used + (got > 0 ? got : 0));
        if (got == 0)
            return TreeFileStatus::Ok();
        if (got < 0 && errno != EINTR)
            return TreeFileStatus::Failure(TTE_READ, errno);
    }
}

} // namespace

TreeFileStatus ReadWholeFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    // Without O_NONBLOCK, opening a named pipe waits for a writer for ever.
    FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen())
        return TreeFileStatus::Failure(TTE_OPEN, errno);
    TreeFileStatus status = CatchNoMemory([&] { return ReadToEnd(file.Get(), bytes); });
    if (!status.ok()) {
        bytes.clear();
        return status;
    }
    if (::close(file.Release()) != 0) {
        bytes.clear();
        return TreeFileStatus::Failure(TTE_CLOSE, errno);
    }
    return TreeFileStatus::Ok();
}
