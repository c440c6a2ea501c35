#pragma once

#include "TreeFileError.h"
#include "Workspace.h"

#include <QList>

class TreeItemList;

// How making a new genealogy's tree file ended.
enum class GenealogyCreationOutcome {
    Created,
    EmptyName,        // GenealogyNameCheck::Empty
    IllegalCharacter, // GenealogyNameCheck::IllegalCharacter
    NameTooLong,      // GenealogyNameCheck::TooLong
    Exists,           // the tree file is there already, or the name is taken
    FileNotWritten,   // the tree file could not be made or written
};

struct GenealogyCreation {
    GenealogyCreationOutcome outcome = GenealogyCreationOutcome::Created;
    QString treePath; // workspace/data/NAME.tre, also when it was not made
    // Why the file was not made (TTE_OPEN with errno) or not written; for
    // FileNotWritten only.
    TreeFileStatus failure;

    [[nodiscard]] bool ok() const { return outcome == GenealogyCreationOutcome::Created; }
};

// What CreateGenealogy would say of `name` without making anything:
// Created when it passes the name checks and takes no existing name.
[[nodiscard]] GenealogyCreation CheckNewGenealogyName(const QString& workspace,
                                                      const CodePageText& name,
                                                      const QList<CodePageText>& alsoTaken = {});

// Makes workspace/data/NAME.tre holding `tree` (an empty tree gives an
// empty file, as an empty tree's save writes).  `name` is code-page text;
// it must pass CheckGenealogyName and be none of `alsoTaken` (code-page
// names), and no file of that path may exist.  An existing file is never
// replaced: the name is claimed by creating the file exclusively, and a
// tree that then fails to be written leaves no file.  data/ must exist.
[[nodiscard]] GenealogyCreation CreateGenealogy(const QString& workspace, const CodePageText& name,
                                                const TreeItemList& tree,
                                                const QList<CodePageText>& alsoTaken = {});
