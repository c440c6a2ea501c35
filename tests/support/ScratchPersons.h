#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

#include <vector>

class Genealogy;

// A real encrypted person database for a genealogy under test, in a
// folder of its own: rows are stored by id, and what went is read back.
class ScratchPersons {
public:
    explicit ScratchPersons(Genealogy& genealogy);
    ScratchPersons(const ScratchPersons&) = delete;
    ScratchPersons& operator=(const ScratchPersons&) = delete;

    // A row for `personId`, or one for every node of the tree.
    void Store(qint32 personId);
    void StoreEveryNode();
    // Deletes every row stored here.
    void Clear();
    // The ids stored here whose rows are gone now, in increasing order.
    [[nodiscard]] std::vector<qint32> Deleted() const;

private:
    Genealogy& m_genealogy;
    QTemporaryDir m_dir;
    std::vector<qint32> m_stored;
};
