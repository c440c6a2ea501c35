#pragma once

#include "PersonRecordStore.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <unordered_map>
#include <vector>

class FamilyTreeModel;
class TreeItemList;

// The persons a book prints, in tree order (pre-order), with their places
// in the family: the whole genealogy or one branch of it.  Names are
// decoded from the code page once, so the layouts work on QString.
class BookTree {
public:
    struct Person {
        QString name; // the bare name, without the generation prefix
        qint32 personId = 0;
        int generation = 0; // in the whole genealogy: a branch keeps its numbers
        int parent = -1;    // index of the father in this book, -1 for a root of the book
        int firstChild = 0; // into ChildIndexes
        int childCount = 0;
        int rank = 1;         // 1-based place among the brothers
        int brotherCount = 1; // the brothers, himself included
        int node = 1;         // which of the person's nodes in the genealogy this is, in tree order
        // From the person's record (MarkRecords):
        bool daughter = false;
        QString lineageKind;  // 出嗣, 入继, 入赘, ...: this node is one of a lineage's two
        bool takenIn = false; // this is the node the lineage names, in the family that took him in
        int linkedNode = -1;  // the lineage's other node in this book, -1 when it is not in it
        // Where a line cut off in this book goes on ("见长房"); empty for a line printed whole.
        QString goesOnIn;
    };

    // The whole tree of `list` (a consistent list, as a reader or
    // FamilyTreeModel::CollectItems fills it), or the branch of the first
    // person with id `branchPersonId` when that is not 0.  Nothing when
    // the list is inconsistent or the branch's person is not in it.
    [[nodiscard]] static std::optional<BookTree> FromItemList(const TreeItemList& list,
                                                              qint32 branchPersonId = 0);

    // Marks the daughters and the two nodes of each lineage from the
    // person records `records` (by person id, as PersonRecordStore reads
    // them); persons without a record stay sons of their one family.
    void MarkRecords(const PersonRecordStore::Records& records);

    // The branch of `root` (every person when -1), as FromItemList gives a
    // branch, in which each person `leaves` names stands without his
    // descendants and with its note as where his line goes on.  The marks
    // of the records stay.
    [[nodiscard]] BookTree Part(int root, const std::unordered_map<int, QString>& leaves) const;
    // One past the last descendant of `person`: his branch is [person, end).
    [[nodiscard]] int BranchEnd(int person) const;

    // The same of the tree in `model`, as the document holds it.
    [[nodiscard]] static std::optional<BookTree> FromModel(FamilyTreeModel& model,
                                                           qint32 branchPersonId = 0);

    [[nodiscard]] int Size() const { return static_cast<int>(m_persons.size()); }
    [[nodiscard]] const Person& At(int index) const {
        return m_persons[static_cast<size_t>(index)];
    }
    // The index of the `i`-th child of `person`.
    [[nodiscard]] int Child(int person, int i) const {
        return m_children[static_cast<size_t>(At(person).firstChild) + static_cast<size_t>(i)];
    }
    // The persons without a father in the book, in tree order.
    [[nodiscard]] const std::vector<int>& Roots() const { return m_roots; }
    // The father of the branch's first person, outside the book: empty for
    // the whole genealogy or a founder.
    [[nodiscard]] const QString& FatherOutside() const { return m_fatherOutside; }
    // The name the book's branch is named after: empty for the whole genealogy.
    [[nodiscard]] const QString& BranchName() const { return m_branchName; }
    // The generations the book holds, first and last; 0 and -1 when empty.
    [[nodiscard]] int FirstGeneration() const { return m_firstGeneration; }
    [[nodiscard]] int LastGeneration() const { return m_lastGeneration; }

private:
    std::vector<Person> m_persons;
    std::vector<int> m_children;
    std::vector<int> m_roots;
    QString m_fatherOutside;
    QString m_branchName;
    int m_firstGeneration = 0;
    int m_lastGeneration = -1;
};
