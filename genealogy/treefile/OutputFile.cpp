#include "OutputFile.h"

#include "WholeWrite.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsStream(mode_t mode) {
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

} // namespace

OutputFile::OutputFile(const QString& path)
    : m_path(path), m_replacing(path, NewFileAccess::Umask) {}

TreeFileStatus OutputFile::Replace(const QString& path, QByteArrayView bytes) {
    OutputFile output(path);
    return WriteWhole(output, bytes);
}

TreeFileStatus OutputFile::Open() {
    struct stat info {};
    m_streams = ::stat(QFile::encodeName(m_path).constData(), &info) == 0 && IsStream(info.st_mode);
    return m_streams ? OpenStream() : m_replacing.Open();
}

TreeFileStatus OutputFile::OpenStream() {
    // A FIFO's open waits for its reader, as a shell's redirection does.
    m_stream.Reset(::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!m_stream.IsOpen())
        return TreeFileStatus::Failure(TTE_OPEN, errno);
    // The path may name something else by now; a regular file opened here
    // would be overwritten in place, so only a device or a FIFO is kept.
    struct stat info {};
    if (::fstat(m_stream.Get(), &info) != 0)
        return TreeFileStatus::Failure(TTE_OPEN, errno);
    if (!IsStream(info.st_mode)) {
        m_stream.Reset(-1);
        return TreeFileStatus::Failure(TTE_NOT_A_FILE);
    }
    return TreeFileStatus::Ok();
}

TreeFileStatus OutputFile::Write(QByteArrayView bytes) {
    if (!m_streams)
        return m_replacing.Write(bytes);
    if (const int sysError = m_stream.WriteAll(bytes)) {
        m_stream.Reset(-1);
        return TreeFileStatus::Failure(TTE_WRITE, sysError);
    }
    return TreeFileStatus::Ok();
}

TreeFileStatus OutputFile::Commit() {
    if (!m_streams)
        return m_replacing.Commit();
    if (!m_stream.IsOpen())
        return TreeFileStatus::Failure(TTE_WRITE, EBADF);
    if (::close(m_stream.Release()) != 0)
        return TreeFileStatus::Failure(TTE_CLOSE, errno);
    return TreeFileStatus::Ok();
}
