#pragma once

#include <QString>

// The folder a new genealogy's files are written in before they join the
// workspace: data/.keldo-new-XXXXXX (six letters or digits), which no
// genealogy list shows.  Place() moves the person database in first and the
// tree file last, each without replacing anything, so the genealogy appears
// in the list only once both files are whole.  A staging dropped before it
// is placed takes its folder and all it holds with it; one cut off by a
// crash or a kill is cleared by RemoveLeftovers at the next start.
class GenealogyStaging {
public:
    explicit GenealogyStaging(const QString& dataFolder);
    ~GenealogyStaging();
    GenealogyStaging(const GenealogyStaging&) = delete;
    GenealogyStaging& operator=(const GenealogyStaging&) = delete;

    // Makes the folder, its owner's alone; the errno of the failure, or 0.
    [[nodiscard]] int Open();
    // Where the file that will be `finalPath` is written meanwhile.
    [[nodiscard]] QString StagedPath(const QString& finalPath) const;
    // Moves the staged database of `treePath` (DatabasePathOf), when there
    // is one, and then the staged tree file to their places, and syncs the
    // data folder.  A name taken meanwhile fails with EEXIST and keeps the
    // file there; a database moved before the tree failed is taken back
    // out.  The errno of the failure, or 0.
    [[nodiscard]] int Place(const QString& treePath);

    [[nodiscard]] static bool IsStagingName(const QString& fileName);
    // Clears what new genealogies cut off by a crash left in `dataFolder`:
    // a staging whose database was placed and whose tree was not gets its
    // tree placed as well, any other staging is removed with what it
    // holds.  Safe only while nothing else writes in the workspace (its
    // lock held).  The number of stagings cleared.
    static int RemoveLeftovers(const QString& dataFolder);

private:
    QString m_dataFolder;
    QString m_folder; // empty until Open succeeds, and again once placed
};
