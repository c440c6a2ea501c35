#pragma once

#include <QByteArrayView>

// Owns one POSIX file descriptor and closes it, unchecked, when dropped.
// Callers that must see a close failure take the descriptor back with
// Release() and close it themselves.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    [[nodiscard]] int Get() const { return m_fd; }

    // The descriptor, no longer owned; -1 when none is held.
    [[nodiscard]] int Release();

    // Closes the descriptor held, unchecked, and takes `fd`.
    void Reset(int fd);

    // Writes all of `bytes`, however many calls it takes; 0, or the errno of
    // the write that failed (ENOSPC for a write that took nothing).
    [[nodiscard]] int WriteAll(QByteArrayView bytes) const;

private:
    int m_fd = -1;
};
