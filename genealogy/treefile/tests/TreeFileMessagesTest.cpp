/*
 * Compares the Chinese texts for failed loads, saves and plain outputs with the exact wording
 * expected for a format and an error, and checks how a path chooses its format. The statuses are
 * built by hand with TreeFileStatus::Failure, so no tree file is touched. Expected() fills the
 * path and the cause into a row's text, and the loops compare the result with what the message
 * functions return. An empty text in a row means that the function must return no message. A
 * change of wording in the message code needs the same change in its row here.
 */
#include "TreeFileMessages.h"

#include "ChineseText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

const QString kPath = QStringLiteral("/data/张氏.tre");

// QString::arg fills the lowest-numbered marker left, so the path goes in before the cause:
// "无法打开文件%1！（%2）" takes kPath first, and %2 is then the lowest. Texts without a marker skip both
// calls, since arg() would only print a warning for them.
QString Expected(const char* text, const QString& cause) {
    QString message = QString::fromUtf8(text);
    if (message.contains(QLatin1String("%1")))
        message = message.arg(kPath);
    if (message.contains(QLatin1String("%2")))
        message = message.arg(cause);
    return message;
}

struct Case {
    TREE_TYPE format;
    TREE_TYPE_ERROR error;
    const char* message;
};

TEST(TreeFileMessages, LoadMessagesAreTheReadersAndTheDriversTexts) {
    // The clipboard rows and an empty .tre expect no text, so a caller that must show something
    // for them has to supply its own words.
    const Case cases[] = {
        {TREE_TYPE_TRE, TTE_EMPTY, ""},
        {TREE_TYPE_TRE, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_TRE, TTE_INVALID_INPUT, "文件%1不是有效的族谱文件，无法打开！"},
        {TREE_TYPE_TRE, TTE_OPEN, "无法打开文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_READ, "无法读取文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_CLOSE, "无法关闭文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_TOO_MANY_NODES, "族谱文件%1超过65534人，无法打开！"},
        {TREE_TYPE_IDT, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_IDT, TTE_INVALID_INPUT, "缩进文件%1无效或是空的，无法打开！"},
        {TREE_TYPE_IDT, TTE_OPEN, "无法打开缩进文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_READ, "无法读取缩进文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_CLOSE, "无法关闭文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_TOO_MANY_NODES, "缩进文件%1超过65534人，无法打开！"},
        {TREE_TYPE_CSV, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_CSV, TTE_BAD_LEVEL, "CSV文件%1无效，无法打开！"},
        {TREE_TYPE_CSV, TTE_OPEN, "无法打开CSV文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_READ, "无法读取CSV文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_EMPTY, "CSV文件%1是空的！"},
        {TREE_TYPE_CSV, TTE_CLOSE, "无法关闭文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_INVALID_INPUT, "文件%1不是有效的族谱文件，无法打开！"},
        {TREE_TYPE_CSV, TTE_TOO_MANY_NODES, "CSV文件%1超过65534人，无法打开！"},
        {TREE_TYPE_IDT, TTE_NAME_TOO_LONG,
         "%1中有一个名字长于65535字节，族谱文件容纳不下，无法打开！"},
        {TREE_TYPE_CSV, TTE_NAME_TOO_LONG,
         "%1中有一个名字长于65535字节，族谱文件容纳不下，无法打开！"},
        {TREE_TYPE_CLIPBOARD, TTE_EMPTY, ""},
        {TREE_TYPE_CLIPBOARD, TTE_BAD_LEVEL, ""},
        {TREE_TYPE_CLIPBOARD, TTE_NO_MEMORY, ""},
        {TREE_TYPE_CLIPBOARD, TTE_TOO_MANY_NODES, ""},
    };
    // EACCES goes into every status, also where the text has no %2, so a cause that slipped into
    // "内存不足！" would fail the comparison. On loading it must read as a missing read permission; the
    // output test below expects a missing write permission for the same number.
    for (const Case& c : cases)
        EXPECT_EQ(LoadFailureMessage(c.format, TreeFileStatus::Failure(c.error, EACCES), kPath),
                  Expected(c.message, QStringLiteral("没有读取权限")))
            << c.format << " " << c.error;
}

TEST(TreeFileMessages, SaveMessagesAreTheWritersAndTheDriversTexts) {
    const Case cases[] = {
        {TREE_TYPE_TRE, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_TRE, TTE_INVALID_INPUT, "找到3个结点，与结点总数70000不符，没有保存！"},
        {TREE_TYPE_TRE, TTE_OPEN, "无法打开输出文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_WRITE, "无法写入文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_CLOSE, "无法关闭输出文件%1！（%2）"},
        {TREE_TYPE_TRE, TTE_TOO_MANY_NODES, "无法保存70000人：一部族谱最多只能容纳65534人！"},
        {TREE_TYPE_IDT, TTE_TOO_DEEP, "缩进文件最多只能有40层！"},
        {TREE_TYPE_IDT, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_IDT, TTE_OPEN, "无法打开输出缩进文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_WRITE, "无法写入缩进文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_CLOSE, "无法关闭输出缩进文件%1！（%2）"},
        {TREE_TYPE_IDT, TTE_INVALID_INPUT, "找到3个结点，与结点总数70000不符，没有保存！"},
        {TREE_TYPE_CSV, TTE_OPEN, "无法打开输出CSV文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_WRITE, "无法写入CSV文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_CLOSE, "无法关闭输出CSV文件%1！（%2）"},
        {TREE_TYPE_CSV, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_CSV, TTE_TOO_MANY_NODES, "无法保存70000人：一部族谱最多只能容纳65534人！"},
        {TREE_TYPE_CLIPBOARD, TTE_NO_MEMORY, "内存不足！"},
        {TREE_TYPE_CLIPBOARD, TTE_INVALID_INPUT, "找到3个结点，与结点总数70000不符，没有保存！"},
        {TREE_TYPE_TRE, TTE_NOT_A_FILE, "%1不是普通文件，没有写入！"},
        {TREE_TYPE_CSV, TTE_NOT_A_FILE, "%1不是普通文件，没有写入！"},
        {TREE_TYPE_TRE, TTE_NAME_TOO_LONG,
         "无法保存%1：有一个名字长于65535字节，族谱文件容纳不下！"},
        {TREE_TYPE_IDT, TTE_NAME_TOO_LONG,
         "无法保存%1：有一个名字长于65535字节，族谱文件容纳不下！"},
    };
    // 3 is the number of nodes found and 70000 the total. They differ so that swapped arguments
    // show: the invalid-input text needs both in that order, the too-many text only 70000, which
    // is above the 65534 it names.
    for (const Case& c : cases)
        EXPECT_EQ(
            SaveFailureMessage(c.format, TreeFileStatus::Failure(c.error, ENOSPC), kPath, 3, 70000),
            Expected(c.message, QStringLiteral("磁盘已满")))
            << c.format << " " << c.error;
}

// The cause depends on the kind of failure as well as on errno: TTE_NOT_A_FILE has its own words
// with errno 0, and ENOENT means a missing folder here, because an output file need not exist
// beforehand. EXDEV has no wording of its own and falls back to the system's strerror text.
TEST(TreeFileMessages, AFailedOutputNamesItsCauseInPlainWords) {
    const struct {
        TREE_TYPE_ERROR error;
        int sysError;
        QString cause;
    } cases[] = {
        {TTE_WRITE, ENOSPC, QStringLiteral("磁盘已满")},
        {TTE_WRITE, EDQUOT, QStringLiteral("超出了磁盘配额")},
        {TTE_OPEN, EACCES, QStringLiteral("没有写入权限")},
        {TTE_OPEN, EPERM, QStringLiteral("没有写入权限")},
        {TTE_OPEN, EROFS, QStringLiteral("磁盘是只读的")},
        {TTE_OPEN, ENOENT, QStringLiteral("文件夹不存在")},
        {TTE_OPEN, EISDIR, QStringLiteral("这是一个文件夹")},
        {TTE_OPEN, ENAMETOOLONG, QStringLiteral("文件名太长")},
        {TTE_CLOSE, EIO, QStringLiteral("磁盘读写出错")},
        {TTE_NOT_A_FILE, 0, QStringLiteral("不是普通文件，也不是设备或管道")},
        {TTE_WRITE, EXDEV, QString::fromLocal8Bit(std::strerror(EXDEV))},
    };
    for (const auto& c : cases) {
        const TreeFileStatus failure = TreeFileStatus::Failure(c.error, c.sysError);
        EXPECT_EQ(FileFailureCause(failure), c.cause) << c.sysError;
        // The sentence speaks of writing whatever the kind of failure, so an open or close failure
        // differs only in its cause.
        EXPECT_EQ(OutputFailureMessage(failure, kPath),
                  QStringLiteral("无法写入文件%1！（%2）").arg(kPath, c.cause))
            << c.sysError;
    }
    EXPECT_EQ(OutputFailureMessage(TreeFileStatus::Ok(), kPath), QString());
}

TEST(TreeFileMessages, EveryMessageIsChinese) {
    // A Latin path, so that only the message's own words and the cause can
    // be Chinese; an English message beside a Chinese cause still shows.
    const QString path = QStringLiteral("/data/clan.tre");
    const TreeFileStatus failures[] = {
        TreeFileStatus::Failure(TTE_NO_MEMORY),      TreeFileStatus::Failure(TTE_INVALID_INPUT),
        TreeFileStatus::Failure(TTE_BAD_LEVEL),      TreeFileStatus::Failure(TTE_OPEN, EACCES),
        TreeFileStatus::Failure(TTE_READ, EACCES),   TreeFileStatus::Failure(TTE_WRITE, EACCES),
        TreeFileStatus::Failure(TTE_CLOSE, EACCES),  TreeFileStatus::Failure(TTE_EMPTY),
        TreeFileStatus::Failure(TTE_TOO_MANY_NODES), TreeFileStatus::Failure(TTE_TOO_DEEP),
        TreeFileStatus::Failure(TTE_NOT_A_FILE),     TreeFileStatus::Failure(TTE_NAME_TOO_LONG)};
    // Empty messages are skipped, so without this count the loops would pass even if the functions
    // returned nothing. 4 formats × 12 failures × 3 functions make 144 calls, and more than 60
    // must give a text.
    int messages = 0;
    for (const TREE_TYPE format :
         {TREE_TYPE_TRE, TREE_TYPE_IDT, TREE_TYPE_CSV, TREE_TYPE_CLIPBOARD}) {
        for (const TreeFileStatus& failure : failures) {
            for (const QString& message : {LoadFailureMessage(format, failure, path),
                                           SaveFailureMessage(format, failure, path, 3, 4),
                                           OutputFailureMessage(failure, path)}) {
                if (message.isEmpty())
                    continue;
                ++messages;
                EXPECT_FALSE(WantsChinese(message)) << message.toStdString();
            }
        }
    }
    EXPECT_GT(messages, 60);
}

// For .tre and the clipboard each of the eight errors must reach the driver. For .idt and .csv the
// expected value is the comparison itself: true for TTE_CLOSE, false for the other seven, such as
// TTE_OPEN.
TEST(TreeFileMessages, TextReadersShowAllButTheirCloseFailures) {
    const TREE_TYPE_ERROR errors[] = {TTE_NO_MEMORY, TTE_INVALID_INPUT, TTE_BAD_LEVEL,
                                      TTE_OPEN,      TTE_READ,          TTE_CLOSE,
                                      TTE_EMPTY,     TTE_TOO_MANY_NODES};
    for (TREE_TYPE_ERROR error : errors) {
        EXPECT_TRUE(ReachesLoadDriver(TREE_TYPE_TRE, error)) << error;
        EXPECT_TRUE(ReachesLoadDriver(TREE_TYPE_CLIPBOARD, error)) << error;
        EXPECT_EQ(ReachesLoadDriver(TREE_TYPE_IDT, error), error == TTE_CLOSE) << error;
        EXPECT_EQ(ReachesLoadDriver(TREE_TYPE_CSV, error), error == TTE_CLOSE) << error;
    }
}

// Only the ending of the last path component counts, and case matters: "a.txt.csv" is CSV, while
// "a.IDT", "a.idt.bak" and "/x.csv/a" fall back to TREE_TYPE_TRE, as does the empty path.
TEST(TreeFormat, TheExtensionChoosesTheFormatExactly) {
    const struct {
        const char* path;
        TREE_TYPE format;
    } cases[] = {
        {"/data/张氏.tre", TREE_TYPE_TRE}, {"/data/a.idt", TREE_TYPE_IDT},
        {"/data/a.csv", TREE_TYPE_CSV},    {"a.IDT", TREE_TYPE_TRE},
        {"a.Csv", TREE_TYPE_TRE},          {"a", TREE_TYPE_TRE},
        {"a.idt.bak", TREE_TYPE_TRE},      {"a.txt.csv", TREE_TYPE_CSV},
        {"/x.csv/a", TREE_TYPE_TRE},       {"", TREE_TYPE_TRE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeTypeOfPath(QString::fromUtf8(c.path)), c.format) << c.path;
}

} // namespace
