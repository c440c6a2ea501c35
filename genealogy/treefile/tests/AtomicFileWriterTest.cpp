/*
 * Exercises AtomicFileWriter on a real file system: what ends up in the target, with which
 * permission bits, and whether a failure leaves the old file whole and no temporary file beside
 * it. Each test has a temporary folder of its own and mostly compares contents, mode and the
 * folder's entries. A file size limit, a full disk and a read-only disk would disturb the test
 * process itself, so a forked child sets them up, runs the writer and sends the outcome back
 * through a pipe. Tests whose conditions the machine or user cannot offer are skipped.
 */
#include "AtomicFileWriter.h"

#include "NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOldContents = "the genealogy as it was\n";

class AtomicFileWriterTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    void WriteOld(const QString& path, mode_t mode = 0644) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOldContents);
        file.close();
        // chmod is not cut by the umask, so a test running under umask 077 can still have an old
        // file with mode 0666.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    // Hidden is needed to see temporary files, whose names begin with a dot, and System to see
    // FIFOs, sockets and devices; without them a leftover would go unnoticed.
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir dir;
};

QByteArray Contents(const QString& path) {
    QFile file(path);
    // The marker keeps a missing file from passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What a forked child reports: its failure, if any, or that it could not
// set up its conditions.
struct ChildResult {
    // False until the child says otherwise, so a child that dies early never looks like one that
    // ran its work.
    bool setUp = false;
    bool failed = false;
    int error = 0;
    int sysError = 0;
};

// Runs `work` in a forked child, so limits and mounts stay there.  `setUp`
// runs first; false means the conditions cannot be had on this machine.
ChildResult InChild(const std::function<bool()>& setUp,
                    const std::function<TreeFileStatus()>& work) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ChildResult result;
        result.setUp = setUp();
        if (result.setUp) {
            // A gtest check that fails in the child is recorded only in the child's copy of the
            // test state. What the parent must know therefore has to travel in the returned
            // status.
            const TreeFileStatus status = work();
            result.failed = !status.ok();
            result.error = status.ok() ? 0 : status.error();
            result.sysError = status.ok() ? 0 : status.sysError();
        }
        // The struct crosses the pipe as raw bytes, so its fields must stay plain values. The
        // child then leaves through _exit; if it returned instead, it would run on through the
        // rest of the test and remove the temporary folder it shares with the parent.
        const ssize_t written = ::write(pipeFds[1], &result, sizeof result);
        ::_exit(written == sizeof result ? 0 : 1);
    }
    ::close(pipeFds[1]);
    ChildResult result;
    // The parent has closed its own write end, so a child that dies without reporting makes this
    // read return 0 and fail the check; with that end open the read would wait for ever.
    EXPECT_EQ(::read(pipeFds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return result;
}

bool WriteProcFile(const char* path, const QByteArray& text) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Enters a user namespace in which the caller keeps its own ids but may mount.
bool EnterUserNamespace() {
    // The ids are read before unshare, since inside a new user namespace without a mapping they
    // would show as the overflow id.
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray gid = QByteArray::number(::getegid());
    // The order is fixed: a process without privileges may write gid_map only after setgroups has
    // been denied. Each map line gives the inner id, the outer id and a length, so user 1000
    // writes "1000 1000 1".
    return ::unshare(CLONE_NEWUSER) == 0 && WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") &&
           WriteProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1");
}

// A private tmpfs with `options` over `folder`, in the child's own mount
// namespace (and user namespace when not root).
bool MountScratch(const QString& folder, const char* options) {
    // The user namespace must come first, as it grants the right to make a mount namespace that an
    // ordinary user lacks.
    if (::geteuid() != 0 && !EnterUserNamespace())
        return false;
    if (::unshare(CLONE_NEWNS) != 0)
        return false;
    // Where mounts are shared between namespaces, the tmpfs could otherwise spread out of the
    // child and cover the folder for the parent too.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) == 0;
}

// Every name of a clan is in its files: a new one used to be readable by
// every user the umask let in (0644 under the usual 022).
TEST_F(AtomicFileWriterTest, CreatesANewFileForItsOwnerOnly) {
    // Under umask 022 a file created with 0666 would get 0644, and under 0 it would keep 0666.
    // Getting 0600 both times shows that the writer asks for that mode itself.
    for (mode_t umask : {mode_t{022}, mode_t{0}}) {
        ScopedUmask mask(umask);
        const QString path = Path(QStringLiteral("张氏.tre"));
        // The second round must create the file anew, because a replaced file keeps its old mode.
        QFile::remove(path);
        ASSERT_TRUE(AtomicFileWriter::Replace(path, "new contents").ok());
        EXPECT_EQ(Contents(path), "new contents");
        EXPECT_EQ(ModeOf(path), 0600u) << umask;
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("张氏.tre")});
    }
}

