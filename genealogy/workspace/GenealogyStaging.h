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
    // Where the tree file `treePath` is written meanwhile: under its own
    // name, so that a placing cut off can be finished.
    [[nodiscard]] QString TreePath(const QString& treePath) const;
    // Where the person database is written meanwhile: under a short name of
    // its own, as the temporary files and journal made beside it take
    // longer names than the genealogy's own files.
    [[nodiscard]] QString DatabasePath() const;
    // Moves the staged database, when there is one, to DatabasePathOf
    // `treePath` and then the staged tree file to `treePath`, and syncs the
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
