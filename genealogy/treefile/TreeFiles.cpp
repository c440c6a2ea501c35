#include "TreeFiles.h"

#include "AtomicFileWriter.h"
#include "DelimitedFormat.h"
#include "IndentFormat.h"
#include "MemoryGuard.h"
#include "TreBinaryFormat.h"
#include "TreeItemList.h"
#include "WholeFileReader.h"

namespace {

template <typename Parse>
TreeFileStatus ReadAndParse(const QString& path, TreeItemList& list, Parse parse) {
    list.Clear();
    QByteArray bytes;
    if (TreeFileStatus status = ReadWholeFile(path, bytes); !status.ok())
        return status;
    TreeFileStatus status = CatchNoMemory([&] { return parse(bytes); });
    if (!status.ok())
        list.Clear();
    return status;
}

// The file is only touched once the whole image has been made.
template <typename Serialize>
TreeFileStatus SerializeAndReplace(const QString& path, Serialize serialize) {
    QByteArray bytes;
    if (TreeFileStatus status = CatchNoMemory([&] { return serialize(bytes); }); !status.ok())
        return status;
    return AtomicFileWriter::Replace(path, bytes);
}

} // namespace

TreeFileStatus ReadTreeFile(const QString& path, TreeItemList& list, quint32& largestPersonId) {
    largestPersonId = 0;
    return ReadAndParse(path, list, [&](const QByteArray& bytes) {
        return ParseTreBytes(bytes, list, largestPersonId);
    });
}

TreeFileStatus WriteTreeFile(const QString& path, const TreeItemList& list) {
    return SerializeAndReplace(path, [&](QByteArray& bytes) { return SerializeTre(list, bytes); });
}

TreeFileStatus ReadIndentFile(const QString& path, TreeItemList& list) {
    return ReadAndParse(path, list,
                        [&](const QByteArray& bytes) { return ParseIndentBytes(bytes, list); });
}

TreeFileStatus WriteIndentFile(const QString& path, const TreeItemList& list) {
    return SerializeAndReplace(path,
                               [&](QByteArray& bytes) { return SerializeIndent(list, bytes); });
}

TreeFileStatus ReadDelimitedFile(const QString& path, char delimiter, TreeItemList& list) {
    return ReadAndParse(path, list, [&](const QByteArray& bytes) {
        return ParseDelimitedBytes(bytes, delimiter, list);
    });
}

TreeFileStatus WriteDelimitedFile(const QString& path, char delimiter, const TreeItemList& list) {
    return SerializeAndReplace(
        path, [&](QByteArray& bytes) { return SerializeDelimited(list, delimiter, bytes); });
}

TreeFileStatus ReadClipboardText(const CodePageText& text, TreeItemList& list) {
    TreeFileStatus status = CatchNoMemory([&] { return ParseDelimitedBytes(text, '\t', list); });
    if (!status.ok())
        list.Clear();
    return status;
}

CodePageText WriteClipboardText(const TreeItemList& list) {
    CodePageText text;
    if (!CatchNoMemory([&] { return SerializeClipboard(list, text); }).ok())
        text.clear();
    return text;
}

TreeFileStatus ReadClipboardFile(const QString& path, TreeItemList& list) {
    return ReadAndParse(path, list,
                        [&](const QByteArray& bytes) { return ReadClipboardText(bytes, list); });
}

TreeFileStatus WriteClipboardFile(const QString& path, const TreeItemList& list) {
    return SerializeAndReplace(path,
                               [&](QByteArray& bytes) { return SerializeClipboard(list, bytes); });
}
