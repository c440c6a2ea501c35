/*
 * Turns the node of a row into the texts of three columns whenever a view asks, while subclasses
 * supply the nodes and the middle column.
 */
#include "PersonListModel.h"

#include "CodePage.h"
#include "TreeNode.h"
#include "TreeQueries.h"

#include <utility>

PersonListModel::PersonListModel(QString fieldHeader, QObject* parent)
    : QAbstractTableModel(parent), m_fieldHeader(std::move(fieldHeader)) {}

int PersonListModel::columnCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a cell, and a flat table has none.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const {
    // Looked up first, so that FieldText is only called for a row that has a node.
    const TreeNode* node = NodeAt(index.row());
    if (!node || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    switch (index.column()) {
    case NameColumn: return codepage::Decode(node->Label());
    case FieldColumn: return FieldText(index.row());
    case ChainColumn: return codepage::Decode(AncestorLine(node));
    default: return {};
    }
}

QVariant PersonListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn: return QStringLiteral("姓名");
    case FieldColumn: return m_fieldHeader;
    case ChainColumn: return QStringLiteral("世系");
    default: return {};
    }
}
