#pragma once

#include <QString>

// The single-instance rule: an exclusive flock on a lock file, by default
// in the user's runtime folder ($XDG_RUNTIME_DIR, else Qt's runtime
// location).  The kernel drops the lock when the holder ends in any way, so
// a crashed copy never blocks the next start.
class SingleInstanceLock {
public:
    // What an attempt to take the lock met.
    enum class Outcome {
        Acquired,      // this object holds the lock
        HeldElsewhere, // another process, or another lock object, holds it
        NoLockFile,    // the lock file cannot be opened or made
    };

    // `name` is the lock file's name inside the runtime folder.
    explicit SingleInstanceLock(const QString& name);
    // The lock file at the full path `path`; its folder must exist.
    [[nodiscard]] static SingleInstanceLock AtPath(const QString& path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Acquired at once while this object holds the lock already.
    [[nodiscard]] Outcome Acquire();
    // True when this object holds the lock (Acquire gave Acquired).
    [[nodiscard]] bool TryAcquire() { return Acquire() == Outcome::Acquired; }
    bool IsHeld() const { return m_fd >= 0; }
    QString Path() const { return m_path; }

private:
    struct FullPath {};
    SingleInstanceLock(FullPath tag, const QString& path);

    QString m_path;
    int m_fd = -1;
};
