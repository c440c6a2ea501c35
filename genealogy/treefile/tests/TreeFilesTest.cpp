/*
 * Runs the tree readers and writers on real files: fixtures under KELDO_FIXTURES, and files made
 * in a temporary folder. A successful read is judged by the Shape or Dump of the list it filled. A
 * failed read or write hands its status on to the message functions, so that the error code and
 * the text shown for it are checked together. The tests of refused lists and over-long names also
 * compare the file's bytes afterwards, because such a write must leave the old contents in place.
 */
#include "TreeFiles.h"

#include "TreeFileMessages.h"
#include "TreeListTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char kClanShape[] = "1:张三 2:李四 3:王五 2:東方明 1:孙七";

QString Fixture(const char* name) {
    return QStringLiteral(KELDO_FIXTURES "/") + QString::fromUtf8(name);
}

// Converts the text as the message tests expect it for an errno without wording of its own, so the
// comparison holds under whatever locale the tests run in.
QString SystemText(int sysError) {
    return QString::fromLocal8Bit(std::strerror(sysError));
}

// GoogleTest builds a new object for each test, so each one starts with an empty folder, which
// QTemporaryDir deletes again at the end.
class TreeFilesTest : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The file is closed when this returns, so the bytes are on disk before the code under test
    // opens it. A failed ASSERT here leaves only this helper, not the calling test.
    void WriteBytes(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The "<missing>" mark keeps a file that cannot be opened apart from an empty one.
    QByteArray Contents(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

TEST_F(TreeFilesTest, ReadsEveryFixtureByItsExtension) {
    const struct {
        const char* fixture;
        char delimiter;
    } fixtures[] = {{"clan.tre", ','},
                    {"clan-lf.idt", ','},
                    {"clan-crlf.idt", ','},
                    {"clan-comma-crlf.csv", ','},
                    {"clan-pipe.csv", '|'}};
    for (const auto& f : fixtures) {
        const QString path = Fixture(f.fixture);
        TreeItemList list;
        // 1234 is a marker: the binary reader must replace it with the largest id, 7, while the
        // text readers must leave the caller's value alone. Entry 0 is the sentinel, so entries[5]
        // is the fifth person, 孙七, whose id 7 shows that ids need not equal positions.
        quint32 largest = 1234;
        ASSERT_TRUE(ReadTreeFormat(TreeTypeOfPath(path), path, f.delimiter, list, largest).ok())
            << f.fixture;
        EXPECT_EQ(Shape(list), kClanShape) << f.fixture;
        // Only the binary format carries person ids.
        const bool binary = TreeTypeOfPath(path) == TREE_TYPE_TRE;
        EXPECT_EQ(largest, binary ? 7u : 1234u) << f.fixture;
        EXPECT_EQ(list.entries[5].personId, binary ? 7 : 0) << f.fixture;
    }
}

TEST_F(TreeFilesTest, EmptyFilesAreReportedAsTheirReaderSays) {
    // An empty .tre gives no text and is left to the load driver, while the text formats word it
    // themselves. For .idt, emptiness is not told apart from bad input, hence TTE_INVALID_INPUT
    // and a text that names both.
    const struct {
        const char* fixture;
        TREE_TYPE_ERROR error;
        const char* message;
        bool reachesDriver;
    } cases[] = {
        {"empty.tre", TTE_EMPTY, "", true},
        {"zero-count.tre", TTE_EMPTY, "", true},
        {"empty.idt", TTE_INVALID_INPUT, "缩进文件%1无效或是空的，无法打开！", false},
        {"empty.csv", TTE_EMPTY, "CSV文件%1是空的！", false},
    };
    for (const auto& c : cases) {
        const QString path = Fixture(c.fixture);
        const TREE_TYPE format = TreeTypeOfPath(path);
        TreeItemList list;
        quint32 largest = 0;
        TreeFileStatus failure = ReadTreeFormat(format, path, ',', list, largest);
        ASSERT_FALSE(failure.ok()) << c.fixture;
        EXPECT_EQ(failure.error(), c.error) << c.fixture;
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(LoadFailureMessage(format, failure, path),
                  expected.isEmpty() ? expected : expected.arg(path))
            << c.fixture;
        EXPECT_EQ(ReachesLoadDriver(format, failure.error()), c.reachesDriver) << c.fixture;
    }
}

TEST_F(TreeFilesTest, FilesThatCannotBeReadNameTheSystemsReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tre")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.idt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
    // A named pipe used to block the reader until a writer came, for ever.
    for (const char* pipe : {"pipe.tre", "pipe.idt", "pipe.csv"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path(pipe)).constData(), 0600), 0);
    // A folder can be opened for reading on Unix and fails only at the first read, so it gives
    // TTE_READ with EISDIR. A pipe is refused at opening with EINVAL, which has no wording of its
    // own, so those rows take the system's text through %2.
    const struct {
        const char* name;
        TREE_TYPE_ERROR error;
        int sysError;
        const char* message;
    } cases[] = {
        {"none.tre", TTE_OPEN, ENOENT, "无法打开文件%1！（文件不存在）"},
        {"none.idt", TTE_OPEN, ENOENT, "无法打开缩进文件%1！（文件不存在）"},
        {"none.csv", TTE_OPEN, ENOENT, "无法打开CSV文件%1！（文件不存在）"},
        {"folder.tre", TTE_READ, EISDIR, "无法读取文件%1！（这是一个文件夹）"},
        {"folder.idt", TTE_READ, EISDIR, "无法读取缩进文件%1！（这是一个文件夹）"},
        {"folder.csv", TTE_READ, EISDIR, "无法读取CSV文件%1！（这是一个文件夹）"},
        {"pipe.tre", TTE_OPEN, EINVAL, "无法打开文件%1！（%2）"},
        {"pipe.idt", TTE_OPEN, EINVAL, "无法打开缩进文件%1！（%2）"},
        {"pipe.csv", TTE_OPEN, EINVAL, "无法打开CSV文件%1！（%2）"},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        const TREE_TYPE format = TreeTypeOfPath(path);
        TreeItemList list;
        quint32 largest = 0;
        TreeFileStatus failure = ReadTreeFormat(format, path, ',', list, largest);
        ASSERT_FALSE(failure.ok()) << c.name;
        EXPECT_EQ(failure.error(), c.error) << c.name;
        EXPECT_EQ(failure.sysError(), c.sysError) << c.name;
        // replace() leaves rows without %2 as they are, and it runs before the path goes in, so
        // the path itself is not searched for markers.
        EXPECT_EQ(LoadFailureMessage(format, failure, path),
                  QString::fromUtf8(c.message)
                      .replace(QLatin1String("%2"), SystemText(c.sysError))
                      .arg(path))
            << c.name;
    }
}

TEST_F(TreeFilesTest, EveryFormatRoundTripsThroughAFile) {
    const char* names[] = {"a.tre", "a.idt", "a.csv"};
    for (const char* name : names) {
        const QString path = Path(name);
        const TREE_TYPE format = TreeTypeOfPath(path);
        ASSERT_TRUE(WriteTreeFormat(format, path, ';', ClanTree()).ok()) << name;
        TreeItemList list;
        quint32 largest = 0;
        ASSERT_TRUE(ReadTreeFormat(format, path, ';', list, largest).ok()) << name;
        EXPECT_EQ(Shape(list), kClanShape) << name;
    }
    // Only the binary format is compared field by field with Dump, since the text formats do not
    // bring person ids back. This rereads the a.tre written in the loop.
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFile(Path("a.tre"), list, largest).ok());
    EXPECT_EQ(Dump(list), Dump(ClanTree()));
    EXPECT_EQ(largest, 7u);
}

