#include "TreeChangeCommand.h"

#include "GenealogyHistory.h"

TreeChangeCommand::TreeChangeCommand(GenealogyHistory& history, const QString& text)
    : QUndoCommand(text), m_history(history) {}

void TreeChangeCommand::undo() {
    AppliedChange change;
    change.treeChanged = true;
    if (!m_deleted.IsEmpty())
        change.databaseRefused = !m_deleted.Restore(m_history.Connection());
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
    if (!m_deleted.IsEmpty())
        change.databaseRefused = !m_deleted.DeleteAgain(m_history.Connection());
    if (FamilyTreeModel* model = m_history.Model())
        change.seenNode = m_edit.Redo(*model);
    m_done = true;
    m_history.Report(change);
}
