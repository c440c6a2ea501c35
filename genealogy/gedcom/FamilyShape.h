#pragma once

#include "TreeItemList.h"

#include <span>
#include <vector>

// The persons of a tree as a GEDCOM file has them: one for each person id,
// however many nodes carry it (a node without a person id is a person of
// its own), numbered from 0 in the order their first nodes come, and the
// links between them.  Each person's children and parents are a run of one
// array for all: a clan has tens of thousands of persons, and a list of
// its own for each would cost an allocation and a wait for memory at each.
class FamilyShape {
public:
    // `levels` as TreeItemList::Levels gives them for `tree`.
    FamilyShape(const TreeItemList& tree, const std::vector<int>& levels);

    [[nodiscard]] int Count() const { return static_cast<int>(m_firstEntries.size()); }
    // The entry of the person's first node, and that node's level.
    [[nodiscard]] int FirstEntry(int person) const { return At(m_firstEntries, person); }
    [[nodiscard]] int Generation(int person) const { return At(m_generations, person); }
    // The persons under the person's nodes, in tree order, each once.
    [[nodiscard]] std::span<const int> Children(int person) const { return m_children.Of(person); }
    // The persons over the person's nodes, in the order of those nodes,
    // each once: the first is the person's own family.
    [[nodiscard]] std::span<const int> Parents(int person) const { return m_parents.Of(person); }

    // Values grouped by a key from 0: the group of key k is
    // values[start[k]] up to values[start[k + 1]].
    struct Runs {
        std::vector<int> start;
        std::vector<int> values;

        // `values[i]` grouped by `keys[i]` (each below `groups`), each group
        // in the order of i.
        [[nodiscard]] static Runs Grouped(const std::vector<int>& keys,
                                          const std::vector<int>& values, size_t groups);

        [[nodiscard]] std::span<const int> Of(int key) const {
            const auto k = static_cast<size_t>(key);
            return std::span<const int>(values).subspan(
                static_cast<size_t>(start[k]), static_cast<size_t>(start[k + 1] - start[k]));
        }
    };

private:
    static int At(const std::vector<int>& values, int person) {
        return values[static_cast<size_t>(person)];
    }

    std::vector<int> m_firstEntries;
    std::vector<int> m_generations;
    Runs m_children;
    Runs m_parents;
};
