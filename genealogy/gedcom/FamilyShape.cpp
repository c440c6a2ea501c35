#include "FamilyShape.h"

#include <algorithm>
#include <unordered_map>

FamilyShape::Runs FamilyShape::Runs::Grouped(const std::vector<int>& keys,
                                             const std::vector<int>& values, size_t groups) {
    Runs runs;
    runs.start.assign(groups + 1, 0);
    for (int key : keys)
        ++runs.start[static_cast<size_t>(key) + 1];
    for (size_t k = 0; k < groups; ++k)
        runs.start[k + 1] += runs.start[k];
    runs.values.resize(values.size());
    std::vector<int> next(runs.start.begin(), runs.start.end() - 1);
    for (size_t i = 0; i < keys.size(); ++i)
        runs.values[static_cast<size_t>(next[static_cast<size_t>(keys[i])]++)] = values[i];
    return runs;
}

namespace {

// `runs` with each value kept only where it first comes in its group.
FamilyShape::Runs FirstOfEach(const FamilyShape::Runs& runs) {
    FamilyShape::Runs kept;
    kept.start.push_back(0);
    for (size_t k = 0; k + 1 < runs.start.size(); ++k) {
        const auto groupBegin = static_cast<std::ptrdiff_t>(kept.start.back());
        for (int value : runs.Of(static_cast<int>(k)))
            if (std::find(kept.values.begin() + groupBegin, kept.values.end(), value) ==
                kept.values.end())
                kept.values.push_back(value);
        kept.start.push_back(static_cast<int>(kept.values.size()));
    }
    return kept;
}

} // namespace

FamilyShape::FamilyShape(const TreeItemList& tree, const std::vector<int>& levels) {
    std::unordered_map<qint64, int> index;
    index.reserve(static_cast<size_t>(tree.count));
    std::vector<int> personAtLevel(2, -1);
    std::vector<int> parents; // of each link, as the nodes come
    std::vector<int> children;
    for (int i = 1; i <= tree.count; ++i) {
        const qint32 personId = tree.entries[static_cast<size_t>(i)].personId;
        const int level = levels[static_cast<size_t>(i)];
        const auto [found, added] = index.emplace(personId != 0 ? personId : -qint64(i), Count());
        if (added) {
            m_firstEntries.push_back(i);
            m_generations.push_back(level);
        }
        const int person = found->second;
        if (static_cast<size_t>(level) >= personAtLevel.size())
            personAtLevel.resize(static_cast<size_t>(level) + 1, -1);
        personAtLevel[static_cast<size_t>(level)] = person;
        const int parent = level > 1 ? personAtLevel[static_cast<size_t>(level - 1)] : -1;
        if (parent >= 0) {
            parents.push_back(parent);
            children.push_back(person);
        }
    }
    const auto persons = static_cast<size_t>(Count());
    // A person's parents in the order of its nodes: the first is its own
    // family, the others take it in.
    m_parents = FirstOfEach(Runs::Grouped(children, parents, persons));
    // A person twice under the same parent (the same person in two places
    // of one family) is its child once, where it comes first.
    const Runs linked = Runs::Grouped(parents, children, persons);
    std::vector<int> lastParent(persons, -1);
    parents.clear();
    children.clear();
    for (int parent = 0; parent < Count(); ++parent)
        for (int child : linked.Of(parent))
            if (lastParent[static_cast<size_t>(child)] != parent) {
                lastParent[static_cast<size_t>(child)] = parent;
                parents.push_back(parent);
                children.push_back(child);
            }
    m_children = Runs::Grouped(parents, children, persons);
}
