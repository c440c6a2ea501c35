#pragma once

#include "GenealogyContent.h"
#include "TreeFileError.h"

#include <QString>
#include <QtGlobal>

class CGenealogyDatabase;

// How reading a genealogy's files ended.
enum class GenealogyReadOutcome {
    Read,
    TreeUnreadable,    // the tree file does not read: treeStatus says why
    NoDatabase,        // nothing is where the person database belongs
    DatabaseUnopened,  // the database does not open (password, damage) or takes no table
    DetailsUnreadable, // the record of personId does not read
};

struct GenealogyReading {
    GenealogyReadOutcome outcome = GenealogyReadOutcome::Read;
    QString path;              // the file it concerns
    TreeFileStatus treeStatus; // TreeUnreadable only
    qint32 personId = 0;       // DetailsUnreadable only

    [[nodiscard]] bool ok() const { return outcome == GenealogyReadOutcome::Read; }
};

// The one way every program and tool reads a genealogy: the binary tree
// file and the person database beside it (DatabasePathOf), opened with the
// database password setting.  Nothing is made where nothing is.

// Reads the tree file `treeFile` into `tree`.
[[nodiscard]] GenealogyReading ReadGenealogyTree(const QString& treeFile, TreeItemList& tree);
// Opens the person database of `treeFile`, for records read one at a time.
[[nodiscard]] GenealogyReading OpenGenealogyDatabase(const QString& treeFile,
                                                     CGenealogyDatabase& db);
// The tree, the details of each person id that has them, the fuller
// record of each person whose record is not the default one and the
// genealogy's own record (GenealogyContent.h); a genealogy
// without a database has no records (NoDatabase is no failure here).  On
// failure `content` is left empty.
[[nodiscard]] GenealogyReading ReadGenealogyContent(const QString& treeFile,
                                                    GenealogyContent& content);

// What the user reads of a failure, in Chinese; empty for Read.
[[nodiscard]] QString GenealogyReadingMessage(const GenealogyReading& reading);
