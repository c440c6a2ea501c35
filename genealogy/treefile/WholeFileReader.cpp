#include "WholeFileReader.h"

#include "FileDescriptor.h"
#include "MemoryGuard.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

// Appends everything that is left to read from `fd`.
TreeFileStatus ReadToEnd(int fd, QByteArray& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<qsizetype>(info.st_size));
    for (;;) {
        const qsizetype used = bytes.size();
        bytes.resize(used + kChunkBytes);
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<size_t>(kChunkBytes));
        bytes.resize(used + (got > 0 ? got : 0));
        if (got == 0)
            return {};
        if (got < 0 && errno != EINTR)
            return TreeFileFailure{TTE_READ, errno};
    }
}

} // namespace

TreeFileStatus ReadWholeFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        return TreeFileFailure{TTE_OPEN, errno};
    TreeFileStatus failure = CatchNoMemory([&] { return ReadToEnd(file.Get(), bytes); });
    if (failure) {
        bytes.clear();
        return failure;
    }
    if (::close(file.Release()) != 0) {
        bytes.clear();
        return TreeFileFailure{TTE_CLOSE, errno};
    }
    return {};
}