TEST_F(AtomicFileWriterTest, KeepsThePermissionBitsOfTheFileItReplaces) {
    // This umask would cut all three modes to 0600 if the writer relied on the creation mode
    // alone, so the old bits must be set explicitly.
    ScopedUmask mask(077);
    for (mode_t mode : {0604, 0640, 0666}) {
        const QString path = Path(QStringLiteral("a.tre"));
        WriteOld(path, mode);
        ASSERT_TRUE(AtomicFileWriter::Replace(path, "new").ok());
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(ModeOf(path), mode);
    }
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("a.tre")});
}

TEST_F(AtomicFileWriterTest, LeftoversAreOnlyItsOwnRegularTemporaryFiles) {
    WriteOld(Path(QStringLiteral(".keldo-aB3xyz")));
    WriteOld(Path(QStringLiteral("a.tre")));
    WriteOld(Path(QStringLiteral(".keldo-abc")));    // too short for a name it gives
    WriteOld(Path(QStringLiteral(".keldo-ab-xyz"))); // a character it never uses
    // The folder and the link below have names of the right shape, six letters or digits after the
    // prefix, so only their kind spares them.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".keldo-folder")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("a.tre")), Path(QStringLiteral(".keldo-Link12"))));
    EXPECT_EQ(AtomicFileWriter::RemoveLeftovers(dir.path()), 1);
    QStringList left = Entries();
    // The expected list is in code unit order, 'L' before 'a' and '-' before 'c', so the entries
    // are put in that order too.
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral(".keldo-Link12"), QStringLiteral(".keldo-ab-xyz"),
                                 QStringLiteral(".keldo-abc"), QStringLiteral(".keldo-folder"),
                                 QStringLiteral("a.tre")}));
}

TEST_F(AtomicFileWriterTest, EmptyContentsGiveAZeroByteFile) {
    const QString path = Path(QStringLiteral("a.tre"));
    WriteOld(path);
    ASSERT_TRUE(AtomicFileWriter::Replace(path, QByteArray()).ok());
    // Checked apart from the size, because QFileInfo also gives 0 for a file that does not exist.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(AtomicFileWriterTest, TemporaryNameFitsBesideTheLongestFileName) {
    // 251 + 4 makes 255 bytes, the usual limit for a name on Linux, so a temporary name built by
    // lengthening the target's would be refused. The second Replace covers the same name with an
    // old file in place.
    const QString path = Path(QString(251, QLatin1Char('n')) + QStringLiteral(".tre"));
    ASSERT_TRUE(AtomicFileWriter::Replace(path, "x").ok());
    ASSERT_TRUE(AtomicFileWriter::Replace(path, "y").ok());
    EXPECT_EQ(Contents(path), "y");
}

TEST_F(AtomicFileWriterTest, FollowsASymbolicLinkAndKeepsIt) {
    const QString real = Path(QStringLiteral("real.tre"));
    const QString link = Path(QStringLiteral("link.tre"));
    WriteOld(real, 0640);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(AtomicFileWriter::Replace(link, "new").ok());
    // Renaming over the link itself would turn it into a regular file and leave real.tre with its
    // old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Contents(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);
}

