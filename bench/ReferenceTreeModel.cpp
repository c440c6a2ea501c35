/*
 * Turns a flat list of entries with levels into parent, row, child and label arrays, all filled in
 * the constructor and unchanged afterwards. Each model index carries its entry's list index as
 * internal id, so every query is a plain array lookup, with 0 standing for the root.
 */
#include "ReferenceTreeModel.h"

#include "CodePage.h"
#include "GenerationLabel.h"

ReferenceTreeModel::ReferenceTreeModel(const TreeItemList& list)
    : m_parent(list.count + 1u, 0), m_row(list.count + 1u, 0), m_children(list.count + 1u),
      m_labels(list.count + 1u) {
    const std::vector<int> levels = list.Levels();
    std::vector<int> lastAtLevel{0};
    for (int i = 1; i <= list.count; ++i) {
        const auto level = static_cast<size_t>(levels[static_cast<size_t>(i)]);
        // Cutting to the entry's level leaves its parent last: after levels 1, 2, 3, another 2
        // shrinks the list to the root and the first entry. Levels start at 1; a 0 would leave
        // nothing for back().
        lastAtLevel.resize(level);
        const int parent = lastAtLevel.back();
        m_parent[static_cast<size_t>(i)] = parent;
        // The row is the number of siblings so far, so it must be taken before the entry is
        // appended.
        m_row[static_cast<size_t>(i)] =
            static_cast<int>(m_children[static_cast<size_t>(parent)].size());
        m_children[static_cast<size_t>(parent)].push_back(i);
        m_labels[static_cast<size_t>(i)] = codepage::Decode(
            GenerationLabel(static_cast<int>(level), list.entries[static_cast<size_t>(i)].text));
        lastAtLevel.push_back(i);
    }
}

QModelIndex ReferenceTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
    const auto& children = m_children[static_cast<size_t>(p)];
    if (column != 0 || row < 0 || row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<size_t>(row)]));
}

QModelIndex ReferenceTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int p = m_parent[child.internalId()];
    // Top-level entries report an invalid parent, since the root has no index.
    return p == 0 ? QModelIndex()
                  : createIndex(m_row[static_cast<size_t>(p)], 0, static_cast<quintptr>(p));
}

int ReferenceTreeModel::rowCount(const QModelIndex& parent) const {
    const int p = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
    return static_cast<int>(m_children[static_cast<size_t>(p)].size());
}

QVariant ReferenceTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_labels[index.internalId()];
}