TEST_F(TreeFilesTest, ClipboardTextCanBeKeptInAFile) {
    // By its extension this path would count as TREE_TYPE_TRE, so the clipboard format is passed
    // explicitly for both writing and reading.
    const QString path = Path("copy.txt");
    ASSERT_TRUE(WriteTreeFormat(TREE_TYPE_CLIPBOARD, path, ',', ClanTree()).ok());
    EXPECT_EQ(Contents(path), ReadFixture("clan-clipboard.txt"));
    TreeItemList list;
    quint32 largest = 0;
    ASSERT_TRUE(ReadTreeFormat(TREE_TYPE_CLIPBOARD, path, ',', list, largest).ok());
    EXPECT_EQ(Shape(list), kClanShape);
}

// Saving no persons counts as success, not as a refusal: the old bytes must go and a file of zero
// length must remain.
TEST_F(TreeFilesTest, AnEmptyTreeReplacesTheFileWithAnEmptyOne) {
    for (const char* name : {"a.tre", "a.idt", "a.csv"}) {
        const QString path = Path(name);
        WriteBytes(path, "old contents");
        ASSERT_TRUE(WriteTreeFormat(TreeTypeOfPath(path), path, ',', TreeItemList()).ok()) << name;
        EXPECT_TRUE(QFile::exists(path)) << name;
        EXPECT_EQ(Contents(path), QByteArray()) << name;
    }
}

