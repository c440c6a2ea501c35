/*
 * Starts the program behind KELDO_TREE_EXE as a child process and judges it from outside, by its
 * exit code, its printed text and the files it leaves. A test puts its input, often the
 * five-person sample tree, into the fixture's temporary directory, passes the paths as arguments
 * and reads back the result. Conversions are chained, so that one step's output is the next step's
 * input. Refusals are checked for their message and for what stands at the output path afterwards.
 */
#include "CodePage.h"
#include "NonRegularFiles.h"
#include "ProgramRun.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ProgramRun KeldoTree(const QStringList& args) {
    return RunProgram(QStringLiteral(KELDO_TREE_EXE), args);
}

// 张三 (李四 (王五), 赵六), 孙七 with person ids 1..5.
TreeItemList SampleTree() {
    TreeItemList list;
    EXPECT_TRUE(list.Allocate(5));
    // The child counts, in pre-order, give the whole shape. Entry 0 is a nameless root whose 2
    // stands for 张三 and 孙七; the 2 of 张三 takes 李四 and 赵六, with 王五 between them as the one child of
    // 李四.
    const struct {
        int children;
        const char* name;
    } nodes[] = {{2, ""}, {2, "张三"}, {1, "李四"}, {0, "王五"}, {0, "赵六"}, {0, "孙七"}};
    for (int i = 0; i <= 5; ++i) {
        TreeItemEntry& e = list.entries[static_cast<size_t>(i)];
        e.childCount = static_cast<quint16>(nodes[i].children);
        e.text = codepage::FromUtf8(nodes[i].name);
        e.personId = i;
        e.state = i == 0 ? 0x20 : 0;
    }
    // The root in entry 0 is left out of the count, although the loop above fills six entries.
    list.count = 5;
    return list;
}

class KeldoTreeTool : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Googletest builds a new fixture object for each test, so names such as a.tre can recur
    // without one test meeting another's files.
    QTemporaryDir dir;
};

TEST_F(KeldoTreeTool, RoundTripsThroughEveryFormat) {
    ASSERT_TRUE(WriteTreeFile(Path("a.tre"), SampleTree()).ok());
    const struct {
        const char* from;
        const char* to;
        QStringList options;
    } steps[] = {{"a.tre", "b.idt", {}},
                 {"b.idt", "c.csv", {QStringLiteral("--delimiter"), QStringLiteral("tab")}},
                 {"c.csv", "d.tre", {QStringLiteral("--delimiter"), QStringLiteral("tab")}},
                 {"a.tre", "e.csv", {}}};
    // The order matters, since b.idt and c.csv are read by the step after the one that writes
    // them. The tab has to be given both when c.csv is written and when it is read back.
    for (const auto& step : steps) {
        ProgramRun run = KeldoTree(
            QStringList{QStringLiteral("convert"), Path(step.from), Path(step.to)} + step.options);
        ASSERT_EQ(run.exitCode, 0)
            << step.from << " -> " << step.to << ": " << run.err.toStdString();
    }
    // The spelled-out std::pair gives the braced list its element type, to which the second pair
    // converts. Each row has three cells, 张三 and two empty ones, for a tree three generations
    // deep.
    for (const auto& [file, firstLine] :
         {std::pair{"c.csv", "张三\t\t\n"}, {"e.csv", "张三,,\n"}}) {
        QFile csv(Path(file));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_EQ(csv.readLine(), codepage::FromUtf8(firstLine)) << file;
    }

    // Text formats carry no person ids; names, shape and order survive.
    ProgramRun print = KeldoTree({QStringLiteral("print"), Path("d.tre")});
    EXPECT_EQ(print.out, QString::fromUtf8("[1世]张三  0\n"
                                           "  [2世]李四  0\n"
                                           "    [3世]王五  0\n"
                                           "  [2世]赵六  0\n"
                                           "[1世]孙七  0\n"));
}

TEST_F(KeldoTreeTool, InfoSummarisesTheTree) {
    ASSERT_TRUE(WriteTreeFile(Path("a.tre"), SampleTree()).ok());
    ProgramRun run = KeldoTree({QStringLiteral("info"), Path("a.tre")});
    EXPECT_EQ(run.exitCode, 0);
    // Traced from the sample: the root's child count gives 2, 张三 over 李四 over 王五 gives 3, and 孙七
    // has the id 5.
    EXPECT_EQ(run.out, QStringLiteral("nodes: 5\ntop-level nodes: 2\ndeepest generation: 3\n"
                                      "largest person id: 5\n"));
}

