/*
 * Checks how OutputFile puts bytes at a path, depending on what already stands there. A regular
 * file appears or changes as a whole, a FIFO or character device is written into as it is, and
 * sockets, block devices and folders are refused. The tests work in a temporary directory of their
 * own and afterwards look at the kind of target, its mode bits and the directory's entries.
 */
#include "OutputFile.h"

#include "NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QByteArray kTable = "张三,,\n,李四,\n";

class OutputFileTest : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList Entries() const {
        // Hidden and System are needed to list dot files, FIFOs, sockets and devices; without them
        // a leftover could go unseen.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }
    QTemporaryDir dir;
};

TEST_F(OutputFileTest, AFifoIsWrittenIntoAndStaysAFifo) {
    const QString path = Path("out.csv");
    // The reader comes before the write, because opening a FIFO for writing without one blocks or
    // fails.
    FifoReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_TRUE(OutputFile::Replace(path, kTable).ok());
    EXPECT_EQ(reader.Finish(), kTable);
    EXPECT_EQ(FileKind(path), 'p');
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("out.csv")});
}

// Devices stand where the tests may make them: root's alone.
TEST_F(OutputFileTest, EveryKindOfTargetIsWrittenIntoOrRefusedButNeverReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const bool devices = MakeCharacterDevice(Path("null"), 1, 3) &&
                         MakeCharacterDevice(Path("full"), 1, 7) && MakeBlockDevice(Path("disk"));
    ASSERT_TRUE(MakeSocket(Path("socket")));
    const struct {
        const char* name;
        char kind;
        bool ok;
        // Compared only when ok is false, so the value in the "null" row has no effect.
        TREE_TYPE_ERROR error;
        int sysError;
        bool needsRoot;
    } cases[] = {
        {"null", 'c', true, TTE_NO_MEMORY, 0, true},
        {"full", 'c', false, TTE_WRITE, ENOSPC, true},
        {"disk", 'b', false, TTE_NOT_A_FILE, 0, true},
        {"socket", 's', false, TTE_NOT_A_FILE, 0, false},
        {"folder", 'd', false, TTE_OPEN, EISDIR, false},
    };
    for (const auto& c : cases) {
        if (c.needsRoot && !devices)
            continue;
        const TreeFileStatus status = OutputFile::Replace(Path(c.name), kTable);
        EXPECT_EQ(status.ok(), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(status.error(), c.error) << c.name;
            EXPECT_EQ(status.sysError(), c.sysError) << c.name;
        }
        EXPECT_EQ(FileKind(Path(c.name)), c.kind) << c.name;
    }
    // Five entries are the three devices, the socket and the folder; a larger number would mean
    // that something was left beside them.
    EXPECT_EQ(Entries().size(), devices ? 5 : 2) << Entries().join(QLatin1Char(' ')).toStdString();
}

TEST_F(OutputFileTest, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsBits) {
    for (mode_t umask : {mode_t{022}, mode_t{027}}) {
        ScopedUmask mask(umask);
        const QString path = Path(umask == 022 ? "a.csv" : "b.csv");
        ASSERT_TRUE(OutputFile::Replace(path, kTable).ok()) << umask;
        // 0666 without the umask bits: 022 gives 0644 and 027 gives 0640.
        EXPECT_EQ(ModeOf(path), 0666u & ~umask) << umask;
    }
    const QString old = Path("a.csv");
    // 0600 differs from the 0644 the file was created with, so a replacement with fresh bits would
    // be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0600), 0);
    ASSERT_TRUE(OutputFile::Replace(old, "new").ok());
    EXPECT_EQ(ModeOf(old), 0600u);
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
}

TEST_F(OutputFileTest, AFileIsReplacedWholeOrNotAtAll) {
    const QString path = Path("a.csv");
    {
        OutputFile output(path);
        ASSERT_TRUE(output.Open().ok());
        ASSERT_TRUE(output.Write("half").ok());
        // Unfinished bytes must not show at the path; leaving the scope then removes them, as the
        // empty directory proves.
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_TRUE(Entries().isEmpty());
}

} // namespace
