#pragma once

#include <QString>

// The single-instance rule: an exclusive flock on a lock file in the
// user's runtime folder ($XDG_RUNTIME_DIR, else Qt's runtime location).
// The kernel drops the lock when the holder ends in any way, so a crashed
// copy never blocks the next start.
class SingleInstanceLock {
public:
    // `name` is the lock file's name inside the runtime folder.
    explicit SingleInstanceLock(const QString& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object holds the lock; false when another process (or
    // another lock object) holds it, or the lock file cannot be made.
    [[nodiscard]] bool TryAcquire();
    bool IsHeld() const { return m_fd >= 0; }
    QString Path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};
