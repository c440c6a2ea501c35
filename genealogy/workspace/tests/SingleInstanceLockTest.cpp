/*
 * Checks that a lock file has one holder at a time, within one process and between processes. A
 * lock made from a bare name lives in the runtime folder, while AtPath uses exactly the path it is
 * given. Holder supplies the second process: it forks, waits until the child has tried the lock,
 * and can kill it to show that the lock ends with its owner.
 */
#include "SingleInstanceLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LockFixture : public testing::Test {
protected:
    // Points the runtime folder at a temporary one, so that these tests never meet a lock held by
    // a running program.
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); }
    QTemporaryDir runtime;
};

TEST_F(LockFixture, SecondHolderIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<SingleInstanceLock>(QStringLiteral("keldo.lock"));
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_EQ(first->Path(), runtime.filePath(QStringLiteral("keldo.lock")));
    SingleInstanceLock second(QStringLiteral("keldo.lock"));
    EXPECT_FALSE(second.TryAcquire());
    // Destroying the object is what releases the lock.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

// Another process that takes the lock `makeLock` gives it and holds it
// until it is killed.
class Holder {
public:
    // makeLock runs in the child, after the fork, so the parent never owns a copy of the lock. The
    // parent then blocks on the pipe until the child reports '1' or '0', so Holds() is settled
    // when the constructor returns.
    template <typename MakeLock> explicit Holder(MakeLock makeLock) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) { // holds the lock, tells the parent, and is killed
            SingleInstanceLock held = makeLock();
            const char ok = held.TryAcquire() ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        char ok = 0;
        m_holds = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~Holder() { Kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Holds() const { return m_holds; }
    // Waiting for the child after the signal matters: once this returns the process is gone, and a
    // test may try the lock straight away. Setting m_pid to -1 makes the destructor's later call
    // do nothing.
    void Kill() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

TEST_F(LockFixture, ADeadHolderLeavesNoLock) {
    Holder holder([] { return SingleInstanceLock(QStringLiteral("keldo.lock")); });
    ASSERT_TRUE(holder.Holds());
    SingleInstanceLock mine(QStringLiteral("keldo.lock"));
    EXPECT_FALSE(mine.TryAcquire());
    holder.Kill();
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(LockFixture, ALockAtAFullPathIsThatFileAlone) {
    QTemporaryDir workspace;
    const QString path = workspace.filePath(QStringLiteral("keldo.lock"));
    SingleInstanceLock second = SingleInstanceLock::AtPath(path);
    {
        // The inner block ends the first holder, after which the second can take the lock.
        SingleInstanceLock first = SingleInstanceLock::AtPath(path);
        EXPECT_EQ(first.Path(), path);
        ASSERT_EQ(first.Acquire(), SingleInstanceLock::Outcome::Acquired);
        EXPECT_EQ(first.Acquire(), SingleInstanceLock::Outcome::Acquired); // held already
        SingleInstanceLock runtimeLock(QStringLiteral("keldo.lock")); // another file, same name
        EXPECT_TRUE(runtimeLock.TryAcquire());
        EXPECT_EQ(second.Acquire(), SingleInstanceLock::Outcome::HeldElsewhere);
        EXPECT_FALSE(second.IsHeld());
    }
    EXPECT_EQ(second.Acquire(), SingleInstanceLock::Outcome::Acquired);
    EXPECT_TRUE(second.IsHeld());
}

// A missing folder must be told apart from a lock held by another. Acquire gives NoLockFile, while
// TryAcquire can only say false.
TEST_F(LockFixture, ALockFileThatCannotBeMadeIsNoHolder) {
    SingleInstanceLock lock =
        SingleInstanceLock::AtPath(runtime.filePath(QStringLiteral("no/such/keldo.lock")));
    EXPECT_EQ(lock.Acquire(), SingleInstanceLock::Outcome::NoLockFile);
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(LockFixture, AnotherProcessHoldsAFullPathLockUntilItDies) {
    QTemporaryDir workspace;
    const QString path = workspace.filePath(QStringLiteral("keldo.lock"));
    Holder holder([&path] { return SingleInstanceLock::AtPath(path); });
    ASSERT_TRUE(holder.Holds());
    SingleInstanceLock mine = SingleInstanceLock::AtPath(path);
    EXPECT_EQ(mine.Acquire(), SingleInstanceLock::Outcome::HeldElsewhere);
    holder.Kill();
    EXPECT_EQ(mine.Acquire(), SingleInstanceLock::Outcome::Acquired);
}

} // namespace
