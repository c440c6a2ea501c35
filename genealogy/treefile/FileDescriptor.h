#pragma once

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

private:
    int m_fd = -1;
};
