/*
 * Serves the data check's findings as rows of a person list, with the reasons as the text of the
 * middle column.
 */
#include "DateConflictModel.h"

#include <utility>

DateConflictModel::DateConflictModel(std::vector<DateConflict> conflicts, QObject* parent)
    : PersonListModel(QStringLiteral("问题"), parent), m_conflicts(std::move(conflicts)) {}

TreeNode* DateConflictModel::NodeAt(int row) const {
    return row >= 0 && size_t(row) < m_conflicts.size() ? m_conflicts[size_t(row)].node : nullptr;
}

int DateConflictModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children of its own.
    return parent.isValid() ? 0 : int(m_conflicts.size());
}

QString DateConflictModel::FieldText(int row) const {
    return m_conflicts[size_t(row)].reasons;
}
