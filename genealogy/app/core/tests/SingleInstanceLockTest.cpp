/*
 * Checks that a lock name has one holder at a time, first with two objects in one process and then
 * across a fork, where the holder is killed without any cleanup.
 */
#include "SingleInstanceLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class LockFixture : public testing::Test {
protected:
    // Set before a lock is made, so the lock file lands in this test's own folder.
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); }
    QTemporaryDir runtime;
};

TEST_F(LockFixture, SecondHolderIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<SingleInstanceLock>(QStringLiteral("keldo.lock"));
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_EQ(first->Path(), runtime.filePath(QStringLiteral("keldo.lock")));
    SingleInstanceLock second(QStringLiteral("keldo.lock"));
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(LockFixture, ADeadHolderLeavesNoLock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never returns into the test framework: it waits in pause() until the kill.
    if (child == 0) { // holds the lock, tells the parent, and is killed
        SingleInstanceLock held(QStringLiteral("keldo.lock"));
        const char ok = held.TryAcquire() ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried the lock, so the refusal below is no race.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    SingleInstanceLock mine(QStringLiteral("keldo.lock"));
    EXPECT_FALSE(mine.TryAcquire());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Tried only after waitpid, when the child has surely ended.
    EXPECT_TRUE(mine.TryAcquire());
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