TEST_F(TreeFilesTest, RefusedListsLeaveTheFileAsItWas) {
    // Chain(41) is one generation past the limit of 40. In bad.tre the sentinel promises two
    // children and only A follows; in bad.csv it promises one, so B is left over. The 1 and 2 in
    // the texts come from the arguments passed to SaveFailureMessage below, not from the list.
    const struct {
        const char* name;
        TreeItemList list;
        TREE_TYPE_ERROR error;
        const char* message;
    } cases[] = {
        {"deep.idt", Chain(41), TTE_TOO_DEEP, "缩进文件最多只能有40层！"},
        {"bad.tre", ListOf({{2, ""}, {0, "A"}}), TTE_INVALID_INPUT,
         "找到1个结点，与结点总数2不符，没有保存！"},
        {"bad.csv", ListOf({{1, ""}, {0, "A"}, {0, "B"}}), TTE_INVALID_INPUT,
         "找到1个结点，与结点总数2不符，没有保存！"},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        WriteBytes(path, "old contents");
        const TREE_TYPE format = TreeTypeOfPath(path);
        TreeFileStatus failure = WriteTreeFormat(format, path, ',', c.list);
        ASSERT_FALSE(failure.ok()) << c.name;
        EXPECT_EQ(failure.error(), c.error) << c.name;
        EXPECT_EQ(SaveFailureMessage(format, failure, path, 1, 2), QString::fromUtf8(c.message))
            << c.name;
        EXPECT_EQ(Contents(path), "old contents") << c.name;
    }
    // Just the three target files may remain; a leftover temporary file, even a hidden one, would
    // raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(TreeFilesTest, ANameTooLongForTheFileIsToldAsSuch) {
    TreeItemList list = ListOf({{1, ""}, {0, "A"}});
    // 0x10000 is 65536 bytes, one more than the 65535 that the message allows. The text formats
    // must refuse such a name as well.
    list.entries[1].text = QByteArray(0x10000, 'x');
    for (const char* name : {"long.tre", "long.idt", "long.csv"}) {
        const QString path = Path(name);
        WriteBytes(path, "old contents");
        const TREE_TYPE format = TreeTypeOfPath(path);
        TreeFileStatus failure = WriteTreeFormat(format, path, ',', list);
        ASSERT_FALSE(failure.ok()) << name;
        EXPECT_EQ(failure.error(), TTE_NAME_TOO_LONG) << name;
        EXPECT_EQ(
            SaveFailureMessage(format, failure, path, 1, 1),
            QStringLiteral("无法保存%1：有一个名字长于65535字节，族谱文件容纳不下！").arg(path))
            << name;
        EXPECT_EQ(Contents(path), "old contents") << name;
    }
}

// The writers must not create the missing folder themselves, but fail at opening with the path as
// given.
TEST_F(TreeFilesTest, SavingIntoAMissingFolderNamesTheSystemsReason) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"missing/a.tre", "无法打开输出文件%1！（文件夹不存在）"},
        {"missing/a.idt", "无法打开输出缩进文件%1！（文件夹不存在）"},
        {"missing/a.csv", "无法打开输出CSV文件%1！（文件夹不存在）"},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        const TREE_TYPE format = TreeTypeOfPath(path);
        TreeFileStatus failure = WriteTreeFormat(format, path, ',', ClanTree());
        ASSERT_FALSE(failure.ok()) << c.name;
        EXPECT_EQ(failure.error(), TTE_OPEN) << c.name;
        EXPECT_EQ(SaveFailureMessage(format, failure, path, 5, 5),
                  QString::fromUtf8(c.message).arg(path))
            << c.name;
    }
}

} // namespace
