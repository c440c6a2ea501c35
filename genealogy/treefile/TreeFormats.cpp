/*
 * Holds the table that ties each format code to its extension, dialog name, reader and serializer,
 * and answers lookups by code or by path from it. The small functions before the table give format
 * functions of different parameters one signature, dropping the delimiter or person id a format
 * does not use. Control passes both ways between here and TreeFiles.cpp: ReadTreeFormat finds a
 * row here, and the row's reader calls back into a file reader there.
 */
#include "TreeFormats.h"

#include "DelimitedFormat.h"
#include "IndentFormat.h"
#include "TreBinaryFormat.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QFileInfo>

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

TreeFileStatus ReadBinary(const QString& path, char /*delimiter*/, TreeItemList& list,
                          quint32& largest) {
    return ReadTreeFile(path, list, largest);
}

TreeFileStatus ReadIndent(const QString& path, char /*delimiter*/, TreeItemList& list,
                          quint32& /*largest*/) {
    return ReadIndentFile(path, list);
}

TreeFileStatus ReadDelimited(const QString& path, char delimiter, TreeItemList& list,
                             quint32& /*largest*/) {
    return ReadDelimitedFile(path, delimiter, list);
}

TreeFileStatus ReadClipboard(const QString& path, char /*delimiter*/, TreeItemList& list,
                             quint32& /*largest*/) {
    return ReadClipboardFile(path, list);
}

TreeFileStatus SerializeBinary(const TreeItemList& list, char /*delimiter*/, QByteArray& bytes) {
    return SerializeTre(list, bytes);
}

TreeFileStatus SerializeOutline(const TreeItemList& list, char /*delimiter*/, QByteArray& bytes) {
    return SerializeIndent(list, bytes);
}

TreeFileStatus SerializeText(const TreeItemList& list, char /*delimiter*/, QByteArray& bytes) {
    return SerializeClipboard(list, bytes);
}

// The order counts: front() is the fallback of TreeFormatOfPath, and the csv row's index 2 is
// kDelimitedFilterIndex, so a row with an extension put before it would shift that filter.
constexpr std::array kFormats{
    TreeFormatRow{TREE_TYPE_TRE, "tre"_L1, u"族谱文件", true, ReadBinary, SerializeBinary},
    TreeFormatRow{TREE_TYPE_IDT, "idt"_L1, u"缩进文件", false, ReadIndent, SerializeOutline},
    TreeFormatRow{TREE_TYPE_CSV, "csv"_L1, u"逗号分隔文件", false, ReadDelimited,
                  SerializeDelimited},
    TreeFormatRow{TREE_TYPE_CLIPBOARD, {}, {}, false, ReadClipboard, SerializeText},
};

} // namespace

std::span<const TreeFormatRow> TreeFormats() {
    return kFormats;
}

const TreeFormatRow* FindTreeFormat(TREE_TYPE type) {
    for (const TreeFormatRow& row : kFormats) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

const TreeFormatRow& TreeFormatOfPath(const QString& path) {
    // Taking the file name first keeps a dot in a folder's name from choosing the format:
    // "v1.csv/tree" has no extension.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QStringView extension = QStringView(name).mid(dot + 1);
        for (const TreeFormatRow& row : kFormats) {
            // Without the emptiness test a name ending in a dot, such as "a.", would match the
            // clipboard row, whose extension is empty too.
            if (!row.extension.isEmpty() && extension == row.extension)
                return row;
        }
    }
    return kFormats.front();
}

QStringList TreeFileFilters() {
    QStringList filters;
    for (const TreeFormatRow& row : kFormats) {
        if (!row.extension.isEmpty())
            filters.append(u"%1 (*.%2)"_s.arg(row.description, row.extension));
    }
    filters.append(u"所有文件 (*.*)"_s);
    return filters;
}

TREE_TYPE TreeTypeOfPath(const QString& path) {
    return TreeFormatOfPath(path).type;
}
