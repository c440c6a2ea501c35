/*
 * Words the failures of loading and saving trees for the user, in Chinese. Each format may have
 * its own table of messages, searched before the table shared by all formats in that direction;
 * the entry found names a Fill, and Format supplies the path, cause, counts or limits it calls
 * for. Causes come from the errno in the status, through separate tables for reading and writing.
 * A success, or an error that neither table words, gives an empty string.
 */
#include "TreeFileMessages.h"

#include "IndentFormat.h"
#include "TreeItemList.h"
#include "WritableList.h"

#include <cerrno>
#include <cstring>
#include <span>

namespace {

// What fills a message's placeholders.
enum class Fill {
    Nothing,
    Path,
    PathAndReadCause,
    PathAndWriteCause,
    PathAndNodeLimit,
    PathAndNameLimit,
    IndentLevelLimit,
    // The node count comes first, then kMaxTreeNodes.
    NodeCountAndLimit,
    ListAndNodeCounts,
};

// The placeholders in text must match fill in number, type and order: Format hands text to
// asprintf as the format string, and nothing checks the two against each other.
struct Message {
    TREE_TYPE_ERROR error;
    const char* text; // UTF-8
    Fill fill;
};

// The only table for TREE_TYPE_TRE and the fallback for the other two file formats, which get
// their TTE_CLOSE and TTE_NAME_TOO_LONG wording here.
constexpr Message kLoadDriver[] = {
    {TTE_NO_MEMORY, "内存不足！", Fill::Nothing},
    {TTE_INVALID_INPUT, "文件%s不是有效的族谱文件，无法打开！", Fill::Path},
    {TTE_OPEN, "无法打开文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_READ, "无法读取文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_CLOSE, "无法关闭文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_TOO_MANY_NODES, "族谱文件%s超过%d人，无法打开！", Fill::PathAndNodeLimit},
    {TTE_NAME_TOO_LONG, "%s中有一个名字长于%d字节，族谱文件容纳不下，无法打开！",
     Fill::PathAndNameLimit},
};

// TTE_INVALID_INPUT covers both a bad level and an outline without named lines, as
// ParseIndentBytes reports them alike.
constexpr Message kIndentReader[] = {
    {TTE_NO_MEMORY, "内存不足！", Fill::Nothing},
    {TTE_INVALID_INPUT, "缩进文件%s无效或是空的，无法打开！", Fill::Path},
    {TTE_OPEN, "无法打开缩进文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_READ, "无法读取缩进文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_TOO_MANY_NODES, "缩进文件%s超过%d人，无法打开！", Fill::PathAndNodeLimit},
};

// Unlike the outline, this format has separate errors for a level that does not fit and for a
// table without names.
constexpr Message kDelimitedReader[] = {
    {TTE_NO_MEMORY, "内存不足！", Fill::Nothing},
    {TTE_BAD_LEVEL, "CSV文件%s无效，无法打开！", Fill::Path},
    {TTE_OPEN, "无法打开CSV文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_READ, "无法读取CSV文件%s！（%s）", Fill::PathAndReadCause},
    {TTE_EMPTY, "CSV文件%s是空的！", Fill::Path},
    {TTE_TOO_MANY_NODES, "CSV文件%s超过%d人，无法打开！", Fill::PathAndNodeLimit},
};

// TTE_NOT_A_FILE takes the path alone, since that failure carries no errno to explain.
constexpr Message kSaveDriver[] = {
    {TTE_NO_MEMORY, "内存不足！", Fill::Nothing},
    {TTE_INVALID_INPUT, "找到%d个结点，与结点总数%d不符，没有保存！", Fill::ListAndNodeCounts},
    {TTE_OPEN, "无法打开输出文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_WRITE, "无法写入文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_CLOSE, "无法关闭输出文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_TOO_MANY_NODES, "无法保存%d人：一部族谱最多只能容纳%d人！", Fill::NodeCountAndLimit},
    {TTE_NOT_A_FILE, "%s不是普通文件，没有写入！", Fill::Path},
    {TTE_NAME_TOO_LONG, "无法保存%s：有一个名字长于%d字节，族谱文件容纳不下！",
     Fill::PathAndNameLimit},
};

struct Cause {
    int sysError;
    const char* text;
};

// The causes a user can act on, in plain words; strerror's text for the rest.
constexpr Cause kWriteCauses[] = {
    {ENOSPC, "磁盘已满"},
    {EDQUOT, "超出了磁盘配额"},
    {EACCES, "没有写入权限"},
    {EPERM, "没有写入权限"},
    {EROFS, "磁盘是只读的"},
    {ENOENT, "文件夹不存在"},
    {ENOTDIR, "路径中有一项不是文件夹"},
    {EISDIR, "这是一个文件夹"},
    {ENAMETOOLONG, "文件名太长"},
    {EFBIG, "文件超过了允许的大小"},
    {EIO, "磁盘读写出错"},
};

// The same errno can need other words than in kWriteCauses: ENOENT is a missing file when reading,
// but a missing folder when writing, which can create the file.
constexpr Cause kReadCauses[] = {
    {EACCES, "没有读取权限"},   {EPERM, "没有读取权限"},
    {ENOENT, "文件不存在"},     {ENOTDIR, "路径中有一项不是文件夹"},
    {EISDIR, "这是一个文件夹"}, {ENAMETOOLONG, "文件名太长"},
    {EIO, "磁盘读写出错"},
};

QString CauseOf(std::span<const Cause> causes, int sysError) {
    for (const Cause& cause : causes)
        if (cause.sysError == sysError)
            return QString::fromUtf8(cause.text);
    // strerror answers in the locale's encoding and may reuse its buffer, so the text is converted
    // and copied at once.
    return QString::fromLocal8Bit(std::strerror(sysError));
}

// TTE_TOO_DEEP is worded only here, as SerializeIndent is the writer with a depth limit of its
// own.
constexpr Message kIndentWriter[] = {
    {TTE_TOO_DEEP, "缩进文件最多只能有%d层！", Fill::IndentLevelLimit},
    {TTE_NO_MEMORY, "内存不足！", Fill::Nothing},
    {TTE_OPEN, "无法打开输出缩进文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_WRITE, "无法写入缩进文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_CLOSE, "无法关闭输出缩进文件%s！（%s）", Fill::PathAndWriteCause},
};

constexpr Message kDelimitedWriter[] = {
    {TTE_OPEN, "无法打开输出CSV文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_WRITE, "无法写入CSV文件%s！（%s）", Fill::PathAndWriteCause},
    {TTE_CLOSE, "无法关闭输出CSV文件%s！（%s）", Fill::PathAndWriteCause},
};

// The pointer returned leads into the table itself, so it stays valid only as long as the table;
// those here are static. An empty span gives nullptr.
const Message* Find(std::span<const Message> table, TREE_TYPE_ERROR error) {
    for (const Message& message : table)
        if (message.error == error)
            return &message;
    return nullptr;
}

// Numbers for the two save messages that quote them; loading passes zeros, since no load message
// uses a count.
struct Counts {
    int list = 0;
    int nodes = 0;
};

QString Format(const Message& message, const TreeFileStatus& failure, const QString& path,
               Counts counts) {
    const QByteArray utf8Path = path.toUtf8();
    switch (message.fill) {
    case Fill::Nothing: return QString::fromUtf8(message.text);
    case Fill::Path: return QString::asprintf(message.text, utf8Path.constData());
    case Fill::PathAndReadCause:
        // The temporary UTF-8 bytes live until the end of the full expression, so the pointer
        // holds throughout the asprintf call.
        return QString::asprintf(message.text, utf8Path.constData(),
                                 CauseOf(kReadCauses, failure.sysError()).toUtf8().constData());
    case Fill::PathAndWriteCause:
        return QString::asprintf(message.text, utf8Path.constData(),
                                 FileFailureCause(failure).toUtf8().constData());
    case Fill::PathAndNodeLimit:
        return QString::asprintf(message.text, utf8Path.constData(), kMaxTreeNodes);
    case Fill::PathAndNameLimit:
        return QString::asprintf(message.text, utf8Path.constData(), kMaxNameBytes);
    case Fill::IndentLevelLimit: return QString::asprintf(message.text, kMaxIndentLevels);
    case Fill::NodeCountAndLimit:
        return QString::asprintf(message.text, counts.nodes, kMaxTreeNodes);
    case Fill::ListAndNodeCounts: return QString::asprintf(message.text, counts.list, counts.nodes);
    }
    // Reached only by a value outside Fill; the switch has no default, so a compiler can warn
    // about an enumerator left out.
    return {};
}

// The reader's own table, then the driver's.
QString FirstMessage(std::span<const Message> own, std::span<const Message> driver,
                     const TreeFileStatus& failure, const QString& path, Counts counts) {
    if (failure.ok())
        return {};
    // The order lets a format override the shared wording: TTE_OPEN on an outline names an outline
    // file, while TTE_CLOSE on reading one falls through to kLoadDriver.
    const Message* message = Find(own, failure.error());
    if (message == nullptr)
        message = Find(driver, failure.error());
    return message == nullptr ? QString() : Format(*message, failure, path, counts);
}

} // namespace

// For the outline and CSV formats only TTE_CLOSE gives true, an error their own reader tables do
// not word; for other formats the error makes no difference.
bool ReachesLoadDriver(TREE_TYPE format, TREE_TYPE_ERROR error) {
    if (format == TREE_TYPE_IDT || format == TREE_TYPE_CSV)
        return error == TTE_CLOSE;
    return true;
}

QString LoadFailureMessage(TREE_TYPE format, const TreeFileStatus& failure, const QString& path) {
    switch (format) {
    case TREE_TYPE_CLIPBOARD: return {};
    case TREE_TYPE_IDT: return FirstMessage(kIndentReader, kLoadDriver, failure, path, {});
    case TREE_TYPE_CSV: return FirstMessage(kDelimitedReader, kLoadDriver, failure, path, {});
    case TREE_TYPE_TRE: break;
    }
    return FirstMessage({}, kLoadDriver, failure, path, {});
}

// The counts appear only in the TTE_INVALID_INPUT and TTE_TOO_MANY_NODES messages. Clipboard
// failures are worded from kSaveDriver, whereas LoadFailureMessage gives none for that format.
QString SaveFailureMessage(TREE_TYPE format, const TreeFileStatus& failure, const QString& path,
                           int listCount, int nodeCount) {
    const Counts counts{listCount, nodeCount};
    switch (format) {
    case TREE_TYPE_IDT: return FirstMessage(kIndentWriter, kSaveDriver, failure, path, counts);
    case TREE_TYPE_CSV: return FirstMessage(kDelimitedWriter, kSaveDriver, failure, path, counts);
    case TREE_TYPE_TRE:
    case TREE_TYPE_CLIPBOARD: break;
    }
    return FirstMessage({}, kSaveDriver, failure, path, counts);
}

// Expects a failure and does not check ok(). TTE_NOT_A_FILE is answered first because its sysError
// is 0 and would find no cause in the table.
QString FileFailureCause(const TreeFileStatus& failure) {
    if (failure.error() == TTE_NOT_A_FILE)
        return QStringLiteral("不是普通文件，也不是设备或管道");
    return CauseOf(kWriteCauses, failure.sysError());
}

QString OutputFailureMessage(const TreeFileStatus& failure, const QString& path) {
    if (failure.ok())
        return {};
    // One arg call with both values fills the placeholders in a single pass, so a "%2" inside the
    // path is left as it is.
    return QStringLiteral("无法写入文件%1！（%2）").arg(path, FileFailureCause(failure));
}