TEST_F(KeldoTreeTool, EmptyBinaryFileIsAnEmptyTree) {
    // The unnamed QFile is destroyed at the end of this statement, which closes the zero-byte file
    // before the program reads it.
    QFile(Path("empty.tre")).open(QIODevice::WriteOnly);
    ProgramRun run = KeldoTree({QStringLiteral("info"), Path("empty.tre")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("nodes: 0\n")));
}

TEST_F(KeldoTreeTool, FailuresReportTheProgramsMessageAndWriteNothing) {
    QFile bad(Path("bad.tre"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The length is passed because the second byte is zero and would otherwise end the string
    // after one byte.
    bad.write(QByteArray("\x02\x00", 2)); // claims two nodes, holds none
    bad.close();
    ProgramRun run = KeldoTree({QStringLiteral("convert"), Path("bad.tre"), Path("out.idt")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err,
              QStringLiteral("文件%1不是有效的族谱文件，无法打开！\n").arg(Path("bad.tre")));
    EXPECT_FALSE(QFile::exists(Path("out.idt")));

    ProgramRun missing = KeldoTree({QStringLiteral("print"), Path("none.csv")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.startsWith(
        QStringLiteral("无法打开CSV文件%1！（文件不存在）").arg(Path("none.csv"))));
}

TEST_F(KeldoTreeTool, ConvertsIntoAFifoOrADeviceAndRefusesASocket) {
    ASSERT_TRUE(WriteTreeFile(Path("a.tre"), SampleTree()).ok());
    ASSERT_EQ(KeldoTree({QStringLiteral("convert"), Path("a.tre"), Path("file.csv")}).exitCode, 0);
    QFile file(Path("file.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray table = file.readAll();
    // The reader has to be there before the program starts, as opening a FIFO for writing normally
    // waits for a reader.
    FifoReader fifo(Path("fifo.csv"));
    ASSERT_TRUE(fifo.IsOpen());
    ProgramRun run = KeldoTree({QStringLiteral("convert"), Path("a.tre"), Path("fifo.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fifo.Finish(), table);
    // Still a FIFO: the output went through it and did not replace it with a regular file.
    EXPECT_EQ(FileKind(Path("fifo.csv")), 'p');

    ASSERT_TRUE(MakeSocket(Path("socket.csv")));
    run = KeldoTree({QStringLiteral("convert"), Path("a.tre"), Path("socket.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("%1不是普通文件，没有写入！\n").arg(Path("socket.csv")));
    EXPECT_EQ(FileKind(Path("socket.csv")), 's');

    if (!MakeCharacterDevice(Path("full.csv"), 1, 7))
        return; // only root may make a device
    run = KeldoTree({QStringLiteral("convert"), Path("a.tre"), Path("full.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("无法写入CSV文件%1！（磁盘已满）\n").arg(Path("full.csv")));
    EXPECT_EQ(FileKind(Path("full.csv")), 'c');
}

TEST_F(KeldoTreeTool, ANewOutputFollowsTheUmask) {
    ASSERT_TRUE(WriteTreeFile(Path("a.tre"), SampleTree()).ok());
    // The child inherits this mask, and 0666 without 027 is 0640, the permissions expected below.
    // The old mask is put back before the first assertion can leave the test.
    const mode_t old = ::umask(027);
    ProgramRun run = KeldoTree({QStringLiteral("convert"), Path("a.tre"), Path("b.idt")});
    ::umask(old);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(QFile::permissions(Path("b.idt")), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadUser | QFile::WriteUser |
                                                     QFile::ReadGroup);
}

TEST_F(KeldoTreeTool, RefusesBadUsage) {
    // Usage errors exit with 2, failed work with 1. No a.tre is made here, so the 2 comes from the
    // arguments and not from the file.
    EXPECT_EQ(KeldoTree({QStringLiteral("convert"), Path("a.tre")}).exitCode, 2);
    const QStringList twoCharacterDelimiter{QStringLiteral("info"), Path("a.tre"),
                                            QStringLiteral("--delimiter"), QStringLiteral("ab")};
    EXPECT_EQ(KeldoTree(twoCharacterDelimiter).exitCode, 2);
    EXPECT_EQ(KeldoTree({}).exitCode, 2);
}

} // namespace