TEST_F(AtomicFileWriterTest, RefusesWhatItCannotReplace) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tre")));
    WriteOld(Path(QStringLiteral("plain")));
    const struct {
        const char* what;
        QString path;
        int sysError;
    } cases[] = {
        {"a missing folder", Path(QStringLiteral("missing/a.tre")), ENOENT},
        {"a folder in place of the file", Path(QStringLiteral("folder.tre")), EISDIR},
        {"a file in place of the folder", Path(QStringLiteral("plain/a.tre")), ENOTDIR},
    };
    for (const auto& c : cases) {
        TreeFileStatus failure = AtomicFileWriter::Replace(c.path, "new");
        ASSERT_FALSE(failure.ok()) << c.what;
        EXPECT_EQ(failure.error(), TTE_OPEN) << c.what;
        EXPECT_EQ(failure.sysError(), c.sysError) << c.what;
    }
    EXPECT_EQ(Contents(Path(QStringLiteral("plain"))), kOldContents);
    // Neither a temporary file nor the missing folder has been made along the way.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("folder.tre"), QStringLiteral("plain")}));
}

// A workspace file is only ever a regular file: what else stands in its
// place is left as it is, a device or a FIFO too.
TEST_F(AtomicFileWriterTest, NeverRenamesOverWhatIsNoRegularFile) {
    const bool device = MakeCharacterDevice(Path(QStringLiteral("null.tre")), 1, 3);
    ASSERT_TRUE(MakeSocket(Path(QStringLiteral("socket.tre"))));
    FifoReader fifo(Path(QStringLiteral("fifo.tre")));
    ASSERT_TRUE(fifo.IsOpen());
    const struct {
        const char* name;
        char kind;
    } cases[] = {{"null.tre", 'c'}, {"socket.tre", 's'}, {"fifo.tre", 'p'}};
    for (const auto& c : cases) {
        const QString path = Path(QString::fromUtf8(c.name));
        if (c.kind == 'c' && !device)
            continue; // only root may make a device
        TreeFileStatus failure = AtomicFileWriter::Replace(path, "new");
        ASSERT_FALSE(failure.ok()) << c.name;
        EXPECT_EQ(failure.error(), TTE_NOT_A_FILE) << c.name;
        EXPECT_EQ(FileKind(path), c.kind) << c.name;
    }
    // A reader was waiting on the FIFO, so the refusal does not come from a lack of one, and the
    // empty result shows that no byte was sent into it.
    EXPECT_EQ(fifo.Finish(), QByteArray());
    // The socket and the FIFO, plus the device if it could be made: no temporary file is left.
    EXPECT_EQ(Entries().size(), device ? 3 : 2);
}

TEST_F(AtomicFileWriterTest, ANewFileFollowsTheUmaskWhenAsked) {
    for (mode_t umask : {mode_t{022}, mode_t{027}}) {
        ScopedUmask mask(umask);
        // A name for each umask, since the second round would otherwise replace the first file and
        // keep its mode. 0666 becomes 0644 under 022 and 0640 under 027.
        const QString path = Path(umask == 022 ? QStringLiteral("a.csv") : QStringLiteral("b.csv"));
        ASSERT_TRUE(AtomicFileWriter::Replace(path, "new", NewFileAccess::Umask).ok()) << umask;
        EXPECT_EQ(ModeOf(path), 0666u & ~umask) << umask;
    }
}

TEST_F(AtomicFileWriterTest, AWriterDroppedBeforeCommitLeavesTheOldFile) {
    const QString path = Path(QStringLiteral("a.tre"));
    WriteOld(path);
    {
        // The inner block ends the writer's life without a Commit, so its destructor has to clear
        // away the temporary file.
        AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open().ok());
        ASSERT_TRUE(writer.Write("half of the new").ok());
        EXPECT_EQ(Entries().size(), 2); // the temporary file beside it
    }
    EXPECT_EQ(Contents(path), kOldContents);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("a.tre")});
}

