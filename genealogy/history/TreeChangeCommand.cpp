#include "TreeChangeCommand.h"

#include "GenealogyHistory.h"
#include "PersonStore.h"

TreeChangeCommand::TreeChangeCommand(GenealogyHistory& history, const QString& text)
    : QUndoCommand(text), m_history(history) {}

void TreeChangeCommand::AddDeletedRecords(PersonRows&& rows, const std::vector<qint32>& personIds) {
    if (m_deleted.columns.empty())
        m_deleted.columns = std::move(rows.columns);
    m_deleted.rows.insert(m_deleted.rows.end(), std::make_move_iterator(rows.rows.begin()),
                          std::make_move_iterator(rows.rows.end()));
    m_deletedIds.insert(m_deletedIds.end(), personIds.begin(), personIds.end());
}

void TreeChangeCommand::ForgetDeletedRecords() {
    m_deleted = PersonRows();
    m_deletedIds.clear();
}

void TreeChangeCommand::undo() {
    AppliedChange change;
    change.treeChanged = true;
    if (!m_deleted.IsEmpty())
        change.databaseRefused = !CPersonStore::InsertRows(m_history.Connection(), m_deleted);
    if (FamilyTreeModel* model = m_history.Model())
        change.seenNode = m_edit.Undo(*model);
    m_done = false;
    m_history.Report(change);
}

void TreeChangeCommand::redo() {
    if (m_done)
        return;
    AppliedChange change;
    change.treeChanged = true;
    if (!m_deletedIds.empty())
        change.databaseRefused = !CPersonStore::Delete(m_history.Connection(), m_deletedIds);
    if (FamilyTreeModel* model = m_history.Model())
        change.seenNode = m_edit.Redo(*model);
    m_done = true;
    m_history.Report(change);
}
