#pragma once

#include "PersonFields.h"
#include "PersonRecord.h"
#include "TreeItemList.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <unordered_map>

// A whole genealogy as the exchange formats see it: the tree with its names
// and person ids, and the details of each person id that has a record.
// Names and details are code-page text, as the tree and the panel keep them.
// The fuller record of a person (PersonRecord.h) is there for the persons
// whose record is not the default one; its first spouse is the spouse of
// the person's details.
struct GenealogyContent {
    TreeItemList tree;
    std::unordered_map<qint32, PersonFields> records;
    std::unordered_map<qint32, PersonRecord> personRecords;
    GenealogyRecord genealogy;
};

// Told how far long work has come (`done` of `total` steps); returning
// false cancels the work, which then ends without a result.
using WorkProgress = std::function<bool(int done, int total)>;

// What an export made: the bytes of its file, or why there are none, in
// Chinese; neither when its progress cancelled it.
struct ExportedBytes {
    std::optional<QByteArray> bytes;
    QString problem;
};
