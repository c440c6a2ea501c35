/*
 * Joins the byte parsers and serializers to the file system, so that reads and writes each follow
 * one path. A read clears the list, takes in the whole file and hands the bytes to a parser, and
 * clears the list again if that parser fails. A write turns the list into bytes in memory before
 * the target is touched; AtomicFileWriter then replaces the file, or OutputFile for an output the
 * user names. Parsing and serializing run under CatchNoMemory, so memory running out there comes
 * back as a status.
 */
#include "TreeFiles.h"

#include "AtomicFileWriter.h"
#include "DelimitedFormat.h"
#include "IndentFormat.h"
#include "MemoryGuard.h"
#include "OutputFile.h"
#include "TreBinaryFormat.h"
#include "TreeFormats.h"
#include "TreeItemList.h"
#include "WholeFileReader.h"

namespace {

template <typename Parse>
TreeFileStatus ReadAndParse(const QString& path, TreeItemList& list, Parse parse) {
    // A file that cannot be read returns before the parser runs, so without this the caller would
    // keep the entries of an earlier tree.
    list.Clear();
    QByteArray bytes;
    if (TreeFileStatus status = ReadWholeFile(path, bytes); !status.ok())
        return status;
    // Whatever the parser has added before it fails or memory runs out is dropped below, so a
    // failure never hands over half a tree.
    TreeFileStatus status = CatchNoMemory([&] { return parse(bytes); });
    if (!status.ok())
        list.Clear();
    return status;
}

TreeFileStatus SerializeFormat(TREE_TYPE format, char delimiter, const TreeItemList& list,
                               QByteArray& bytes) {
    // A code without a row, such as 3, fails here, and SerializeAndReplace then returns before its
    // replace step, leaving the file alone.
    const TreeFormatRow* row = FindTreeFormat(format);
    return row ? row->serialize(list, delimiter, bytes)
               : TreeFileStatus::Failure(TTE_INVALID_INPUT);
}

// The file is only touched once the whole image has been made.
template <typename Replace>
TreeFileStatus SerializeAndReplace(TREE_TYPE format, char delimiter, const TreeItemList& list,
                                   Replace replace) {
    QByteArray bytes;
    if (TreeFileStatus status =
            CatchNoMemory([&] { return SerializeFormat(format, delimiter, list, bytes); });
        !status.ok())
        return status;
    return replace(bytes);
}

TreeFileStatus ReplaceFile(TREE_TYPE format, const QString& path, char delimiter,
                           const TreeItemList& list) {
    return SerializeAndReplace(format, delimiter, list, [&](const QByteArray& bytes) {
        return AtomicFileWriter::Replace(path, bytes);
    });
}

} // namespace

TreeFileStatus ReadTreeFile(const QString& path, TreeItemList& list, quint32& largestPersonId) {
    // Set before the file is opened, so that a failed open gives 0 and not the caller's earlier
    // value.
    largestPersonId = 0;
    return ReadAndParse(path, list, [&](const QByteArray& bytes) {
        return ParseTreBytes(bytes, list, largestPersonId);
    });
}

TreeFileStatus WriteTreeFile(const QString& path, const TreeItemList& list) {
    // The comma only fills the parameter; the binary row's serializer ignores it.
    return ReplaceFile(TREE_TYPE_TRE, path, ',', list);
}

TreeFileStatus ReadIndentFile(const QString& path, TreeItemList& list) {
    return ReadAndParse(path, list,
                        [&](const QByteArray& bytes) { return ParseIndentBytes(bytes, list); });
}

TreeFileStatus WriteIndentFile(const QString& path, const TreeItemList& list) {
    return ReplaceFile(TREE_TYPE_IDT, path, ',', list);
}

TreeFileStatus ReadDelimitedFile(const QString& path, char delimiter, TreeItemList& list) {
    return ReadAndParse(path, list, [&](const QByteArray& bytes) {
        return ParseDelimitedBytes(bytes, delimiter, list);
    });
}

TreeFileStatus WriteDelimitedFile(const QString& path, char delimiter, const TreeItemList& list) {
    return ReplaceFile(TREE_TYPE_CSV, path, delimiter, list);
}

TreeFileStatus ReadClipboardText(const CodePageText& text, TreeItemList& list) {
    TreeFileStatus status = CatchNoMemory([&] { return ParseDelimitedBytes(text, '\t', list); });
    if (!status.ok())
        list.Clear();
    return status;
}

CodePageText WriteClipboardText(const TreeItemList& list) {
    CodePageText text;
    // The cause of a failure is not passed on. Clearing keeps a partly made text off the
    // clipboard, and memory running out gives the same empty text as a refused list.
    if (!CatchNoMemory([&] { return SerializeClipboard(list, text); }).ok())
        text.clear();
    return text;
}

TreeFileStatus ReadClipboardFile(const QString& path, TreeItemList& list) {
    return ReadAndParse(path, list,
                        [&](const QByteArray& bytes) { return ReadClipboardText(bytes, list); });
}

TreeFileStatus ReadTreeFormat(TREE_TYPE format, const QString& path, char delimiter,
                              TreeItemList& list, quint32& largestPersonId) {
    if (const TreeFormatRow* row = FindTreeFormat(format))
        return row->read(path, delimiter, list, largestPersonId);
    // No reader runs for an unknown code, so the list is cleared here to keep the readers'
    // promise; largestPersonId stays as it was.
    list.Clear();
    return TreeFileStatus::Failure(TTE_INVALID_INPUT);
}

TreeFileStatus WriteTreeFormat(TREE_TYPE format, const QString& path, char delimiter,
                               const TreeItemList& list) {
    return ReplaceFile(format, path, delimiter, list);
}

TreeFileStatus WriteTreeOutput(TREE_TYPE format, const QString& path, char delimiter,
                               const TreeItemList& list) {
    return SerializeAndReplace(format, delimiter, list, [&](const QByteArray& bytes) {
        return OutputFile::Replace(path, bytes);
    });
}
