#pragma once

#include "TreeFileError.h"
#include "TreeFormat.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

class TreeItemList;

// One row for each tree format: a new format is one more row of
// TreeFormats().  The reader is that of TreeFiles.h, with its contract, and
// the serializer makes the bytes that TreeFiles.h's writers put in place;
// `delimiter` counts for the delimited format only, and `largestPersonId`
// is set by a format that keeps person ids, else left as it was.
struct TreeFormatRow {
    TREE_TYPE type;
    // The file name's extension, without the dot; empty for the clipboard,
    // which no file dialog offers and no extension chooses.
    QLatin1StringView extension;
    // The dialogs' name of the format; empty for the clipboard.
    QStringView description;
    // The file keeps every node's person id, so a genealogy's details stay
    // attached across a save and a load.
    bool keepsPersonIds;
    TreeFileStatus (*read)(const QString& path, char delimiter, TreeItemList& list,
                           quint32& largestPersonId);
    TreeFileStatus (*serialize)(const TreeItemList& list, char delimiter, QByteArray& bytes);
};

// In the order of the dialogs' filters; the binary format first.
[[nodiscard]] std::span<const TreeFormatRow> TreeFormats();
// The row of `type`; null for a code no format has.
[[nodiscard]] const TreeFormatRow* FindTreeFormat(TREE_TYPE type);
// The row whose extension the file name of `path` ends in, after its last
// dot, compared exactly and case-sensitively; the binary format for any
// other extension and for none.
[[nodiscard]] const TreeFormatRow& TreeFormatOfPath(const QString& path);

// The filters of the Open and Save As dialogs: "Description (*.ext)" for
// each format with a file of its own, then "所有文件 (*.*)".
[[nodiscard]] QStringList TreeFileFilters();
// The delimited format's place among those filters.
inline constexpr int kDelimitedFilterIndex = 2;
