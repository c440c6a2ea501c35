#pragma once

#include "GenealogyContent.h"
#include "TreeFileError.h"
#include "Workspace.h"

#include <QList>

class TreeItemList;

// How making a new genealogy ended.
enum class GenealogyCreationOutcome {
    Created,
    EmptyName,         // GenealogyNameCheck::Empty
    IllegalCharacter,  // GenealogyNameCheck::IllegalCharacter
    NameTooLong,       // GenealogyNameCheck::TooLong
    Exists,            // the tree file is there already, or the name is taken
    FileNotWritten,    // the tree file could not be made, written or placed
    DatabaseNotOpened, // the person database could not be made or opened
    DetailsNotWritten, // the database refused the details
    Cancelled,         // the progress callback stopped the work
};

struct GenealogyCreation {
    GenealogyCreationOutcome outcome = GenealogyCreationOutcome::Created;
    QString treePath; // workspace/data/NAME.tre, also when it was not made
    // Why the file was not made (TTE_OPEN with errno) or not written (the
    // writer's status; TTE_WRITE with errno when it could not be placed);
    // for FileNotWritten only.
    TreeFileStatus failure;

    [[nodiscard]] bool ok() const { return outcome == GenealogyCreationOutcome::Created; }
};

// What CreateGenealogy would say of `name` without making anything:
// Created when it passes the name checks and takes no existing name.
[[nodiscard]] GenealogyCreation CheckNewGenealogyName(const QString& workspace,
                                                      const CodePageText& name,
                                                      const QList<CodePageText>& alsoTaken = {});

// The same for a whole genealogy, tree file and database: a name whose
// database exists without a tree is taken too (Exists), as such a
// database is a genealogy of its own and is never taken over.
[[nodiscard]] GenealogyCreation CheckNewGenealogyFiles(const QString& workspace,
                                                       const CodePageText& name);

// Makes workspace/data/NAME.tre holding `tree` (an empty tree gives an
// empty file, as an empty tree's save writes), and no database.  `name` is
// code-page text; it must pass CheckGenealogyName and be none of
// `alsoTaken` (code-page names), and no file of that path may exist.  The
// file is written whole in a staging folder (GenealogyStaging) and only
// then given its name, which never replaces an existing file; a failure
// leaves nothing.  data/ must exist.
[[nodiscard]] GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                                const TreeItemList& tree,
                                                const QList<CodePageText>& alsoTaken = {});

// The same for a whole genealogy: the tree file of `content.tree` and the
// person database DatabasePathOf(treePath), encrypted with the database
// password setting and holding `content.records` written in one change,
// told to `progress` as it goes, each with the first spouse of its
// `content.personRecords` entry, then those records and `content.genealogy`
// in another.  Both are written whole before the
// database and then the tree file take their names, so the genealogy
// list, made of tree files, never shows a half genealogy.  The name must
// pass CheckNewGenealogyFiles.  A failure or a cancellation leaves nothing.
[[nodiscard]] GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                                const GenealogyContent& content,
                                                const WorkProgress& progress = {});