TEST_F(AtomicFileWriterTest, AWriteCutShortByTheFileSizeLimitKeepsTheOldFile) {
    const QString path = Path(QStringLiteral("a.tre"));
    WriteOld(path);
    const QByteArray big(qsizetype{256} * 1024, 'x');
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default; with the signal
    // ignored, write fails with EFBIG instead. The 256 KiB image exceeds the 64 KiB limit, so the
    // failure can come after part of it is written. The hard limit is lowered too, and an ordinary
    // process cannot raise that again, hence the child.
    ChildResult result = InChild(
        [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t{64} * 1024, rlim_t{64} * 1024};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        [&] { return AtomicFileWriter::Replace(path, big); });
    // A process may always lower its own limits, so a failed setup is an error here and not a
    // reason to skip.
    ASSERT_TRUE(result.setUp);
    ASSERT_TRUE(result.failed);
    EXPECT_EQ(result.error, TTE_WRITE);
    EXPECT_EQ(result.sysError, EFBIG);
    EXPECT_EQ(Contents(path), kOldContents);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("a.tre")});
}

TEST_F(AtomicFileWriterTest, AFullDiskKeepsTheOldFile) {
    const QString path = Path(QStringLiteral("a.tre"));
    QStringList left;
    QByteArray contents;
    ChildResult result = InChild(
        [&] { return MountScratch(dir.path(), "size=64k"); },
        [&]() -> TreeFileStatus {
            // Written after the mount, because the tmpfs hides whatever the folder held before.
            // The old file fits in its 64 KiB, the new image of 1 MiB does not.
            WriteOld(path);
            TreeFileStatus failure =
                AtomicFileWriter::Replace(path, QByteArray(qsizetype{1024} * 1024, 'x'));
            // The scratch disk vanishes with the child: report what it holds.
            if (Contents(path) != kOldContents || Entries() != QStringList{QStringLiteral("a.tre")})
                return TreeFileStatus::Failure(TTE_CLOSE, -1);
            return failure;
        });
    if (!result.setUp)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    ASSERT_TRUE(result.failed);
    EXPECT_EQ(result.sysError, ENOSPC) << "-1: the old file or the folder was changed";
    EXPECT_EQ(result.error, TTE_WRITE);
}

TEST_F(AtomicFileWriterTest, AReadOnlyFolderKeepsTheOldFile) {
    const QString path = Path(QStringLiteral("a.tre"));
    ChildResult result = InChild(
        [&] { return MountScratch(dir.path(), "size=64k"); },
        [&]() -> TreeFileStatus {
            WriteOld(path);
            const QByteArray folder = QFile::encodeName(dir.path());
            // The remount has to follow WriteOld, as a read-only disk would not take the old file
            // either. If it fails, TTE_READ reaches the parent, where the check for TTE_OPEN turns
            // it down.
            if (::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return TreeFileStatus::Failure(TTE_READ, errno); // not the writer's failure
            TreeFileStatus failure = AtomicFileWriter::Replace(path, "new");
            if (Contents(path) != kOldContents || Entries() != QStringList{QStringLiteral("a.tre")})
                return TreeFileStatus::Failure(TTE_CLOSE, -1);
            return failure;
        });
    if (!result.setUp)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    ASSERT_TRUE(result.failed);
    // The writer fails while opening, before it writes a byte, unlike on the full disk, where the
    // failure is TTE_WRITE.
    EXPECT_EQ(result.error, TTE_OPEN);
    EXPECT_EQ(result.sysError, EROFS);
}

TEST_F(AtomicFileWriterTest, AFileTheUserMayNotWriteIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    const QString path = Path(QStringLiteral("a.tre"));
    WriteOld(path, 0444);
    // A rename asks for write permission on the folder, not on the file it replaces, so it would
    // succeed here. The writer has to test the old file's own permission to refuse with EACCES.
    TreeFileStatus failure = AtomicFileWriter::Replace(path, "new");
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), TTE_OPEN);
    EXPECT_EQ(failure.sysError(), EACCES);
    EXPECT_EQ(Contents(path), kOldContents);
}

} // namespace
