#pragma once

#include "TreeItemList.h"

#include <QAbstractItemModel>
#include <QString>

#include <vector>

// The least a tree model can do, over plain arrays of a list's shape: the
// yardstick for what our own model costs a QTreeView.
class ReferenceTreeModel : public QAbstractItemModel {
public:
    explicit ReferenceTreeModel(const TreeItemList& list);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& /*parent*/) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Index 0 is the invisible root; entries keep their list index.
    std::vector<int> m_parent;
    std::vector<int> m_row;
    std::vector<std::vector<int>> m_children;
    std::vector<QString> m_labels;
};
